#pragma once

// The last sentence of the program's --help, with its line end: where the settings file is
// described, the manual page on Linux and, on Windows, which has no manual pages, the user's
// guide that the packages put beside the program.
namespace commandline {

extern const char* const kHelpReference;

} // namespace commandline
