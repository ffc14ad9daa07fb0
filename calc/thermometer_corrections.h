#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A thermometer's corrections, as its calibration certificate gives them: one correction for each
// interval of readings, taken from the interval that holds the reading (never interpolated). The
// window and tumanika-calc read the same correction file with the one parser here, and correct a
// reading with the one lookup.
//
// The file, as a station copies its certificate:
//
//   # Термометр ТМ-4 № 1234, свидетельство о поверке № 56/78 от 12.03.2026
//   от;до;поправка
//   -20,0;-0,1;0,0
//   0,0;10,0;0,0
//   10,1;15,0;+0,1
//   15,1;20,0;+0,2
//
//   - UTF-8 (with or without a byte order mark) or Windows-1251, the whole file told apart by
//     the rule tumanika-calc tells a table's header by (calc/text_encoding.h); LF, CRLF or CR
//     line ends;
//   - a line whose first character (after spaces) is "#" is a comment, anywhere in the file; the
//     first comment with text is the certificate's description, for a tooltip; blank lines are
//     passed over;
//   - the cells are parted by ";" or ","; the first line that is not a comment decides which (";"
//     if it has one), and every row keeps to it; a cell may be quoted ("10,1") as in CSV;
//   - an optional header row before the first interval: "от;до;поправка" or
//     "from;to;correction", in any case and with either delimiter;
//   - then one row per interval: its first and last reading (both included) and its correction,
//     in degC with a decimal point or comma and at most one decimal that is not zero ("15.0",
//     "15", "15,00"; not "15.05"), an optional sign ("+", "-" or the minus sign U+2212);
//   - the intervals go up the scale: each starts exactly 0.1 above the end of the one before (no
//     overlap, no gap), ends at or above its start, and has a correction of at most 1.0 degC in
//     size (a certificate has none larger: such a number is most likely a typing slip).
// A file that breaks a rule is refused with the line and the reason; nothing is guessed.
namespace calc {

// One interval of a certificate, in tenths of a degree Celsius: the readings from `first` to
// `last`, both included, take the correction `correction`.
struct CorrectionInterval {
    long long first = 0;
    long long last = 0;
    int correction = 0;
    friend bool operator==(const CorrectionInterval&, const CorrectionInterval&) = default;
};

// A certificate's table: its intervals going up the scale, each starting 0.1 above the end of
// the one before; at least one.
struct CorrectionTable {
    // The first comment's text, UTF-8 (a byte that is none shown as U+FFFD); empty without one.
    std::string description;
    std::vector<CorrectionInterval> intervals;
};

// Why a correction file is refused.
enum class CorrectionFault {
    Utf16,         // the file is UTF-16 (it starts with that encoding's byte order mark)
    OpenQuote,     // a quoted cell is not closed on its line
    CellCount,     // a row has other than three cells
    NotANumber,    // a cell is no number
    NotInTenths,   // a number has a digit below the tenths that is not zero ("15.05")
    BeyondScale,   // a reading lies beyond any thermometer's scale (kMostReadingTenths)
    EndBelowStart, // the interval's last reading lies below its first
    TooLarge,      // the correction is more than kMostCorrectionTenths in size
    OutOfOrder,    // the interval lies wholly below the one before: the intervals go up
    Overlap,       // the interval starts at or below the end of the one before
    Gap,           // the interval starts more than 0.1 above the end of the one before
    Empty,         // the file has no interval
};

// The largest correction a certificate has, in tenths of a degree (1.0 degC).
inline constexpr int kMostCorrectionTenths = 10;
// The largest reading of any thermometer's scale, either way, in tenths (999.9 degC).
inline constexpr long long kMostReadingTenths = 9999;

// A refusal, with what its sentence tells.
struct CorrectionFileError {
    CorrectionFault fault = CorrectionFault::Empty;
    std::size_t line = 0;         // the line refused, from 1; 0 for the file as a whole (Empty)
    std::string cell;             // NotANumber, NotInTenths, BeyondScale, TooLarge: as written
    std::size_t cells = 0;        // CellCount: the cells the row has ...
    char delimiter = 0;           // ... parted by this, the file's delimiter
    CorrectionInterval interval;  // EndBelowStart, OutOfOrder, Overlap, Gap: the row's interval
    CorrectionInterval previous;  // OutOfOrder, Overlap, Gap: the interval before it
    std::size_t previousLine = 0; // ... and its line
};

using CorrectionFileResult = std::variant<CorrectionTable, CorrectionFileError>;

// Reads a correction file from its bytes.
CorrectionFileResult ParseCorrectionFile(std::string_view bytes);

// A refusal in words, as the tool's standard error tells it: "line 5: the interval 10.2 to 15.0
// leaves a gap after that of line 4 (0.0 to 10.0): it must start at 10.1". The cell quoted is
// cut to a few dozen characters, and what cannot be seen in it is shown as \xNN.
std::string EnglishReason(const CorrectionFileError& error);
// The same in Russian, for the window's message box, with decimal commas: "строка 5: ...".
std::string RussianReason(const CorrectionFileError& error);

// A reading with its correction, in tenths of a degree.
struct CorrectedReading {
    long long reading = 0;   // the reading as its field shows it
    int correction = 0;      // the correction of the interval that holds it
    long long corrected = 0; // reading + correction: the temperature the calculation uses

    // The corrected temperature, degC: the double nearest to its tenths.
    double CorrectedValue() const;
};

// The correction of a reading (degC, rounded first to the one decimal its field shows:
// numtext::TenthsShown), compared with the intervals in exact tenths; nothing when the reading
// lies outside every interval (or is no finite number).
std::optional<CorrectedReading> CorrectReading(const CorrectionTable& table, double reading);

// A correction as a certificate writes it: "+0.1", "0.0", "-0.2", with the given decimal mark.
std::string CorrectionText(int correctionTenths, char decimalMark);

} // namespace calc
