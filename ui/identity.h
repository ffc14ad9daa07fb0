#pragma once

// The program's name as its windows and messages show it, and the window class by which the
// desktop and a second start of the program find its main window. The desktop entry
// (data/tumanika.desktop.in) names both again for the desktop, which cannot read them from here.
namespace identity {

inline constexpr char kProgramTitle[] = "Туманика"; // UTF-8
inline constexpr char kWindowClass[] = "KVLZorva";

} // namespace identity
