#pragma once

#include "cli/table/dialect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Buffered writing of delimited text tables to a file descriptor. Fields are written one by one,
// the delimiter going in between; a record ends with EndRecord.
//
// Nothing is lost silently: the first failed write is kept (Failure), everything after it is
// dropped, and Flush() at the end says whether every byte reached the descriptor. What a writer
// still holds when it is destroyed without Flush() is dropped, so that an abandoned output does
// not gain a tail.
namespace table {

// Bytes gathered before each write(2).
constexpr std::size_t kWriteBufferBytes = 64 * 1024;

struct WriterOptions {
    char delimiter = kComma;                     // one that UsableDelimiter accepts
    LineEnd lineEnd = LineEnd::Lf;               // for EndRecord()
    bool bom = false;                            // start the output with the UTF-8 byte order mark
    std::size_t bufferBytes = kWriteBufferBytes; // bytes, at least 1
};

// Writes the way the input was written.
WriterOptions WriterOptionsFor(const Dialect& dialect);

// Whether a value must be quoted to read back as itself: it holds the delimiter, a quote or a
// byte of a line end.
bool NeedsQuotes(std::string_view value, char delimiter);

class Writer {
public:
    // The caller keeps fd open (and closes it) for the writer's lifetime.
    Writer(int fd, const WriterOptions& options);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() = default;

    // The delimiter and line end of the table, once its header has told them: what comes
    // before it (a long preamble) may be written already.
    void UseDialect(const Dialect& dialect);

    // A field whose bytes are written as they are: a column passed through from the input.
    void Raw(std::string_view bytes);
    // A field holding this text, quoted only when it has to be.
    void Value(std::string_view value);
    // Ends the record with the writer's line end, or with the given one (None: nothing, for a
    // last record that had no line end).
    void EndRecord();
    void EndRecord(LineEnd end);

    // Writes out what is buffered; false if this or any earlier write failed.
    bool Flush();

    bool Failed() const { return systemError_ != 0; }
    int SystemError() const { return systemError_; }        // errno of the first failed write
    std::string Failure() const;                            // "write error: ...", empty if none
    std::uint64_t BytesWritten() const { return written_; } // bytes accepted by the descriptor

private:
    void Append(std::string_view bytes);
    void AppendByte(char c);
    void StartField();
    bool WriteOut(std::string_view bytes);

    int fd_;
    WriterOptions options_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::size_t fieldsInRecord_ = 0;
    bool anyField_ = false; // something other than the mark was written
    std::uint64_t written_ = 0;
    int systemError_ = 0;
};

} // namespace table
