#include "cli/common/report.h"

#include "platform/streams.h"

#include <cstdio>
#include <string>

namespace cli {

void ReportError(std::string_view message) {
    std::string line(kProgramName);
    line.append(": ").append(message).append("\n");
    platform::WriteText(stderr, line);
}

} // namespace cli
