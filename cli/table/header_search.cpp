#include "cli/table/header_search.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace cli::table {

namespace {

// Candidates in the order in which they win a tie.
constexpr std::array<char, 3> kCandidates = {kTab, kSemicolon, kComma};

// What starts a comment line before the header.
constexpr char kCommentStart = '#';

bool IsEmptyLine(std::string_view line) {
    return line == "\n" || line == "\r\n";
}

// A row split with one delimiter, as a candidate for the header.
struct RowSplit {
    char delimiter = kComma;
    HeaderFit fit;
    std::size_t fields = 0;
    // Where the row ends when the look-ahead passes over it (it is not the header).
    struct {
        std::size_t bytes = 0;
        std::uint64_t lineBreaks = 0;
        bool possible = false; // some delimiter parses it to its end
    } passed;
};

enum class LineKind { Comment, Row, NeedMore, End };

// Where the look-ahead started a row it passed over: the offset, and the line breaks before it.
struct PassedRow {
    std::size_t offset = 0;
    std::uint64_t lineBreaks = 0;
};

// One search, over the input from the start of its next record on: offsets count from there.
class HeaderSearch {
public:
    HeaderSearch(InputBuffer& input, RecordParser& parser, const ReaderOptions& options,
                 Preamble& preamble)
        : input_(input), parser_(parser), options_(options), preamble_(preamble) {}

    bool Find(char& delimiter) { return ReadCommentLines() && FindHeader(delimiter); }

private:
    LineKind KindOfLineAt(std::size_t offset, std::size_t& length) const;
    bool ReadCommentLines();
    bool CountEmptyLines();
    bool FindHeader(char& delimiter);
    Scan SplitRow(std::size_t offset, RowSplit& best);
    char DelimiterOf(const RowSplit& split) const;
    bool RowsAboveEndBefore(std::size_t offset, char delimiter);
    bool PassedRowsEndBefore(std::size_t offset, char delimiter,
                             const std::vector<PassedRow>& passed);
    void TakeHeader(std::size_t offset, std::uint64_t lineBreaks);

    InputBuffer& input_;
    RecordParser& parser_;
    const ReaderOptions& options_;
    Preamble& preamble_;
};

// What the bytes at `offset` begin: a comment or empty line read whole (its length, line end
// included), a row, the end of the input, or a line not read to its end yet. A line longer than
// the record cap is a row, which the parser then reports.
LineKind HeaderSearch::KindOfLineAt(std::size_t offset, std::size_t& length) const {
    const std::string_view rest = input_.Unread(offset);
    if (rest.empty()) {
        return input_.AtEnd() ? LineKind::End : LineKind::NeedMore;
    }
    const char first = rest.front();
    if (!options_.commentLines || (first != kCommentStart && first != '\n' && first != '\r')) {
        return LineKind::Row;
    }
    const std::size_t lineBreak = rest.find('\n');
    if (lineBreak == std::string_view::npos && !input_.AtEnd() &&
        rest.size() <= input_.MaxRecordBytes()) {
        return LineKind::NeedMore;
    }
    length = lineBreak == std::string_view::npos ? rest.size() : lineBreak + 1;
    const std::string_view line = rest.substr(0, length);
    if ((first != kCommentStart && !IsEmptyLine(line)) || length > input_.MaxRecordBytes()) {
        return LineKind::Row;
    }
    return LineKind::Comment;
}

// Takes the comment lines and empty lines at the start into the preamble, as they come.
bool HeaderSearch::ReadCommentLines() {
    for (;;) {
        if (CountEmptyLines()) {
            continue;
        }
        std::size_t length = 0;
        const LineKind kind = KindOfLineAt(0, length);
        if (kind == LineKind::NeedMore) {
            if (!input_.Refill()) {
                return false;
            }
            continue;
        }
        if (kind != LineKind::Comment) {
            return true;
        }
        const std::string_view line = input_.Unread().substr(0, length);
        input_.Take(length, line.back() == '\n' ? 1 : 0);
        preamble_.Keep(line);
    }
}

// A run of empty "\n" lines at the start counted at once, as a long run of them costs no more
// than the bytes it has; false when the start holds none.
bool HeaderSearch::CountEmptyLines() {
    const std::string_view rest = input_.Unread();
    if (!options_.commentLines || rest.empty() || rest.front() != '\n') {
        return false;
    }
    const std::size_t count = std::min(rest.find_first_not_of('\n'), rest.size());
    if (!preamble_.CountNewlines(count)) {
        return false;
    }
    input_.Take(count, count);
    return true;
}

// Looks at the rows from the start on for the first that names the inputs, reading ahead
// without taking anything until it is found: the rows above it then join the preamble. Comment
// and empty lines between the rows are passed over. The look ahead ends after
// kMostRowsBeforeHeader rows, at a row in error, or past the record cap; the first row is then
// the header.
bool HeaderSearch::FindHeader(char& delimiter) {
    const std::size_t mostRows = options_.headerFit ? kMostRowsBeforeHeader : 1;
    std::size_t offset = 0; // the line looked at
    std::uint64_t lineBreaks = 0;
    std::optional<RowSplit> first;
    std::vector<PassedRow> passed;
    for (std::size_t rows = 0; rows < mostRows;) {
        if (offset >= input_.MaxRecordBytes()) {
            break; // the look ahead stays within the record cap
        }
        std::size_t length = 0;
        const LineKind kind = KindOfLineAt(offset, length);
        RowSplit split;
        if (kind == LineKind::NeedMore ||
            (kind == LineKind::Row && SplitRow(offset, split) == Scan::NeedMore)) {
            if (input_.ReadMore()) {
                continue;
            }
            if (input_.Failure()) {
                return false;
            }
            break;
        }
        if (kind == LineKind::End) {
            break;
        }
        // Within the record cap, whatever the buffer holds beyond it, so that what is found
        // does not depend on how the input was cut into reads.
        if (kind == LineKind::Comment && offset + length > input_.MaxRecordBytes()) {
            break;
        }
        if (kind == LineKind::Comment) {
            lineBreaks += input_.Unread(offset)[length - 1] == '\n' ? 1 : 0;
            offset += length;
            continue;
        }
        if (offset == 0) {
            first = split;
        }
        if (split.fit.namesInputs) {
            delimiter = DelimiterOf(split);
            if (!RowsAboveEndBefore(offset, delimiter) ||
                !PassedRowsEndBefore(offset, delimiter, passed)) {
                return false;
            }
            TakeHeader(offset, lineBreaks);
            return true;
        }
        if (!split.passed.possible) {
            break;
        }
        passed.push_back({offset, lineBreaks});
        offset += split.passed.bytes;
        lineBreaks += split.passed.lineBreaks;
        ++rows;
    }
    if (first) {
        delimiter = DelimiterOf(*first);
        TakeHeader(0, 0);
    } else {
        delimiter = options_.delimiter.value_or(kComma);
    }
    return true;
}

// Parses the row at `offset` once with each delimiter it may have and keeps the best split: the
// one that names the inputs, then the one with most recognised names, then the one with most
// fields, the earlier candidate on a tie. A row that breaks off with an error still votes with
// the fields it has: the reading proper then reports the error.
// A row that is not the header is passed over where its shortest split with any delimiter ends,
// the delimiter given or not: a quote that opens a field under one delimiter and is a plain
// character under another (a title's `dry,"wet`) then never makes the row swallow the rows
// below it, down to a quote that a later cell happens to have, and a title the detection passes
// over is passed over with the delimiter given too. The header must parse with the one given.
Scan HeaderSearch::SplitRow(std::size_t offset, RowSplit& best) {
    const std::span<const char> candidates = options_.delimiter
                                                 ? std::span<const char>(&*options_.delimiter, 1)
                                                 : std::span<const char>(kCandidates);
    bool any = false;
    for (const char delimiter : candidates) {
        Parsed found;
        const Scan scan = input_.ParseWithinCap(parser_, UnquotedClasses(delimiter), offset, found);
        if (scan == Scan::NeedMore) {
            return scan;
        }
        RowSplit split{delimiter, {}, parser_.Fields().size(), {}};
        if (scan == Scan::Complete && options_.headerFit) {
            parser_.UnquoteValues(found.bytes);
            split.fit = options_.headerFit(parser_.Fields());
        }
        const auto rank = [](const RowSplit& s) {
            return std::tuple(s.fit.namesInputs, s.fit.recognisedNames, s.fields);
        };
        if (!any || rank(split) > rank(best)) {
            best = split;
        }
        any = true;
    }
    if (best.fit.namesInputs) {
        return Scan::Complete; // the header, not passed over
    }
    for (const char delimiter : kCandidates) {
        Parsed found;
        const Scan scan = input_.ParseWithinCap(parser_, UnquotedClasses(delimiter), offset, found);
        if (scan == Scan::NeedMore) {
            return scan;
        }
        if (scan == Scan::Complete && (!best.passed.possible || found.bytes < best.passed.bytes)) {
            best.passed = {found.bytes, found.lineBreaks, true};
        }
    }
    return Scan::Complete;
}

// The header starts `offset` bytes after the start: what lies before it joins the preamble.
void HeaderSearch::TakeHeader(std::size_t offset, std::uint64_t lineBreaks) {
    preamble_.KeepRows(input_.Unread().substr(0, offset));
    input_.Take(offset, lineBreaks);
}

// The table's delimiter when the header is the row split so: the one given, the split's own, or
// the comma for a header of one name.
char HeaderSearch::DelimiterOf(const RowSplit& split) const {
    const bool anySplit = split.fields > 1 || split.fit.recognisedNames > 1;
    return options_.delimiter.value_or(anySplit ? split.delimiter : kComma);
}

// The rows above a header `offset` bytes after the start are rows of the table too: read with
// its delimiter, each ends before the header. A quote that a title opens and leaves open would
// close at whatever quote comes later, so that the same rows read again (the tool's output,
// whose cells may be quoted) would be read otherwise: the row is reported instead. False then.
bool HeaderSearch::RowsAboveEndBefore(std::size_t offset, char delimiter) {
    const ByteClasses unquoted = UnquotedClasses(delimiter);
    std::size_t at = 0;
    std::uint64_t lineBreaks = 0;
    while (at < offset) {
        std::size_t length = 0;
        if (KindOfLineAt(at, length) == LineKind::Comment) {
            lineBreaks += input_.Unread(at)[length - 1] == '\n' ? 1 : 0;
            at += length;
            continue;
        }
        // Only the bytes above the header are parsed, so that what lies below it, and how much
        // of it has been read, changes nothing.
        Parsed found;
        const std::string_view above = input_.Unread(at).substr(0, offset - at);
        if (parser_.Parse(unquoted, above, true, input_.Line(), found) == Scan::Failed) {
            const bool quote = found.error == ReadErrorKind::UnterminatedQuote;
            input_.Fail(found.error, quote ? input_.Line() + lineBreaks : found.errorLine, 0,
                        quote ? "quoted field not closed before the header"
                              : ParseErrorText(found.error, input_.MaxRecordBytes()));
            return false;
        }
        at += found.bytes;
        lineBreaks += found.lineBreaks;
    }
    return true;
}

// Each row the look-ahead passed over, read with the table's delimiter from where the look-ahead
// started it, ends before the header too. Passed over where its shortest split ends, a row may
// start inside what the table's delimiter reads as one record of the rows above, and open a
// quote there that runs on into the header: the tool's results added to the header's line would
// then make that row the header of its own output, read again. The row is reported instead.
bool HeaderSearch::PassedRowsEndBefore(std::size_t offset, char delimiter,
                                       const std::vector<PassedRow>& passed) {
    const ByteClasses unquoted = UnquotedClasses(delimiter);
    for (const PassedRow& row : passed) {
        Parsed found;
        const std::string_view above = input_.Unread(row.offset).substr(0, offset - row.offset);
        const std::uint64_t line = input_.Line() + row.lineBreaks;
        if (parser_.Parse(unquoted, above, true, line, found) == Scan::Failed) {
            const bool quote = found.error == ReadErrorKind::UnterminatedQuote;
            input_.Fail(found.error, quote ? line : found.errorLine, 0,
                        quote ? "quoted field not closed before the header"
                              : ParseErrorText(found.error, input_.MaxRecordBytes()));
            return false;
        }
    }
    return true;
}

} // namespace

void Preamble::Keep(std::string_view line) {
    if (IsEmptyLine(line)) {
        if (emptyLines_ > 0 && line == emptyLine_) {
            ++emptyLines_;
            return;
        }
        FlushEmptyLines();
        emptyLine_ = line;
        emptyLines_ = 1;
        return;
    }
    FlushEmptyLines();
    Hold(line);
}

void Preamble::KeepRows(std::string_view bytes) {
    FlushEmptyLines();
    if (!bytes.empty()) {
        Hold(bytes);
    }
}

bool Preamble::CountNewlines(std::size_t count) {
    if (emptyLines_ > 0 && emptyLine_ != "\n") {
        return false;
    }
    emptyLine_ = "\n";
    emptyLines_ += count;
    return true;
}

void Preamble::FlushEmptyLines() {
    for (; emptyLines_ > 0; --emptyLines_) {
        Hold(emptyLine_);
    }
}

void Preamble::Hold(std::string_view bytes) {
    text_.append(bytes);
    if (sink_ && text_.size() >= bytesHeld_) {
        sink_(text_);
        text_.clear();
    }
}

bool FindHeader(InputBuffer& input, RecordParser& parser, const ReaderOptions& options,
                Preamble& preamble, char& delimiter) {
    return HeaderSearch(input, parser, options, preamble).Find(delimiter);
}

} // namespace cli::table
