#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character encodings of the tables a station keeps: UTF-8 as written today, and the
// Windows-1251 of older Russian station programs and spreadsheets. Cells always pass through as
// the bytes they are; only what the tool says about them on the terminal is made UTF-8.
namespace tool {

enum class Encoding {
    Detected,    // UTF-8, unless the header or a text quoted is not UTF-8 but Windows-1251
    Utf8,        // as said by --encoding utf-8
    Windows1251, // as said by --encoding windows-1251, or found in the header
};

// The encoding that --encoding names ("utf-8", "windows-1251", "cp1251", any case).
std::optional<Encoding> EncodingNamed(std::string_view name);

// Whether the bytes are well-formed UTF-8.
bool ValidUtf8(std::string_view bytes);

// The Windows-1251 bytes as UTF-8 text; the one byte the code page leaves undefined (0x98)
// becomes U+FFFD.
std::string Windows1251ToUtf8(std::string_view bytes);

// Bytes of the input as UTF-8 text for a message: Windows-1251 converted; bytes that are not
// UTF-8 in a UTF-8 input shown as \xNN.
std::string MessageText(std::string_view bytes, Encoding encoding);

} // namespace tool
