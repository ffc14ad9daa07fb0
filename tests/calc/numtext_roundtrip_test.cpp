// Every text that the program writes for a number must read back as the number shown: the
// entry fields store back what they show, and the measures may be copied and typed in again.

#include "calc/numtext.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSamples = 200000;
constexpr std::uint64_t kSeed = 20240517;

// The reference rounding below multiplies by a power of ten in long double, which holds that
// product exactly only with a 64-bit significand (x86's extended precision).
static_assert(std::numeric_limits<long double>::digits >= 64);
// Below this magnitude value x 10^decimals stays under 2^53, so the rounded integer and its
// quotient by the power of ten are exact in double.
constexpr double kReferenceLimit = 1e12;

// Finite doubles of every kind: plain readings, their exact decimal halves, tiny and huge
// magnitudes and arbitrary bit patterns.
std::vector<double> SampleValues() {
    std::mt19937_64 random(kSeed);
    std::uniform_real_distribution<double> reading(-1200.0, 1200.0);
    std::uniform_real_distribution<double> logMagnitude(-8.0, 12.0);
    std::uniform_int_distribution<int> halves(-200000, 200000);
    std::vector<double> values;
    values.reserve(kSamples);
    while (values.size() < static_cast<std::size_t>(kSamples)) {
        switch (values.size() % 4) {
        case 0:
            values.push_back(reading(random));
            break;
        case 1: // k + 0.5, k + 0.25, ...: ties that must go away from zero
            values.push_back(halves(random) / 8.0);
            break;
        case 2:
            values.push_back((random() % 2 ? -1 : 1) * std::pow(10.0, logMagnitude(random)));
            break;
        default: {
            const double any = std::bit_cast<double>(random());
            if (std::isfinite(any)) {
                values.push_back(any);
            }
        }
        }
    }
    return values;
}

// value rounded half away from zero to `decimals` decimals, as the nearest double.
double RoundedReference(double value, int decimals) {
    const long double scale = std::pow(10.0L, decimals);
    const long double scaled = std::round(static_cast<long double>(value) * scale);
    return static_cast<double>(scaled) / static_cast<double>(scale);
}

TEST(RoundTrip, FixedTextReadsBackAsTheRoundedValue) {
    const int widths[] = {0, 3, 5, 6};
    for (const double value : SampleValues()) {
        for (int decimals = 0; decimals <= 2; ++decimals) {
            const int width = widths[(decimals + static_cast<int>(value)) % 4 & 3];
            const std::string text = numtext::FormatFixed(value, width, decimals);
            ASSERT_GE(static_cast<int>(text.size()), width) << text;
            const auto parsed = numtext::ParseNumber(text);
            ASSERT_TRUE(parsed.has_value()) << value << " -> \"" << text << '"';
            if (std::fabs(value) < kReferenceLimit) {
                ASSERT_EQ(*parsed, RoundedReference(value, decimals))
                    << value << " -> \"" << text << '"';
            } else {
                // Far above 2^53 every double is a whole number; in between, the shown number
                // is within half a unit of the last decimal, plus the reading back into the
                // nearest double.
                const double halfUnit = 0.5 * std::pow(10.0, -decimals);
                const double readingError =
                    std::fabs(value) * std::numeric_limits<double>::epsilon();
                ASSERT_LE(std::fabs(*parsed - value), halfUnit + readingError)
                    << value << " -> " << text;
            }
            if (*parsed == 0.0) {
                ASSERT_EQ(text.find('-'), std::string::npos) << value << " -> " << text;
            }
        }
    }
}

// The decimal exponent of a non-zero double, as the label's notation choice sees it.
int DecimalExponent(double value) {
    return static_cast<int>(std::floor(std::log10(std::fabs(value))));
}

TEST(RoundTrip, LabelTextReadsBackWithinItsDigits) {
    const numtext::LabelFormat formats[] = {numtext::kLabelFormatMeasure,
                                            numtext::kLabelFormatPercent};
    for (const double value : SampleValues()) {
        for (const numtext::LabelFormat format : formats) {
            const std::string text = numtext::FormatLabel(value, format);
            ASSERT_GE(static_cast<int>(text.size()), format.padWidth);
            const std::string trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
            const auto parsed = numtext::ParseNumber(trimmed);
            ASSERT_TRUE(parsed.has_value()) << value << " -> \"" << text << '"';
            if (value == 0.0) {
                ASSERT_EQ(trimmed, "0");
                continue;
            }
            // Rounding to P significant digits moves the value by half a unit of the P-th digit
            // at most (a little more is allowed for the reading back into a double).
            const double halfUnit =
                0.5 * std::pow(10.0, DecimalExponent(value) - format.precision + 1);
            ASSERT_LE(std::fabs(*parsed - value), halfUnit * (1 + 1e-12))
                << value << " -> " << text;

            const int shownExponent = DecimalExponent(*parsed);
            const bool fixed = shownExponent >= -4 && shownExponent < format.precision;
            ASSERT_EQ(trimmed.find('E') == std::string::npos, fixed) << value << " -> " << text;
            ASSERT_EQ(trimmed.find('+'), std::string::npos) << text;
            ASSERT_EQ(trimmed.find("E0"), std::string::npos) << text;
            ASSERT_EQ(trimmed.find("E-0"), std::string::npos) << text;
        }
    }
}

} // namespace
