#pragma once

// The family of the window's font on this system. The layout's font is "MS Sans Serif": Linux
// has no such font, and on Windows it is a bitmap font of a few fixed sizes that does not scale
// with the screen, so each system takes the outline font closest to it.
namespace windowstyle {

extern const char* const kFontFamily;

} // namespace windowstyle
