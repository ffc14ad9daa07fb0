/*
 * Splits the process's UTF-16 command line with the shell's parser and returns the arguments as
 * UTF-8, or an empty list when the splitting fails.
 */
#include "platform/arguments.h"
#include "platform/wide_win32.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace platform {

std::vector<std::string> ProgramArguments(int, char*[]) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide == nullptr) {
        return arguments;
    }
    // Index 0 is the program's own name.
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Narrow(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

} // namespace platform
