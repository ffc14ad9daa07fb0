#include "cli/table_run.h"

#include "cli/table/output_file.h"
#include "cli/table/progress.h"
#include "cli/table/reader.h"
#include "cli/table/writer.h"
#include "platform/streams.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <span>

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

// Where each computed column goes: an added column at the right, or, with --replace, the
// column of the same name that a former run added.
class Layout {
public:
    // What the writer needs for a column the tool fills.
    static constexpr int kPassedThrough = -1;

    explicit Layout(std::size_t width) : width_(width), filledFrom_(width, kPassedThrough) {}

    // Places computed column `index` into the header's column `column`.
    void PlaceIn(std::size_t index, std::size_t column) {
        filledFrom_[column] = static_cast<int>(index);
    }
    // Places computed column `index` at the right.
    void Append(std::size_t index) { appended_.push_back(index); }

    std::size_t Width() const { return width_; }
    int FilledFrom(std::size_t column) const { return filledFrom_[column]; }
    const std::vector<std::size_t>& Appended() const { return appended_; }

private:
    std::size_t width_;
    std::vector<int> filledFrom_; // per header column: the computed column in it, or -1
    std::vector<std::size_t> appended_;
};

// A row held back until the decimal mark is known.
struct HeldRow {
    std::vector<std::string> raw;
    std::vector<std::string> computed; // the computed columns, the status last
    table::LineEnd end = table::LineEnd::Lf;
    bool untouched = false; // a blank or all-empty row of the input, written back as it was
};

class RowWriter {
public:
    RowWriter(table::Writer& writer, const Layout& layout, std::optional<Mark> mark, char delimiter)
        : writer_(writer), layout_(layout), mark_(mark),
          defaultMark_(delimiter == table::kSemicolon ? Mark::Comma : Mark::Point) {}

    void Write(const table::Record& record, const RowResult& result) {
        if (!mark_ && result.mark != Mark::None) {
            mark_ = result.mark;
            Release();
        }
        if (!mark_) {
            Hold(record, &result);
            return;
        }
        const std::span<const table::Field> fields = record.fields;
        Emit(
            fields.size(), [&fields](std::size_t i) { return fields[i].raw; },
            [&result](std::size_t i) -> std::string_view {
                return i < result.appended.size() ? std::string_view(result.appended[i])
                                                  : StatusWord(result.outcome.status);
            },
            record.lineEnd);
    }

    // A blank row, or one whose cells are all empty, stays as it was, in its place among the
    // rows held back.
    void WriteUntouched(const table::Record& record) {
        if (!mark_) {
            Hold(record, nullptr);
            return;
        }
        for (const table::Field& field : record.fields) {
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
    // Writes a row: the header's columns (passed through, or filled by the tool), the added
    // columns, and any cells past the header's width, which a row that is too long still keeps.
    template <typename RawOf, typename ComputedOf>
    void Emit(std::size_t cellCount, RawOf rawOf, ComputedOf computedOf, table::LineEnd end) {
        const std::size_t width = layout_.Width();
        for (std::size_t i = 0; i < width; ++i) {
            const int filled = layout_.FilledFrom(i);
            if (filled != Layout::kPassedThrough) {
                WriteComputed(computedOf(static_cast<std::size_t>(filled)));
            } else if (i < cellCount) {
                writer_.Raw(rawOf(i));
            } else {
                writer_.Raw({}); // a short row is made as wide as the header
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

    void Hold(const table::Record& record, const RowResult* result) {
        HeldRow row;
        for (const table::Field& field : record.fields) {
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
                row.raw.size(), [&row](std::size_t i) { return std::string_view(row.raw[i]); },
                [&row](std::size_t i) { return std::string_view(row.computed[i]); }, row.end);
        }
        held_.clear();
        heldBytes_ = 0;
    }

    table::Writer& writer_;
    const Layout& layout_;
    std::optional<Mark> mark_;
    Mark defaultMark_;
    std::deque<HeldRow> held_;
    std::size_t heldBytes_ = 0;
    std::string text_;
};

// Counts the flagged rows and describes the first of them.
class FlagReport {
public:
    explicit FlagReport(Encoding encoding) : encoding_(encoding) {}

    void Row(std::uint64_t line, const RowOutcome& outcome) {
        if (outcome.status == Status::Ok) {
            return;
        }
        if (++flagged_ <= kMostReportedRows) {
            ReportError(
                "line " + std::to_string(line) + ": " + std::string(StatusWord(outcome.status)) +
                (outcome.reason.empty() ? "" : ": " + MessageText(outcome.reason, encoding_)));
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
    Encoding encoding_;
    std::uint64_t flagged_ = 0;
};

// A blank line, or a row whose cells are all empty (a spreadsheet's ";;;;").
bool Untouched(const table::Record& record) {
    for (const table::Field& field : record.fields) {
        if (!Blank(field.value)) {
            return false;
        }
    }
    return true;
}

// The hint for someone who started the tool without a file and sees it wait.
std::string TerminalHint() {
    return "reading the table from the terminal: type or paste it (a header row first), then "
           "press " +
           std::string(platform::EndOfInputKeys()) + "; or give a FILE (see --help)";
}

} // namespace

void ReportError(std::string_view message) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(kProgramName.size()), kProgramName.data(),
                 static_cast<int>(message.size()), message.data());
}

int RunTable(const TableRun& run, RowCalculation& calculation) {
    table::ReaderOptions readerOptions;
    readerOptions.delimiter = run.delimiter;
    readerOptions.commentLines = true;
    // A single reading comes as a table in memory, read like any other.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> inlineFile(nullptr, &std::fclose);
    if (run.inlineTable) {
        inlineFile.reset(platform::OpenBytesForReading(*run.inlineTable));
    }
    table::Reader reader = inlineFile ? table::Reader::FromFile(inlineFile.get(), readerOptions)
                                      : table::Reader::Open(run.input, readerOptions);
    if (!inlineFile && reader.IsTerminal()) {
        ReportError(TerminalHint());
    }
    table::Record record;
    if (!reader.Next(record)) {
        ReportError(reader.Failure() ? reader.Failure()->message
                                     : "the input is empty: a header row is expected");
        return kExitError;
    }
    const table::Dialect dialect = reader.GetDialect();
    const bool commaAllowed =
        dialect.delimiter == table::kSemicolon || dialect.delimiter == table::kTab;

    std::vector<std::string_view> headerCells;
    std::string headerBytes = reader.Preamble();
    for (const table::Field& field : record.fields) {
        headerCells.push_back(field.value);
        headerBytes.append(field.raw);
    }
    // A header that is not UTF-8 (nor UTF-8 with a stray byte) is taken for Windows-1251, and
    // so is the whole input.
    Encoding encoding = run.encoding;
    if (encoding == Encoding::Detected && TakenForWindows1251(headerBytes)) {
        encoding = Encoding::Windows1251;
    }
    Header header(headerCells, encoding, run.columns);
    if (const std::optional<std::string> problem = calculation.Bind(header)) {
        ReportError(*problem);
        return kExitError;
    }
    std::vector<std::string> computedNames = calculation.AppendedColumns();
    computedNames.emplace_back(kStatusColumn);
    Layout layout(header.Width());
    const std::vector<std::string>& names = header.LowerCaseNames();
    for (std::size_t index = 0; index < computedNames.size(); ++index) {
        const std::optional<std::size_t> present = FindColumn(names, computedNames[index]);
        if (!present) {
            layout.Append(index);
        } else if (!run.replace) {
            ReportError("the input already has a column \"" + computedNames[index] +
                        "\", which the output adds (--replace computes it again)");
            return kExitError;
        } else if (std::count(names.begin(), names.end(), computedNames[index]) > 1) {
            ReportError("--replace: the input has the column \"" + computedNames[index] +
                        "\" more than once: which one to fill is not clear");
            return kExitError;
        } else {
            layout.PlaceIn(index, *present);
        }
    }

    table::OutputFile output = table::OutputFile::Open(run.output);
    if (!output.IsOpen()) {
        ReportError(output.Failure());
        return kExitError;
    }
    table::Writer writer(output.Descriptor(), table::WriterOptionsFor(dialect));
    if (!reader.Preamble().empty()) {
        writer.Raw(reader.Preamble());
        writer.EndRecord(table::LineEnd::None);
    }
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const int filled = layout.FilledFrom(i);
        if (filled == Layout::kPassedThrough) {
            writer.Raw(record.fields[i].raw);
        } else {
            writer.Value(computedNames[static_cast<std::size_t>(filled)]);
        }
    }
    for (const std::size_t index : layout.Appended()) {
        writer.Value(computedNames[index]);
    }
    writer.EndRecord(record.lineEnd == table::LineEnd::None ? dialect.lineEnd : record.lineEnd);

    RowWriter rows(writer, layout, run.mark, dialect.delimiter);
    FlagReport report(encoding);
    table::Progress progress = table::Progress::ForStandardError(
        reader.IsRegularFile() ? reader.FileSize() : std::nullopt);
    RowResult result;
    result.appended.resize(computedNames.size() - 1);
    std::vector<Cell> cells;
    std::uint64_t rowCount = 0;
    while (reader.Next(record)) {
        if (Untouched(record)) {
            rows.WriteUntouched(record);
            continue;
        }
        ++rowCount;
        result.Clear();
        if (record.fields.size() != header.Width()) {
            result.outcome = {Status::WrongFieldCount, std::to_string(record.fields.size()) +
                                                           " cells where the header has " +
                                                           std::to_string(header.Width())};
        } else {
            cells.clear();
            for (const table::Field& field : record.fields) {
                cells.push_back({field.value, commaAllowed || field.quoted});
            }
            calculation.Compute(cells, result);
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
