#include "calc/thermometer_corrections.h"

#include "calc/correction_rows.h"
#include "calc/numtext.h"
#include "calc/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace calc {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr char kCommentMark = '#';
constexpr std::size_t kCellsPerRow = 3;
// Tenths of a degree: the step from one interval's end to the next one's start.
constexpr long long kOneTenth = 1;

// The file's text as UTF-8: without the byte order mark, Windows-1251 converted.
std::string TextOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        return std::string(bytes.substr(kUtf8ByteOrderMark.size()));
    }
    return text::TakenForWindows1251(bytes) ? text::Windows1251ToUtf8(bytes) : std::string(bytes);
}

CorrectionFileError ErrorAt(CorrectionFault fault, std::size_t line) {
    CorrectionFileError error;
    error.fault = fault;
    error.line = line;
    return error;
}

// Reads the file's rows one by one and checks each against the one before.
class CorrectionReader {
public:
    // Takes one line (its number from 1, without its line end); false when it is refused.
    bool Line(std::size_t number, std::string_view line) {
        const std::string_view content = text::Trimmed(line);
        if (content.empty()) {
            return true;
        }
        if (content.front() == kCommentMark) {
            if (table_.description.empty()) {
                table_.description = text::Utf8Repaired(text::Trimmed(content.substr(1)));
            }
            return true;
        }
        if (!delimiter_) {
            delimiter_ = correction_rows::DelimiterOf(content);
        }
        const std::optional<std::vector<std::string>> cells =
            correction_rows::SplitCells(content, *delimiter_);
        if (!cells) {
            return Refuse(ErrorAt(CorrectionFault::OpenQuote, number));
        }
        if (cells->size() != kCellsPerRow) {
            CorrectionFileError error = ErrorAt(CorrectionFault::CellCount, number);
            error.cells = cells->size();
            error.delimiter = *delimiter_;
            return Refuse(std::move(error));
        }
        if (!headerPossible_) {
            return Interval(number, *cells);
        }
        headerPossible_ = false;
        return correction_rows::IsHeader(*cells) || Interval(number, *cells);
    }

    CorrectionFileResult Result() && {
        if (error_) {
            return std::move(*error_);
        }
        if (table_.intervals.empty()) {
            return CorrectionFileError{};
        }
        return std::move(table_);
    }

private:
    bool Refuse(CorrectionFileError error) {
        error_ = std::move(error);
        return false;
    }

    // A cell's number in tenths, or its refusal.
    std::optional<long long> Number(std::size_t line, const std::string& cell, bool reading) {
        using correction_rows::TenthsCell;
        long long tenths = 0;
        const TenthsCell verdict = correction_rows::ReadTenths(cell, tenths);
        CorrectionFault fault = CorrectionFault::NotANumber;
        if (verdict == TenthsCell::Number) {
            const long long most = reading ? kMostReadingTenths : kMostCorrectionTenths;
            if (std::llabs(tenths) <= most) {
                return tenths;
            }
            fault = reading ? CorrectionFault::BeyondScale : CorrectionFault::TooLarge;
        } else if (verdict == TenthsCell::Huge) {
            fault = reading ? CorrectionFault::BeyondScale : CorrectionFault::TooLarge;
        } else if (verdict == TenthsCell::BelowTenths) {
            fault = CorrectionFault::NotInTenths;
        }
        CorrectionFileError error = ErrorAt(fault, line);
        error.cell = cell;
        Refuse(std::move(error));
        return std::nullopt;
    }

    bool Interval(std::size_t line, const std::vector<std::string>& cells) {
        // The first and last reading, then the correction.
        std::array<long long, kCellsPerRow> numbers{};
        for (std::size_t i = 0; i < kCellsPerRow; ++i) {
            const std::optional<long long> number = Number(line, cells[i], i < kCellsPerRow - 1);
            if (!number) {
                return false;
            }
            numbers[i] = *number;
        }
        const CorrectionInterval interval{numbers[0], numbers[1], static_cast<int>(numbers[2])};
        const std::optional<CorrectionFault> fault = FaultAfter(interval);
        if (fault) {
            CorrectionFileError error = ErrorAt(*fault, line);
            error.interval = interval;
            if (!table_.intervals.empty()) {
                error.previous = table_.intervals.back();
                error.previousLine = lastLine_;
            }
            return Refuse(std::move(error));
        }
        table_.intervals.push_back(interval);
        lastLine_ = line;
        return true;
    }

    // What is wrong with the interval, on its own and after the one before.
    std::optional<CorrectionFault> FaultAfter(const CorrectionInterval& interval) const {
        if (interval.last < interval.first) {
            return CorrectionFault::EndBelowStart;
        }
        if (table_.intervals.empty()) {
            return std::nullopt;
        }
        const CorrectionInterval& previous = table_.intervals.back();
        if (interval.last < previous.first) {
            return CorrectionFault::OutOfOrder;
        }
        if (interval.first <= previous.last) {
            return CorrectionFault::Overlap;
        }
        if (interval.first > previous.last + kOneTenth) {
            return CorrectionFault::Gap;
        }
        return std::nullopt;
    }

    CorrectionTable table_;
    std::optional<CorrectionFileError> error_;
    std::optional<char> delimiter_;
    bool headerPossible_ = true; // the first row may be the header
    std::size_t lastLine_ = 0;   // the line of the last interval taken
};

} // namespace

CorrectionFileResult ParseCorrectionFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
        return ErrorAt(CorrectionFault::Utf16, 1);
    }
    const std::string text = TextOf(bytes);
    CorrectionReader reader;
    std::string_view rest = text;
    for (std::size_t number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find_first_of("\r\n");
        if (!reader.Line(number, rest.substr(0, end))) {
            break;
        }
        if (end == std::string_view::npos) {
            break;
        }
        // CRLF is one line end, and so is a CR or an LF alone.
        const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
        rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    return std::move(reader).Result();
}

double CorrectedReading::CorrectedValue() const {
    constexpr double kTenthsPerDegree = 10.0;
    return static_cast<double>(corrected) / kTenthsPerDegree;
}

std::optional<CorrectedReading> CorrectReading(const CorrectionTable& table, double reading) {
    const std::optional<long long> tenths = numtext::TenthsShown(reading);
    if (!tenths) {
        return std::nullopt;
    }
    // The intervals go up without a gap: the one that holds the reading is the last one that
    // starts at or below it, if the reading is not beyond its end.
    const auto after = std::upper_bound(
        table.intervals.begin(), table.intervals.end(), *tenths,
        [](long long value, const CorrectionInterval& interval) { return value < interval.first; });
    if (after == table.intervals.begin() || std::prev(after)->last < *tenths) {
        return std::nullopt;
    }
    const int correction = std::prev(after)->correction;
    return CorrectedReading{*tenths, correction, *tenths + correction};
}

std::string CorrectionText(int correctionTenths, char decimalMark) {
    const std::string text = numtext::TenthsText(correctionTenths, decimalMark);
    return correctionTenths > 0 ? "+" + text : text;
}

} // namespace calc
