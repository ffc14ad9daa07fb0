#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments after its own name, in UTF-8. On Windows they are taken from the
// system's UTF-16 command line, so that any name (Cyrillic folders, say) reaches the program
// whatever the ANSI code page; argc and argv are used on Linux only.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

} // namespace platform
