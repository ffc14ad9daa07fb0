#include "cli/station/input_binding.h"

#include <algorithm>

namespace cli {

namespace {

std::string InputList(const std::vector<Input>& inputs) {
    std::string list;
    for (const Input input : inputs) {
        list += (list.empty() ? "" : ", ") + std::string(InputName(input));
    }
    return list;
}

// Binds a command's inputs to the columns of one header, in the order in which the refusals are
// decided: the former run's results set aside, the choices bound, the inputs found by their
// names, the inputs the command needs, the one converted from.
class InputBinder {
public:
    InputBinder(const Header& header, const CommandColumns& command,
                const std::vector<ColumnChoice>& choices)
        : header_(header), command_(command), choices_(choices) {
        for (const InputRole& role : command.inputs) {
            inputs_.push_back(role.input);
            if (role.need == Need::OneOf) {
                binding_.oneOf.push_back(role.input);
            }
        }
        binding_.setAside.assign(header.Width(), false);
    }

    std::variant<InputBinding, Refusal> Bind() {
        SetAsideFormerResults();
        for (std::optional<std::string> (InputBinder::*step)() :
             {&InputBinder::BindChoices, &InputBinder::BindByNames, &InputBinder::CheckRequired,
              &InputBinder::ChooseConverted}) {
            if (std::optional<std::string> problem = (this->*step)()) {
                return Refusal{std::move(*problem)};
            }
        }
        return std::move(binding_);
    }

private:
    void SetAsideFormerResults();
    std::optional<std::string> BindChoices();
    std::optional<std::string> BindChoice(const ColumnChoice& choice);
    std::optional<std::string> BindByNames();
    std::optional<std::string> CheckRequired();
    std::optional<std::string> ChooseConverted();
    std::string Missing(const std::vector<Input>& anyOf) const;

    std::optional<std::size_t> Found(Input input) const {
        for (const auto& [found, column] : binding_.found) {
            if (found == input) {
                return column;
            }
        }
        return std::nullopt;
    }
    // Whether --column chose the input's column (the choices are bound first, each once).
    bool Chosen(Input input) const {
        return std::any_of(
                   choices_.begin(), choices_.end(),
                   [input](const ColumnChoice& c) { return InputNamed(c.what) == input; }) &&
               Found(input).has_value();
    }
    std::optional<std::size_t> OutputColumn(std::string_view output) const {
        for (const auto& [name, column] : binding_.outputs) {
            if (name == output) {
                return column;
            }
        }
        return std::nullopt;
    }
    // What took the column already: the input's or the output's name.
    std::optional<std::string> TakenBy(std::size_t column) const {
        for (const auto& [input, found] : binding_.found) {
            if (found == column) {
                return std::string(InputName(input));
            }
        }
        for (const auto& [output, found] : binding_.outputs) {
            if (found == column) {
                return output;
            }
        }
        return std::nullopt;
    }
    // The column that --column WHAT=NAME names, before the choices are bound (nothing when the
    // first choice for WHAT names none, or more than one).
    std::optional<std::size_t> ChosenFor(std::string_view what) const {
        for (const ColumnChoice& choice : choices_) {
            if (choice.what == what) {
                const std::vector<std::size_t> matches = header_.ColumnsNamed(choice.name);
                return matches.size() == 1 ? std::optional(matches[0]) : std::nullopt;
            }
        }
        return std::nullopt;
    }

    const Header& header_;
    const CommandColumns& command_;
    const std::vector<ColumnChoice>& choices_;
    std::vector<Input> inputs_; // the command's, in its table's order
    InputBinding binding_;
};

// The result a former run writes only for the quantity it converted from tells which one that
// was; the columns named as the results it wrote for the others are then set aside. The rule
// only ever sets more aside as runs add their columns, so that a run over the output binds the
// column the former run converted from.
void InputBinder::SetAsideFormerResults() {
    if (command_.formerResults != FormerResults::ToldByConvertedResult) {
        return;
    }
    std::vector<Input> toldConverted;
    for (const ResultRole& result : command_.results) {
        if (result.when != Written::WhenConverted) {
            continue;
        }
        bool inHeader = ChosenFor(result.name).has_value();
        for (std::size_t c = 0; c < header_.Width() && !inHeader; ++c) {
            inHeader = header_.Label(c) == result.name;
        }
        if (inHeader) {
            toldConverted.push_back(result.quantity);
        }
    }
    for (const ResultRole& result : command_.results) {
        const bool another = std::any_of(toldConverted.begin(), toldConverted.end(),
                                         [&result](Input told) { return told != result.quantity; });
        if (result.when != Written::UnlessConverted || !another) {
            continue;
        }
        for (std::size_t c = 0; c < header_.Width(); ++c) {
            if (header_.Label(c) == result.name) {
                binding_.setAside[c] = true;
            }
        }
    }
}

// The user's choices: each an input of this command, or a column a result fills, and a column
// of this header that no other choice took.
std::optional<std::string> InputBinder::BindChoices() {
    for (const ColumnChoice& choice : choices_) {
        if (std::optional<std::string> problem = BindChoice(choice)) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> InputBinder::BindChoice(const ColumnChoice& choice) {
    const std::string option = "--column " + choice.what + "=" + choice.name;
    const std::optional<Input> input = InputNamed(choice.what);
    const bool read = input && std::find(inputs_.begin(), inputs_.end(), *input) != inputs_.end();
    if (!read && !IsOutputName(choice.what)) {
        return option + ": the " + std::string(command_.command) + " command reads " +
               InputList(inputs_);
    }
    if (read ? Chosen(*input) : OutputColumn(choice.what).has_value()) {
        return option + ": " + choice.what + " is chosen twice";
    }
    const std::vector<std::size_t> matches = header_.ColumnsNamed(choice.name);
    if (matches.empty()) {
        return option + ": the header has no such column (it has " + header_.QuotedNames() + ")";
    }
    if (matches.size() > 1) {
        return option + ": the header has " + header_.QuotedText(matches[0]) + " and " +
               header_.QuotedText(matches[1]) + ", which one is meant is not clear";
    }
    if (const std::optional<std::string> taker = TakenBy(matches[0])) {
        return option + ": the column is chosen for " + *taker + " already";
    }
    if (read) {
        binding_.found.emplace_back(*input, matches[0]);
        return std::nullopt;
    }
    // A result never goes into a column that the command reads by its name.
    for (const Input other : inputs_) {
        if (!Chosen(other) && header_.Aliased(matches[0], other)) {
            return option + ": the column is read as " + std::string(InputName(other));
        }
    }
    binding_.outputs.emplace_back(choice.what, matches[0]);
    return std::nullopt;
}

// The inputs no choice found, by their usual names, among the columns no choice took and no
// former run's result.
std::optional<std::string> InputBinder::BindByNames() {
    for (const Input input : inputs_) {
        if (Chosen(input)) {
            continue;
        }
        std::vector<std::size_t> matches;
        for (std::size_t column = 0; column < header_.Width(); ++column) {
            if (!TakenBy(column) && !binding_.setAside[column] && header_.Aliased(column, input)) {
                matches.push_back(column);
            }
        }
        if (matches.size() > 1 && header_.Key(matches[0]) == header_.Key(matches[1])) {
            return "the header has the column " + header_.QuotedText(matches[0]) +
                   " more than once: which one to read is not clear";
        }
        if (matches.size() > 1) {
            const std::string name(InputName(input));
            return "the columns " + header_.QuotedText(matches[0]) + " and " +
                   header_.QuotedText(matches[1]) + " could both be " + name + " (" +
                   std::string(InputMeaning(input)) + "): say which with --column " + name +
                   "=NAME";
        }
        if (!matches.empty()) {
            binding_.found.emplace_back(input, matches[0]);
        }
    }
    return std::nullopt;
}

std::optional<std::string> InputBinder::CheckRequired() {
    for (const InputRole& role : command_.inputs) {
        if (role.need == Need::Required && !Found(role.input)) {
            return Missing({role.input});
        }
    }
    return std::nullopt;
}

// Of the OneOf group, the one chosen with --column is converted from (the first chosen, whose
// results fill the columns chosen for the others); otherwise exactly one must be found.
std::optional<std::string> InputBinder::ChooseConverted() {
    if (binding_.oneOf.empty()) {
        return std::nullopt;
    }
    std::vector<Input> chosen, found;
    for (const Input input : binding_.oneOf) {
        if (Chosen(input)) {
            chosen.push_back(input);
        } else if (Found(input)) {
            found.push_back(input);
        }
    }
    if (chosen.size() > 1) {
        const auto first = std::find_if(choices_.begin(), choices_.end(), [&](const auto& c) {
            const std::optional<Input> input = InputNamed(c.what);
            return input && std::find(chosen.begin(), chosen.end(), *input) != chosen.end();
        });
        const Input converted = *InputNamed(first->what);
        for (const Input input : chosen) {
            if (input != converted) {
                const auto at = std::find_if(binding_.found.begin(), binding_.found.end(),
                                             [input](const auto& f) { return f.first == input; });
                binding_.outputs.emplace_back(std::string(InputName(input)), at->second);
                binding_.found.erase(at);
            }
        }
        chosen = {converted};
    }
    const std::vector<Input>& candidates = chosen.empty() ? found : chosen;
    if (candidates.empty()) {
        return Missing(binding_.oneOf);
    }
    if (candidates.size() > 1) {
        return "the header has both " + header_.QuotedText(*Found(candidates[0])) + " and " +
               header_.QuotedText(*Found(candidates[1])) +
               ": give exactly one of them, or choose the one to convert from with --column " +
               std::string(InputName(candidates[0])) + "=NAME";
    }
    binding_.converted = candidates[0];
    return std::nullopt;
}

std::string InputBinder::Missing(const std::vector<Input>& anyOf) const {
    std::string looked;
    for (const Input input : anyOf) {
        for (const std::string_view alias : AliasesOf(input)) {
            looked += (looked.empty() ? "" : ", ") + std::string(alias);
        }
    }
    const Input first = anyOf.front();
    const std::string wanted = anyOf.size() == 1 ? "for " + QuotedInput(InputName(first)) + " (" +
                                                       std::string(InputMeaning(first)) + ")"
                                                 : "for any of " + InputList(anyOf);
    return "the header has no column " + wanted + ": it has " + header_.QuotedNames() +
           "; the names looked for are " + looked + "; name the column with --column " +
           std::string(InputName(first)) + "=NAME";
}

} // namespace

std::optional<std::size_t> InputBinding::Found(Input input) const {
    for (const auto& [bound, column] : found) {
        if (bound == input) {
            return column;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> InputBinding::OutputColumn(std::string_view output) const {
    for (const auto& [name, column] : outputs) {
        if (name == output) {
            return column;
        }
    }
    return std::nullopt;
}

bool InputBinding::Reads(std::size_t column) const {
    return std::any_of(found.begin(), found.end(), [this, column](const auto& bound) {
        return bound.second == column &&
               (std::find(oneOf.begin(), oneOf.end(), bound.first) == oneOf.end() ||
                bound.first == converted);
    });
}

std::variant<InputBinding, Refusal> BindInputs(const Header& header, const CommandColumns& command,
                                               const std::vector<ColumnChoice>& choices) {
    return InputBinder(header, command, choices).Bind();
}

} // namespace cli
