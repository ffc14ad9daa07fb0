#include "cli/table/writer.h"

#include "platform/error_text.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace cli::table {
namespace {

// A buffer asked for smaller is raised to this.
constexpr std::size_t kSmallestBufferBytes = 1;

} // namespace

WriterOptions WriterOptionsFor(const Dialect& dialect) {
    WriterOptions options;
    options.delimiter = dialect.delimiter;
    options.lineEnd = dialect.lineEnd;
    options.bom = dialect.bom;
    return options;
}

bool NeedsQuotes(std::string_view value, char delimiter) {
    for (const char c : value) {
        if (c == delimiter || c == kQuote || c == '\n' || c == '\r') {
            return true;
        }
    }
    return false;
}

Writer::Writer(int fd, const WriterOptions& options)
    : fd_(fd), options_(options), quoting_(QuotingBytesFor(options.delimiter)) {
    options_.bufferBytes = std::max(options_.bufferBytes, kSmallestBufferBytes);
    buffer_ = std::make_unique_for_overwrite<char[]>(options_.bufferBytes);
    if (options_.bom) {
        Append(kUtf8Bom);
    }
}

void Writer::UseDialect(const Dialect& dialect) {
    options_.delimiter = dialect.delimiter;
    options_.lineEnd = dialect.lineEnd;
    quoting_ = QuotingBytesFor(dialect.delimiter);
}

Writer::QuotingBytes Writer::QuotingBytesFor(char delimiter) {
    QuotingBytes bytes{};
    for (const char c : {delimiter, kQuote, '\n', '\r'}) {
        bytes[static_cast<unsigned char>(c)] = true;
    }
    return bytes;
}

// NeedsQuotes(value, delimiter) by the table of the writer's delimiter.
bool Writer::NeedsQuotes(std::string_view value) const {
    for (const char c : value) {
        if (quoting_[static_cast<unsigned char>(c)]) {
            return true;
        }
    }
    return false;
}

void Writer::Value(std::string_view value) {
    // The reader tells a table's encoding by its first bytes: a first field that starts with
    // the bytes of a byte order mark would lose them to the UTF-8 mark, or have the whole table
    // refused as UTF-16. Quoted, they stay text.
    const bool looksLikeMark = !anyField_ && !options_.bom &&
                               (value.starts_with(kUtf8Bom) || value.starts_with(kUtf16LeBom) ||
                                value.starts_with(kUtf16BeBom));
    StartField();
    if (!looksLikeMark && !NeedsQuotes(value)) {
        Append(value);
        return;
    }
    WriteQuoted(value);
}

void Writer::WriteQuoted(std::string_view value) {
    AppendByte(kQuote);
    for (std::size_t quote = value.find(kQuote); quote != std::string_view::npos;
         quote = value.find(kQuote)) {
        Append(value.substr(0, quote + 1));
        AppendByte(kQuote);
        value.remove_prefix(quote + 1);
    }
    Append(value);
    AppendByte(kQuote);
}

void Writer::EndRecord() {
    EndRecord(options_.lineEnd);
}

void Writer::EndRecord(LineEnd end) {
    Append(LineEndBytes(end));
    fieldsInRecord_ = 0;
    anyField_ = true;
}

void Writer::AppendSlow(std::string_view bytes) {
    if (Failed() || bytes.empty()) {
        return;
    }
    if (bytes.size() > options_.bufferBytes - used_) {
        if (!Flush()) {
            return;
        }
        if (bytes.size() >= options_.bufferBytes) {
            WriteOut(bytes);
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool Writer::Flush() {
    if (Failed()) {
        return false;
    }
    const std::size_t pending = std::exchange(used_, 0);
    return WriteOut(std::string_view(buffer_.get(), pending));
}

bool Writer::WriteOut(std::string_view bytes) {
    if (Failed() || bytes.empty()) {
        return !Failed();
    }
    const std::size_t count = platform::WriteAll(fd_, bytes);
    written_ += count;
    if (count < bytes.size()) {
        systemError_ = errno;
    }
    return !Failed();
}

std::string Writer::Failure() const {
    if (!Failed()) {
        return {};
    }
    return "write error: " + platform::ErrorText(systemError_);
}

} // namespace cli::table
