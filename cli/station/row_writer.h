#pragma once

#include "cli/station/cells.h"
#include "cli/station/column_plan.h"
#include "cli/station/row_result.h"
#include "cli/table/reader.h"
#include "cli/table/writer.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writing the rows of a table run: every cell as its column's role in the plan and the row's
// decisions (DecideCell) say, the input's own bytes or the result, the results in the decimal
// mark of the input, which the rows are held back until one shows.
namespace cli {

// Rows are held back until one of them shows the input's decimal mark, at most this many and at
// most about this much memory (bytes, counted with each cell's own keeping); a table of whole
// numbers only then takes the delimiter's usual mark. Without the bound in bytes a few rows of a
// million empty cells each would take gigabytes.
inline constexpr std::size_t kMostRowsAwaitingMark = 1000;
inline constexpr std::size_t kMostBytesAwaitingMark = 16 * 1024 * 1024;

// A row held back until the decimal mark is known.
struct HeldRow {
    std::vector<std::string> raw;
    std::vector<std::string> computed; // the results, the status last
    std::vector<bool> ownValueKept;    // RowResult::ownValueKept
    cli::table::LineEnd end = cli::table::LineEnd::Lf;
    bool untouched = false; // a blank or all-empty row of the input, written back as it was
};

// Writes the rows after the header: each as it comes once the decimal mark is known, before that
// held back within the bounds above.
class RowWriter {
public:
    RowWriter(cli::table::Writer& writer, const ColumnPlan& plan, std::optional<Mark> mark,
              char delimiter)
        : writer_(writer), plan_(plan), mark_(mark),
          defaultMark_(delimiter == cli::table::kSemicolon ? Mark::Comma : Mark::Point),
          leadingPassedThrough_(plan.LeadingPassedThrough()) {}

    void Write(const cli::table::Record& record, const RowResult& result) {
        if (!mark_ && result.mark != Mark::None) {
            mark_ = result.mark;
            Release();
        }
        if (!mark_) {
            Hold(record, &result);
            return;
        }
        const std::span<const cli::table::Field> fields = record.fields;
        // The cells passed through at the start lie in the input one after another, the
        // delimiter between them (Record), as they are written: one piece for all of them.
        const std::size_t leading = std::min(leadingPassedThrough_, fields.size());
        if (leading > 0) {
            const char* const begin = fields.front().raw.data();
            const cli::table::Field& last = fields[leading - 1];
            writer_.Raw(std::string_view(
                begin, static_cast<std::size_t>(last.raw.data() + last.raw.size() - begin)));
        }
        Emit(
            leading, fields.size(), [&fields](std::size_t i) { return fields[i].raw; },
            [&result](std::size_t i) -> std::string_view {
                return i < result.computed.size() ? std::string_view(result.computed[i])
                                                  : StatusWord(result.outcome.status);
            },
            result.ownValueKept, record.lineEnd);
    }

    // A blank row, or one whose cells are all empty, stays as it was, in its place among the
    // rows held back.
    void WriteUntouched(const cli::table::Record& record) {
        if (!mark_) {
            Hold(record, nullptr);
            return;
        }
        for (const cli::table::Field& field : record.fields) {
            writer_.Raw(field.raw);
        }
        writer_.EndRecord(record.lineEnd);
    }

    // Writes what is held back, with the delimiter's usual mark if none was seen.
    void Finish() {
        if (!mark_) {
            mark_ = defaultMark_;
        }
        Release();
    }

private:
    // Writes a row from its header column `from` on (those before it are written already):
    // the header's columns (the input's bytes, or the result the plan puts there), the added
    // columns, and any cells past the header's width, which a row that is too long still keeps.
    template <typename RawOf, typename ComputedOf>
    void Emit(std::size_t from, std::size_t cellCount, RawOf rawOf, ComputedOf computedOf,
              const std::vector<bool>& ownValueKept, cli::table::LineEnd end) {
        const std::size_t width = plan_.Width();
        for (std::size_t i = from; i < width; ++i) {
            const ColumnRole& role = plan_.roles[i];
            const bool result = role.use == ColumnUse::Filled ||
                                (role.use == ColumnUse::Chosen && !ownValueKept[role.result]);
            if (result) {
                WriteComputed(computedOf(role.result));
            } else {
                // A short row is made as wide as the header.
                writer_.Raw(i < cellCount ? rawOf(i) : std::string_view());
            }
        }
        for (const std::size_t index : plan_.appended) {
            WriteComputed(computedOf(index));
        }
        for (std::size_t i = width; i < cellCount; ++i) {
            writer_.Raw(rawOf(i));
        }
        writer_.EndRecord(end);
    }

    void WriteComputed(std::string_view value) {
        // Only a decimal comma changes the text; a point is written as it is.
        if (*mark_ == Mark::Comma) {
            text_ = value;
            ApplyMark(text_, *mark_);
            writer_.Value(text_);
        } else {
            writer_.Value(value);
        }
    }

    void Hold(const cli::table::Record& record, const RowResult* result) {
        HeldRow row;
        for (const cli::table::Field& field : record.fields) {
            row.raw.emplace_back(field.raw);
        }
        row.untouched = result == nullptr;
        if (result != nullptr) {
            row.computed = result->computed;
            row.computed.emplace_back(StatusWord(result->outcome.status));
            row.ownValueKept = result->ownValueKept;
        }
        row.end = record.lineEnd;
        heldBytes_ += MemoryOf(row);
        held_.push_back(std::move(row));
        // Held back no longer than the bounds allow: the delimiter's usual mark then.
        if (held_.size() >= kMostRowsAwaitingMark || heldBytes_ >= kMostBytesAwaitingMark) {
            mark_ = defaultMark_;
            Release();
        }
    }

    static std::size_t MemoryOf(const HeldRow& row) {
        std::size_t bytes = sizeof row;
        for (const auto* texts : {&row.raw, &row.computed}) {
            for (const std::string& text : *texts) {
                bytes += sizeof text + text.capacity();
            }
        }
        return bytes;
    }

    void Release() {
        for (const HeldRow& row : held_) {
            if (row.untouched) {
                for (const std::string& raw : row.raw) {
                    writer_.Raw(raw);
                }
                writer_.EndRecord(row.end);
                continue;
            }
            Emit(
                0, row.raw.size(), [&row](std::size_t i) { return std::string_view(row.raw[i]); },
                [&row](std::size_t i) { return std::string_view(row.computed[i]); },
                row.ownValueKept, row.end);
        }
        held_.clear();
        heldBytes_ = 0;
    }

    cli::table::Writer& writer_;
    const ColumnPlan& plan_;
    std::optional<Mark> mark_;
    Mark defaultMark_;
    std::size_t leadingPassedThrough_;
    std::deque<HeldRow> held_;
    std::size_t heldBytes_ = 0;
    std::string text_;
};

} // namespace cli
