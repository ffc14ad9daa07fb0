#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The two character encodings of the files a station keeps: UTF-8 as written today, and the
// Windows-1251 of older Russian station programs and spreadsheets. The station tables of
// tumanika-calc and the thermometers' correction files are read with the same rules, and the
// code page's table is this file's alone. With them, the one way the calculator trims a text.
namespace calc::text {

// The most bytes one UTF-8 character takes.
inline constexpr std::size_t kLongestUtf8Sequence = 4;

// Whether the bytes are well-formed UTF-8 (the shortest form, no surrogates, nothing past
// U+10FFFF).
bool ValidUtf8(std::string_view bytes);

// Whether bytes not known to be either are Windows-1251: not UTF-8, and not UTF-8 text with a
// stray byte or two either (which has more well-formed sequences of Cyrillic or other letters
// than bytes that break the form; a Windows-1251 text has hardly any such sequence).
bool TakenForWindows1251(std::string_view bytes);

// The Windows-1251 bytes as UTF-8 text; the one byte the code page leaves undefined (0x98)
// becomes U+FFFD.
std::string Windows1251ToUtf8(std::string_view bytes);

// UTF-8 text as Windows-1251 bytes, for the program's own words in a sentence about a
// Windows-1251 file; a character the code page lacks (and a byte that is no UTF-8) becomes '?'.
std::string Utf8ToWindows1251(std::string_view text);

// The text with every byte that is no part of well-formed UTF-8 replaced by U+FFFD, the
// replacement character: UTF-8 that any display takes.
std::string Utf8Repaired(std::string_view bytes);

// The text without the spaces and tabs around it (the blanks that align a cell or a field).
std::string_view Trimmed(std::string_view text);

// The pieces of the above, for a caller that converts in its own way (one that shows what cannot
// be seen, for example).

// The character a Windows-1251 byte stands for.
char32_t Windows1251CodePoint(unsigned char byte);
// The length of the well-formed UTF-8 sequence at the start of bytes, with its code point in
// `decoded`; 0 (and `decoded` untouched) when there is none.
std::size_t Utf8SequenceAt(std::string_view bytes, char32_t& decoded);
// Appends a code point as UTF-8.
void AppendUtf8(std::string& text, char32_t code);
// Whether the byte continues a UTF-8 sequence (a character cut before it would be split).
constexpr bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace calc::text
