// Any bytes as the settings file.
//
// Parsing and reading never crash or hang, and every integer the file holds reads as an
// independent reading of the integer syntax says. Writing the three keys of the section
// "AutoSave" the way the program does at its end ("Expert", "HumCalc", "Ventilation", in that
// order) changes nothing else in the file. The editor keeps every line and adds lines only,
// so the old and the new text are walked line by line, side by side:
//   - an old line comes back byte for byte; the last one may gain the line end it lacked;
//   - or it is the line of one of the three keys, with only its value replaced: the bytes before
//     the value (key, "=", blanks), the bytes after it and the line end are the same;
//   - or a line is new: "Key=value" of one of the three keys, or the header "[AutoSave]" after
//     every old line, ending with the line end the file already uses.
// Each key is changed or added once, and reading the text back, also after parsing it afresh,
// gives the values written; writing the same values again changes no byte.
// A line ends with "\n", "\r\n" or a lone "\r"; a value ends where a comment after it begins, at
// the first ";" or "#". A text behind a UTF-16 byte order mark (FF FE, FE FF; not UTF-32's
// FF FE 00 00) is walked as its code units, decoded here on their own, and comes back in UTF-16
// of the same byte order, an odd last byte kept last.

#include "fuzz/property.h"
#include "settings/inifile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view kAutoSave = "AutoSave";
constexpr std::string_view kOpts = "Opts";
constexpr std::array<std::string_view, 3> kWrittenKeys = {"Expert", "HumCalc", "Ventilation"};
constexpr std::array<std::string_view, 3> kOptsKeys = {"Color", "Speaker", "Beep"};

// Values written, one per key: what the program writes ("0", "1"), and values of other lengths
// so that a value replaced in place grows and shrinks, the empty one included.
using Values = std::array<std::string_view, kWrittenKeys.size()>;
constexpr std::array<Values, 3> kValueSets = {{
    {"1", "0", "1"},
    {"0", "1", "0"},
    {"", "10", "-2147483648"},
}};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::uint64_t kLargestInteger = std::numeric_limits<std::uint32_t>::max();
constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The integer syntax of the file, read with the standard library's own digit conversion.
std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    int base = kDecimalBase;
    for (const std::string_view prefix : {"0x", "0X", "$"}) {
        if (text.starts_with(prefix)) {
            base = kHexBase;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    // from_chars takes no sign for an unsigned number, so a second sign fails as it must.
    std::uint64_t magnitude = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, magnitude, base);
    if (text.empty() || ec != std::errc() || ptr != end || magnitude > kLargestInteger) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

// How the text's bytes hold its characters: as they stand, or as UTF-16 code units.
enum class Units { Bytes, Utf16LittleEndian, Utf16BigEndian };

Units UnitsOf(std::string_view bytes) {
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return Units::Bytes;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return Units::Utf16LittleEndian;
    }
    return bytes.starts_with("\xFE\xFF") ? Units::Utf16BigEndian : Units::Bytes;
}

// The text that the lines are walked in: the bytes, or each UTF-16 code unit as the UTF-8 of its
// value (a surrogate on its own too), without an odd last byte. ASCII stays ASCII, and no other
// code unit gives an ASCII byte.
std::string WalkedText(std::string_view bytes, Units units) {
    if (units == Units::Bytes) {
        return std::string(bytes);
    }
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(bytes[i]);
        const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
        const unsigned unit =
            units == Units::Utf16LittleEndian ? first | second << 8 : first << 8 | second;
        if (unit < 0x80) {
            text += static_cast<char>(unit);
        } else if (unit < 0x800) {
            text += static_cast<char>(0xC0 | unit >> 6);
            text += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | unit >> 12);
            text += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return text;
}

struct Line {
    std::string_view content; // without the line end
    std::string_view end;     // "\n", "\r\n", "\r", or at the end of the text nothing
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.find('\r', pos));
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
            text[next] == '\n') {
            ++next;
        }
        const std::size_t contentEnd = std::min(end, text.size());
        lines.push_back(
            {text.substr(pos, contentEnd - pos), text.substr(contentEnd, next - contentEnd)});
        pos = next;
    }
    return lines;
}

// The line end a new line takes: the one of the first line that has one, else "\n". A lone
// "\r" at the very end of the text, its only line end, is a "\r\n" cut short.
std::string_view FileLineEnd(std::string_view text) {
    const std::size_t end = std::min(text.find('\n'), text.find('\r'));
    if (end == std::string_view::npos || text[end] == '\n') {
        return "\n";
    }
    return end + 1 == text.size() || text[end + 1] == '\n' ? "\r\n" : "\r";
}

// Whether the text's last line ends with a lone "\r" that is half of a "\r\n".
bool EndsWithHalfALineEnd(std::string_view text) {
    return text.ends_with('\r') && FileLineEnd(text) != "\r";
}

// Whether a new line may end with `end`. A text whose only line end is a lone "\r" at its end
// gets "\n" after it with the first line added, and from then on counts as a text of "\r\n"
// lines: the lines added after the first one may end either way.
bool NewLineEndFits(std::string_view end, std::string_view before) {
    if (end == FileLineEnd(before)) {
        return true;
    }
    return end == "\r\n" && before.find_first_of("\r\n") + 1 == before.size();
}

// The line end of an old line may stay, or the last line may gain the one it lacked (or the
// "\n" its lone "\r" lacked).
bool LineEndKept(const Line& before, const Line& after, bool lastBefore, std::string_view eol,
                 bool halfLineEnd) {
    if (before.end == after.end) {
        return true;
    }
    return lastBefore && (before.end.empty() || (before.end == "\r" && halfLineEnd)) &&
           (after.end == eol || after.end == "\r\n");
}

// The key of one of the three written keys that `content` holds as "key=value", if any.
std::optional<std::size_t> WrittenKeyOf(std::string_view content) {
    if (content.starts_with(kUtf8Bom)) {
        content.remove_prefix(kUtf8Bom.size());
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = Trim(content.substr(0, equals));
    for (std::size_t k = 0; k < kWrittenKeys.size(); ++k) {
        if (settings::ini::NamesEqual(key, kWrittenKeys[k])) {
            return k;
        }
    }
    return std::nullopt;
}

// What follows the "=" of an entry line up to a comment after its value.
std::string_view BeforeComment(std::string_view content) {
    const std::string_view rest = content.substr(content.find('=') + 1);
    return rest.substr(0, rest.find_first_of(";#"));
}

// The value of an entry line, trimmed.
std::string_view ValueOf(std::string_view content) {
    return Trim(BeforeComment(content));
}

// The content of an entry line with its trimmed value taken out.
std::string WithoutValue(std::string_view content) {
    const std::size_t equals = content.find('=');
    const std::string_view rest = content.substr(equals + 1);
    const std::string_view value = ValueOf(content);
    const std::size_t valueBegin =
        value.empty() ? 0 : BeforeComment(content).find_first_not_of(" \t");
    std::string out(content.substr(0, equals + 1));
    out.append(rest.substr(0, valueBegin)).append(rest.substr(valueBegin + value.size()));
    return out;
}

std::string Describe(std::string_view what, const Line& line) {
    return std::string(what) + ": \"" + fuzz::Visible(line.content) + "\" + \"" +
           fuzz::Visible(line.end) + "\"";
}

void CheckOnlyKeysChanged(std::string_view before, std::string_view after, const Values& values) {
    const std::vector<Line> old = SplitLines(before);
    const std::vector<Line> now = SplitLines(after);
    const std::string_view eol = FileLineEnd(before);
    const bool halfLineEnd = EndsWithHalfALineEnd(before);
    std::array<bool, kWrittenKeys.size()> written{};
    bool headerAdded = false;
    std::size_t i = 0;
    for (std::size_t j = 0; j < now.size(); ++j) {
        const Line& line = now[j];
        const bool lastNow = j + 1 == now.size();
        if (i < old.size()) {
            const bool lastOld = i + 1 == old.size();
            if (line.content == old[i].content &&
                LineEndKept(old[i], line, lastOld, eol, halfLineEnd)) {
                ++i;
                continue;
            }
            const auto key = WrittenKeyOf(old[i].content);
            if (key && WrittenKeyOf(line.content) == key && !written[*key] &&
                LineEndKept(old[i], line, lastOld, eol, halfLineEnd) &&
                WithoutValue(old[i].content) == WithoutValue(line.content) &&
                ValueOf(line.content) == values[*key]) {
                written[*key] = true;
                ++i;
                continue;
            }
        }
        // A new line before an old empty line of "\n" in a text of lone "\r" ends with "\r\n",
        // which keeps the two apart.
        const bool beforeNewline = i < old.size() && old[i].content.empty() && old[i].end == "\n";
        const bool endOk = NewLineEndFits(line.end, before) || (lastNow && line.end.empty()) ||
                           (eol == "\r" && line.end == "\r\n" && beforeNewline);
        bool added = false;
        for (std::size_t k = 0; k < kWrittenKeys.size() && !added; ++k) {
            if (!written[k] && endOk &&
                line.content == std::string(kWrittenKeys[k]) + "=" + std::string(values[k])) {
                written[k] = true;
                added = true;
            }
        }
        if (!added && i == old.size() && !headerAdded && endOk &&
            line.content == "[" + std::string(kAutoSave) + "]") {
            headerAdded = true;
            added = true;
        }
        fuzz::Require(
            added, "writing the three keys changes no other line",
            Describe(i < old.size() ? "changed or new line" : "new line at the end", line) +
                (i < old.size() ? ", old " + Describe("line", old[i]) : ""));
    }
    if (i != old.size()) {
        fuzz::Fail("writing the three keys loses no line", Describe("lost", old[i]));
    }
}

// The text written is in the encoding it was read in: the same byte order mark, and in UTF-16
// whole code units with an odd last byte of the text read kept last.
void CheckEncodingKept(std::string_view before, std::string_view after, Units units) {
    fuzz::Require(UnitsOf(after) == units, "the text stays in its encoding");
    if (units != Units::Bytes) {
        fuzz::Require(after.size() % 2 == before.size() % 2 &&
                          (before.size() % 2 == 0 || after.back() == before.back()),
                      "an odd last byte of UTF-16 stays last");
    }
}

void CheckValues(const settings::ini::IniFile& file, const Values& values, std::string_view what) {
    for (std::size_t k = 0; k < kWrittenKeys.size(); ++k) {
        const auto value = file.Get(kAutoSave, kWrittenKeys[k]);
        fuzz::Require(value.has_value() && *value == values[k], what,
                      std::string(kWrittenKeys[k]) + " reads \"" +
                          fuzz::Visible(value.value_or("(missing)")) + "\" after \"" +
                          std::string(values[k]) + "\" was written");
    }
}

void CheckIntegers(const settings::ini::IniFile& file) {
    for (const std::string_view section : {kAutoSave, kOpts}) {
        for (const auto& keys : {kWrittenKeys, kOptsKeys}) {
            for (const std::string_view key : keys) {
                const auto value = file.Get(section, key);
                if (!value) {
                    continue;
                }
                fuzz::Require(settings::ini::ParseInteger(*value) == ReferenceInteger(*value),
                              "integers read as their syntax says", fuzz::Visible(*value));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const settings::ini::IniFile original = settings::ini::IniFile::Parse(bytes);
    fuzz::Require(original.Bytes() == bytes, "parsing keeps the bytes");
    CheckIntegers(original);

    const Units units = UnitsOf(bytes);
    const std::string before = WalkedText(bytes, units);
    for (const Values& values : kValueSets) {
        settings::ini::IniFile file = original;
        for (std::size_t k = 0; k < kWrittenKeys.size(); ++k) {
            file.Set(kAutoSave, kWrittenKeys[k], values[k]);
        }
        const std::string after = file.Bytes();
        CheckEncodingKept(bytes, after, units);
        CheckOnlyKeysChanged(before, WalkedText(after, units), values);
        CheckValues(file, values, "the values written read back");
        const settings::ini::IniFile reread = settings::ini::IniFile::Parse(file.Bytes());
        CheckValues(reread, values, "the values written read back from the text");
        for (const std::string_view key : kOptsKeys) {
            fuzz::Require(reread.Get(kOpts, key) == original.Get(kOpts, key),
                          "the hand-set options keep their values", key);
        }

        const std::string written = file.Bytes();
        for (std::size_t k = 0; k < kWrittenKeys.size(); ++k) {
            file.Set(kAutoSave, kWrittenKeys[k], values[k]);
        }
        fuzz::Require(file.Bytes() == written, "writing the same values again changes nothing");
    }
    return 0;
}
