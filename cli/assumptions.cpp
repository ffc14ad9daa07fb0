#include "cli/assumptions.h"

namespace tool {

std::string AssumptionSentence(const Header& header, const AssumedValue& value) {
    const std::string name(InputName(value.input));
    if (const std::optional<std::size_t> column = header.Found(value.input)) {
        return "the " + name + " column " + header.QuotedText(*column) +
               " has empty cells: those rows are computed " + std::string(value.taken) + "; give " +
               std::string(value.option) + " for them";
    }
    std::string sentence = "no " + name + " given: the rows are computed " +
                           std::string(value.taken) + "; give " + std::string(value.option) +
                           ", or name the " + name + " column with --column " + name + "=NAME";
    if (const std::optional<std::size_t> column = header.LookingLike(value.input)) {
        sentence += " (the column " + header.QuotedText(*column) + " may be it: --column " + name +
                    "=" + header.QuotedText(*column) + ")";
    }
    return sentence;
}

} // namespace tool
