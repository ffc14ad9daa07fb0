#pragma once

#include "cli/station/encoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names of a station table's columns: the readings the commands take, the names stations and
// loggers commonly give their columns (Russian and English), and a header row's names as the
// tool compares and quotes them. What a command does with each column is the column plan's
// (column_plan.h).
namespace cli {

// The readings the commands take from columns.
enum class Input { Dry, Wet, Pressure, Ventilation, Ice, Air, DewPoint, Depression, Humidity };

// The name of an input as --column takes it and the tool's own output writes it ("dew_point").
std::string_view InputName(Input input);

// What the input is, for messages ("the dry-bulb reading").
std::string_view InputMeaning(Input input);

// The input that --column names, when it is one.
std::optional<Input> InputNamed(std::string_view name);

// The names that find an input's column without options, as the manual page lists them.
std::vector<std::string_view> AliasesOf(Input input);

// UTF-8 text with its letters in lower case, ASCII and Cyrillic, and ё as е: how the names of
// columns and the words of cells are compared whatever case they are written in.
std::string LowerCaseText(std::string_view text);

// A header name as it is compared: blanks trimmed, a unit after a comma or in brackets dropped
// ("T, °C", "temperature (°C)"), letters in lower case (Cyrillic too, ё as е), '_' and '-' as
// blanks, runs of blanks as one.
std::string ColumnKey(std::string_view name);

// --column INPUT=NAME or OUTPUT=NAME, as given.
struct ColumnChoice {
    std::string what; // the input read or the output written, as --column names it ("dry")
    std::string name; // the header's name, UTF-8
};

// The most names of a header that a message lists.
constexpr std::size_t kMostQuotedNames = 20;

// A table's header row, named: each column's name as the input has it (bytes, for the messages
// about the rows, which are converted with the rest), as UTF-8 text, and as the key it is
// compared by.
class Header {
public:
    // cells: the header's cells (unquoted); encoding: how to read their bytes as text.
    Header(const std::vector<std::string_view>& cells, Encoding encoding);

    // How the cells of the rows below are read as text: the encoding given, which stays
    // Encoding::Detected where the header is not Windows-1251 (each cell by its own bytes).
    Encoding CellEncoding() const { return cellEncoding_; }
    std::size_t Width() const { return labels_.size(); }
    // The column's name as the header has it, trimmed, in the input's own bytes.
    const std::string& Label(std::size_t column) const { return labels_[column]; }
    // The same as UTF-8 text, for messages about the header.
    const std::string& Text(std::size_t column) const { return texts_[column]; }
    // The same as it is compared (ColumnKey).
    const std::string& Key(std::size_t column) const { return keys_[column]; }

    // Whether the column's name is one of the input's usual names.
    bool Aliased(std::size_t column, Input input) const;
    // Whether the column is one that --column NAME may mean: of exactly this name, or its key.
    bool NamedAs(std::size_t column, std::string_view name) const;
    // The columns --column NAME means: the one of exactly this name, else those of its key.
    std::vector<std::size_t> ColumnsNamed(std::string_view name) const;
    // Whether the column's name looks like the input's without being one of its usual names
    // ("Давл., гПа", "P (mbar)" for the pressure): the start of its name, or its unit.
    bool LooksLike(std::size_t column, Input input) const;

    // One name quoted for a message (QuotedInput), as UTF-8 text.
    std::string QuotedText(std::size_t column) const;
    // The header's names quoted, as a message lists them: the first kMostQuotedNames of them,
    // then how many more there are.
    std::string QuotedNames() const;

private:
    Encoding cellEncoding_;
    Encoding encoding_;
    std::vector<std::string> labels_;
    std::vector<std::string> texts_; // UTF-8
    std::vector<std::string> keys_;
};

} // namespace cli
