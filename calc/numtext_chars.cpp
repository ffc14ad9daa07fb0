#include "calc/numtext_chars.h"

#include <version>

// TUMANIKA_NUMTEXT_C_LIBRARY builds the C library's way where the standard library has its own,
// so that the tests can hold both to the same cases.
#if defined(__cpp_lib_to_chars) && !defined(TUMANIKA_NUMTEXT_C_LIBRARY)
#define TUMANIKA_NUMTEXT_STD_CHARCONV 1
#endif

#if defined(TUMANIKA_NUMTEXT_STD_CHARCONV)
#include <charconv>
#include <system_error>
#else
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace calc::numtext::detail {

#if defined(TUMANIKA_NUMTEXT_STD_CHARCONV)

std::optional<double> NearestDouble(const char* begin, const char* end, bool& outOfRange) {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    outOfRange = ec == std::errc::result_out_of_range;
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

char* WriteFixed(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
}

#else

std::optional<double> NearestDouble(const char* begin, const char* end, bool& outOfRange) {
    // strtod needs the text ended by a zero.
    const std::string text(begin, end);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &stop);
    // strtod reports a subnormal result as out of range too; only zero and infinity are.
    outOfRange = errno == ERANGE && (value == 0.0 || std::isinf(value));
    if (outOfRange || stop != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

char* WriteFixed(char* first, char* last, double value, int decimals) {
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", decimals, value);
    return written < 0 || first + written >= last ? first : first + written;
}

#endif

} // namespace calc::numtext::detail
