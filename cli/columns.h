#pragma once

#include "cli/encoding.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which column of a table holds which reading: the user's own --column choices first, then the
// names stations and loggers commonly give their columns, Russian and English.
namespace cli {

// The readings the commands take from columns.
enum class Input { Dry, Wet, Pressure, Ventilation, Ice, Air, DewPoint, Depression, Humidity };

// The name of an input as --column takes it and the tool's own output writes it ("dew_point").
std::string_view InputName(Input input);

// The input that --column names, when it is one.
std::optional<Input> InputNamed(std::string_view name);

// The names that find an input's column without options, as the manual page lists them.
std::vector<std::string_view> AliasesOf(Input input);

// A header name as it is compared: blanks trimmed, a unit after a comma or in brackets dropped
// ("T, °C", "temperature (°C)"), letters in lower case (Cyrillic too, ё as е), '_' and '-' as
// blanks, runs of blanks as one.
std::string ColumnKey(std::string_view name);

// Whether the tool writes a column of this name (in some command): "humidity", "status",
// "air_shown", the measures'.
bool IsOutputName(std::string_view name);

// --column INPUT=NAME or OUTPUT=NAME, as given.
struct ColumnChoice {
    std::string what; // the input read or the output written, as --column names it ("dry")
    std::string name; // the header's name, UTF-8
};

// A table's header row: its names as bytes (for messages about the rows, which are converted
// with the rest) and as UTF-8 text, and where each input's column is.
// The most names of a header that a message lists.
constexpr std::size_t kMostQuotedNames = 20;

class Header {
public:
    // cells: the header's cells (unquoted); encoding: how to read their bytes as text.
    Header(const std::vector<std::string_view>& cells, Encoding encoding,
           std::vector<ColumnChoice> choices);

    std::size_t Width() const { return labels_.size(); }
    // The column's name as the header has it, trimmed, in the input's own bytes.
    const std::string& Label(std::size_t column) const { return labels_[column]; }
    // The same as UTF-8 text, for messages about the header.
    const std::string& Text(std::size_t column) const { return texts_[column]; }
    // Lower-case names (ASCII letters only), for the tool's own column names.
    const std::vector<std::string>& LowerCaseNames() const { return lowerCase_; }

    // Finds the columns of the inputs a command reads (the command's name goes into messages):
    // nothing when all went well, otherwise the message for a choice that does not fit or a
    // column in doubt. Found() then tells where each is.
    std::optional<std::string> Bind(std::string_view command, std::initializer_list<Input> inputs);
    std::optional<std::size_t> Found(Input input) const;
    // The column the user chose for an output to fill (--column humidity=NAME), once bound.
    std::optional<std::size_t> OutputColumn(std::string_view output) const;
    const std::vector<std::pair<std::string, std::size_t>>& OutputColumns() const {
        return outputs_;
    }
    // Of the inputs, the one the user chose first with --column (and found).
    std::optional<Input> FirstChosen(std::initializer_list<Input> among) const;
    // An input's chosen column is one that the output fills instead (the dew-point command's
    // driving quantities after the first).
    void MakeOutput(Input input);
    // Whether a column would be found for the input (by --column or by its usual names), and
    // how many columns would be found for any of the inputs: what makes a row the header.
    bool Names(Input input) const;
    std::size_t Recognised(std::initializer_list<Input> inputs) const;
    // Whether --column chose the input's column.
    bool Chosen(Input input) const;
    // The column that --column WHAT=NAME names, before Bind (nothing when it names none, or
    // more than one).
    std::optional<std::size_t> ChosenFor(std::string_view what) const;
    // A column no input is found in by its name (a result a former run wrote under the name of
    // an input); --column may still choose it. Kept across Bind.
    void SetAside(std::size_t column);

    // A column that no input took whose name looks like the input's ("Давл., гПа" for the
    // pressure), for the message that the program's value is taken instead.
    std::optional<std::size_t> LookingLike(Input input) const;

    // The message for a required input that was not found.
    std::string Missing(std::initializer_list<Input> anyOf) const;
    // The header's names quoted, as a message lists them: the first kMostQuotedNames of them,
    // then how many more there are.
    std::string QuotedNames() const;
    // One name quoted for a message (QuotedInput), as UTF-8 text.
    std::string QuotedText(std::size_t column) const;

private:
    std::optional<std::string> BindChoices(std::string_view command,
                                           std::initializer_list<Input> inputs);
    std::optional<std::string> BindByNames(std::initializer_list<Input> inputs);
    std::optional<std::string> TakenBy(std::size_t column) const;
    std::vector<std::size_t> ColumnsNamed(std::string_view name) const;
    bool Matches(std::size_t column, Input input) const;
    Encoding encoding_;
    std::vector<std::string> labels_;
    std::vector<std::string> texts_; // UTF-8
    std::vector<std::string> keys_;
    std::vector<std::string> lowerCase_;
    std::vector<ColumnChoice> choices_;
    std::vector<std::pair<Input, std::size_t>> found_;
    std::vector<std::pair<std::string, std::size_t>> outputs_;
    std::vector<bool> setAside_; // per column
};

} // namespace cli
