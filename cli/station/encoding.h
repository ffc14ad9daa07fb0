#pragma once

#include "calc/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>

// The character encodings of the tables a station keeps: UTF-8 as written today, and the
// Windows-1251 of older Russian station programs and spreadsheets. Cells always pass through as
// the bytes they are; only what the tool says about them on the terminal is made UTF-8.
namespace cli {

enum class Encoding {
    Detected,    // UTF-8, unless the header or a text quoted is not UTF-8 but Windows-1251
    Utf8,        // as said by --encoding utf-8
    Windows1251, // as said by --encoding windows-1251, or found in the header
};

// The encoding that --encoding names ("utf-8", "windows-1251", "cp1251", any case).
std::optional<Encoding> EncodingNamed(std::string_view name);

// Whether bytes are UTF-8, whether bytes that Encoding::Detected finds are Windows-1251, and
// Windows-1251 as UTF-8: the calculator's own rules (calc/text_encoding.h), which the
// thermometers' correction files are read with too.
using calc::text::TakenForWindows1251;
using calc::text::ValidUtf8;
using calc::text::Windows1251ToUtf8;

// Bytes of the input as UTF-8 text, as a name is matched: Windows-1251 converted; bytes that
// are not UTF-8 in a UTF-8 input shown as \xNN.
std::string DecodedText(std::string_view bytes, Encoding encoding);

// Bytes of the input as UTF-8 text for a message: DecodedText, with what cannot be seen shown
// escaped: control characters as \xNN (a tab as \x09), a byte order mark and the other
// invisible characters of Unicode as \u{FEFF}.
std::string MessageText(std::string_view bytes, Encoding encoding);

// The most bytes of one name or cell of the input that a message quotes.
constexpr std::size_t kMostQuotedBytes = 64;

// How every message quotes a name or a cell of the input: in double quotes, at most
// kMostQuotedBytes of it (cut between characters), with "... (N bytes)" after the quote when it
// is longer. The bytes stay in the input's encoding: the message they go into is made readable
// by MessageText as a whole.
std::string QuotedInput(std::string_view bytes);
// A name or a number of the input that a message shows without quotes: as it is, unless it is
// longer than kMostQuotedBytes, when it is cut and quoted as QuotedInput does.
std::string BareInput(std::string_view bytes);

} // namespace cli
