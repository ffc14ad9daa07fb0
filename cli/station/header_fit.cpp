#include "cli/station/header_fit.h"

#include <algorithm>

namespace cli {

namespace {

// Whether --column chose the column for the input, or (without a choice for it) its name is
// one of the input's usual names: what makes a row the header.
bool Matches(const Header& header, std::size_t column, Input input,
             const std::vector<ColumnChoice>& choices) {
    bool chosen = false;
    for (const ColumnChoice& choice : choices) {
        if (InputNamed(choice.what) == input) {
            chosen = true;
            if (header.NamedAs(column, choice.name)) {
                return true;
            }
        }
    }
    return !chosen && header.Aliased(column, input);
}

} // namespace

cli::table::HeaderFit FitOf(const Header& header, const CommandColumns& command,
                            const std::vector<ColumnChoice>& choices) {
    const auto named = [&](Input input) {
        for (std::size_t column = 0; column < header.Width(); ++column) {
            if (Matches(header, column, input, choices)) {
                return true;
            }
        }
        return false;
    };
    bool required = true;
    bool oneOfNamed = false;
    bool anyOneOf = false;
    for (const InputRole& role : command.inputs) {
        required = required && (role.need != Need::Required || named(role.input));
        anyOneOf = anyOneOf || role.need == Need::OneOf;
        oneOfNamed = oneOfNamed || (role.need == Need::OneOf && named(role.input));
    }
    std::size_t recognised = 0;
    for (std::size_t column = 0; column < header.Width(); ++column) {
        recognised += std::any_of(command.inputs.begin(), command.inputs.end(),
                                  [&](const InputRole& role) {
                                      return Matches(header, column, role.input, choices);
                                  })
                          ? 1
                          : 0;
    }
    return {required && (!anyOneOf || oneOfNamed), recognised};
}

} // namespace cli
