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

#include "fuzz/property.h"
#include "settings/inifile.h"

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

struct Line {
    std::string_view content; // without the line end
    std::string_view end;     // "\n", "\r\n", or at the end of the text "\r" or nothing
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        std::size_t contentEnd = newline == std::string_view::npos ? text.size() : newline;
        if (contentEnd > pos && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        lines.push_back(
            {text.substr(pos, contentEnd - pos), text.substr(contentEnd, next - contentEnd)});
        pos = next;
    }
    return lines;
}

// The line end a new line takes: the one of the first line that has one, else "\n".
std::string_view FileLineEnd(std::string_view text) {
    const std::size_t newline = text.find('\n');
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n"
                                                                                         : "\n";
}

// Whether a new line may end with `end`. A text without any "\n" whose last line ends with a
// lone "\r" gets "\n" after it with the first line added, and from then on counts as a text of
// "\r\n" lines: the lines added after the first one may end either way.
bool NewLineEndFits(std::string_view end, std::string_view before) {
    if (end == FileLineEnd(before)) {
        return true;
    }
    return end == "\r\n" && before.find('\n') == std::string_view::npos && before.ends_with('\r');
}

// The line end of an old line may stay, or the last line may gain the one it lacked.
bool LineEndKept(const Line& before, const Line& after, bool lastBefore, std::string_view eol) {
    if (before.end == after.end) {
        return true;
    }
    return lastBefore && (before.end.empty() || before.end == "\r") &&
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

// The content of an entry line with its trimmed value taken out.
std::string WithoutValue(std::string_view content) {
    const std::size_t equals = content.find('=');
    const std::string_view rest = content.substr(equals + 1);
    const std::string_view value = Trim(rest);
    const std::size_t valueBegin = value.empty() ? 0 : rest.find_first_not_of(" \t");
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
    std::array<bool, kWrittenKeys.size()> written{};
    bool headerAdded = false;
    std::size_t i = 0;
    for (std::size_t j = 0; j < now.size(); ++j) {
        const Line& line = now[j];
        const bool lastNow = j + 1 == now.size();
        if (i < old.size()) {
            const bool lastOld = i + 1 == old.size();
            if (line.content == old[i].content && LineEndKept(old[i], line, lastOld, eol)) {
                ++i;
                continue;
            }
            const auto key = WrittenKeyOf(old[i].content);
            if (key && WrittenKeyOf(line.content) == key && !written[*key] &&
                LineEndKept(old[i], line, lastOld, eol) &&
                WithoutValue(old[i].content) == WithoutValue(line.content) &&
                Trim(line.content.substr(line.content.find('=') + 1)) == values[*key]) {
                written[*key] = true;
                ++i;
                continue;
            }
        }
        const bool endOk = NewLineEndFits(line.end, before) || (lastNow && line.end.empty());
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

    for (const Values& values : kValueSets) {
        settings::ini::IniFile file = original;
        for (std::size_t k = 0; k < kWrittenKeys.size(); ++k) {
            file.Set(kAutoSave, kWrittenKeys[k], values[k]);
        }
        CheckOnlyKeysChanged(bytes, file.Bytes(), values);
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
