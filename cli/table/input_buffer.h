#pragma once

#include "cli/table/record_parser.h"
#include "platform/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The bytes of an input read in chunks and not yet taken by the reader, and where the reading
// stands: the line of the next record, and the failure that ended it.
namespace cli::table {

struct ReadError {
    ReadErrorKind kind;
    std::uint64_t line = 0; // 1-based; 0 when no line was reached (opening)
    int systemError = 0;    // errno of a failed open or read
    std::string message;    // for the user, with the line: "line 7: ..."
};

class InputBuffer {
public:
    // Reads with fread from file when there is one, otherwise with read(2) from fd; each read
    // asks for chunkBytes; the buffer grows up to one record of maxRecordBytes (and one byte to
    // tell a longer one).
    InputBuffer(platform::FileDescriptor fd, std::FILE* file, std::size_t chunkBytes,
                std::size_t maxRecordBytes);

    // The bytes read and not taken, from `offset` past the start of the next record on.
    std::string_view Unread(std::size_t offset = 0) const {
        return {buffer_.get() + begin_ + offset, end_ - begin_ - offset};
    }
    std::size_t Held() const { return end_ - begin_; }
    // Whether the input has ended after the bytes read.
    bool AtEnd() const { return atEnd_; }
    // Takes the next bytes, which hold this many line breaks.
    void Take(std::size_t bytes, std::uint64_t lineBreaks) {
        begin_ += bytes;
        line_ += lineBreaks;
    }
    // The 1-based line on which the next record starts.
    std::uint64_t Line() const { return line_; }
    // Bytes of the input taken so far.
    std::uint64_t Consumed() const { return bufferOffset_ + begin_; }
    std::size_t MaxRecordBytes() const { return maxRecordBytes_; }

    // Moves the unread bytes to the front and reads more after them, growing the buffer only
    // when one record fills it; false, with the failure, on a read error.
    bool Refill();
    // Reads more while looking ahead: false at the end of the input, on a failure, or when the
    // buffer is as large as it grows and full.
    bool ReadMore();
    // Parses the record `offset` past the start of the next one, which lies within the cap's
    // bytes from that start, from no more than those bytes: a record that has not ended by then
    // is too long whatever follows, so the verdict does not depend on how the input was cut
    // into reads.
    Scan ParseWithinCap(RecordParser& parser, const ByteClasses& unquoted, std::size_t offset,
                        Parsed& found) const;

    void Fail(ReadErrorKind kind, std::uint64_t line, int systemError, std::string_view text);
    const std::optional<ReadError>& Failure() const { return failure_; }
    const platform::FileDescriptor& Descriptor() const { return fd_; }

private:
    platform::FileDescriptor fd_;
    std::FILE* file_ = nullptr;
    std::size_t chunkBytes_;
    std::size_t maxRecordBytes_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;          // start of the next record in the buffer
    std::size_t end_ = 0;            // end of the bytes read
    std::uint64_t bufferOffset_ = 0; // input offset of buffer_[0]
    bool atEnd_ = false;
    std::uint64_t line_ = 1; // the line on which the next record starts
    std::optional<ReadError> failure_;
};

} // namespace cli::table
