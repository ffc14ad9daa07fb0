#include "cli/table_run.h"

#include "cli/output_file.h"
#include "cli/progress.h"
#include "cli/table_reader.h"
#include "cli/table_writer.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <deque>
#include <memory>

namespace tool {

namespace {

constexpr std::string_view kStatusColumn = "status";
// Rows are held back until one of them shows the input's decimal mark, at most this many and at
// most about this much memory (bytes, counted with each cell's own keeping); a table of whole
// numbers only then takes the delimiter's usual mark. Without the bound in bytes a few rows of a
// million empty cells each would take gigabytes.
constexpr std::size_t kMostRowsAwaitingMark = 1000;
constexpr std::size_t kMostBytesAwaitingMark = 16 * 1024 * 1024;
// The progress line is asked to redraw after this many rows (it redraws at most a few times a
// second by itself).
constexpr std::uint64_t kRowsPerProgressUpdate = 4096;

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// A row's cells and results, written out once the decimal mark is known.
struct HeldRow {
    std::vector<std::string> cells; // raw, or already a value where Value says so
    std::vector<bool> isValue;
    std::vector<std::string> appended;
    Status status = Status::Ok;
    table::LineEnd end = table::LineEnd::Lf;
    bool blank = false; // a blank line of the input, written back as one
};

class RowWriter {
public:
    RowWriter(table::Writer& writer, std::optional<Mark> mark, char delimiter)
        : writer_(writer), mark_(mark),
          defaultMark_(delimiter == table::kSemicolon ? Mark::Comma : Mark::Point) {}

    void Write(const table::Record& record, const RowResult& result) {
        if (!mark_ && result.mark != Mark::None) {
            mark_ = result.mark;
            Release();
        }
        if (!mark_) {
            Hold(record, result);
            if (held_.size() >= kMostRowsAwaitingMark || heldBytes_ >= kMostBytesAwaitingMark) {
                mark_ = defaultMark_;
                Release();
            }
            return;
        }
        std::size_t next = 0;
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            if (next < result.replaced.size() && result.replaced[next].first == i) {
                text_ = result.replaced[next++].second;
                ApplyMark(text_, *mark_);
                writer_.Value(text_);
            } else {
                writer_.Raw(record.fields[i].raw);
            }
        }
        WriteTail(result.appended, result.outcome.status, record.lineEnd);
    }

    // A blank line stays a blank line, in its place among the rows held back.
    void WriteBlank(table::LineEnd end) {
        if (!mark_) {
            HeldRow row;
            row.blank = true;
            row.end = end;
            held_.push_back(std::move(row));
            return;
        }
        writer_.EndRecord(end);
    }

    // Writes what is held back, with the delimiter's usual mark if none was seen.
    void Finish() {
        if (!mark_) {
            mark_ = defaultMark_;
        }
        Release();
    }

private:
    void WriteTail(const std::vector<std::string>& appended, Status status, table::LineEnd end) {
        for (const std::string& value : appended) {
            // Only a decimal comma changes the text; a point is written as it is.
            if (*mark_ == Mark::Comma) {
                text_ = value;
                ApplyMark(text_, *mark_);
                writer_.Value(text_);
            } else {
                writer_.Value(value);
            }
        }
        writer_.Value(StatusWord(status));
        writer_.EndRecord(end);
    }

    void Hold(const table::Record& record, const RowResult& result) {
        HeldRow row;
        std::size_t next = 0;
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            const bool replaced = next < result.replaced.size() && result.replaced[next].first == i;
            row.cells.emplace_back(replaced ? std::string_view(result.replaced[next++].second)
                                            : record.fields[i].raw);
            row.isValue.push_back(replaced);
        }
        row.appended = result.appended;
        row.status = result.outcome.status;
        row.end = record.lineEnd;
        heldBytes_ += MemoryOf(row);
        held_.push_back(std::move(row));
    }

    static std::size_t MemoryOf(const HeldRow& row) {
        std::size_t bytes = sizeof row + row.isValue.size() / CHAR_BIT;
        for (const auto* texts : {&row.cells, &row.appended}) {
            for (const std::string& text : *texts) {
                bytes += sizeof text + text.capacity();
            }
        }
        return bytes;
    }

    void Release() {
        for (HeldRow& row : held_) {
            if (row.blank) {
                writer_.EndRecord(row.end);
                continue;
            }
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                if (row.isValue[i]) {
                    ApplyMark(row.cells[i], *mark_);
                    writer_.Value(row.cells[i]);
                } else {
                    writer_.Raw(row.cells[i]);
                }
            }
            WriteTail(row.appended, row.status, row.end);
        }
        held_.clear();
        heldBytes_ = 0;
    }

    table::Writer& writer_;
    std::optional<Mark> mark_;
    Mark defaultMark_;
    std::deque<HeldRow> held_;
    std::size_t heldBytes_ = 0;
    std::string text_;
};

// Counts the flagged rows and describes the first of them.
class FlagReport {
public:
    void Row(std::uint64_t line, const RowOutcome& outcome) {
        if (outcome.status == Status::Ok) {
            return;
        }
        if (++flagged_ <= kMostReportedRows) {
            ReportError("line " + std::to_string(line) + ": " +
                        std::string(StatusWord(outcome.status)) +
                        (outcome.reason.empty() ? "" : ": " + outcome.reason));
        }
    }
    void Summary(std::uint64_t rows) const {
        if (flagged_ == 0) {
            return;
        }
        std::string text = std::to_string(flagged_) + " of " + std::to_string(rows) +
                           (rows == 1 ? " row" : " rows") + " flagged";
        if (flagged_ > kMostReportedRows) {
            text += " (the first " + std::to_string(kMostReportedRows) + " shown)";
        }
        ReportError(text);
    }
    std::uint64_t Flagged() const { return flagged_; }

private:
    std::uint64_t flagged_ = 0;
};

bool BlankLine(const table::Record& record) {
    return record.fields.size() == 1 && record.fields[0].raw.empty();
}

} // namespace

void ReportError(std::string_view message) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(kProgramName.size()), kProgramName.data(),
                 static_cast<int>(message.size()), message.data());
}

int RunTable(const TableRun& run, RowCalculation& calculation) {
    table::ReaderOptions readerOptions;
    readerOptions.delimiter = run.delimiter;
    // A single reading comes as a table in memory, read like any other.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> inlineFile(nullptr, &std::fclose);
    if (run.inlineTable) {
        inlineFile.reset(
            fmemopen(const_cast<char*>(run.inlineTable->data()), run.inlineTable->size(), "r"));
    }
    table::Reader reader = inlineFile ? table::Reader::FromFile(inlineFile.get(), readerOptions)
                                      : table::Reader::Open(run.input, readerOptions);
    table::Record record;
    if (!reader.Next(record)) {
        ReportError(reader.Failure() ? reader.Failure()->message
                                     : "the input is empty: a header row is expected");
        return kExitError;
    }
    const table::Dialect dialect = reader.GetDialect();
    const bool commaAllowed =
        dialect.delimiter == table::kSemicolon || dialect.delimiter == table::kTab;

    std::vector<std::string> names;
    for (const table::Field& field : record.fields) {
        names.push_back(LowerCase(Trimmed(field.value)));
    }
    if (const std::optional<std::string> problem = calculation.Bind(names)) {
        ReportError(*problem);
        return kExitError;
    }
    std::vector<std::string> appendedNames = calculation.AppendedColumns();
    appendedNames.emplace_back(kStatusColumn);
    for (const std::string& name : appendedNames) {
        for (const std::string& present : names) {
            if (present == name) {
                ReportError("the input already has a column \"" + name +
                            "\", which the output adds");
                return kExitError;
            }
        }
    }

    table::OutputFile output = table::OutputFile::Open(run.output);
    if (!output.IsOpen()) {
        ReportError(output.Failure());
        return kExitError;
    }
    table::Writer writer(output.Descriptor(), table::WriterOptionsFor(dialect));
    for (const table::Field& field : record.fields) {
        writer.Raw(field.raw);
    }
    for (const std::string& name : appendedNames) {
        writer.Value(name);
    }
    writer.EndRecord(record.lineEnd == table::LineEnd::None ? dialect.lineEnd : record.lineEnd);

    RowWriter rows(writer, run.mark, dialect.delimiter);
    FlagReport report;
    table::Progress progress = table::Progress::ForStandardError(
        reader.IsRegularFile() ? reader.FileSize() : std::nullopt);
    RowResult result;
    result.appended.resize(appendedNames.size() - 1);
    std::vector<std::string_view> cells;
    std::uint64_t rowCount = 0;
    while (reader.Next(record)) {
        if (BlankLine(record) && names.size() > 1) {
            rows.WriteBlank(record.lineEnd);
            continue;
        }
        ++rowCount;
        result.Clear();
        if (record.fields.size() != names.size()) {
            result.outcome = {Status::WrongFieldCount, std::to_string(record.fields.size()) +
                                                           " cells where the header has " +
                                                           std::to_string(names.size())};
        } else {
            cells.clear();
            for (const table::Field& field : record.fields) {
                cells.push_back(field.value);
            }
            calculation.Compute(cells, commaAllowed, result);
        }
        rows.Write(record, result);
        report.Row(record.line, result.outcome);
        if (rowCount % kRowsPerProgressUpdate == 0) {
            progress.Update(reader.BytesConsumed(), rowCount);
        }
        if (writer.Failed()) {
            break; // nothing more can be written: reading on would be in vain
        }
    }
    progress.Finish();
    if (writer.Failed()) {
        output.WriteFailed(writer.SystemError());
        ReportError(output.Failure());
        return kExitError;
    }
    if (reader.Failure()) {
        ReportError(reader.Failure()->message);
        output.Abandon();
        return kExitError;
    }
    rows.Finish();
    if (!writer.Flush()) {
        output.WriteFailed(writer.SystemError());
        ReportError(output.Failure());
        return kExitError;
    }
    if (!output.Commit()) {
        ReportError(output.Failure());
        return kExitError;
    }
    report.Summary(rowCount);
    return report.Flagged() == 0 ? kExitOk : kExitFlagged;
}

} // namespace tool
