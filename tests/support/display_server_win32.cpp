#include "tests/support/display_server.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

// On Windows the widget tests run on the system's own display (under Wine, the X server of the
// Wine check), so no server of the test's own is ever started: asking for one is a failure.
namespace testsupport {

DisplayServer::DisplayServer(Kind /*kind*/) {}

DisplayServer::~DisplayServer() = default;

bool StartDisplayAsAsked(std::unique_ptr<DisplayServer>& /*server*/) {
    const char* asked = std::getenv("TUMANIKA_TEST_DISPLAY");
    if (asked == nullptr || std::string_view(asked).empty()) {
        return true;
    }
    std::fprintf(stderr, "FAIL: no %s server of the test's own can be started on Windows\n", asked);
    return false;
}

} // namespace testsupport
