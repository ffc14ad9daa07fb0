// A thermometer's correction file, as a station copies its certificate: the forms it may take,
// the lookup of a reading in exact tenths, the refusals with their line and reason, and the
// correction as the certificate writes it.
#include "calc/thermometer_corrections.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using calc::CorrectionFault;
using calc::CorrectionInterval;

// The certificate of the issue: -20.0...-0.1 -> 0.0, 0.0...10.0 -> 0.0, 10.1...15.0 -> +0.1,
// 15.1...20.0 -> +0.2, as the station types it.
const std::string kCertificate = "# Термометр ТМ-4 № 1234, свидетельство № 56/78\n"
                                 "от;до;поправка\n"
                                 "-20,0;-0,1;0,0\n"
                                 "0,0;10,0;0,0\n"
                                 "10,1;15,0;+0,1\n"
                                 "15,1;20,0;+0,2\n";
const std::vector<CorrectionInterval> kIntervals = {
    {-200, -1, 0}, {0, 100, 0}, {101, 150, 1}, {151, 200, 2}};
const std::string kDescription = "Термометр ТМ-4 № 1234, свидетельство № 56/78";

calc::CorrectionTable TableOf(const std::string& bytes) {
    const calc::CorrectionFileResult result = calc::ParseCorrectionFile(bytes);
    if (const auto* error = std::get_if<calc::CorrectionFileError>(&result)) {
        ADD_FAILURE() << calc::EnglishReason(*error);
        return {};
    }
    return std::get<calc::CorrectionTable>(result);
}

calc::CorrectionFileError ErrorOf(const std::string& bytes) {
    const calc::CorrectionFileResult result = calc::ParseCorrectionFile(bytes);
    if (!std::holds_alternative<calc::CorrectionFileError>(result)) {
        ADD_FAILURE() << "the file is taken";
        return {};
    }
    return std::get<calc::CorrectionFileError>(result);
}

// ---- The forms of one certificate

struct FormCase {
    const char* name;
    std::string bytes;
    std::string description;
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

// The Windows-1251 bytes of "# Термометр № 7" and "от;до;поправка".
const std::string kWindows1251Comment = "# \xD2\xE5\xF0\xEC\xEE\xEC\xE5\xF2\xF0 \xB9 7";
const std::string kWindows1251Header = "\xEE\xF2;\xE4\xEE;\xEF\xEE\xEF\xF0\xE0\xE2\xEA\xE0";

const FormCase kForms[] = {
    {"SemicolonsAndDecimalCommas", kCertificate, kDescription},
    {"CommasAndPointsCrlfWithAByteOrderMark",
     "\xEF\xBB\xBF# No 1234\r\nFrom,To,Correction\r\n-20.0,-0.1,0.0\r\n0.0,10.0,0.0\r\n"
     "10.1,15.0,+0.1\r\n15.1,20.0,+0.2\r\n",
     "No 1234"},
    {"Windows1251",
     kWindows1251Comment + "\r\n" + kWindows1251Header + "\r\n-20,0;-0,1;0,0\r\n0,0;10,0;0,0\r\n" +
         "10,1;15,0;+0,1\r\n15,1;20,0;+0,2\r\n",
     "Термометр № 7"},
    // A spreadsheet's CSV quotes a decimal comma; no header, no comment, no last line end.
    {"QuotedDecimalCommasWithoutAHeader",
     "\"-20,0\",\"-0,1\",\"0,0\"\n\"0,0\",\"10,0\",\"0,0\"\n\"10,1\",\"15,0\",\"0,1\"\n"
     "\"15,1\",\"20,0\",\"0,2\"",
     ""},
    // Old line ends, blank lines, comments between the rows (the first with text describes),
    // whole degrees, a zero below the tenths, the typographic minus and spaces around cells.
    {"CrLineEndsCommentsBlanksAndOtherNumbers",
     "#\r# first words \r\r -20 ; \xE2\x88\x92"
     "0,1 ; 0\r# second\r0;10,00;-0\r\r"
     "10,1;15;0,1\r15,1;20,0;0,2\r",
     "first words"},
};

class CorrectionForms : public testing::TestWithParam<FormCase> {};

TEST_P(CorrectionForms, GiveTheSameTable) {
    const calc::CorrectionTable table = TableOf(GetParam().bytes);
    EXPECT_EQ(table.intervals, kIntervals);
    EXPECT_EQ(table.description, GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(Files, CorrectionForms, testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The lookup

struct LookupCase {
    double reading;
    const char* correction; // nullptr: outside every interval
    double corrected;
};

TEST(CorrectReading, TakesTheIntervalThatHoldsTheReadingAsShown) {
    const calc::CorrectionTable table = TableOf(kCertificate);
    const LookupCase cases[] = {
        {-20.0, "0.0", -20.0}, {-0.1, "0.0", -0.1},
        {-0.05, "0.0", -0.1}, // shown -0.1
        {-0.04, "0.0", 0.0},   {0.0, "0.0", 0.0},
        {10.0, "0.0", 10.0},   {10.05, "+0.1", 10.2},
        {10.1, "+0.1", 10.2},  {15.0, "+0.1", 15.1},
        {15.1, "+0.2", 15.3},  {20.0, "+0.2", 20.2},
        {20.04, "+0.2", 20.2}, // shown 20.0
        {-20.1, nullptr, 0},   {20.05, nullptr, 0},
        {35.0, nullptr, 0},    {std::numeric_limits<double>::quiet_NaN(), nullptr, 0},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.reading);
        const std::optional<calc::CorrectedReading> corrected =
            calc::CorrectReading(table, c.reading);
        if (c.correction == nullptr) {
            EXPECT_FALSE(corrected);
            continue;
        }
        ASSERT_TRUE(corrected);
        EXPECT_EQ(calc::CorrectionText(corrected->correction, '.'), c.correction);
        // The corrected temperature is exactly the number its tenths write.
        EXPECT_EQ(corrected->CorrectedValue(), c.corrected);
    }
}

TEST(CorrectionText, IsWrittenAsTheCertificateWritesIt) {
    EXPECT_EQ(calc::CorrectionText(1, '.'), "+0.1");
    EXPECT_EQ(calc::CorrectionText(0, '.'), "0.0");
    EXPECT_EQ(calc::CorrectionText(-2, '.'), "-0.2");
    EXPECT_EQ(calc::CorrectionText(10, ','), "+1,0");
    EXPECT_EQ(calc::CorrectionText(-10, ','), "-1,0");
}

TEST(CorrectionFile, TakesTheHeaderInAnyCaseAndEitherLanguage) {
    for (const char* header : {"ОТ;ДО;ПОПРАВКА", "От;До;Поправка", "FROM;до;Correction"}) {
        SCOPED_TRACE(header);
        EXPECT_EQ(TableOf(std::string(header) + "\n0;10;0\n").intervals,
                  (std::vector<CorrectionInterval>{{0, 100, 0}}));
    }
    EXPECT_EQ(ErrorOf("от;до;поправки\n0;10;0\n").fault, CorrectionFault::NotANumber);
}

TEST(CorrectionFile, DescribesTheCertificateInUtf8) {
    EXPECT_EQ(TableOf("# Термометр \xFF № 5\n0;10;0\n").description, "Термометр \xEF\xBF\xBD № 5");
}

TEST(CorrectionFile, TakesCorrectionsOfOneDegreeButNoMore) {
    const calc::CorrectionTable table = TableOf("0;10;-1,0\n10,1;20;1.0\n");
    EXPECT_EQ(table.intervals, (std::vector<CorrectionInterval>{{0, 100, -10}, {101, 200, 10}}));
    EXPECT_EQ(ErrorOf("0;10;1,1\n").fault, CorrectionFault::TooLarge);
}

// ---- The refusals

struct RefusalCase {
    const char* name;
    std::string bytes;
    CorrectionFault fault;
    std::string english; // the whole sentence
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

const RefusalCase kRefusals[] = {
    {"Gap", "# No 5\nfrom;to;correction\n0.0;10.0;0.0\n\n10.2;15.0;0.1\n", CorrectionFault::Gap,
     "line 5: the interval 10.2 to 15.0 leaves a gap after that of line 3 (0.0 to 10.0): it must "
     "start at 10.1"},
    {"Overlap", "0,0;10,0;0,0\n10,0;15,0;0,1\n", CorrectionFault::Overlap,
     "line 2: the interval 10.0 to 15.0 overlaps that of line 1 (0.0 to 10.0): it must start at "
     "10.1"},
    {"TheSameIntervalTwice", "0;10;0\n0;10;0\n", CorrectionFault::Overlap,
     "line 2: the interval 0.0 to 10.0 overlaps that of line 1 (0.0 to 10.0): it must start at "
     "10.1"},
    {"GoingDown", "10,1;15,0;0,1\n0,0;10,0;0,0\n", CorrectionFault::OutOfOrder,
     "line 2: the interval 0.0 to 10.0 lies below that of line 1 (10.1 to 15.0): the intervals "
     "go up the scale"},
    {"CorrectionTooLarge", "0,0;10,0;0,0\n10,1;15,0;1,5\n", CorrectionFault::TooLarge,
     "line 2: the correction \"1,5\" is more than 1.0 °C in size: a certificate has none such (a "
     "typing slip?)"},
    {"HugeCorrection", "0;10;123456789012345678901\n", CorrectionFault::TooLarge,
     "line 1: the correction \"123456789012345678901\" is more than 1.0 °C in size: a "
     "certificate has none such (a typing slip?)"},
    {"EndBelowStart", "15,0;10,1;0,1\n", CorrectionFault::EndBelowStart,
     "line 1: the interval ends (10.1) below its start (15.0)"},
    {"AUnit", "0;10;+0,1 °C\n", CorrectionFault::NotANumber, "line 1: \"+0,1 °C\" is not a number"},
    {"AHeaderBelowTheFirstRow", "0;10;0\nот;до;поправка\n", CorrectionFault::NotANumber,
     "line 2: \"от\" is not a number"},
    {"BelowTheTenths", "0;10,05;0\n", CorrectionFault::NotInTenths,
     "line 1: \"10,05\" is not in tenths of a degree"},
    {"BeyondAnyScale", "0;10000;0\n", CorrectionFault::BeyondScale,
     "line 1: \"10000\" lies beyond the scale of any thermometer"},
    {"DecimalCommasPartedByCommas", "0,0,10,0,0,0\n", CorrectionFault::CellCount,
     "line 1: 6 cells where a row has three: from, to, correction; with a decimal comma the "
     "cells are parted by \";\""},
    {"TwoCells", "0.0;10.0\n", CorrectionFault::CellCount,
     "line 1: 2 cells where a row has three: from, to, correction"},
    {"TabsAreNoDelimiter", "0.0\t10.0\t0.0\n", CorrectionFault::CellCount,
     "line 1: 1 cell where a row has three: from, to, correction"},
    {"AnOpenQuote", "\"0,0;10,0;0,0\n", CorrectionFault::OpenQuote,
     "line 1: a quote is not closed"},
    {"CommentsOnly", "# No 5\n\n# nothing yet\nfrom;to;correction\n", CorrectionFault::Empty,
     "no interval: the file has no row of from, to and correction"},
    {"NothingAtAll", "", CorrectionFault::Empty,
     "no interval: the file has no row of from, to and correction"},
    {"Utf16", std::string("\xFF\xFE#\0 \0", 6), CorrectionFault::Utf16,
     "line 1: the file is UTF-16: save it as UTF-8 or Windows-1251"},
    // What a cell holds reaches a terminal shown, never acted on; a long cell is cut.
    {"AnEscapeSequence", "0;1\x1B[2J0;0\n", CorrectionFault::NotANumber,
     "line 1: \"1\\x1B[2J0\" is not a number"},
    {"AByteThatIsNoUtf8",
     "# Термометр № 5\n0;1\xFF"
     "0;0\n",
     CorrectionFault::NotANumber, "line 2: \"1\\xFF0\" is not a number"},
    {"ALatin1Control",
     "0;1\xC2\x9B"
     "0;0\n",
     CorrectionFault::NotANumber, "line 1: \"1\\xC2\\x9B0\" is not a number"},
    {"ALongCell", "0;" + std::string(50, '7') + "x;0\n", CorrectionFault::NotANumber,
     "line 1: \"" + std::string(40, '7') + "\"... is not a number"},
};

class CorrectionRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(CorrectionRefusals, NameTheLineAndTheReason) {
    const calc::CorrectionFileError error = ErrorOf(GetParam().bytes);
    EXPECT_EQ(error.fault, GetParam().fault);
    EXPECT_EQ(calc::EnglishReason(error), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(Files, CorrectionRefusals, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectionRefusals, AreToldInRussianForTheWindow) {
    EXPECT_EQ(calc::RussianReason(ErrorOf("0,0;10,0;0,0\n10,2;15,0;0,1\n")),
              "строка 2: между интервалом строки 1 (от 0,0 до 10,0) и интервалом от 10,2 до 15,0 "
              "пропуск: он должен начинаться с 10,1");
    EXPECT_EQ(calc::RussianReason(ErrorOf("0;10;1.5\n")),
              "строка 1: поправка «1.5» больше 1,0 °C по величине: таких в свидетельстве не "
              "бывает (опечатка?)");
    EXPECT_EQ(calc::RussianReason(ErrorOf("0;1;2;3;4\n")),
              "строка 1: 5 ячеек вместо трёх: от, до, поправка");
    EXPECT_EQ(calc::RussianReason(ErrorOf("0,0,10,0\n")),
              "строка 1: 4 ячейки вместо трёх: от, до, поправка; при десятичной запятой ячейки "
              "разделяются знаком «;»");
    EXPECT_EQ(calc::RussianReason(ErrorOf("# пусто\n")),
              "в файле нет ни одного интервала (строки «от;до;поправка»)");
}

} // namespace
