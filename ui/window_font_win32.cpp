#include "ui/window_font.h"

#include <array>

namespace windowstyle {

namespace {

// The outline form of "MS Sans Serif" that Windows carries, with the same widths and heights
// and the Cyrillic letters; it scales with the screen, which the bitmap font of that name
// cannot. Where it is missing (a stripped or localised system, Wine), the fonts with the metrics
// of Arial, for which the layout is also made (it is Linux's font): Arial itself, then
// Liberation Sans, which has Arial's metrics and is what Wine and many systems carry instead.
constexpr std::array<const char*, 3> kFamilies = {"Microsoft Sans Serif", "Arial",
                                                  "Liberation Sans"};

} // namespace

std::span<const char* const> FontFamilies() {
    return kFamilies;
}

} // namespace windowstyle
