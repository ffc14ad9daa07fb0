#pragma once

// The powers of ten that a double holds exactly, for the number texts' exact shortcuts
// (numtext.cpp, numtext_format.cpp). Internal to those two files.

#include <array>
#include <cstddef>

namespace numtext::detail {

// 10^22 is the largest power of ten a double holds exactly: 5^22 < 2^53.
inline constexpr std::size_t kMostExactPowerOfTen = 22;

// 10^0 to 10^22, each product of the one before and ten exact.
inline constexpr std::array<double, kMostExactPowerOfTen + 1> kExactPowersOfTen = [] {
    std::array<double, kMostExactPowerOfTen + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

} // namespace numtext::detail
