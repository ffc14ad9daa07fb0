#include "cli/station/cells.h"

#include "calc/corrected_entry.h"
#include "calc/numtext.h"
#include "cli/station/encoding.h"
#include "cli/table/writer.h"

#include <algorithm>

namespace cli {

namespace {

// The separators a spreadsheet writes between the digit groups of a number: a space, a no-break
// space (U+00A0 in UTF-8, the byte A0 in Windows-1251) and a narrow no-break space (U+202F).
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr char kNoBreakSpace1251 = '\xA0';
constexpr std::size_t kDigitsPerGroup = 3;
// The bytes that may start or make a group separator: the space, the Windows-1251 no-break space
// and the first bytes of the UTF-8 ones.
constexpr const char* kGroupSeparatorBytes = " \xA0\xC2\xE2";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes of a group separator at the start of the text; 0 when there is none.
std::size_t GroupSeparatorLength(std::string_view text) {
    if (text.starts_with(' ') || text.starts_with(kNoBreakSpace1251)) {
        return 1;
    }
    if (text.starts_with(kNoBreakSpace)) {
        return kNoBreakSpace.size();
    }
    return text.starts_with(kNarrowNoBreakSpace) ? kNarrowNoBreakSpace.size() : 0;
}

// Takes the digit-group separators out of a number that has them where thousands are ("1 000,2",
// "-12 345.5": one to three digits, the first not a zero, then groups of three, before the
// decimal mark). A text with a separator anywhere else stays as it is (and is then not a number):
// "0 020" is no grouped 20.
void RemoveDigitGroups(std::string& text) {
    std::size_t i = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    std::string number = text.substr(0, i);
    std::size_t run = 0;
    bool grouped = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            number += text[i++];
            ++run;
            continue;
        }
        const std::size_t separator = GroupSeparatorLength(std::string_view(text).substr(i));
        if (separator == 0) {
            break;
        }
        const bool leadingZero = !grouped && text[i - run] == '0';
        if (run == 0 || run > kDigitsPerGroup || (grouped && run != kDigitsPerGroup) ||
            leadingZero) {
            return;
        }
        grouped = true;
        run = 0;
        i += separator;
    }
    const std::string_view rest = std::string_view(text).substr(i);
    if (!grouped || run != kDigitsPerGroup ||
        rest.find_first_of(" \xA0") != std::string_view::npos) {
        return;
    }
    text = number.append(rest);
}

// A cell that is no number as it stands: perhaps one with digit groups parted as spreadsheets
// write them ("1 013,2"), otherwise refused with the reason. reading.text holds the typed text.
void ReadRefusedCell(calc::Field field, bool expertView, std::string_view column,
                     std::string_view trimmed, Reading& reading) {
    // Looked for only here, so that the numbers of every other cell cost nothing more.
    if (reading.text.find_first_of(kGroupSeparatorBytes) != std::string::npos) {
        const std::size_t length = reading.text.size();
        RemoveDigitGroups(reading.text);
        if (reading.text.size() != length) {
            reading.value = calc::AcceptedValue(field, reading.text, expertView);
            if (reading.value) {
                return;
            }
        }
    }
    const calc::Reason refusal = calc::RefusalOf(reading.text);
    reading.outcome.status = StatusOf(refusal);
    if (refusal == calc::Reason::NotANumber) {
        reading.outcome.reason =
            BareInput(column) + " " + QuotedInput(trimmed) + " is not a number";
    } else {
        reading.outcome.reason = BareInput(column) + " " + BareInput(trimmed) + " is outside " +
                                 calc::RangeText(field, expertView);
    }
}

// Where a cell's number has its decimal mark.
struct MarksInCell {
    std::size_t commas = 0;
    std::size_t comma = 0; // the place of the last comma
    bool point = false;
};

MarksInCell MarksOf(std::string_view text) {
    MarksInCell marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            ++marks.commas;
            marks.comma = i;
        } else if (text[i] == '.') {
            marks.point = true;
        }
    }
    return marks;
}

// The cell as typed into its field: trimmed, with a decimal comma made the point where the table
// allows one (then held in reading.text, which keeps its storage); the everyday cell is read where
// it lies, without a copy. Sets the reading's mark, and clears what a former row left in it.
// Nothing for an empty cell, whose outcome it sets.
std::optional<std::string_view> TypedText(std::string_view trimmed, bool commaAllowed,
                                          std::string_view column, Reading& reading) {
    reading.value.reset();
    reading.mark = Mark::None;
    reading.outcome.status = Status::Ok;
    reading.outcome.reason.clear();
    // One comma and no point is a decimal comma where the table allows it; anything else with
    // a comma is not a number, as in the window.
    const MarksInCell marks = MarksOf(trimmed);
    std::string_view typed = trimmed;
    if (commaAllowed && marks.commas == 1 && !marks.point) {
        reading.text.assign(trimmed);
        reading.text[marks.comma] = '.';
        typed = reading.text;
        reading.mark = Mark::Comma;
    } else if (marks.point) {
        reading.mark = Mark::Point;
    }
    if (trimmed.empty()) {
        reading.text.clear();
        reading.outcome = {Status::MissingValue, std::string(column) + " is empty"};
        return std::nullopt;
    }
    return typed;
}

} // namespace

Reading ReadCell(std::string_view cell, calc::Field field, bool commaAllowed, bool expertView,
                 std::string_view column) {
    Reading reading;
    ReadCellInto(cell, field, commaAllowed, expertView, column, reading);
    return reading;
}

void ReadCellInto(std::string_view cell, calc::Field field, bool commaAllowed, bool expertView,
                  std::string_view column, Reading& reading) {
    const std::string_view trimmed = Trimmed(cell);
    const std::optional<std::string_view> typed = TypedText(trimmed, commaAllowed, column, reading);
    if (!typed) {
        return;
    }
    reading.value = calc::AcceptedValue(field, *typed, expertView);
    if (reading.value) {
        return;
    }
    if (reading.mark != Mark::Comma) {
        reading.text.assign(*typed);
    }
    ReadRefusedCell(field, expertView, column, trimmed, reading);
}

void ReadCorrectedCellInto(std::string_view cell, calc::Field field, bool commaAllowed,
                           std::string_view column, const Certificate& certificate,
                           CorrectedCell& read) {
    Reading& reading = read.reading;
    read.corrected.reset();
    const std::string_view trimmed = Trimmed(cell);
    const std::optional<std::string_view> typed = TypedText(trimmed, commaAllowed, column, reading);
    if (!typed) {
        return;
    }
    const calc::CorrectedEntry entry = calc::ReadCorrectedEntry(field, *typed, certificate.table);
    read.corrected = entry.corrected;
    if (!entry.refusal) {
        reading.value = entry.Value();
        return;
    }
    reading.outcome.status = StatusOf(*entry.refusal);
    const std::string told = BareInput(column) + " " + BareInput(trimmed);
    switch (*entry.refusal) {
    case calc::Reason::NoCorrection:
        reading.outcome.reason = told + " lies outside the intervals of " +
                                 std::string(certificate.option) + " (" +
                                 calc::SpanText(certificate.table, " to ", '.') + ")";
        break;
    case calc::Reason::CorrectedOutOfRange:
        reading.outcome.reason = told + " corrected by " +
                                 calc::CorrectionText(entry.corrected->correction, '.') + " is " +
                                 calc::numtext::TenthsText(entry.corrected->corrected) +
                                 ", outside " + calc::RangeText(field, false);
        break;
    default:
        reading.outcome.reason =
            BareInput(column) + " " + QuotedInput(trimmed) + " is not a number";
        break;
    }
}

const physics::Instrument* InstrumentOfCell(std::string_view cell, bool commaAllowed) {
    std::string speed(Trimmed(cell));
    if (commaAllowed) {
        std::replace(speed.begin(), speed.end(), ',', '.');
    }
    const std::optional<double> metresPerSecond = calc::numtext::ParseNumber(speed);
    return metresPerSecond ? physics::InstrumentAtSpeed(*metresPerSecond) : nullptr;
}

const physics::Instrument* InstrumentNamed(std::string_view speedText) {
    for (const physics::Instrument& instrument : physics::kInstruments) {
        if (instrument.speedText == speedText) {
            return &instrument;
        }
    }
    return nullptr;
}

std::string SpeedChoices(std::string_view word) {
    std::string choices;
    for (const physics::Instrument& instrument : physics::kInstruments) {
        if (!choices.empty()) {
            choices.append(" ").append(word).append(" ");
        }
        choices.append(instrument.speedText);
    }
    return choices;
}

std::string_view WithoutPadding(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string WithDecimalPoint(std::string_view text) {
    std::string pointed(text);
    const std::size_t comma = pointed.find(',');
    if (comma != std::string::npos && pointed.find(',', comma + 1) == std::string::npos &&
        pointed.find('.') == std::string::npos) {
        pointed[comma] = '.';
    }
    return pointed;
}

void ApplyMark(std::string& text, Mark mark) {
    if (mark == Mark::Comma) {
        for (char& c : text) {
            if (c == '.') {
                c = ',';
            }
        }
    }
}

std::string TableCell(std::string_view value, char delimiter) {
    if (!cli::table::NeedsQuotes(value, delimiter)) {
        return std::string(value);
    }
    std::string quoted(1, cli::table::kQuote);
    for (char c : value) {
        quoted += c;
        if (c == cli::table::kQuote) {
            quoted += c; // a quote inside is doubled
        }
    }
    return quoted + cli::table::kQuote;
}

} // namespace cli
