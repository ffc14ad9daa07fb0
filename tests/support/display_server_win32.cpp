#include "tests/support/display_server.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

// On Windows a widget test draws with the system's own window system (Wine's, under the test's
// X server, in the Windows stage): there is no server of the test's own to start.
namespace testsupport {

DisplayServer::DisplayServer(Kind) {}

DisplayServer::~DisplayServer() = default;

bool StartDisplayAsAsked(std::unique_ptr<DisplayServer>& server) {
    const char* asked = std::getenv("TUMANIKA_TEST_DISPLAY");
    if (!asked || std::string_view(asked).empty()) {
        return true;
    }
    server.reset();
    std::fprintf(stderr, "FAIL: a %s server of the test's own cannot be started on Windows\n",
                 asked);
    return false;
}

} // namespace testsupport
