#include "cli/station/column_plan.h"

#include "calc/measures.h"

#include <algorithm>
#include <utility>

namespace cli {

namespace {

// A header name in lower case, ASCII letters only: how a former run's column of the tool's own
// name is told from the user's column of the same name in another case.
std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

// Places the results of a command whose inputs are bound, in the order in which the refusals
// are decided: the results listed, and each placed in its column.
class ResultPlacer {
public:
    ResultPlacer(const Header& header, const CommandColumns& command, InputBinding binding,
                 bool replace, ResultSwitches switches)
        : header_(header), command_(command), binding_(std::move(binding)), replace_(replace),
          switches_(switches) {
        plan_.roles.resize(header.Width());
        plan_.converted = binding_.converted;
    }

    std::variant<ColumnPlan, Refusal> Place() {
        for (std::optional<std::string> (ResultPlacer::*step)() :
             {&ResultPlacer::ListResults, &ResultPlacer::PlaceResults}) {
            if (std::optional<std::string> problem = (this->*step)()) {
                return Refusal{std::move(*problem)};
            }
        }
        return std::move(plan_);
    }

private:
    std::optional<std::string> ListResults();
    std::optional<std::string> PlaceResults();
    std::optional<std::string> PlaceResult(std::size_t index);
    std::optional<std::string> PlaceInOwnColumn(std::size_t index);

    const Header& header_;
    const CommandColumns& command_;
    InputBinding binding_;
    bool replace_;
    ResultSwitches switches_;
    ColumnPlan plan_;
};

// The results this run writes, in the table's order, and every output chosen with --column
// one of them.
std::optional<std::string> ResultPlacer::ListResults() {
    for (const ResultRole& result : command_.results) {
        switch (result.when) {
        case Written::Always:
            plan_.results.emplace_back(result.name);
            break;
        case Written::UnlessConverted:
        case Written::WhenConverted:
            if ((result.quantity == binding_.converted) ==
                (result.when == Written::WhenConverted)) {
                plan_.results.emplace_back(result.name);
            }
            break;
        case Written::WithSynop:
            if (switches_.synop) {
                plan_.results.emplace_back(result.name);
            }
            break;
        case Written::WithCertificate:
            if (switches_.Certified(result.quantity)) {
                plan_.results.emplace_back(result.name);
            }
            break;
        case Written::WithMeasures:
            for (const calc::MeasureInfo& measure : calc::kMeasures) {
                if (!switches_.measures) {
                    break;
                }
                plan_.results.emplace_back(measure.columnName);
            }
            break;
        }
    }
    plan_.results.emplace_back(kStatusColumn);
    for (const auto& [output, column] : binding_.outputs) {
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
std::optional<std::string> ResultPlacer::PlaceResults() {
    for (const auto& [input, column] : binding_.found) {
        plan_.roles[column].input = input;
        plan_.roles[column].use =
            binding_.Reads(column) ? ColumnUse::Read : ColumnUse::PassedThrough;
    }
    for (std::size_t column = 0; column < header_.Width(); ++column) {
        if (binding_.setAside[column] && !plan_.roles[column].input) {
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
std::optional<std::string> ResultPlacer::PlaceResult(std::size_t index) {
    if (const std::optional<std::size_t> chosen = binding_.OutputColumn(plan_.results[index])) {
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
std::optional<std::string> ResultPlacer::PlaceInOwnColumn(std::size_t index) {
    const std::string& name = plan_.results[index];
    std::vector<std::size_t> own;
    std::optional<std::size_t> usersOwn;
    bool usersIsRead = false;
    for (std::size_t column = 0; column < header_.Width(); ++column) {
        if (AsciiLowerCase(header_.Label(column)) != name) {
            continue;
        }
        // A column chosen for another result holds that result, never this one as well.
        for (const auto& [output, chosen] : binding_.outputs) {
            if (chosen == column) {
                return "--column " + output + "=" + header_.QuotedText(column) +
                       ": the output adds a column of that name, \"" + name +
                       "\": choose another column for " + output + ", or one for " + name +
                       " with --column " + name + "=NAME";
            }
        }
        const bool read = binding_.Reads(column);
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
    std::variant<InputBinding, Refusal> bound = BindInputs(header, command, choices);
    if (Refusal* refusal = std::get_if<Refusal>(&bound)) {
        return std::move(*refusal);
    }
    return ResultPlacer(header, command, std::move(std::get<InputBinding>(bound)), replace,
                        switches)
        .Place();
}

} // namespace cli
