#pragma once

#include "cli/table/dialect.h"
#include "platform/files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Streaming reader of delimited text tables (observation logs saved from a spreadsheet or a
// station program), standard library and POSIX only.
//
// The rules the reader applies:
//   - A UTF-8 byte order mark at the very start is skipped and remembered in the dialect.
//   - Records end with "\n" or "\r\n"; a lone "\r" is an ordinary byte of a field.
//   - A field that starts with '"' is quoted: it runs to the next lone '"', and may hold the
//     delimiter, line ends and '""' (one quote) in between. Bytes after the closing quote up to
//     the next delimiter or line end are kept, literally, in the value ("ab"c reads abc).
//   - A '"' anywhere else in a field is an ordinary byte (5"6 reads 5"6): hand-typed logs use it
//     for inches and seconds, and refusing the whole file for it would help nobody.
//   - The input ending with a line end does not add an empty record after it; an empty line
//     anywhere else is a record of one empty field, which the caller may skip or report.
//   - The header is the first row. With a header test (ReaderOptions::headerFit) it is the first
//     of the first kMostRowsBeforeHeader rows that names the inputs the caller needs; the rows
//     above it (a title, a blank row) belong to the preamble. Without such a row the first row
//     is the header, and the caller's message names what it lacks.
//   - Without a delimiter given, the header decides: the one of ',', ';' and tab that splits it
//     into names the caller recognises (one that names the inputs first), then the one that
//     separates most fields, quoted text not counted. On a tie the character less likely to be
//     part of a column name wins: tab, then ';', then ',' (so "T, °C;f" is split at the ';');
//     a header with none of them means ','. So "Сухой, °C;Смоченный, °C;Давление, гПа" is split
//     at the ';', where its three names are recognised, and not at the commas.
//   - With commentLines, lines before the header that start with '#', and empty lines among
//     them, are not records: their bytes are kept whole in the preamble.
//   - The preamble is held up to ReaderOptions::preambleBytesHeld and then handed to the
//     preamble sink as it is read, so that a preamble of any length takes no more memory than
//     that. A run of empty lines is counted, not held: an input of nothing but empty lines ends
//     as empty without its lines ever being kept.
//   - An unterminated quote, a NUL byte, a record longer than the cap and a failed read end the
//     reading with an error that tells the line. An input that starts as UTF-16 text does (a
//     UTF-16 byte order mark, or a first character with a NUL byte beside it) is refused at once
//     with a message that says so and how to convert it.
namespace cli::table {

// Bytes asked of each read: few system calls, and still small beside the cache.
constexpr std::size_t kReadChunkBytes = 64 * 1024;
// The longest record (its line end included) before the reader gives up on the input: a row of
// an observation log is well under a kilobyte, so anything this long is not a table row.
constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

// The rows looked at for the header, comment and empty lines not counted.
constexpr std::size_t kMostRowsBeforeHeader = 20;
// The preamble held before it goes to the preamble sink, bytes: far more than any title and
// notes above a table take.
constexpr std::size_t kPreambleBytesHeld = 1024 * 1024;

struct Field {
    std::string_view raw;   // the bytes exactly as in the input, quotes included
    std::string_view value; // the text: quotes removed, '""' read as one '"'
    bool quoted = false;
};

// What a row offers as the header, as the caller judges its names.
struct HeaderFit {
    bool namesInputs = false;        // every input the caller cannot do without has a column
    std::size_t recognisedNames = 0; // names the caller knows
};

struct ReaderOptions {
    std::optional<char> delimiter;                // nothing: detected from the header line
    std::size_t chunkBytes = kReadChunkBytes;     // bytes, at least 1
    std::size_t maxRecordBytes = kMaxRecordBytes; // bytes, at least 1
    bool commentLines = false;                    // '#' lines before the header are no records
    // Judges a row split into fields as the header; without it the first row is the header.
    std::function<HeaderFit(std::span<const Field>)> headerFit = nullptr;
    // Receives the preamble, whole lines at a time, once more than preambleBytesHeld of it has
    // been read; without it the preamble is held whole.
    std::function<void(std::string_view)> preambleSink = nullptr;
    std::size_t preambleBytesHeld = kPreambleBytesHeld; // bytes
};

// One record. The views stay valid until the next call of Reader::Next. The raw views lie one
// after another in the input, one delimiter byte between each and the next.
struct Record {
    std::span<const Field> fields;
    std::uint64_t line = 0; // 1-based physical line on which the record starts
    LineEnd lineEnd = LineEnd::None;
};

enum class ReadErrorKind {
    OpenFailed,
    BadDelimiter,
    ReadFailed,
    UnterminatedQuote,
    NulByte,
    RecordTooLong,
    Utf16,
};

struct ReadError {
    ReadErrorKind kind;
    std::uint64_t line = 0; // 1-based; 0 when no line was reached (opening)
    int systemError = 0;    // errno of a failed open or read
    std::string message;    // for the user, with the line: "line 7: ..."
};

class Reader {
public:
    // path "-" means standard input. A file that cannot be opened gives a reader whose first
    // Next() returns false with the error.
    static Reader Open(const std::string& path, const ReaderOptions& options = {});
    // Reads with read(2) from a descriptor the caller keeps open and closes.
    static Reader FromDescriptor(int fd, const ReaderOptions& options = {});
    // Reads with fread from a stream the caller keeps open and closes.
    static Reader FromFile(std::FILE* file, const ReaderOptions& options = {});

    Reader(Reader&&) noexcept = default;
    Reader& operator=(Reader&&) noexcept = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() = default;

    // The next record; false at the end of the input or on an error (see Failure).
    bool Next(Record& record);

    const std::optional<ReadError>& Failure() const { return failure_; }
    // The dialect found; complete once the first Next() has returned.
    const Dialect& GetDialect() const { return dialect_; }

    // The lines before the header, bytes and line ends as they were, less what went to the
    // preamble sink; complete once the first Next() has returned.
    const std::string& Preamble() const { return preamble_; }

    // Whether the input is a terminal (someone is to type the table).
    bool IsTerminal() const;

    // For a progress line: the size is known only for a regular file.
    bool IsRegularFile() const { return regularFile_; }
    std::optional<std::uint64_t> FileSize() const { return fileSize_; }
    // Bytes of the input up to the end of the last record returned, the mark included.
    std::uint64_t BytesConsumed() const { return bufferOffset_ + begin_; }

private:
    enum class Scan { Complete, NeedMore, Failed };
    enum class LineKind { Comment, Row, NeedMore, End };
    // What parsing one record found besides its fields.
    struct Parsed {
        std::size_t bytes = 0; // the record with its line end
        std::uint64_t lineBreaks = 0;
        LineEnd lineEnd = LineEnd::None;
        ReadErrorKind error = ReadErrorKind::NulByte;
        std::uint64_t errorLine = 0;
    };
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
    // Where parsing a quoted field starts, within the bytes of a record.
    struct Cursor {
        const char* p;
        const char* last;
        bool atEnd;
    };
    // What the quoted part of a field holds.
    struct QuotedPart {
        Scan scan = Scan::Complete;
        const char* end = nullptr; // past the closing quote
        std::string_view value;    // between the quotes, '""' still doubled
        bool doubledQuotes = false;
        std::uint64_t lineBreaks = 0;
    };
    // One entry for each value of a byte.
    using ByteClasses = std::array<unsigned char, std::numeric_limits<unsigned char>::max() + 1>;

    Reader(platform::FileDescriptor fd, std::FILE* file, const ReaderOptions& options);
    void Fail(ReadErrorKind kind, std::uint64_t line, int systemError, std::string_view text);
    bool Start();
    bool Refill();
    bool ReadMore();
    bool LooksLikeUtf16();
    bool TellNulFromUtf16(ReadErrorKind& error);
    LineKind KindOfLineAt(std::size_t from, std::size_t& length) const;
    bool ReadCommentLines();
    bool CountEmptyLines();
    bool FindHeader();
    Scan SplitRow(std::size_t from, RowSplit& best);
    char DelimiterOf(const RowSplit& split) const;
    bool RowsAboveEndBefore(std::size_t offset, char delimiter);
    void TakeHeader(std::size_t offset, std::uint64_t lineBreaks, const RowSplit& split);
    void KeepInPreamble(std::string_view bytes);
    void FlushEmptyLines();
    void Hold(std::string_view bytes);
    Scan Parse(const ByteClasses& unquoted, std::string_view data, bool atEnd, Parsed& found);
    static QuotedPart ParseQuoted(Cursor at, std::uint64_t line, Parsed& found);
    Scan ParseWithinCap(const ByteClasses& unquoted, std::size_t from, Parsed& found);
    void UnquoteValues(std::size_t recordBytes);

    platform::FileDescriptor fd_;
    std::FILE* file_ = nullptr;
    ReaderOptions options_;
    Dialect dialect_;
    ByteClasses unquoted_{};

    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;          // start of the next record in the buffer
    std::size_t end_ = 0;            // end of the bytes read
    std::uint64_t bufferOffset_ = 0; // input offset of buffer_[0]
    bool atEnd_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool headerRead_ = false;
    std::uint64_t line_ = 1; // the line on which the next record starts
    std::string preamble_;
    // A run of empty lines before the header, counted: the line ("\n" or "\r\n") and how often.
    std::string emptyLine_;
    std::uint64_t emptyLines_ = 0;

    // The fields of the record being read, as views into the buffer (a record is parsed again
    // from its start after every read, so the buffer never moves under them). A quoted field
    // whose value is not a plain slice of the input ('""' inside, bytes after the closing quote)
    // is listed in needUnquoting_ and gets its value built in unquotedValues_, which is reserved
    // to the record's size first so that it never moves under the views either.
    std::vector<Field> fields_;
    std::vector<std::size_t> needUnquoting_;
    std::string unquotedValues_;

    bool regularFile_ = false;
    std::optional<std::uint64_t> fileSize_;
    std::optional<ReadError> failure_;
};

} // namespace cli::table
