#include "ui/window_font.h"

namespace windowstyle {

// The outline form of "MS Sans Serif" that every Windows since 2000 carries, with the same
// widths and heights and the Cyrillic letters; it scales with the screen, which the bitmap font
// of that name cannot.
const char* const kFontFamily = "Microsoft Sans Serif";

} // namespace windowstyle
