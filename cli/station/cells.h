#pragma once

#include "calc/fields.h"
#include "calc/thermometer_corrections.h"
#include "cli/station/row_status.h"
#include "physics/instruments.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the cells of a table as the window reads its fields, and writing numbers back in the
// table's own decimal mark.
namespace cli {

// The pressure where neither the table nor --pressure gives one, hPa, as typed into the field.
inline constexpr std::string_view kDefaultPressureText = "1000";

// The instrument that --ventilation chose: its ventilation, and its speed as typed ("0,8"),
// which a single reading's row shows.
struct VentilationChoice {
    physics::Ventilation ventilation;
    std::string typed;
};

// The decimal mark of a table's numbers.
enum class Mark { None, Point, Comma };

// A cell read as one of the window's fields.
struct Reading {
    std::optional<double> value; // the number the field would show, when it accepts the cell
    // The cell as typed into the field (trimmed, "." as the point) where it is not read as it
    // lies: a decimal comma, or a cell the field refuses as it stands. Its storage is kept
    // from row to row.
    std::string text;
    Mark mark = Mark::None; // the decimal mark the cell used
    RowOutcome outcome;     // why the field refuses it
};

// Reads a cell (surrounding blanks ignored) as the field reads a typed text: the number syntax,
// the field's range, and the number rounded as the field shows it. With commaAllowed a decimal
// comma stands for the point. `column` names the cell in the reason.
Reading ReadCell(std::string_view cell, calc::Field field, bool commaAllowed, bool expertView,
                 std::string_view column);

// The same into a reading kept from row to row, whose text keeps its storage.
void ReadCellInto(std::string_view cell, calc::Field field, bool commaAllowed, bool expertView,
                  std::string_view column, Reading& reading);

// A thermometer's certificate as its column's cells are read with it: its table, and the option
// that named its file, which the reasons name ("--dry-corrections").
struct Certificate {
    const calc::CorrectionTable& table;
    std::string_view option;
};

// A cell read as a field whose readings a certificate corrects.
struct CorrectedCell {
    Reading reading; // its value: the corrected temperature, when the field takes it
    // The reading with its correction, where the cell is a reading within the certificate's
    // intervals.
    std::optional<calc::CorrectedReading> corrected;
};

// Reads a cell as its field reads a typed reading of a thermometer with a certificate
// (calc/corrected_entry.h): the reading looked up in the certificate and the corrected
// temperature checked against the field's range. A reading outside every interval is refused
// as Status::NoCorrection; a corrected temperature outside the range as Status::OutOfRange.
void ReadCorrectedCellInto(std::string_view cell, calc::Field field, bool commaAllowed,
                           std::string_view column, const Certificate& certificate,
                           CorrectedCell& read);

// The instrument of a ventilation speed in a cell, m/s: "2" or "0.8", or the same numbers written
// otherwise; with commaAllowed a decimal comma stands for the point. Nothing for another speed.
const physics::Instrument* InstrumentOfCell(std::string_view cell, bool commaAllowed);

// The instrument whose speed is written exactly so ("2", "0.8"), as the options give it.
const physics::Instrument* InstrumentNamed(std::string_view speedText);

// The speeds of the instruments for a message, joined by the word: "2 or 0.8".
std::string SpeedChoices(std::string_view word);

// A label's text without the blanks that pad it on the right, as a table cell takes it.
std::string_view WithoutPadding(std::string_view text);

// Blanks are spaces and tabs.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A cell without its surrounding blanks. (Inline, with Blank: every cell of every row passes
// here, often more than once.)
inline std::string_view Trimmed(std::string_view cell) {
    std::size_t first = 0;
    std::size_t end = cell.size();
    while (first < end && IsBlank(cell[first])) {
        ++first;
    }
    while (end > first && IsBlank(cell[end - 1])) {
        --end;
    }
    return cell.substr(first, end - first);
}

// Whether the text is empty or blanks only.
inline bool Blank(std::string_view cell) {
    return Trimmed(cell).empty();
}

// A number's text with the point for its mark: one comma and no point is a decimal comma
// ("20,5"); anything else stays as it is.
std::string WithDecimalPoint(std::string_view text);

// A number's text with the table's decimal mark.
void ApplyMark(std::string& text, Mark mark);

// A cell of a table with this delimiter, quoted when it has to be.
std::string TableCell(std::string_view value, char delimiter);

} // namespace cli
