#include "cli/table/reader.h"

#include "platform/error_text.h"
#include "platform/files.h"
#include "platform/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

namespace table {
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

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// UTF-16 without a byte order mark whose first character is no ASCII one (a Russian header):
// its NUL bytes, the other halves of the ASCII characters (delimiters, line ends, digits), all
// stand on the same side of the byte pairs, which hardly a binary file's do.
bool NulsOfUtf16(std::string_view start) {
    constexpr std::size_t kLookedAtBytes = 4096;
    start = start.substr(0, kLookedAtBytes);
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
        const Scan scan = begin_ == end_ ? Scan::NeedMore : ParseWithinCap(unquoted_, found);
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
                NulsOfUtf16(std::string_view(buffer_.get() + begin_, end_ - begin_))) {
                found.error = ReadErrorKind::Utf16;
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
    if (options_.commentLines && !ReadPreamble()) {
        return false;
    }
    if (options_.delimiter) {
        dialect_.delimiter = *options_.delimiter;
    } else if (!DetectDelimiter()) {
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

// Takes the comment lines and empty lines before the header into the preamble, whole lines at
// a time. A line longer than the record cap is left to the parser, which reports it.
bool Reader::ReadPreamble() {
    for (;;) {
        const std::string_view rest(buffer_.get() + begin_, end_ - begin_);
        if (rest.empty() && atEnd_) {
            return true;
        }
        const std::size_t lineBreak = rest.find('\n');
        if (lineBreak == std::string_view::npos && !atEnd_ &&
            rest.size() <= options_.maxRecordBytes) {
            if (!Refill()) {
                return false;
            }
            continue;
        }
        const std::size_t length =
            lineBreak == std::string_view::npos ? rest.size() : lineBreak + 1;
        const std::string_view line = rest.substr(0, length);
        const bool empty = line == "\n" || line == "\r\n";
        if (rest.empty() || (line.front() != kCommentStart && !empty) ||
            length > options_.maxRecordBytes) {
            return true;
        }
        preamble_.append(line);
        begin_ += length;
        line_ += lineBreak == std::string_view::npos ? 0 : 1;
    }
}

bool Reader::IsTerminal() const {
    return fd_.Valid() && platform::IsTerminal(fd_.Get());
}

// Parses the header line once with each candidate and keeps the one that splits it into the
// most fields. A header that breaks off with an error still votes with the fields it has: the
// reading proper then reports the error.
bool Reader::DetectDelimiter() {
    for (;;) {
        std::array<std::size_t, kCandidates.size()> fieldCounts{};
        bool needMore = false;
        for (std::size_t i = 0; i < kCandidates.size() && !needMore; ++i) {
            if (begin_ == end_) {
                needMore = !atEnd_;
                continue;
            }
            Parsed found;
            needMore = ParseWithinCap(UnquotedClasses(kCandidates[i]), found) == Scan::NeedMore;
            fieldCounts[i] = fields_.size();
        }
        if (!needMore) {
            const auto best = std::max_element(fieldCounts.begin(), fieldCounts.end());
            const bool anySplit = *best > 1;
            dialect_.delimiter =
                anySplit ? kCandidates[static_cast<std::size_t>(best - fieldCounts.begin())]
                         : kComma;
            return true;
        }
        if (!Refill()) {
            return false;
        }
    }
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

// Parses the record at begin_ from no more than the cap's bytes: a record that has not ended
// by then is too long, whatever follows, so the verdict does not depend on how the input was
// cut into reads.
Reader::Scan Reader::ParseWithinCap(const ByteClasses& unquoted, Parsed& found) {
    const std::size_t available = end_ - begin_;
    const bool cut = available > options_.maxRecordBytes;
    const std::string_view data(buffer_.get() + begin_, cut ? options_.maxRecordBytes : available);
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
    const char* p = first;
    std::uint64_t breaks = 0;
    for (;;) {
        const char* const fieldBegin = p;
        Field field;
        bool needsUnquoting = false;
        // The bytes outside quotes, where a "\r" before "\n" belongs to the line end.
        const char* unquotedBegin = p;
        if (p < last && *p == kQuote) {
            field.quoted = true;
            const std::uint64_t openingLine = line_ + breaks;
            const char* const textBegin = ++p;
            for (;;) {
                while (p < last && kQuotedClasses[Byte(*p)] == kOrdinary) {
                    ++p;
                }
                if (p == last) {
                    if (!atEnd) {
                        return Scan::NeedMore;
                    }
                    found.error = ReadErrorKind::UnterminatedQuote;
                    found.errorLine = openingLine;
                    return Scan::Failed;
                }
                if (*p == '\n') {
                    ++breaks;
                    ++p;
                    continue;
                }
                if (*p == '\0') {
                    found.error = ReadErrorKind::NulByte;
                    found.errorLine = line_ + breaks;
                    return Scan::Failed;
                }
                if (p + 1 == last && !atEnd) {
                    return Scan::NeedMore; // '""' or the closing quote: the next byte tells
                }
                if (p + 1 < last && p[1] == kQuote) {
                    needsUnquoting = true;
                    p += 2;
                    continue;
                }
                break;
            }
            field.value = std::string_view(textBegin, static_cast<std::size_t>(p - textBegin));
            unquotedBegin = ++p;
        }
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
        if (p == last) {
            found.bytes = data.size();
            found.lineBreaks = breaks;
            found.lineEnd = LineEnd::None;
            return Scan::Complete;
        }
        ++p;
        if (lineBreak) {
            found.bytes = static_cast<std::size_t>(p - first);
            found.lineBreaks = breaks + 1;
            found.lineEnd = crlf ? LineEnd::CrLf : LineEnd::Lf;
            return Scan::Complete;
        }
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

} // namespace table
