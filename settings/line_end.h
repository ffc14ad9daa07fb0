#pragma once

// The line end of the system's own text files, for a settings file that the program creates:
// "\n" on Linux, "\r\n" on Windows, where Notepad and the profile routines write it. A file that
// exists keeps its own line ends.
namespace settings {

extern const char kSystemLineEnd[];

} // namespace settings
