#include "cli/table/input_buffer.h"

#include "platform/error_text.h"
#include "platform/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cli::table {

namespace {

// A buffer that one record fills grows by this factor, up to the record cap.
constexpr std::size_t kGrowthFactor = 2;

} // namespace

InputBuffer::InputBuffer(platform::FileDescriptor fd, std::FILE* file, std::size_t chunkBytes,
                         std::size_t maxRecordBytes)
    : fd_(std::move(fd)), file_(file), chunkBytes_(chunkBytes), maxRecordBytes_(maxRecordBytes),
      buffer_(std::make_unique_for_overwrite<char[]>(chunkBytes)), capacity_(chunkBytes) {}

void InputBuffer::Fail(ReadErrorKind kind, std::uint64_t line, int systemError,
                       std::string_view text) {
    std::string message = line > 0 ? "line " + std::to_string(line) + ": " : std::string();
    message.append(text);
    failure_ = ReadError{kind, line, systemError, std::move(message)};
}

bool InputBuffer::Refill() {
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        bufferOffset_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        // One byte past the cap tells a record of exactly the cap from a longer one.
        const std::size_t largest = std::max(chunkBytes_, maxRecordBytes_ + 1);
        const std::size_t grown = std::min(capacity_ * kGrowthFactor, largest);
        auto buffer = std::make_unique_for_overwrite<char[]>(grown);
        std::memcpy(buffer.get(), buffer_.get(), end_);
        buffer_ = std::move(buffer);
        capacity_ = grown;
    }
    const std::size_t wanted = std::min(capacity_ - end_, chunkBytes_);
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

bool InputBuffer::ReadMore() {
    const std::size_t largest = std::max(chunkBytes_, maxRecordBytes_ + 1);
    if (atEnd_ || end_ - begin_ >= largest) {
        return false;
    }
    return Refill();
}

Scan InputBuffer::ParseWithinCap(RecordParser& parser, const ByteClasses& unquoted,
                                 std::size_t offset, Parsed& found) const {
    const std::size_t limit = begin_ + maxRecordBytes_;
    const bool cut = end_ > limit;
    const std::size_t from = begin_ + offset;
    const std::string_view data(buffer_.get() + from, (cut ? limit : end_) - from);
    const Scan scan = parser.Parse(unquoted, data, atEnd_ && !cut, line_, found);
    if (scan == Scan::NeedMore && cut) {
        found.error = ReadErrorKind::RecordTooLong;
        found.errorLine = line_;
        return Scan::Failed;
    }
    return scan;
}

} // namespace cli::table
