// A thermometer's correction file of any bytes, read as the window and the tool read it:
//   - a table taken has intervals going up without a gap, each ending at or above its start,
//     with readings on a thermometer's scale and corrections of at most 1.0 degC, and a
//     description in UTF-8;
//   - every reading of the table's span finds the interval that holds it (its first and last
//     reading, and one between), and the readings just outside the span find none;
//   - the table written back as a file reads as the same table;
//   - a refusal names a line the input has (none only for a file without an interval), and its
//     sentences in both languages are UTF-8 without a control character.

#include "calc/numtext.h"
#include "calc/text_encoding.h"
#include "calc/thermometer_corrections.h"
#include "fuzz/property.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

constexpr double kTenthsPerDegree = 10.0;

double Degrees(long long tenths) {
    return static_cast<double>(tenths) / kTenthsPerDegree;
}

// The lines of the input as the parser counts them: CRLF, CR and LF each end one.
std::size_t LineCount(std::string_view bytes) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines;
}

bool HasControl(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

std::string Written(const calc::CorrectionTable& table) {
    std::string file = "# " + table.description + "\n";
    for (const calc::CorrectionInterval& interval : table.intervals) {
        file += calc::numtext::TenthsText(interval.first) + ";" +
                calc::numtext::TenthsText(interval.last) + ";" +
                calc::CorrectionText(interval.correction, ',') + "\n";
    }
    return file;
}

void CheckLookup(const calc::CorrectionTable& table, std::string_view input) {
    const auto corrects = [&](long long tenths, int correction) {
        const std::optional<calc::CorrectedReading> found =
            calc::CorrectReading(table, Degrees(tenths));
        fuzz::Require(found && found->reading == tenths && found->correction == correction &&
                          found->corrected == tenths + correction,
                      "a reading of the span takes its interval's correction",
                      [&] { return std::to_string(tenths) + " in " + fuzz::Visible(input); });
    };
    for (const calc::CorrectionInterval& interval : table.intervals) {
        corrects(interval.first, interval.correction);
        corrects(interval.last, interval.correction);
        corrects(interval.first + (interval.last - interval.first) / 2, interval.correction);
    }
    fuzz::Require(!calc::CorrectReading(table, Degrees(table.intervals.front().first - 1)) &&
                      !calc::CorrectReading(table, Degrees(table.intervals.back().last + 1)),
                  "a reading outside the span has no correction", fuzz::Visible(input));
}

void CheckTable(const calc::CorrectionTable& table, std::string_view input) {
    fuzz::Require(!table.intervals.empty(), "a table has an interval", fuzz::Visible(input));
    fuzz::Require(calc::text::ValidUtf8(table.description), "the description is UTF-8",
                  fuzz::Visible(input));
    for (std::size_t i = 0; i < table.intervals.size(); ++i) {
        const calc::CorrectionInterval& interval = table.intervals[i];
        fuzz::Require(interval.first <= interval.last &&
                          std::llabs(interval.first) <= calc::kMostReadingTenths &&
                          std::llabs(interval.last) <= calc::kMostReadingTenths &&
                          std::abs(interval.correction) <= calc::kMostCorrectionTenths,
                      "an interval is on the scale, with a correction of 1.0 at most",
                      fuzz::Visible(input));
        fuzz::Require(i == 0 || interval.first == table.intervals[i - 1].last + 1,
                      "each interval starts 0.1 above the one before", fuzz::Visible(input));
    }
    CheckLookup(table, input);
    const calc::CorrectionFileResult again = calc::ParseCorrectionFile(Written(table));
    const auto* read = std::get_if<calc::CorrectionTable>(&again);
    fuzz::Require(read != nullptr && read->intervals == table.intervals,
                  "the table written back reads the same", fuzz::Visible(input));
}

void CheckRefusal(const calc::CorrectionFileError& error, std::string_view input) {
    fuzz::Require((error.line == 0) == (error.fault == calc::CorrectionFault::Empty) &&
                      error.line <= LineCount(input),
                  "a refusal names a line of the file",
                  [&] { return std::to_string(error.line) + " in " + fuzz::Visible(input); });
    for (const std::string& sentence : {calc::EnglishReason(error), calc::RussianReason(error)}) {
        fuzz::Require(calc::text::ValidUtf8(sentence) && !HasControl(sentence),
                      "a refusal's sentence is UTF-8 without controls",
                      [&] { return fuzz::Visible(sentence); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const calc::CorrectionFileResult result = calc::ParseCorrectionFile(input);
    if (const auto* table = std::get_if<calc::CorrectionTable>(&result)) {
        CheckTable(*table, input);
    } else {
        CheckRefusal(std::get<calc::CorrectionFileError>(result), input);
    }
    return 0;
}
