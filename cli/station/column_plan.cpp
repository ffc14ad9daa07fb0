#include "cli/station/column_plan.h"

#include "calc/measures.h"

#include <algorithm>
#include <utility>

namespace cli {

namespace {

std::string InputList(const std::vector<Input>& inputs) {
    std::string list;
    for (const Input input : inputs) {
        list += (list.empty() ? "" : ", ") + std::string(InputName(input));
    }
    return list;
}

// A header name in lower case, ASCII letters only: how a former run's column of the tool's own
// name is told from the user's column of the same name in another case.
std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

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

// Applies a command's table of columns to one header, in the order in which its refusals are
// decided: the former run's results set aside, the choices bound, the inputs found by their
// names, the inputs the command needs, the one converted from, the results listed and placed.
class Planner {
public:
    Planner(const Header& header, const CommandColumns& command,
            const std::vector<ColumnChoice>& choices, bool replace, ResultSwitches switches)
        : header_(header), command_(command), choices_(choices), replace_(replace),
          switches_(switches), setAside_(header.Width(), false) {
        for (const InputRole& role : command.inputs) {
            inputs_.push_back(role.input);
            if (role.need == Need::OneOf) {
                oneOf_.push_back(role.input);
            }
        }
        plan_.roles.resize(header.Width());
    }

    std::variant<ColumnPlan, Refusal> Plan() {
        SetAsideFormerResults();
        for (std::optional<std::string> (Planner::*step)() :
             {&Planner::BindChoices, &Planner::BindByNames, &Planner::CheckRequired,
              &Planner::ChooseConverted, &Planner::ListResults, &Planner::PlaceResults}) {
            if (std::optional<std::string> problem = (this->*step)()) {
                return Refusal{std::move(*problem)};
            }
        }
        return std::move(plan_);
    }

private:
    void SetAsideFormerResults();
    std::optional<std::string> BindChoices();
    std::optional<std::string> BindChoice(const ColumnChoice& choice);
    std::optional<std::string> BindByNames();
    std::optional<std::string> CheckRequired();
    std::optional<std::string> ChooseConverted();
    std::optional<std::string> ListResults();
    std::optional<std::string> PlaceResults();
    std::optional<std::string> PlaceResult(std::size_t index);
    std::optional<std::string> PlaceInOwnColumn(std::size_t index);

    std::optional<std::size_t> Found(Input input) const {
        for (const auto& [found, column] : found_) {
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
        for (const auto& [name, column] : outputs_) {
            if (name == output) {
                return column;
            }
        }
        return std::nullopt;
    }
    // What took the column already: the input's or the output's name.
    std::optional<std::string> TakenBy(std::size_t column) const {
        for (const auto& [input, found] : found_) {
            if (found == column) {
                return std::string(InputName(input));
            }
        }
        for (const auto& [output, found] : outputs_) {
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
    // Whether the command reads the column: a found input, but for a quantity of the OneOf
    // group other than the one converted from.
    bool Read(std::size_t column) const {
        return std::any_of(found_.begin(), found_.end(), [this, column](const auto& found) {
            return found.second == column &&
                   (std::find(oneOf_.begin(), oneOf_.end(), found.first) == oneOf_.end() ||
                    found.first == plan_.converted);
        });
    }
    std::string Missing(const std::vector<Input>& anyOf) const;

    const Header& header_;
    const CommandColumns& command_;
    const std::vector<ColumnChoice>& choices_;
    bool replace_;
    ResultSwitches switches_;
    std::vector<Input> inputs_; // the command's, in its table's order
    std::vector<Input> oneOf_;
    std::vector<std::pair<Input, std::size_t>> found_;         // in the order they were bound
    std::vector<std::pair<std::string, std::size_t>> outputs_; // chosen for results
    std::vector<bool> setAside_;                               // per column
    ColumnPlan plan_;
};

// The result a former run writes only for the quantity it converted from tells which one that
// was; the columns named as the results it wrote for the others are then set aside. The rule
// only ever sets more aside as runs add their columns, so that a run over the output binds the
// column the former run converted from.
void Planner::SetAsideFormerResults() {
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
                setAside_[c] = true;
            }
        }
    }
}

// The user's choices: each an input of this command, or a column a result fills, and a column
// of this header that no other choice took.
std::optional<std::string> Planner::BindChoices() {
    for (const ColumnChoice& choice : choices_) {
        if (std::optional<std::string> problem = BindChoice(choice)) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Planner::BindChoice(const ColumnChoice& choice) {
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
        found_.emplace_back(*input, matches[0]);
        return std::nullopt;
    }
    // A result never goes into a column that the command reads by its name.
    for (const Input other : inputs_) {
        if (!Chosen(other) && header_.Aliased(matches[0], other)) {
            return option + ": the column is read as " + std::string(InputName(other));
        }
    }
    outputs_.emplace_back(choice.what, matches[0]);
    return std::nullopt;
}

// The inputs no choice found, by their usual names, among the columns no choice took and no
// former run's result.
std::optional<std::string> Planner::BindByNames() {
    for (const Input input : inputs_) {
        if (Chosen(input)) {
            continue;
        }
        std::vector<std::size_t> matches;
        for (std::size_t column = 0; column < header_.Width(); ++column) {
            if (!TakenBy(column) && !setAside_[column] && header_.Aliased(column, input)) {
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
            found_.emplace_back(input, matches[0]);
        }
    }
    return std::nullopt;
}

std::optional<std::string> Planner::CheckRequired() {
    for (const InputRole& role : command_.inputs) {
        if (role.need == Need::Required && !Found(role.input)) {
            return Missing({role.input});
        }
    }
    return std::nullopt;
}

// Of the OneOf group, the one chosen with --column is converted from (the first chosen, whose
// results fill the columns chosen for the others); otherwise exactly one must be found.
std::optional<std::string> Planner::ChooseConverted() {
    if (oneOf_.empty()) {
        return std::nullopt;
    }
    std::vector<Input> chosen, found;
    for (const Input input : oneOf_) {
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
                const auto at = std::find_if(found_.begin(), found_.end(),
                                             [input](const auto& f) { return f.first == input; });
                outputs_.emplace_back(std::string(InputName(input)), at->second);
                found_.erase(at);
            }
        }
        chosen = {converted};
    }
    const std::vector<Input>& candidates = chosen.empty() ? found : chosen;
    if (candidates.empty()) {
        return Missing(oneOf_);
    }
    if (candidates.size() > 1) {
        return "the header has both " + header_.QuotedText(*Found(candidates[0])) + " and " +
               header_.QuotedText(*Found(candidates[1])) +
               ": give exactly one of them, or choose the one to convert from with --column " +
               std::string(InputName(candidates[0])) + "=NAME";
    }
    plan_.converted = candidates[0];
    return std::nullopt;
}

// The results this run writes, in the table's order, and every output chosen with --column
// one of them.
std::optional<std::string> Planner::ListResults() {
    for (const ResultRole& result : command_.results) {
        switch (result.when) {
        case Written::Always:
            plan_.results.emplace_back(result.name);
            break;
        case Written::UnlessConverted:
        case Written::WhenConverted:
            if ((result.quantity == plan_.converted) == (result.when == Written::WhenConverted)) {
                plan_.results.emplace_back(result.name);
            }
            break;
        case Written::WithMeasures:
            for (const calc::MeasureInfo& measure : calc::kMeasures) {
                if (switches_.measures) {
                    plan_.results.emplace_back(measure.columnName);
                }
            }
            break;
        }
    }
    plan_.results.emplace_back(kStatusColumn);
    for (const auto& [output, column] : outputs_) {
        if (!plan_.ResultIndex(output)) {
            std::string written;
            for (const std::string& name : plan_.results) {
                written += (written.empty() ? "" : ", ") + name;
            }
            return "--column " + output + "=" + header_.QuotedText(column) + ": this run writes " +
                   written;
        }
    }
    return std::nullopt;
}

// Every column found keeps its input; a column set aside that no result fills says so; then
// each result is placed.
std::optional<std::string> Planner::PlaceResults() {
    for (const auto& [input, column] : found_) {
        plan_.roles[column].input = input;
        plan_.roles[column].use = Read(column) ? ColumnUse::Read : ColumnUse::PassedThrough;
    }
    for (std::size_t column = 0; column < header_.Width(); ++column) {
        if (setAside_[column] && !plan_.roles[column].input) {
            plan_.roles[column].use = ColumnUse::SetAside;
        }
    }
    for (std::size_t index = 0; index < plan_.results.size(); ++index) {
        if (std::optional<std::string> problem = PlaceResult(index)) {
            return problem;
        }
    }
    return std::nullopt;
}

// A result goes into the column the user chose for it, or into a former run's column of
// exactly its name (--replace), or into a column added at the right.
std::optional<std::string> Planner::PlaceResult(std::size_t index) {
    if (const std::optional<std::size_t> chosen = OutputColumn(plan_.results[index])) {
        plan_.roles[*chosen].use = ColumnUse::Chosen;
        plan_.roles[*chosen].result = index;
        plan_.chosen.push_back(*chosen);
        return std::nullopt;
    }
    return PlaceInOwnColumn(index);
}

// A former run's column has exactly the result's name and is not one the command reads. A
// column of the same name in another case, or one that is read, is the user's own and stays as
// it is; the run is refused rather than add a second column of the name beside it.
std::optional<std::string> Planner::PlaceInOwnColumn(std::size_t index) {
    const std::string& name = plan_.results[index];
    std::vector<std::size_t> own;
    std::optional<std::size_t> usersOwn;
    bool usersIsRead = false;
    for (std::size_t column = 0; column < header_.Width(); ++column) {
        if (AsciiLowerCase(header_.Label(column)) != name) {
            continue;
        }
        // A column chosen for another result holds that result, never this one as well.
        for (const auto& [output, chosen] : outputs_) {
            if (chosen == column) {
                return "--column " + output + "=" + header_.QuotedText(column) +
                       ": the output adds a column of that name, \"" + name +
                       "\": choose another column for " + output + ", or one for " + name +
                       " with --column " + name + "=NAME";
            }
        }
        const bool read = Read(column);
        if (header_.Label(column) == name && !read) {
            own.push_back(column);
        } else if (!usersOwn) {
            usersOwn = column;
            usersIsRead = read;
        }
    }
    if (usersOwn) {
        const std::string quoted = header_.QuotedText(*usersOwn);
        const std::string wayOut = ": rename the column in the input, or choose another for the "
                                   "results with --column " +
                                   name + "=NAME";
        return usersIsRead ? "the column " + quoted +
                                 " is read as an input and is never written to, but the output "
                                 "adds a column of that name" +
                                 wayOut
                           : "the input's column " + quoted + " is not the tool's own \"" + name +
                                 "\" (the case differs): it stays as it is, and the output cannot "
                                 "add \"" +
                                 name + "\" beside it" + wayOut;
    }
    if (own.empty()) {
        plan_.appended.push_back(index);
        return std::nullopt;
    }
    if (!replace_) {
        return "the input already has a column " + QuotedInput(name) +
               ", which the output adds (--replace computes it again)";
    }
    if (own.size() > 1) {
        return "--replace: the input has the column " + QuotedInput(name) +
               " more than once: which one to fill is not clear";
    }
    plan_.roles[own[0]].use = ColumnUse::Filled;
    plan_.roles[own[0]].result = index;
    return std::nullopt;
}

std::string Planner::Missing(const std::vector<Input>& anyOf) const {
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

std::optional<std::size_t> ColumnPlan::ResultIndex(std::string_view name) const {
    const auto found = std::find(results.begin(), results.end(), name);
    return found == results.end() ? std::nullopt
                                  : std::optional<std::size_t>(found - results.begin());
}

std::optional<std::size_t> ColumnPlan::ColumnOf(Input input) const {
    for (std::size_t column = 0; column < roles.size(); ++column) {
        if (roles[column].use == ColumnUse::Read && roles[column].input == input) {
            return column;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ColumnPlan::StatusColumn() const {
    for (std::size_t column = 0; column < roles.size(); ++column) {
        const ColumnRole& role = roles[column];
        if ((role.use == ColumnUse::Filled || role.use == ColumnUse::Chosen) &&
            role.result == StatusIndex()) {
            return column;
        }
    }
    return std::nullopt;
}

std::size_t ColumnPlan::LeadingPassedThrough() const {
    std::size_t count = 0;
    while (count < roles.size() && roles[count].use != ColumnUse::Filled &&
           roles[count].use != ColumnUse::Chosen) {
        ++count;
    }
    return count;
}

std::variant<ColumnPlan, Refusal> PlanColumns(const Header& header, const CommandColumns& command,
                                              const std::vector<ColumnChoice>& choices,
                                              bool replace, ResultSwitches switches) {
    return Planner(header, command, choices, replace, switches).Plan();
}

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
