#include "cli/station/cell_decision.h"

#include "cli/station/cells.h"

namespace cli {

bool EmptyCell(std::string_view raw) {
    const std::string_view text = Trimmed(raw);
    return text.empty() || text == "\"\"";
}

CellDecision DecideCell(const ColumnRole& role, const std::optional<InputCell>& cell,
                        std::string_view result, bool replace) {
    switch (role.use) {
    case ColumnUse::PassedThrough:
    case ColumnUse::Read:
    case ColumnUse::SetAside:
        return {CellSource::Input, false};
    case ColumnUse::Filled:
        return {CellSource::Result, false};
    case ColumnUse::Chosen:
        break;
    }
    if (!cell || EmptyCell(cell->raw) || (replace && !result.empty())) {
        return {CellSource::Result, false};
    }
    // The same number in the other decimal mark is the same value: kept, and nothing to flag.
    return {CellSource::Input, !replace && WithDecimalPoint(Trimmed(cell->value)) != result};
}

} // namespace cli
