#pragma once

#include "cli/cells.h"
#include "cli/row_layout.h"
#include "cli/table/reader.h"
#include "cli/table/writer.h"
#include "cli/table_run.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writing the rows of a table run: the cells passed through, the computed ones where the layout
// puts them, in the decimal mark of the input, which the rows held back until one shows it.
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
    std::vector<std::string> computed; // the computed columns, the status last
    cli::table::LineEnd end = cli::table::LineEnd::Lf;
    bool untouched = false; // a blank or all-empty row of the input, written back as it was
};

// Writes the rows after the header: each as it comes once the decimal mark is known, before that
// held back within the bounds above.
class RowWriter {
public:
    RowWriter(cli::table::Writer& writer, const Layout& layout, std::optional<Mark> mark,
              char delimiter, bool replace)
        : writer_(writer), layout_(layout), mark_(mark),
          defaultMark_(delimiter == cli::table::kSemicolon ? Mark::Comma : Mark::Point),
          leadingPassedThrough_(layout.LeadingPassedThrough()), replace_(replace) {}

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
                return i < result.appended.size() ? std::string_view(result.appended[i])
                                                  : StatusWord(result.outcome.status);
            },
            record.lineEnd);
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
    // the header's columns (passed through, or filled by the tool), the added columns, and any
    // cells past the header's width, which a row that is too long still keeps.
    template <typename RawOf, typename ComputedOf>
    void Emit(std::size_t from, std::size_t cellCount, RawOf rawOf, ComputedOf computedOf,
              cli::table::LineEnd end) {
        const std::size_t width = layout_.Width();
        for (std::size_t i = from; i < width; ++i) {
            const int filled = layout_.FilledFrom(i);
            if (filled == Layout::kPassedThrough) {
                // A short row is made as wide as the header.
                writer_.Raw(i < cellCount ? rawOf(i) : std::string_view());
            } else if (layout_.Chosen(i) && i < cellCount && !EmptyCell(rawOf(i)) &&
                       (!replace_ || computedOf(static_cast<std::size_t>(filled)).empty())) {
                // The user's own value in a chosen column, kept: without --replace, and with it
                // where the row has no result to write over it.
                writer_.Raw(rawOf(i));
            } else {
                WriteComputed(computedOf(static_cast<std::size_t>(filled)));
            }
        }
        for (const std::size_t index : layout_.Appended()) {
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
            row.computed = result->appended;
            row.computed.emplace_back(StatusWord(result->outcome.status));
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
                [&row](std::size_t i) { return std::string_view(row.computed[i]); }, row.end);
        }
        held_.clear();
        heldBytes_ = 0;
    }

    cli::table::Writer& writer_;
    const Layout& layout_;
    std::optional<Mark> mark_;
    Mark defaultMark_;
    std::size_t leadingPassedThrough_;
    std::deque<HeldRow> held_;
    std::size_t heldBytes_ = 0;
    std::string text_;
    bool replace_;
};

} // namespace cli
