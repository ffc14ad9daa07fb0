#pragma once

#include "settings/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An INI text held as its exact bytes, with an index of its sections and keys.
//
// Reading follows the rules of the Windows profile routines that the settings file was made for:
// section and key names match without regard to (ASCII) case, the first of two sections or keys
// of the same name is the one that counts, values are trimmed of blanks. A line ends with "\n",
// "\r\n" or a lone "\r" (as old Mac editors end lines). A value ends where a comment after it
// begins, at the first ";" or "#" (no number of the file has either): "Expert = 1 ; why" is 1.
// Writing changes only the bytes of the one value it sets, so comments (also one after the
// value, with the blanks before it), unknown keys and sections, line ends, a byte order mark and
// text in any 8-bit code page come back unchanged. A UTF-16 text (behind its byte order mark,
// settings/text_encoding.h) is read and edited the same way and given back in UTF-16.
//
// Parse and Set are pure functions of their inputs and accept any bytes whatever.
namespace settings::ini {

class IniFile {
public:
    // Indexes the text; never fails. `newFileLineEnd` ends the lines that Set adds to a text
    // that has no line end of its own yet (an empty or one-line file); a text with line ends
    // keeps its own.
    static IniFile Parse(std::string_view bytes, std::string_view newFileLineEnd = "\n");

    // The value of the first key `key` in the first section `section`, trimmed of blanks;
    // nothing when there is no such key.
    std::optional<std::string_view> Get(std::string_view section, std::string_view key) const;

    // The value read as an integer (see ParseInteger); `fallback` when the key is missing,
    // empty or not an integer.
    std::int32_t GetInteger(std::string_view section, std::string_view key,
                            std::int32_t fallback) const;
    bool GetBool(std::string_view section, std::string_view key, bool fallback) const;

    // Sets the value of a key: in place when the key exists, else as a new line after the last
    // entry of the section, else in a new section at the end of the text. A new line takes the
    // line end that the text already uses.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // Adds every key of `defaults` (the first of each name in the first section of each name)
    // that this text does not have, as Set adds a key. Keys above the first section, and lines
    // without "=", are not keys of a section and are not taken.
    void AddMissingFrom(const IniFile& defaults);

    // The text's bytes, in its own encoding.
    std::string Bytes() const;
    TextEncoding Encoding() const { return encoding_; }

private:
    enum class LineKind : std::uint8_t { Blank, Comment, Section, Entry };

    struct Line {
        std::size_t begin = 0; // first byte of the line
        std::size_t end = 0;   // one past the last byte before the line end
        std::size_t next = 0;  // first byte of the following line
        LineKind kind = LineKind::Blank;
        std::size_t nameBegin = 0; // section name, or key (both trimmed)
        std::size_t nameEnd = 0;
        std::size_t valueBegin = 0; // value, trimmed, before any comment; empty range just
                                    // after "=" for no value
        std::size_t valueEnd = 0;
        bool hasValue = false; // an entry line with "="
    };

    // The lines of the first section of that name: [first, last) indexes into lines_,
    // first being the header.
    struct SectionRange {
        std::size_t header = 0;
        std::size_t end = 0;
    };

    void Index();
    std::string_view Name(const Line& line) const;
    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const SectionRange& range, std::string_view key) const;
    std::string_view LineEnd() const;
    // Whether the text ends with a "\r" that is half of an "\r\n" cut short.
    bool EndsWithHalfALineEnd(std::string_view eol) const;
    // Whether the line ends with a whole line end.
    bool HasLineEnd(const Line& line, std::string_view eol) const;
    // What goes after the file's last line, which has no whole line end, before another line.
    std::string_view EndOfLastLine(std::string_view eol) const;

    std::string bytes_; // the text, in UTF-16 its 8-bit copy
    TextEncoding encoding_ = TextEncoding::EightBit;
    std::string halfCodeUnit_; // an odd last byte of a UTF-16 text, given back after it
    std::vector<Line> lines_;
    std::string newFileLineEnd_ = "\n";
};

// An integer as the settings file writes it: optional blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "0x", "0X" or "$", then optional blanks. A number whose
// digits fit in 32 unsigned bits (up to 4294967295 or 0xFFFFFFFF) is taken modulo 2^32 as a signed
// number, so that a colour written as 0xFFFFFFFF or 4294967295 reads as -1 the way the profile
// routines store it; wider numbers, and anything else, are not integers.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// ASCII case-insensitive equality, the rule for section and key names.
bool NamesEqual(std::string_view a, std::string_view b);

} // namespace settings::ini
