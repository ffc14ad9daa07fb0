#include "cli/table/reader.h"

#include "platform/error_text.h"
#include "platform/files.h"
#include "platform/streams.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace cli::table {
namespace {

// Options asking for less are raised to this: a buffer must hold at least one byte.
constexpr std::size_t kSmallestBytes = 1;

// How much of the first row on a NUL byte shows tells UTF-16 from a stray NUL.
constexpr std::size_t kUtf16LookedAtBytes = 4096;

ReaderOptions Raised(ReaderOptions options) {
    options.chunkBytes = std::max(options.chunkBytes, kSmallestBytes);
    options.maxRecordBytes = std::max(options.maxRecordBytes, kSmallestBytes);
    return options;
}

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
        reader.input_.Fail(ReadErrorKind::OpenFailed, 0, openError,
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
    : options_(Raised(options)),
      input_(std::move(fd), file, options_.chunkBytes, options_.maxRecordBytes),
      preamble_(options_.preambleSink, options_.preambleBytesHeld) {
    const platform::FileDescriptor& descriptor = input_.Descriptor();
    if (descriptor.Valid()) {
        if (const std::optional<platform::FileStatus> status = platform::StatusOf(descriptor.Get());
            status && status->kind == platform::FileKind::Regular) {
            regularFile_ = true;
            fileSize_ = status->size;
        }
    }
    if (options_.delimiter && !UsableDelimiter(*options_.delimiter)) {
        input_.Fail(ReadErrorKind::BadDelimiter, 0, 0,
                    "the delimiter cannot be a quote, a line end or a NUL byte");
    }
}

bool Reader::Next(Record& record) {
    if (input_.Failure() || finished_ || (!started_ && !Start())) {
        return false;
    }
    for (;;) {
        if (input_.Held() == 0 && input_.AtEnd()) {
            finished_ = true;
            return false;
        }
        Parsed found;
        const Scan scan = input_.Held() == 0 ? Scan::NeedMore
                                             : input_.ParseWithinCap(parser_, unquoted_, 0, found);
        if (scan == Scan::Complete) {
            parser_.UnquoteValues(found.bytes);
            record = Record{parser_.Fields(), input_.Line(), found.lineEnd};
            if (!headerRead_) {
                headerRead_ = true;
                dialect_.lineEnd = found.lineEnd == LineEnd::None ? LineEnd::Lf : found.lineEnd;
            }
            input_.Take(found.bytes, found.lineBreaks);
            return true;
        }
        if (scan == Scan::Failed) {
            if (found.error == ReadErrorKind::NulByte && !headerRead_ &&
                !TellNulFromUtf16(found.error)) {
                return false;
            }
            input_.Fail(found.error, found.errorLine, 0,
                        ParseErrorText(found.error, options_.maxRecordBytes));
            return false;
        }
        if (!input_.Refill()) {
            return false;
        }
    }
}

bool Reader::Start() {
    started_ = true;
    // The mark is recognised only whole, so its three bytes must be at hand (or the input end).
    while (input_.Held() < kUtf8Bom.size() && !input_.AtEnd()) {
        if (!input_.Refill()) {
            return false;
        }
    }
    if (LooksLikeUtf16()) {
        input_.Fail(ReadErrorKind::Utf16, input_.Line(), 0,
                    ParseErrorText(ReadErrorKind::Utf16, 0));
        return false;
    }
    if (input_.Unread().starts_with(kUtf8Bom)) {
        dialect_.bom = true;
        input_.Take(kUtf8Bom.size(), 0);
    }
    char delimiter = kComma;
    if (!FindHeader(input_, parser_, options_, preamble_, delimiter)) {
        return false;
    }
    dialect_.delimiter = delimiter;
    unquoted_ = UnquotedClasses(dialect_.delimiter);
    return true;
}

// UTF-16 text starts with its byte order mark, or, without one, with a character of the
// ASCII range whose other byte is NUL.
bool Reader::LooksLikeUtf16() const {
    const std::string_view start = input_.Unread();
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
    while (input_.Held() < wanted && !input_.AtEnd()) {
        if (!input_.Refill()) {
            return false;
        }
    }
    const std::size_t held = std::min(input_.Held(), wanted);
    if (NulsOfUtf16(input_.Unread().substr(0, held))) {
        error = ReadErrorKind::Utf16;
    }
    return true;
}

bool Reader::IsTerminal() const {
    const platform::FileDescriptor& descriptor = input_.Descriptor();
    return descriptor.Valid() && platform::IsTerminal(descriptor.Get());
}

} // namespace cli::table
