#include "cli/row_layout.h"

#include "cli/cells.h"

#include <algorithm>

namespace cli {

namespace {

std::string QuotedName(std::string_view name) {
    std::string quoted(1, '"');
    quoted.append(name).push_back('"');
    return quoted;
}

// A column chosen for another result holds that result, never the one named `name` as well.
std::optional<std::string> ChosenForAnother(const Header& header, std::size_t column,
                                            const std::string& name) {
    for (const auto& [output, chosen] : header.OutputColumns()) {
        if (chosen == column) {
            return "--column " + output + "=" + header.QuotedText(column) +
                   ": the output adds a column of that name, \"" + name +
                   "\": choose another column for " + output + ", or one for " + name +
                   " with --column " + name + "=NAME";
        }
    }
    return std::nullopt;
}

} // namespace

bool EmptyCell(std::string_view raw) {
    const std::string_view text = Trimmed(raw);
    return text.empty() || text == "\"\"";
}

// Where a computed column goes: at the right, or with --replace into the column a former run
// added, which has exactly its name and is not one the calculation reads. A column of the same
// name in another case, or one that is read, is the user's own and stays as it is; the run is
// refused rather than add a second column of the name beside it.
std::optional<std::string> PlaceColumn(const Header& header, const std::string& name,
                                       std::size_t index, const std::vector<std::size_t>& read,
                                       bool replace, Layout& layout) {
    if (const std::optional<std::size_t> chosen = header.OutputColumn(name)) {
        if (std::find(read.begin(), read.end(), *chosen) != read.end()) {
            return "--column " + name + "=" + header.QuotedText(*chosen) +
                   ": the column is read as an input";
        }
        layout.PlaceInChosen(index, *chosen);
        return std::nullopt;
    }
    std::vector<std::size_t> own;
    std::optional<std::size_t> usersOwn;
    bool usersIsRead = false;
    for (std::size_t column = 0; column < header.Width(); ++column) {
        if (header.LowerCaseNames()[column] != name) {
            continue;
        }
        if (std::optional<std::string> problem = ChosenForAnother(header, column, name)) {
            return problem;
        }
        const bool isRead = std::find(read.begin(), read.end(), column) != read.end();
        if (header.Label(column) == name && !isRead) {
            own.push_back(column);
        } else if (!usersOwn) {
            usersOwn = column;
            usersIsRead = isRead;
        }
    }
    if (usersOwn) {
        const std::string quoted = header.QuotedText(*usersOwn);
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
        layout.Append(index);
        return std::nullopt;
    }
    if (!replace) {
        return "the input already has a column " + QuotedName(name) +
               ", which the output adds (--replace computes it again)";
    }
    if (own.size() > 1) {
        return "--replace: the input has the column " + QuotedName(name) +
               " more than once: which one to fill is not clear";
    }
    layout.PlaceIn(index, own[0]);
    return std::nullopt;
}

} // namespace cli
