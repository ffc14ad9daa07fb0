#include "cli/station/assumptions.h"

namespace cli {

namespace {

// A column that no input was found in whose name looks like the input's ("Давл., гПа" for the
// pressure), for the message that the program's value is taken instead.
std::optional<std::size_t> LookingLike(const Header& header, const ColumnPlan& plan, Input input) {
    for (std::size_t column = 0; column < header.Width(); ++column) {
        if (!plan.roles[column].input && header.LooksLike(column, input)) {
            return column;
        }
    }
    return std::nullopt;
}

} // namespace

std::string AssumptionSentence(const Header& header, const ColumnPlan& plan,
                               const AssumedValue& value) {
    const std::string name(InputName(value.input));
    if (const std::optional<std::size_t> column = plan.ColumnOf(value.input)) {
        return "the " + name + " column " + header.QuotedText(*column) +
               " has empty cells: those rows are computed " + std::string(value.taken) + "; give " +
               std::string(value.option) + " for them";
    }
    std::string sentence = "no " + name + " given: the rows are computed " +
                           std::string(value.taken) + "; give " + std::string(value.option) +
                           ", or name the " + name + " column with --column " + name + "=NAME";
    if (const std::optional<std::size_t> column = LookingLike(header, plan, value.input)) {
        sentence += " (the column " + header.QuotedText(*column) + " may be it: --column " + name +
                    "=" + header.QuotedText(*column) + ")";
    }
    return sentence;
}

} // namespace cli
