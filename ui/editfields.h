#pragma once

#include <array>
#include <cstdint>

// The per-tag tables of the eight entry fields (tags 1 to 8; index 0 of every row is unused so
// that the tag is the index): the accepted range of each field and the format in which it shows
// its number.
namespace editfields {

inline constexpr int kTagCount = 8;

// Lowest and highest accepted value of each field, both inclusive. The bounds are kept in single
// precision and a number is compared with them as stored: the highest dry-bulb reading is the
// single nearest to 49.9, a little above it, so 49.9 itself is accepted.
struct TEditRange {
    std::array<float, kTagCount + 1> Lowest;
    std::array<float, kTagCount + 1> Highest;
};

inline constexpr TEditRange EditRange{
    //  -    dry    wet    press   air   dew   depr  RH    pressure
    {0.0f, -20.0f, -40.0f, 550.0f, -90.0f, -110.0f, 0.0f, 1.0f, 3.0f},
    {0.0f, 49.9f, 55.0f, 1100.0f, 55.0f, 55.0f, 100.0f, 100.0f, 1100.0f},
};

// True when number lies within the range of the field with this tag. Not a number never does;
// a tag outside 1 to 8 has no range and accepts nothing.
bool InRange(int tag, double number);

// How a field shows its number: at least Width characters, right-aligned with spaces (the
// spaces are dropped before the text goes into the field), with Decimals decimals.
struct TEditFormat {
    std::array<std::uint8_t, kTagCount + 1> Width;
    std::array<std::uint8_t, kTagCount + 1> Decimals;
};

// The formats as the window starts, in the simple view.
inline constexpr TEditFormat kInitialEditFormat{
    //  -  dry wet press air dew depr RH pressure
    {0, 5, 5, 6, 5, 5, 5, 3, 6},
    {0, 1, 1, 1, 1, 1, 1, 0, 1},
};

// The relative humidity field (tag 7) shows whole percent in the simple view and one decimal in
// the expert view.
inline constexpr int kRelHumTag = 7;
inline constexpr std::uint8_t kRelHumSimpleWidth = 3;
inline constexpr std::uint8_t kRelHumSimpleDecimals = 0;
inline constexpr std::uint8_t kRelHumExpertWidth = 5;
inline constexpr std::uint8_t kRelHumExpertDecimals = 1;

} // namespace editfields
