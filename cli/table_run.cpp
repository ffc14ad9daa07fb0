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

    explicit Layout(std::size_t width)
        : width_(width), filledFrom_(width, kPassedThrough), chosen_(width, false) {}

    // Places computed column `index` into the header's column `column`.
    void PlaceIn(std::size_t index, std::size_t column) {
        filledFrom_[column] = static_cast<int>(index);
    }
    // Places computed column `index` into the column the user chose for it (--column
    // OUTPUT=NAME), whose cells with a value of their own are kept unless --replace.
    void PlaceInChosen(std::size_t index, std::size_t column) {
        PlaceIn(index, column);
        chosen_[column] = true;
        chosenColumns_.emplace_back(index, column);
    }
    bool Chosen(std::size_t column) const { return chosen_[column]; }
    // The computed columns placed so, with their header columns.
    const std::vector<std::pair<std::size_t, std::size_t>>& ChosenColumns() const {
        return chosenColumns_;
    }
    // Places computed column `index` at the right.
    void Append(std::size_t index) { appended_.push_back(index); }

    std::size_t Width() const { return width_; }
    int FilledFrom(std::size_t column) const { return filledFrom_[column]; }
    const std::vector<std::size_t>& Appended() const { return appended_; }

private:
    std::size_t width_;
    std::vector<int> filledFrom_; // per header column: the computed column in it, or -1
    std::vector<bool> chosen_;    // per header column: chosen by the user for a result
    std::vector<std::pair<std::size_t, std::size_t>> chosenColumns_;
    std::vector<std::size_t> appended_;
};

// A row held back until the decimal mark is known.
struct HeldRow {
    std::vector<std::string> raw;
    std::vector<std::string> computed; // the computed columns, the status last
    table::LineEnd end = table::LineEnd::Lf;
    bool untouched = false; // a blank or all-empty row of the input, written back as it was
};

// Whether a cell of the input holds nothing: blanks, or an empty quoted text.
bool EmptyCell(std::string_view raw) {
    const std::string_view text = Trimmed(raw);
    return text.empty() || text == "\"\"";
}

class RowWriter {
public:
    RowWriter(table::Writer& writer, const Layout& layout, std::optional<Mark> mark, char delimiter,
              bool replace)
        : writer_(writer), layout_(layout), mark_(mark),
          defaultMark_(delimiter == table::kSemicolon ? Mark::Comma : Mark::Point),
          replace_(replace) {}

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
            // A cell of the user's own chosen column keeps its value, unless --replace.
            const bool kept =
                layout_.Chosen(i) && !replace_ && i < cellCount && !EmptyCell(rawOf(i));
            if (filled != Layout::kPassedThrough && !kept) {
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
    bool replace_;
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

// How a header's cells are read as text: as said, or Windows-1251 where they are not UTF-8.
Encoding EncodingOf(Encoding given, std::string_view bytes) {
    return given == Encoding::Detected && !ValidUtf8(bytes) ? Encoding::Windows1251 : given;
}

std::string QuotedName(std::string_view name) {
    std::string quoted(1, '"');
    quoted.append(name).push_back('"');
    return quoted;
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
            return "--column " + name + "=" + header.Text(*chosen) +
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
        const bool isRead = std::find(read.begin(), read.end(), column) != read.end();
        if (header.Label(column) == name && !isRead) {
            own.push_back(column);
        } else if (!usersOwn) {
            usersOwn = column;
            usersIsRead = isRead;
        }
    }
    if (usersOwn) {
        const std::string quoted = QuotedName(header.Text(*usersOwn));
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

// One run of a calculation over a table, in its steps: the input opened, the header found and
// bound, the output opened (as soon as a long preamble has to go somewhere, otherwise once the
// header is known to fit), the rows computed and written, the output put in place.
class TableRunner {
public:
    TableRunner(const TableRun& run, RowCalculation& calculation)
        : run_(run), calculation_(calculation), report_(run.encoding) {}

    int Run() {
        OpenInput();
        table::Record record;
        if (!reader_->Next(record)) {
            return Failed(reader_->Failure() ? reader_->Failure()->message
                                             : "the input is empty: a header row is expected");
        }
        if (std::optional<std::string> problem = BindHeader(record)) {
            return Failed(*problem);
        }
        if (!OpenOutput()) {
            return Failed(output_->Failure());
        }
        WriteHeader(record);
        ComputeRows(record);
        return Finish();
    }

private:
    int Failed(const std::string& message) {
        ReportError(message);
        return kExitError;
    }

    void OpenInput() {
        table::ReaderOptions options;
        options.delimiter = run_.delimiter;
        options.commentLines = true;
        options.headerFit = [this](std::span<const table::Field> fields) {
            std::vector<std::string_view> cells;
            std::string bytes;
            for (const table::Field& field : fields) {
                cells.push_back(field.value);
                bytes.append(field.value);
            }
            return calculation_.Fit(Header(cells, EncodingOf(run_.encoding, bytes), run_.columns));
        };
        options.preambleSink = [this](std::string_view bytes) { SpillPreamble(bytes); };
        // A single reading comes as a table in memory, read like any other.
        if (run_.inlineTable) {
            inlineFile_.reset(platform::OpenBytesForReading(*run_.inlineTable));
        }
        reader_.emplace(inlineFile_ ? table::Reader::FromFile(inlineFile_.get(), options)
                                    : table::Reader::Open(run_.input, options));
        if (!inlineFile_ && reader_->IsTerminal()) {
            ReportError(TerminalHint());
        }
    }

    // A preamble too long to hold goes to the output as it is read.
    void SpillPreamble(std::string_view bytes) {
        preambleUtf8_ = preambleUtf8_ && ValidUtf8(bytes);
        if (OpenOutput()) {
            writer_->Raw(bytes);
            writer_->EndRecord(table::LineEnd::None);
        }
    }

    // The output and its writer, opened once; false (with the output's failure) when it cannot
    // be opened.
    bool OpenOutput() {
        if (!output_) {
            output_.emplace(table::OutputFile::Open(run_.output));
            if (output_->IsOpen()) {
                writer_.emplace(output_->Descriptor(),
                                table::WriterOptionsFor(reader_->GetDialect()));
            }
        }
        return output_->IsOpen();
    }

    std::optional<std::string> BindHeader(const table::Record& record) {
        std::vector<std::string_view> cells;
        std::string headerBytes = reader_->Preamble();
        for (const table::Field& field : record.fields) {
            cells.push_back(field.value);
            headerBytes.append(field.raw);
        }
        // A header that is not UTF-8 is taken for Windows-1251, and so is the whole input.
        encoding_ = EncodingOf(run_.encoding, headerBytes);
        if (!preambleUtf8_ && run_.encoding == Encoding::Detected) {
            encoding_ = Encoding::Windows1251; // the part of the preamble written out already
        }
        header_.emplace(cells, encoding_, run_.columns);
        report_ = FlagReport(encoding_);
        if (std::optional<std::string> problem = calculation_.Bind(*header_)) {
            return problem;
        }
        computedNames_ = calculation_.AppendedColumns();
        computedNames_.emplace_back(kStatusColumn);
        if (std::optional<std::string> problem = CheckChosenOutputs()) {
            return problem;
        }
        layout_.emplace(header_->Width());
        const std::vector<std::size_t> read = calculation_.ReadColumns();
        for (std::size_t index = 0; index < computedNames_.size(); ++index) {
            if (std::optional<std::string> problem = PlaceColumn(
                    *header_, computedNames_[index], index, read, run_.replace, *layout_)) {
                return problem;
            }
        }
        return std::nullopt;
    }

    // Every output chosen with --column is one that this run writes.
    std::optional<std::string> CheckChosenOutputs() const {
        for (const auto& [output, column] : header_->OutputColumns()) {
            if (std::find(computedNames_.begin(), computedNames_.end(), output) ==
                computedNames_.end()) {
                std::string written;
                for (const std::string& name : computedNames_) {
                    written += (written.empty() ? "" : ", ") + name;
                }
                return "--column " + output + "=" + header_->Text(column) + ": this run writes " +
                       written;
            }
        }
        return std::nullopt;
    }

    // A cell of a column chosen for a result that holds a value of its own (other than the
    // result) is kept, unless --replace, and its row says so.
    void FlagKeptCells(const table::Record& record, RowResult& result) const {
        if (run_.replace || result.outcome.status != Status::Ok) {
            return;
        }
        for (const auto& [index, column] : layout_->ChosenColumns()) {
            const std::string_view cell = Trimmed(record.fields[column].value);
            const std::string_view computed = index < result.appended.size()
                                                  ? std::string_view(result.appended[index])
                                                  : StatusWord(result.outcome.status);
            if (!EmptyCell(record.fields[column].raw) && WithDecimalPoint(cell) != computed) {
                result.outcome = {Status::CellKept,
                                  "the column \"" + header_->Text(column) + "\" holds \"" +
                                      MessageText(cell, encoding_) + "\", which is kept (" +
                                      std::string(computed) + " computed; --replace writes it)"};
                return;
            }
        }
    }

    void WriteHeader(const table::Record& record) {
        const table::Dialect& dialect = reader_->GetDialect();
        writer_->UseDialect(dialect);
        if (!reader_->Preamble().empty()) {
            writer_->Raw(reader_->Preamble());
            writer_->EndRecord(table::LineEnd::None);
        }
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            const int filled = layout_->FilledFrom(i);
            if (filled == Layout::kPassedThrough || layout_->Chosen(i)) {
                writer_->Raw(record.fields[i].raw);
            } else {
                writer_->Value(computedNames_[static_cast<std::size_t>(filled)]);
            }
        }
        for (const std::size_t index : layout_->Appended()) {
            writer_->Value(computedNames_[index]);
        }
        writer_->EndRecord(record.lineEnd == table::LineEnd::None ? dialect.lineEnd
                                                                  : record.lineEnd);
    }

    void ComputeRows(table::Record& record) {
        const table::Dialect dialect = reader_->GetDialect();
        const bool commaAllowed =
            dialect.delimiter == table::kSemicolon || dialect.delimiter == table::kTab;
        RowWriter rows(*writer_, *layout_, run_.mark, dialect.delimiter, run_.replace);
        table::Progress progress = table::Progress::ForStandardError(
            reader_->IsRegularFile() ? reader_->FileSize() : std::nullopt);
        RowResult result;
        result.appended.resize(computedNames_.size() - 1);
        std::vector<Cell> cells;
        while (!writer_->Failed() && reader_->Next(record)) {
            if (Untouched(record)) {
                rows.WriteUntouched(record);
                continue;
            }
            ++rowCount_;
            result.Clear();
            if (record.fields.size() != header_->Width()) {
                result.outcome = {Status::WrongFieldCount, std::to_string(record.fields.size()) +
                                                               " cells where the header has " +
                                                               std::to_string(header_->Width())};
            } else {
                cells.clear();
                for (const table::Field& field : record.fields) {
                    cells.push_back({field.value, commaAllowed || field.quoted});
                }
                calculation_.Compute(cells, result);
                FlagKeptCells(record, result);
            }
            rows.Write(record, result);
            TellAssumptions(result.assumptions);
            report_.Row(record.line, result.outcome);
            if (rowCount_ % kRowsPerProgressUpdate == 0) {
                progress.Update(reader_->BytesConsumed(), rowCount_);
            }
        }
        progress.Finish();
        if (!writer_->Failed() && !reader_->Failure()) {
            rows.Finish();
        }
    }

    // Each value taken that the table did not give is told once, at its first row.
    void TellAssumptions(unsigned assumptions) {
        const unsigned fresh = assumptions & ~told_;
        if (fresh == 0) {
            return;
        }
        told_ |= fresh;
        for (const Assumption assumption :
             {Assumption::Pressure, Assumption::Ventilation, Assumption::WaterOnWetBulb}) {
            if ((fresh & static_cast<unsigned>(assumption)) != 0) {
                ReportError(calculation_.AssumptionNotice(assumption));
            }
        }
    }

    int Finish() {
        if (writer_->Failed()) {
            output_->WriteFailed(writer_->SystemError());
            return Failed(output_->Failure());
        }
        if (reader_->Failure()) {
            ReportError(reader_->Failure()->message);
            output_->Abandon();
            return kExitError;
        }
        if (!writer_->Flush()) {
            output_->WriteFailed(writer_->SystemError());
            return Failed(output_->Failure());
        }
        if (!output_->Commit()) {
            return Failed(output_->Failure());
        }
        report_.Summary(rowCount_);
        return report_.Flagged() == 0 ? kExitOk : kExitFlagged;
    }

    const TableRun& run_;
    RowCalculation& calculation_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> inlineFile_{nullptr, &std::fclose};
    std::optional<table::Reader> reader_;
    std::optional<table::OutputFile> output_;
    std::optional<table::Writer> writer_;
    bool preambleUtf8_ = true;
    Encoding encoding_ = Encoding::Detected;
    std::optional<Header> header_;
    std::vector<std::string> computedNames_;
    std::optional<Layout> layout_;
    FlagReport report_;
    std::uint64_t rowCount_ = 0;
    unsigned told_ = 0;
};

} // namespace

void ReportError(std::string_view message) {
    std::string line(kProgramName);
    line.append(": ").append(message).append("\n");
    platform::WriteText(stderr, line);
}

int RunTable(const TableRun& run, RowCalculation& calculation) {
    return TableRunner(run, calculation).Run();
}

} // namespace tool
