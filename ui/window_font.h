#pragma once

#include <span>

// The families of the window's font on this system, in the order they are tried: the first that
// the system has is taken. The layout's font is "MS Sans Serif": Linux has no such font, and on
// Windows it is a bitmap font of a few fixed sizes that does not scale with the screen, so each
// system names the outline fonts closest to it. Every family named has the same widths and
// heights, so that no caption outgrows its place whichever of them is found; an unknown family
// would silently become whatever the system likes, often a wider or serif one.
namespace windowstyle {

std::span<const char* const> FontFamilies();

} // namespace windowstyle
