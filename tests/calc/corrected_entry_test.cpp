// A thermometer's field with its certificate: what the observer types is the reading, the field
// takes the corrected temperature, and refuses a reading outside the certificate or a corrected
// temperature outside its range, as the window and tumanika-calc both read it.
#include "calc/corrected_entry.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>

namespace {

using calc::Field;
using calc::Reason;

// A dry-bulb thermometer's certificate from -25.0 to 49.9, with a correction at each end that
// carries a reading across the edge of the field's range (-20.0 to 49.9).
const char kCertificate[] = "# ТМ-4 № 4321\n"
                            "от;до;поправка\n"
                            "-25,0;-20,1;+0,1\n"
                            "-20,0;-0,1;-0,1\n"
                            "0,0;10,0;0,0\n"
                            "10,1;45,0;+0,1\n"
                            "45,1;49,9;+0,2\n";

calc::CorrectionTable Certificate() {
    return std::get<calc::CorrectionTable>(calc::ParseCorrectionFile(kCertificate));
}

struct EntryCase {
    const char* typed;
    std::optional<Reason> refusal;
    double value;           // the temperature computed with, when taken
    const char* correction; // as the certificate writes it; nullptr: outside every interval
};

TEST(CorrectedEntry, TakesTheCorrectedTemperatureWithinTheFieldsRange) {
    const calc::CorrectionTable table = Certificate();
    const EntryCase cases[] = {
        {"10.0", std::nullopt, 10.0, "0.0"},
        {"10.1", std::nullopt, 10.2, "+0.1"},
        {"10.04", std::nullopt, 10.0, "0.0"}, // the field shows 10.0, which is looked up
        {"10.05", std::nullopt, 10.2, "+0.1"},
        {" 1e1", std::nullopt, 10.0, "0.0"}, // the field's number syntax, leading spaces and all
        {"-0.0", std::nullopt, 0.0, "0.0"},
        // The range bounds the temperature computed with: a reading just beyond it that the
        // certificate brings within is taken, one within that it takes beyond is refused.
        {"-20.1", std::nullopt, -20.0, "+0.1"},
        {"-20.0", Reason::CorrectedOutOfRange, 0, "-0.1"},
        {"49.7", std::nullopt, 49.9, "+0.2"},
        {"49.9", Reason::CorrectedOutOfRange, 0, "+0.2"},
        {"50.0", Reason::NoCorrection, 0, nullptr},
        {"-25.1", Reason::NoCorrection, 0, nullptr},
        {"1e999", Reason::NoCorrection, 0, nullptr},
        {"", Reason::NotANumber, 0, nullptr},
        {"20,0", Reason::NotANumber, 0, nullptr}, // the field's point only
        {"20.0 ", Reason::NotANumber, 0, nullptr},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const calc::CorrectedEntry entry = calc::ReadCorrectedEntry(Field::DryBulb, c.typed, table);
        EXPECT_EQ(entry.refusal, c.refusal);
        ASSERT_EQ(entry.corrected.has_value(), c.correction != nullptr);
        if (c.correction != nullptr) {
            EXPECT_EQ(calc::CorrectionText(entry.corrected->correction, '.'), c.correction);
        }
        if (!c.refusal) {
            EXPECT_EQ(entry.Value(), c.value);
        }
    }
}

TEST(CorrectedEntry, TheSameReadingIsJudgedByTheRangeOfItsOwnField) {
    // 49.9 + 0.2 is too warm for the dry bulb (up to 49.9) but not for the wet bulb (up to 55).
    const calc::CorrectionTable table = Certificate();
    EXPECT_EQ(calc::ReadCorrectedEntry(Field::WetBulb, "49.9", table).refusal, std::nullopt);
    EXPECT_EQ(calc::ReadCorrectedEntry(Field::WetBulb, "49.9", table).Value(), 50.1);
}

TEST(CorrectionSpan, IsWrittenFromTheFirstReadingToTheLast) {
    EXPECT_EQ(calc::SpanText(Certificate(), " to ", '.'), "-25.0 to 49.9");
    EXPECT_EQ(calc::SpanText(Certificate(), "…", ','), "-25,0…49,9");
}

} // namespace
