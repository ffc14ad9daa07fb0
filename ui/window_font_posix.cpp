#include "ui/window_font.h"

#include <array>

namespace windowstyle {

namespace {

// The same pixel heights and close widths.
constexpr std::array<const char*, 1> kFamilies = {"Liberation Sans"};

} // namespace

std::span<const char* const> FontFamilies() {
    return kFamilies;
}

} // namespace windowstyle
