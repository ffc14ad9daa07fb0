#pragma once

#include <optional>

// The two conversions between a double and its decimal text that the number texts build on,
// exact in both directions: the double nearest to a decimal text, and a double's exact fixed
// expansion. They are the standard library's std::from_chars and std::to_chars where the library
// has them for double; where it has not (the libc++ of the WebAssembly build), strtod and
// snprintf, which are exact too and read and write "." as the point in the C locale that such a
// build never leaves.
namespace calc::numtext::detail {

// The double nearest to the number in [begin, end), a text of the form "0.ddd" "e" exponent.
// Nothing when the text is not such a number; outOfRange is set (and nothing returned) when the
// number is too large or too small for a double.
std::optional<double> NearestDouble(const char* begin, const char* end, bool& outOfRange);

// Writes the finite, non-negative value in fixed notation with `decimals` decimals into
// [first, last) and returns the end of the text; the caller gives room enough (an exact
// expansion of a double needs at most some 1,100 characters).
char* WriteFixed(char* first, char* last, double value, int decimals);

} // namespace calc::numtext::detail
