#pragma once

#include <string_view>

// How a table is spelled: what the reader found in an input and what the writer produces.
namespace cli::table {

enum class LineEnd {
    None, // the last record of an input that does not end with a line end
    Lf,   // "\n"
    CrLf, // "\r\n"
};

// The bytes of a line end.
constexpr std::string_view LineEndBytes(LineEnd end) {
    switch (end) {
    case LineEnd::Lf:
        return "\n";
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::None:
        break;
    }
    return {};
}

constexpr char kComma = ',';
constexpr char kSemicolon = ';';
constexpr char kTab = '\t';
constexpr char kQuote = '"';
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// UTF-16's byte order marks, little- and big-endian: an input starting with one is refused.
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Whether a byte can separate fields: anything but the quote, the bytes of a line end and NUL,
// which would make a table ambiguous.
constexpr bool UsableDelimiter(char c) {
    return c != kQuote && c != '\r' && c != '\n' && c != '\0';
}

struct Dialect {
    char delimiter = kComma;
    // The header line's end; a table of one line without a line end counts as "\n", which is
    // what a writer should then use for rows it adds.
    LineEnd lineEnd = LineEnd::Lf;
    bool bom = false; // the input started with the UTF-8 byte order mark
};

} // namespace cli::table
