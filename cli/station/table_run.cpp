#include "cli/station/table_run.h"

#include "cli/common/exit_status.h"
#include "cli/common/report.h"
#include "cli/station/cell_decision.h"
#include "cli/station/column_plan.h"
#include "cli/station/header_fit.h"
#include "cli/station/row_writer.h"
#include "cli/table/output_file.h"
#include "cli/table/progress.h"
#include "cli/table/reader.h"
#include "cli/table/writer.h"
#include "platform/streams.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <variant>

namespace cli {

namespace {

constexpr std::string_view kFoundShortBefore =
    "a former run found fewer cells in this row than in the header and filled it up with empty "
    "ones: mend the row and empty its status cell to have it computed";
// The progress line is asked to redraw after this many rows (it redraws at most a few times a
// second by itself).
constexpr std::uint64_t kRowsPerProgressUpdate = 4096;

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
bool Untouched(const cli::table::Record& record) {
    for (const cli::table::Field& field : record.fields) {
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

// How a header's cells are read as text: as said, or Windows-1251 where they are not UTF-8
// (nor UTF-8 with a stray byte).
Encoding EncodingOf(Encoding given, std::string_view bytes) {
    return given == Encoding::Detected && TakenForWindows1251(bytes) ? Encoding::Windows1251
                                                                     : given;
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
        cli::table::Record record;
        if (!reader_->Next(record)) {
            return Failed(reader_->Failure() ? reader_->Failure()->message
                                             : "the input is empty: a header row is expected");
        }
        if (std::optional<std::string> problem = PlanHeader(record)) {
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
        cli::table::ReaderOptions options;
        options.delimiter = run_.delimiter;
        options.commentLines = true;
        options.headerFit = [this](std::span<const cli::table::Field> fields) {
            std::vector<std::string_view> cells;
            std::string bytes;
            for (const cli::table::Field& field : fields) {
                cells.push_back(field.value);
                bytes.append(field.value);
            }
            return FitOf(Header(cells, EncodingOf(run_.encoding, bytes)), calculation_.Columns(),
                         run_.columns);
        };
        options.preambleSink = [this](std::string_view bytes) { SpillPreamble(bytes); };
        // A single reading comes as a table in memory, read like any other.
        if (run_.inlineTable) {
            inlineFile_.reset(platform::OpenBytesForReading(*run_.inlineTable));
        }
        reader_.emplace(inlineFile_ ? cli::table::Reader::FromFile(inlineFile_.get(), options)
                                    : cli::table::Reader::Open(run_.input, options));
        if (!inlineFile_ && reader_->IsTerminal()) {
            ReportError(TerminalHint());
        }
    }

    // A preamble too long to hold goes to the output as it is read.
    void SpillPreamble(std::string_view bytes) {
        preambleUtf8_ = preambleUtf8_ && !TakenForWindows1251(bytes);
        if (OpenOutput()) {
            writer_->Raw(bytes);
            writer_->EndRecord(cli::table::LineEnd::None);
        }
    }

    // The output and its writer, opened once; false (with the output's failure) when it cannot
    // be opened.
    bool OpenOutput() {
        if (!output_) {
            output_.emplace(cli::table::OutputFile::Open(run_.output));
            if (output_->IsOpen()) {
                writer_.emplace(output_->Descriptor(),
                                cli::table::WriterOptionsFor(reader_->GetDialect()));
            }
        }
        return output_->IsOpen();
    }

    std::optional<std::string> PlanHeader(const cli::table::Record& record) {
        std::vector<std::string_view> cells;
        std::string headerBytes = reader_->Preamble();
        for (const cli::table::Field& field : record.fields) {
            cells.push_back(field.value);
            headerBytes.append(field.raw);
        }
        // A header that is not UTF-8 is taken for Windows-1251, and so is the whole input.
        encoding_ = EncodingOf(run_.encoding, headerBytes);
        if (!preambleUtf8_ && run_.encoding == Encoding::Detected) {
            encoding_ = Encoding::Windows1251; // the part of the preamble written out already
        }
        header_.emplace(cells, encoding_);
        report_ = FlagReport(encoding_);
        std::variant<ColumnPlan, Refusal> planned = PlanColumns(
            *header_, calculation_.Columns(), run_.columns, run_.replace, calculation_.Switches());
        if (auto* refusal = std::get_if<Refusal>(&planned)) {
            return std::move(refusal->message);
        }
        plan_.emplace(std::move(std::get<ColumnPlan>(planned)));
        calculation_.Use(*plan_, *header_);
        statusColumn_ = plan_->StatusColumn();
        return std::nullopt;
    }

    // A row that a former run found with too few cells was filled up to the header's width with
    // empty cells: run over again it is as wide as the header, but those empty cells are the
    // tool's, not readings. While the status column the run writes into still says so, the row
    // stays flagged as it was instead of being computed from them.
    bool FoundShortBefore(const cli::table::Record& record) const {
        return statusColumn_ &&
               Trimmed(record.fields[*statusColumn_].value) == StatusWord(Status::WrongFieldCount);
    }

    // Each column chosen for a result decides its cell (DecideCell): the writer writes what it
    // decided, and the first value of the user's own kept over a result that differs flags the
    // row, unless it is flagged already.
    void DecideChosenCells(const cli::table::Record& record, RowResult& result) const {
        const std::string_view status = StatusWord(result.outcome.status);
        const bool ok = result.outcome.status == Status::Ok;
        for (const std::size_t column : plan_->chosen) {
            const ColumnRole& role = plan_->roles[column];
            const std::string_view text = role.result < result.computed.size()
                                              ? std::string_view(result.computed[role.result])
                                              : status;
            std::optional<InputCell> cell;
            if (column < record.fields.size()) {
                cell = InputCell{record.fields[column].raw, record.fields[column].value};
            }
            const CellDecision decision = DecideCell(role, cell, text, run_.replace);
            result.ownValueKept[role.result] = decision.source == CellSource::Input;
            if (decision.keptOverResult && ok && result.outcome.status == Status::Ok) {
                result.outcome = {Status::CellKept,
                                  "the column " + QuotedInput(header_->Label(column)) + " holds " +
                                      QuotedInput(Trimmed(cell->value)) + ", which is kept (" +
                                      std::string(text) + " computed; --replace writes it)"};
            }
        }
    }

    void WriteHeader(const cli::table::Record& record) {
        const cli::table::Dialect& dialect = reader_->GetDialect();
        writer_->UseDialect(dialect);
        if (!reader_->Preamble().empty()) {
            writer_->Raw(reader_->Preamble());
            writer_->EndRecord(cli::table::LineEnd::None);
        }
        // A former run's column of a result keeps the tool's own name; every other name stays.
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            const ColumnRole& role = plan_->roles[i];
            if (role.use == ColumnUse::Filled) {
                writer_->Value(plan_->results[role.result]);
            } else {
                writer_->Raw(record.fields[i].raw);
            }
        }
        for (const std::size_t index : plan_->appended) {
            writer_->Value(plan_->results[index]);
        }
        writer_->EndRecord(record.lineEnd == cli::table::LineEnd::None ? dialect.lineEnd
                                                                       : record.lineEnd);
    }

    void ComputeRows(cli::table::Record& record) {
        const cli::table::Dialect dialect = reader_->GetDialect();
        const bool commaAllowed =
            dialect.delimiter == cli::table::kSemicolon || dialect.delimiter == cli::table::kTab;
        RowWriter rows(*writer_, *plan_, run_.mark, dialect.delimiter);
        cli::table::Progress progress = cli::table::Progress::ForStandardError(
            reader_->IsRegularFile() ? reader_->FileSize() : std::nullopt);
        RowResult result;
        result.computed.resize(plan_->StatusIndex());
        if (!plan_->chosen.empty()) {
            result.ownValueKept.assign(plan_->results.size(), false);
        }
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
            } else if (FoundShortBefore(record)) {
                result.outcome = {Status::WrongFieldCount, std::string(kFoundShortBefore)};
            } else {
                cells.clear();
                for (const cli::table::Field& field : record.fields) {
                    cells.push_back({field.value, commaAllowed || field.quoted});
                }
                calculation_.Compute(cells, result);
            }
            if (!plan_->chosen.empty()) {
                DecideChosenCells(record, result);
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
    std::optional<cli::table::Reader> reader_;
    std::optional<cli::table::OutputFile> output_;
    std::optional<cli::table::Writer> writer_;
    bool preambleUtf8_ = true;
    Encoding encoding_ = Encoding::Detected;
    std::optional<Header> header_;
    std::optional<ColumnPlan> plan_;
    std::optional<std::size_t> statusColumn_; // the header's column the status is written into
    FlagReport report_;
    std::uint64_t rowCount_ = 0;
    unsigned told_ = 0;
};

} // namespace

int RunTable(const TableRun& run, RowCalculation& calculation) {
    return TableRunner(run, calculation).Run();
}

} // namespace cli
