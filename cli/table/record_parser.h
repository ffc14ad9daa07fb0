#pragma once

#include "cli/table/dialect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One record of delimited text split into fields: the reader's rules for quotes, delimiters,
// line ends and NUL bytes (reader.h lists them), over bytes that the caller holds.
namespace cli::table {

struct Field {
    std::string_view raw;   // the bytes exactly as in the input, quotes included
    std::string_view value; // the text: quotes removed, '""' read as one '"'
    bool quoted = false;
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

// The sentence for a record that cannot be read (without the line).
std::string ParseErrorText(ReadErrorKind kind, std::size_t maxRecordBytes);

// One entry for each value of a byte: which bytes end a run of ordinary field bytes.
using ByteClasses = std::array<unsigned char, std::numeric_limits<unsigned char>::max() + 1>;

// Outside quotes: the delimiter, the line break and NUL end a run.
ByteClasses UnquotedClasses(char delimiter);

// How far parsing got.
enum class Scan { Complete, NeedMore, Failed };

// What parsing one record found besides its fields.
struct Parsed {
    std::size_t bytes = 0; // the record with its line end
    std::uint64_t lineBreaks = 0;
    LineEnd lineEnd = LineEnd::None;
    ReadErrorKind error = ReadErrorKind::NulByte;
    std::uint64_t errorLine = 0;
};

class RecordParser {
public:
    // One record from the start of data. NeedMore when the bytes after data could change the
    // outcome; atEnd says that no bytes follow. line: the line on which data starts, for errors.
    // The fields are views into data until the next Parse.
    Scan Parse(const ByteClasses& unquoted, std::string_view data, bool atEnd, std::uint64_t line,
               Parsed& found);
    // Builds the values of the quoted fields that are not a slice of the input ('""' inside,
    // bytes after the closing quote), once the record of recordBytes is complete.
    void UnquoteValues(std::size_t recordBytes);

    std::span<const Field> Fields() const { return fields_; }

private:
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
    static QuotedPart ParseQuoted(Cursor at, std::uint64_t line, Parsed& found);

    // The fields of the record being read, as views into the caller's bytes (a record is parsed
    // again from its start after every read, so the bytes never move under them). A quoted
    // field whose value is not a plain slice of the input is listed in needUnquoting_ and gets
    // its value built in unquotedValues_, which is reserved to the record's size first so that
    // it never moves under the views either.
    std::vector<Field> fields_;
    std::vector<std::size_t> needUnquoting_;
    std::string unquotedValues_;
};

} // namespace cli::table
