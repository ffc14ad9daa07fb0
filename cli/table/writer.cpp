#include "cli/table/writer.h"

#include "platform/error_text.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace table {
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

Writer::Writer(int fd, const WriterOptions& options) : fd_(fd), options_(options) {
    options_.bufferBytes = std::max(options_.bufferBytes, kSmallestBufferBytes);
    buffer_ = std::make_unique_for_overwrite<char[]>(options_.bufferBytes);
    if (options_.bom) {
        Append(kUtf8Bom);
    }
}

void Writer::UseDialect(const Dialect& dialect) {
    options_.delimiter = dialect.delimiter;
    options_.lineEnd = dialect.lineEnd;
}

void Writer::Raw(std::string_view bytes) {
    StartField();
    Append(bytes);
}

void Writer::Value(std::string_view value) {
    // The reader tells a table's encoding by its first bytes: a first field that starts with
    // the bytes of a byte order mark would lose them to the UTF-8 mark, or have the whole table
    // refused as UTF-16. Quoted, they stay text.
    const bool looksLikeMark = !anyField_ && !options_.bom &&
                               (value.starts_with(kUtf8Bom) || value.starts_with(kUtf16LeBom) ||
                                value.starts_with(kUtf16BeBom));
    StartField();
    if (!looksLikeMark && !NeedsQuotes(value, options_.delimiter)) {
        Append(value);
        return;
    }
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

void Writer::StartField() {
    if (fieldsInRecord_++ > 0) {
        AppendByte(options_.delimiter);
    }
    anyField_ = true;
}

void Writer::AppendByte(char c) {
    // Delimiters and quotes come one at a time, several a row: straight into the buffer when
    // there is room.
    if (used_ < options_.bufferBytes && !Failed()) {
        buffer_[used_++] = c;
        return;
    }
    Append(std::string_view(&c, 1));
}

void Writer::Append(std::string_view bytes) {
    // An empty view may have no storage at all (the line end of a last record), which memcpy
    // must not be handed.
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

} // namespace table
