#include "ui/window_font.h"

namespace windowstyle {

// The same pixel heights and close widths (an unknown family would silently become a wider one).
const char* const kFontFamily = "Liberation Sans";

} // namespace windowstyle
