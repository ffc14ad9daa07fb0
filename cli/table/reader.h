#pragma once

#include "cli/table/dialect.h"
#include "cli/table/header_search.h"
#include "cli/table/input_buffer.h"
#include "cli/table/reader_options.h"
#include "cli/table/record_parser.h"
#include "platform/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Streaming reader of delimited text tables (observation logs saved from a spreadsheet or a
// station program), standard library and the platform layer only. It is made of the input read
// in chunks (input_buffer.h), the search for the header above the records (header_search.h)
// and the parser of one record (record_parser.h).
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

// One record. The views stay valid until the next call of Reader::Next. The raw views lie one
// after another in the input, one delimiter byte between each and the next.
struct Record {
    std::span<const Field> fields;
    std::uint64_t line = 0; // 1-based physical line on which the record starts
    LineEnd lineEnd = LineEnd::None;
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

    const std::optional<ReadError>& Failure() const { return input_.Failure(); }
    // The dialect found; complete once the first Next() has returned.
    const Dialect& GetDialect() const { return dialect_; }

    // The lines before the header, bytes and line ends as they were, less what went to the
    // preamble sink; complete once the first Next() has returned.
    const std::string& Preamble() const { return preamble_.Text(); }

    // Whether the input is a terminal (someone is to type the table).
    bool IsTerminal() const;

    // For a progress line: the size is known only for a regular file.
    bool IsRegularFile() const { return regularFile_; }
    std::optional<std::uint64_t> FileSize() const { return fileSize_; }
    // Bytes of the input up to the end of the last record returned, the mark included.
    std::uint64_t BytesConsumed() const { return input_.Consumed(); }

private:
    Reader(platform::FileDescriptor fd, std::FILE* file, const ReaderOptions& options);
    bool Start();
    bool LooksLikeUtf16() const;
    bool TellNulFromUtf16(ReadErrorKind& error);

    ReaderOptions options_;
    InputBuffer input_;
    RecordParser parser_;
    cli::table::Preamble preamble_;
    Dialect dialect_;
    ByteClasses unquoted_{};
    bool started_ = false;
    bool finished_ = false;
    bool headerRead_ = false;
    bool regularFile_ = false;
    std::optional<std::uint64_t> fileSize_;
};

} // namespace cli::table
