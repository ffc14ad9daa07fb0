#include "cli/table/reader.h"

#include "platform/error_text.h"
#include "platform/files.h"
#include "platform/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>

namespace cli::table {
namespace {

// A byte class table (one entry for each value of a byte) marks the bytes that end a run of
// ordinary field bytes.
constexpr std::size_t kByteValues = std::numeric_limits<unsigned char>::max() + 1;
using Classes = std::array<unsigned char, kByteValues>;
constexpr unsigned char kOrdinary = 0;
constexpr unsigned char kStop = 1;

// Options asking for less are raised to this: a buffer must hold at least one byte.
constexpr std::size_t kSmallestBytes = 1;
// A buffer that one record fills grows by this factor, up to the record cap.
constexpr std::size_t kGrowthFactor = 2;

// Candidates in the order in which they win a tie.
constexpr std::array<char, 3> kCandidates = {kTab, kSemicolon, kComma};

// What starts a comment line before the header.
constexpr char kCommentStart = '#';

// Inside quotes only the closing quote, a line break (counted) and NUL need a look.
constexpr Classes MakeQuotedClasses() {
    Classes classes{};
    classes[static_cast<unsigned char>(kQuote)] = kStop;
    classes[static_cast<unsigned char>('\n')] = kStop;
    classes[static_cast<unsigned char>('\0')] = kStop;
    return classes;
}
constexpr Classes kQuotedClasses = MakeQuotedClasses();

// Outside quotes: the delimiter, the line break and NUL. '\r' and '"' are ordinary there; a
// "\r" right before "\n" is taken off the field afterwards.
Classes UnquotedClasses(char delimiter) {
    Classes classes{};
    classes[static_cast<unsigned char>(delimiter)] = kStop;
    classes[static_cast<unsigned char>('\n')] = kStop;
    classes[static_cast<unsigned char>('\0')] = kStop;
    return classes;
}

bool IsEmptyLine(std::string_view line) {
    return line == "\n" || line == "\r\n";
}

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// How much of the first row on a NUL byte shows tells UTF-16 from a stray NUL.
constexpr std::size_t kUtf16LookedAtBytes = 4096;

// UTF-16 without a byte order mark whose first character is no ASCII one (a Russian header):
// its NUL bytes, the other halves of the ASCII characters (delimiters, line ends, digits), all
// stand on the same side of the byte pairs, which hardly a binary file's do. `start` is the
// fixed number of bytes that TellNulFromUtf16 gathers, so the verdict is the same at any read
// size.
bool NulsOfUtf16(std::string_view start) {
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i + 1 < start.size(); i += 2) {
        even += start[i] == '\0' ? 1 : 0;
        odd += start[i + 1] == '\0' ? 1 : 0;
    }
    return (even == 0) != (odd == 0);
}

std::string ParseErrorText(ReadErrorKind kind, std::size_t maxRecordBytes) {
    switch (kind) {
    case ReadErrorKind::UnterminatedQuote:
        return "quoted field not closed before the end of the input";
    case ReadErrorKind::RecordTooLong:
        return "record longer than " + std::to_string(maxRecordBytes) + " bytes";
    case ReadErrorKind::NulByte:
        return "NUL byte in the input (is it a text file?)";
    case ReadErrorKind::Utf16:
        return "the input is UTF-16 text, which is not read here: save it as UTF-8 (in a "
               "spreadsheet: CSV UTF-8) or convert it, for example with "
               "iconv -f UTF-16 -t UTF-8 FILE > NEW.csv";
    default:
        return "unreadable input";
    }
}

} // namespace

Reader Reader::Open(const std::string& path, const ReaderOptions& options) {
    if (path == "-") {
        return Reader(platform::FileDescriptor::Borrowed(platform::kStandardInput), nullptr,
                      options);
    }
    const int fd = platform::OpenForReading(path);
    const int openError = errno;
    Reader reader(platform::FileDescriptor::Owned(fd), nullptr, options);
    if (fd < 0) {
        reader.Fail(ReadErrorKind::OpenFailed, 0, openError,
                    "cannot open " + path + ": " + platform::ErrorText(openError));
    }
    return reader;
}

Reader Reader::FromDescriptor(int fd, const ReaderOptions& options) {
    return Reader(platform::FileDescriptor::Borrowed(fd), nullptr, options);
}

Reader Reader::FromFile(std::FILE* file, const ReaderOptions& options) {
    return Reader(platform::FileDescriptor::Borrowed(::fileno(file)), file, options);
}

Reader::Reader(platform::FileDescriptor fd, std::FILE* file, const ReaderOptions& options)
    : fd_(std::move(fd)), file_(file), options_(options) {
    options_.chunkBytes = std::max(options_.chunkBytes, kSmallestBytes);
    options_.maxRecordBytes = std::max(options_.maxRecordBytes, kSmallestBytes);
    capacity_ = options_.chunkBytes;
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);

    if (fd_.Valid()) {
        if (const std::optional<platform::FileStatus> status = platform::StatusOf(fd_.Get());
            status && status->kind == platform::FileKind::Regular) {
            regularFile_ = true;
            fileSize_ = status->size;
        }
    }
    if (options_.delimiter && !UsableDelimiter(*options_.delimiter)) {
        Fail(ReadErrorKind::BadDelimiter, 0, 0,
             "the delimiter cannot be a quote, a line end or a NUL byte");
    }
}

void Reader::Fail(ReadErrorKind kind, std::uint64_t line, int systemError, std::string_view text) {
    std::string message = line > 0 ? "line " + std::to_string(line) + ": " : std::string();
    message.append(text);
    failure_ = ReadError{kind, line, systemError, std::move(message)};
}

bool Reader::Next(Record& record) {
    if (failure_ || finished_ || (!started_ && !Start())) {
        return false;
    }
    for (;;) {
        if (begin_ == end_ && atEnd_) {
            finished_ = true;
            return false;
        }
        Parsed found;
        const Scan scan =
            begin_ == end_ ? Scan::NeedMore : ParseWithinCap(unquoted_, begin_, found);
        if (scan == Scan::Complete) {
            UnquoteValues(found.bytes);
            record = Record{fields_, line_, found.lineEnd};
            if (!headerRead_) {
                headerRead_ = true;
                dialect_.lineEnd = found.lineEnd == LineEnd::None ? LineEnd::Lf : found.lineEnd;
            }
            begin_ += found.bytes;
            line_ += found.lineBreaks;
            return true;
        }
        if (scan == Scan::Failed) {
            if (found.error == ReadErrorKind::NulByte && !headerRead_ &&
                !TellNulFromUtf16(found.error)) {
                return false;
            }
            Fail(found.error, found.errorLine, 0,
                 ParseErrorText(found.error, options_.maxRecordBytes));
            return false;
        }
        if (!Refill()) {
            return false;
        }
    }
}

bool Reader::Start() {
    started_ = true;
    // The mark is recognised only whole, so its three bytes must be at hand (or the input end).
    while (end_ - begin_ < kUtf8Bom.size() && !atEnd_) {
        if (!Refill()) {
            return false;
        }
    }
    if (LooksLikeUtf16()) {
        Fail(ReadErrorKind::Utf16, line_, 0, ParseErrorText(ReadErrorKind::Utf16, 0));
        return false;
    }
    if (std::string_view(buffer_.get() + begin_, end_ - begin_).starts_with(kUtf8Bom)) {
        dialect_.bom = true;
        begin_ += kUtf8Bom.size();
    }
    if (!ReadCommentLines() || !FindHeader()) {
        return false;
    }
    unquoted_ = UnquotedClasses(dialect_.delimiter);
    return true;
}

// UTF-16 text starts with its byte order mark, or, without one, with a character of the
// ASCII range whose other byte is NUL.
bool Reader::LooksLikeUtf16() {
    const std::string_view start(buffer_.get() + begin_, end_ - begin_);
    if (start.starts_with(kUtf16LeBom) || start.starts_with(kUtf16BeBom)) {
        return true;
    }
    return start.size() >= 2 && (start[0] == '\0') != (start[1] == '\0');
}

// On a NUL byte in the first row: the same bytes from the row's start on, however the input
// was cut into reads (as many as are looked at, within the record cap, or to the input's end),
// tell whether the input is UTF-16 without its mark. False on a read error, reported instead.
bool Reader::TellNulFromUtf16(ReadErrorKind& error) {
    const std::size_t wanted = std::min(kUtf16LookedAtBytes, options_.maxRecordBytes);
    while (end_ - begin_ < wanted && !atEnd_) {
        if (!Refill()) {
            return false;
        }
    }
    const std::size_t held = std::min(end_ - begin_, wanted);
    if (NulsOfUtf16(std::string_view(buffer_.get() + begin_, held))) {
        error = ReadErrorKind::Utf16;
    }
    return true;
}

// What the bytes at `from` begin: a comment or empty line read whole (its length, line end
// included), a row, the end of the input, or a line not read to its end yet. A line longer than
// the record cap is a row, which the parser then reports.
Reader::LineKind Reader::KindOfLineAt(std::size_t from, std::size_t& length) const {
    const std::string_view rest(buffer_.get() + from, end_ - from);
    if (rest.empty()) {
        return atEnd_ ? LineKind::End : LineKind::NeedMore;
    }
    const char first = rest.front();
    if (!options_.commentLines || (first != kCommentStart && first != '\n' && first != '\r')) {
        return LineKind::Row;
    }
    const std::size_t lineBreak = rest.find('\n');
    if (lineBreak == std::string_view::npos && !atEnd_ && rest.size() <= options_.maxRecordBytes) {
        return LineKind::NeedMore;
    }
    length = lineBreak == std::string_view::npos ? rest.size() : lineBreak + 1;
    const std::string_view line = rest.substr(0, length);
    if ((first != kCommentStart && !IsEmptyLine(line)) || length > options_.maxRecordBytes) {
        return LineKind::Row;
    }
    return LineKind::Comment;
}

// Takes the comment lines and empty lines at the start into the preamble, as they come.
bool Reader::ReadCommentLines() {
    for (;;) {
        if (CountEmptyLines()) {
            continue;
        }
        std::size_t length = 0;
        const LineKind kind = KindOfLineAt(begin_, length);
        if (kind == LineKind::NeedMore) {
            if (!Refill()) {
                return false;
            }
            continue;
        }
        if (kind != LineKind::Comment) {
            return true;
        }
        const std::string_view line(buffer_.get() + begin_, length);
        line_ += line.back() == '\n' ? 1 : 0;
        begin_ += length;
        KeepInPreamble(line);
    }
}

// A run of empty "\n" lines at begin_ counted at once, as a long run of them costs no more
// than the bytes it has; false when begin_ holds none.
bool Reader::CountEmptyLines() {
    if (!options_.commentLines || begin_ == end_ || buffer_[begin_] != '\n' ||
        (emptyLines_ > 0 && emptyLine_ != "\n")) {
        return false;
    }
    const char* const first = buffer_.get() + begin_;
    const char* const last = buffer_.get() + end_;
    const char* const past = std::find_if(first, last, [](char c) { return c != '\n'; });
    const auto count = static_cast<std::size_t>(past - first);
    emptyLine_ = "\n";
    emptyLines_ += count;
    line_ += count;
    begin_ += count;
    return true;
}

// Looks at the rows from begin_ on for the first that names the inputs, reading ahead without
// taking anything until it is found: the rows above it then join the preamble. Comment and empty
// lines between the rows are passed over. The look ahead ends after kMostRowsBeforeHeader rows,
// at a row in error, or past the record cap; the first row is then the header.
bool Reader::FindHeader() {
    const std::size_t mostRows = options_.headerFit ? kMostRowsBeforeHeader : 1;
    std::size_t offset = 0; // from begin_: the line looked at
    std::uint64_t lineBreaks = 0;
    std::optional<RowSplit> first;
    for (std::size_t rows = 0; rows < mostRows;) {
        if (offset >= options_.maxRecordBytes) {
            break; // the look ahead stays within the record cap
        }
        std::size_t length = 0;
        const LineKind kind = KindOfLineAt(begin_ + offset, length);
        RowSplit split;
        if (kind == LineKind::NeedMore ||
            (kind == LineKind::Row && SplitRow(begin_ + offset, split) == Scan::NeedMore)) {
            if (ReadMore()) {
                continue;
            }
            if (failure_) {
                return false;
            }
            break;
        }
        if (kind == LineKind::End) {
            break;
        }
        // Within the record cap, whatever the buffer holds beyond it, so that what is found
        // does not depend on how the input was cut into reads.
        if (kind == LineKind::Comment && offset + length > options_.maxRecordBytes) {
            break;
        }
        if (kind == LineKind::Comment) {
            lineBreaks += buffer_[begin_ + offset + length - 1] == '\n' ? 1 : 0;
            offset += length;
            continue;
        }
        if (offset == 0) {
            first = split;
        }
        if (split.fit.namesInputs) {
            if (!RowsAboveEndBefore(offset, DelimiterOf(split))) {
                return false;
            }
            TakeHeader(offset, lineBreaks, split);
            return true;
        }
        if (!split.passed.possible) {
            break;
        }
        offset += split.passed.bytes;
        lineBreaks += split.passed.lineBreaks;
        ++rows;
    }
    if (first) {
        TakeHeader(0, 0, *first);
    } else {
        dialect_.delimiter = options_.delimiter.value_or(kComma);
    }
    return true;
}

// Parses the row at `from` once with each delimiter it may have and keeps the best split: the
// one that names the inputs, then the one with most recognised names, then the one with most
// fields, the earlier candidate on a tie. A row that breaks off with an error still votes with
// the fields it has: the reading proper then reports the error.
// A row that is not the header is passed over where its shortest split with any delimiter ends,
// the delimiter given or not: a quote that opens a field under one delimiter and is a plain
// character under another (a title's `dry,"wet`) then never makes the row swallow the rows
// below it, down to a quote that a later cell happens to have, and a title the detection passes
// over is passed over with the delimiter given too. The header must parse with the one given.
Reader::Scan Reader::SplitRow(std::size_t from, RowSplit& best) {
    const std::span<const char> candidates = options_.delimiter
                                                 ? std::span<const char>(&*options_.delimiter, 1)
                                                 : std::span<const char>(kCandidates);
    bool any = false;
    for (const char delimiter : candidates) {
        Parsed found;
        const Scan scan = ParseWithinCap(UnquotedClasses(delimiter), from, found);
        if (scan == Scan::NeedMore) {
            return scan;
        }
        RowSplit split{delimiter, {}, fields_.size(), {}};
        if (scan == Scan::Complete && options_.headerFit) {
            UnquoteValues(found.bytes);
            split.fit = options_.headerFit(fields_);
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
        const Scan scan = ParseWithinCap(UnquotedClasses(delimiter), from, found);
        if (scan == Scan::NeedMore) {
            return scan;
        }
        if (scan == Scan::Complete && (!best.passed.possible || found.bytes < best.passed.bytes)) {
            best.passed = {found.bytes, found.lineBreaks, true};
        }
    }
    return Scan::Complete;
}

// The header starts `offset` bytes after begin_: what lies before it joins the preamble.
void Reader::TakeHeader(std::size_t offset, std::uint64_t lineBreaks, const RowSplit& split) {
    FlushEmptyLines();
    if (offset > 0) {
        Hold(std::string_view(buffer_.get() + begin_, offset));
    }
    begin_ += offset;
    line_ += lineBreaks;
    dialect_.delimiter = DelimiterOf(split);
}

// The table's delimiter when the header is the row split so: the one given, the split's own, or
// the comma for a header of one name.
char Reader::DelimiterOf(const RowSplit& split) const {
    const bool anySplit = split.fields > 1 || split.fit.recognisedNames > 1;
    return options_.delimiter.value_or(anySplit ? split.delimiter : kComma);
}

// The rows above a header `offset` bytes after begin_ are rows of the table too: read with its
// delimiter, each ends before the header. A quote that a title opens and leaves open would close
// at whatever quote comes later, so that the same rows read again (the tool's output, whose
// cells may be quoted) would be read otherwise: the row is reported instead. False then.
bool Reader::RowsAboveEndBefore(std::size_t offset, char delimiter) {
    const ByteClasses unquoted = UnquotedClasses(delimiter);
    std::size_t at = 0;
    std::uint64_t lineBreaks = 0;
    while (at < offset) {
        std::size_t length = 0;
        if (KindOfLineAt(begin_ + at, length) == LineKind::Comment) {
            lineBreaks += buffer_[begin_ + at + length - 1] == '\n' ? 1 : 0;
            at += length;
            continue;
        }
        // Only the bytes above the header are parsed, so that what lies below it, and how much
        // of it has been read, changes nothing.
        Parsed found;
        const std::string_view above(buffer_.get() + begin_ + at, offset - at);
        if (Parse(unquoted, above, true, found) == Scan::Failed) {
            const bool quote = found.error == ReadErrorKind::UnterminatedQuote;
            Fail(found.error, quote ? line_ + lineBreaks : found.errorLine, 0,
                 quote ? "quoted field not closed before the header"
                       : ParseErrorText(found.error, options_.maxRecordBytes));
            return false;
        }
        at += found.bytes;
        lineBreaks += found.lineBreaks;
    }
    return true;
}

// A line of the preamble: an empty one is counted, anything else is held after the empty lines
// before it.
void Reader::KeepInPreamble(std::string_view bytes) {
    if (IsEmptyLine(bytes)) {
        if (emptyLines_ > 0 && bytes == emptyLine_) {
            ++emptyLines_;
            return;
        }
        FlushEmptyLines();
        emptyLine_ = bytes;
        emptyLines_ = 1;
        return;
    }
    FlushEmptyLines();
    Hold(bytes);
}

void Reader::FlushEmptyLines() {
    for (; emptyLines_ > 0; --emptyLines_) {
        Hold(emptyLine_);
    }
}

void Reader::Hold(std::string_view bytes) {
    preamble_.append(bytes);
    if (options_.preambleSink && preamble_.size() >= options_.preambleBytesHeld) {
        options_.preambleSink(preamble_);
        preamble_.clear();
    }
}

bool Reader::IsTerminal() const {
    return fd_.Valid() && platform::IsTerminal(fd_.Get());
}

// Moves the unread bytes to the front of the buffer and reads more after them, growing the
// buffer only when one record fills it.
bool Reader::Refill() {
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        bufferOffset_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        // One byte past the cap tells a record of exactly the cap from a longer one.
        const std::size_t largest = std::max(options_.chunkBytes, options_.maxRecordBytes + 1);
        const std::size_t grown = std::min(capacity_ * kGrowthFactor, largest);
        auto buffer = std::make_unique_for_overwrite<char[]>(grown);
        std::memcpy(buffer.get(), buffer_.get(), end_);
        buffer_ = std::move(buffer);
        capacity_ = grown;
    }
    const std::size_t wanted = std::min(capacity_ - end_, options_.chunkBytes);
    std::size_t count = 0;
    int error = 0;
    if (file_ != nullptr) {
        count = std::fread(buffer_.get() + end_, 1, wanted, file_);
        error = count == 0 && std::ferror(file_) ? errno : 0;
    } else {
        const long long result = platform::ReadSome(fd_.Get(), buffer_.get() + end_, wanted);
        error = result < 0 ? errno : 0;
        count = result < 0 ? 0 : static_cast<std::size_t>(result);
    }
    if (error != 0) {
        Fail(ReadErrorKind::ReadFailed, line_, error, "read error: " + platform::ErrorText(error));
        return false;
    }
    atEnd_ = count == 0;
    end_ += count;
    return true;
}

// Reads more while looking ahead for the header: false at the end of the input, on a failure,
// or when the buffer is as large as it grows and full.
bool Reader::ReadMore() {
    const std::size_t largest = std::max(options_.chunkBytes, options_.maxRecordBytes + 1);
    if (atEnd_ || end_ - begin_ >= largest) {
        return false;
    }
    return Refill();
}

// Parses the record at `from`, which lies within the cap's bytes after begin_, from no more than
// those bytes: a record that has not ended by then is too long, whatever follows, so the verdict
// does not depend on how the input was cut into reads (nor does a look ahead past begin_).
Reader::Scan Reader::ParseWithinCap(const ByteClasses& unquoted, std::size_t from, Parsed& found) {
    const std::size_t limit = begin_ + options_.maxRecordBytes;
    const bool cut = end_ > limit;
    const std::string_view data(buffer_.get() + from, (cut ? limit : end_) - from);
    const Scan scan = Parse(unquoted, data, atEnd_ && !cut, found);
    if (scan == Scan::NeedMore && cut) {
        found.error = ReadErrorKind::RecordTooLong;
        found.errorLine = line_;
        return Scan::Failed;
    }
    return scan;
}

// One record from the start of data into fields_. NeedMore when the bytes after data could
// change the outcome; atEnd says that no bytes follow.
Reader::Scan Reader::Parse(const ByteClasses& unquoted, std::string_view data, bool atEnd,
                           Parsed& found) {
    fields_.clear();
    needUnquoting_.clear();
    const char* const first = data.data();
    const char* const last = first + data.size();
    // The position, the field and the line count stay locals never handed out by address, so
    // that the loop over a field's bytes keeps them in registers.
    const char* p = first;
    std::uint64_t breaks = 0;
    for (;;) {
        const char* const fieldBegin = p;
        Field field;
        bool needsUnquoting = false;
        if (p < last && *p == kQuote) {
            const QuotedPart quoted = ParseQuoted({p, last, atEnd}, line_ + breaks, found);
            if (quoted.scan != Scan::Complete) {
                return quoted.scan;
            }
            p = quoted.end;
            breaks += quoted.lineBreaks;
            field.quoted = true;
            field.value = quoted.value;
            needsUnquoting = quoted.doubledQuotes;
        }
        // The bytes outside quotes, where a "\r" before "\n" belongs to the line end.
        const char* const unquotedBegin = p;
        while (p < last && unquoted[Byte(*p)] == kOrdinary) {
            ++p;
        }
        if (p == last && !atEnd) {
            return Scan::NeedMore;
        }
        if (p < last && *p == '\0') {
            found.error = ReadErrorKind::NulByte;
            found.errorLine = line_ + breaks;
            return Scan::Failed;
        }
        const bool lineBreak = p < last && *p == '\n';
        const bool crlf = lineBreak && p > unquotedBegin && p[-1] == '\r';
        const char* const fieldEnd = crlf ? p - 1 : p;
        field.raw = std::string_view(fieldBegin, static_cast<std::size_t>(fieldEnd - fieldBegin));
        if (!field.quoted) {
            field.value = field.raw;
        } else if (fieldEnd != unquotedBegin) {
            needsUnquoting = true;
        }
        if (needsUnquoting) {
            needUnquoting_.push_back(fields_.size());
        }
        fields_.push_back(field);
        if (p == last || lineBreak) {
            found.bytes = lineBreak ? static_cast<std::size_t>(p + 1 - first) : data.size();
            found.lineBreaks = breaks + (lineBreak ? 1 : 0);
            found.lineEnd = !lineBreak ? LineEnd::None : crlf ? LineEnd::CrLf : LineEnd::Lf;
            return Scan::Complete;
        }
        ++p; // the delimiter
    }
}

// The quoted part of a field, from its opening quote at `at.p` on line `line`: the text up to
// the closing quote, and the position past it.
Reader::QuotedPart Reader::ParseQuoted(Cursor at, std::uint64_t line, Parsed& found) {
    QuotedPart part;
    const char* p = at.p + 1;
    const char* const textBegin = p;
    for (;;) {
        while (p < at.last && kQuotedClasses[Byte(*p)] == kOrdinary) {
            ++p;
        }
        if (p == at.last) {
            part.scan = at.atEnd ? Scan::Failed : Scan::NeedMore;
            found.error = ReadErrorKind::UnterminatedQuote;
            found.errorLine = line;
            return part;
        }
        if (*p == '\n') {
            ++part.lineBreaks;
            ++p;
            continue;
        }
        if (*p == '\0') {
            part.scan = Scan::Failed;
            found.error = ReadErrorKind::NulByte;
            found.errorLine = line + part.lineBreaks;
            return part;
        }
        if (p + 1 == at.last && !at.atEnd) {
            part.scan = Scan::NeedMore; // '""' or the closing quote: the next byte tells
            return part;
        }
        if (p + 1 < at.last && p[1] == kQuote) {
            part.doubledQuotes = true;
            p += 2;
            continue;
        }
        part.value = std::string_view(textBegin, static_cast<std::size_t>(p - textBegin));
        part.end = p + 1;
        part.scan = Scan::Complete;
        return part;
    }
}

// Builds the values that are not a slice of the input: '""' becomes '"', and the bytes after
// the closing quote are appended.
void Reader::UnquoteValues(std::size_t recordBytes) {
    if (needUnquoting_.empty()) {
        return;
    }
    unquotedValues_.clear();
    unquotedValues_.reserve(recordBytes);
    for (const std::size_t index : needUnquoting_) {
        Field& field = fields_[index];
        const std::size_t start = unquotedValues_.size();
        const std::string_view text = field.value;
        for (std::size_t i = 0; i < text.size(); ++i) {
            unquotedValues_.push_back(text[i]);
            if (text[i] == kQuote) {
                ++i; // the second quote of the pair
            }
        }
        // The raw field is: quote, text, quote, tail.
        const std::size_t tailBegin = text.size() + 2;
        unquotedValues_.append(field.raw.substr(tailBegin));
        field.value = std::string_view(unquotedValues_).substr(start);
    }
}

} // namespace cli::table
