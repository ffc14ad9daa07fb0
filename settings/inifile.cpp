#include "settings/inifile.h"

#include <algorithm>
#include <limits>

namespace settings::ini {
namespace {

// Many editors on the observers' machines save text with a UTF-8 byte order mark; the first
// section header behind it must still be found.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The largest magnitude an integer of the file may have: anything wider is not taken as a
// truncated number but as no number at all.
constexpr std::uint64_t kMaxMagnitude = std::numeric_limits<std::uint32_t>::max();

constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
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

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = FoldCase(c);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + kDecimalBase;
    }
    return kHexBase; // larger than any digit of the bases used
}

// A line of the text: its first byte, one past its last byte before the line end, and the first
// byte of the following line. A line ends at "\n", at "\r\n" or at a lone "\r".
struct LineBounds {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

constexpr const char* kLineEndBytes = "\r\n";
// Where a comment after a value begins.
constexpr const char* kCommentMarks = ";#";

LineBounds BoundsAt(std::string_view text, std::size_t begin) {
    const std::size_t end = text.find_first_of(kLineEndBytes, begin);
    if (end == std::string_view::npos) {
        return {begin, text.size(), text.size()};
    }
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return {begin, end, end + (crlf ? 2 : 1)};
}

// Where the line's content starts: after its leading blanks and, on the first line, after a
// byte order mark. The line's end when it holds nothing else.
std::size_t ContentStart(std::string_view text, const LineBounds& line) {
    std::size_t start = line.begin;
    if (line.begin == 0 && text.starts_with(kUtf8Bom)) {
        start = std::min(kUtf8Bom.size(), line.end);
    }
    while (start < line.end && IsBlank(text[start])) {
        ++start;
    }
    return start;
}

// A piece of the text as the positions of its first byte and one past its last.
struct Span {
    std::size_t begin;
    std::size_t end;
};

Span SpanOf(std::string_view text, std::string_view piece) {
    const auto begin = static_cast<std::size_t>(piece.data() - text.data());
    return {begin, begin + piece.size()};
}

} // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = kDecimalBase;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = kHexBase;
        text.remove_prefix(2);
    } else if (text.starts_with('$')) {
        base = kHexBase;
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit >= base) {
            return std::nullopt;
        }
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (magnitude > kMaxMagnitude) {
            return std::nullopt;
        }
    }
    // Wrap to 32 bits as the profile routines do, so that 0xFFFFFFFF reads as -1.
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - magnitude) : magnitude);
    return static_cast<std::int32_t>(bits);
}

IniFile IniFile::Parse(std::string_view bytes, std::string_view newFileLineEnd) {
    IniFile file;
    file.encoding_ = EncodingOf(bytes);
    if (file.encoding_ == TextEncoding::Utf16LittleEndian ||
        file.encoding_ == TextEncoding::Utf16BigEndian) {
        file.bytes_ = EightBitCopyOf(bytes, file.encoding_);
        if (bytes.size() % 2 != 0) {
            file.halfCodeUnit_ = bytes.back();
        }
    } else {
        file.bytes_.assign(bytes);
    }
    file.newFileLineEnd_.assign(newFileLineEnd);
    file.Index();
    return file;
}

std::string IniFile::Bytes() const {
    if (encoding_ == TextEncoding::Utf16LittleEndian || encoding_ == TextEncoding::Utf16BigEndian) {
        return Utf16Of(bytes_, encoding_) + halfCodeUnit_;
    }
    return bytes_;
}

void IniFile::Index() {
    lines_.clear();
    const std::string_view text = bytes_;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const LineBounds bounds = BoundsAt(text, pos);
        Line line;
        line.begin = bounds.begin;
        line.end = bounds.end;
        line.next = bounds.next;
        const std::size_t start = ContentStart(text, bounds);
        if (start == line.end) {
            line.kind = LineKind::Blank;
        } else if (text[start] == ';' || text[start] == '#') {
            line.kind = LineKind::Comment;
        } else if (text[start] == '[') {
            line.kind = LineKind::Section;
            const std::size_t close = text.find(']', start + 1);
            const std::size_t nameEnd =
                (close == std::string_view::npos || close > line.end) ? line.end : close;
            const Span name = SpanOf(text, Trim(text.substr(start + 1, nameEnd - (start + 1))));
            line.nameBegin = name.begin;
            line.nameEnd = name.end;
        } else {
            line.kind = LineKind::Entry;
            const std::size_t equals = text.find('=', start);
            line.hasValue = equals != std::string_view::npos && equals < line.end;
            const std::size_t keyEnd = line.hasValue ? equals : line.end;
            const Span key = SpanOf(text, Trim(text.substr(start, keyEnd - start)));
            line.nameBegin = key.begin;
            line.nameEnd = key.end;
            if (line.hasValue) {
                const std::size_t comment = text.find_first_of(kCommentMarks, equals + 1);
                const std::size_t valueEnd = std::min(comment, line.end);
                const std::string_view value =
                    Trim(text.substr(equals + 1, valueEnd - (equals + 1)));
                // No value at all is the empty range just after "=".
                line.valueBegin = value.empty() ? equals + 1 : SpanOf(text, value).begin;
                line.valueEnd = line.valueBegin + value.size();
            }
        }
        lines_.push_back(line);
        pos = line.next;
    }
}

std::string_view IniFile::Name(const Line& line) const {
    return std::string_view(bytes_).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

std::optional<IniFile::SectionRange> IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::Section || !NamesEqual(Name(lines_[i]), section)) {
            continue;
        }
        SectionRange range{i, lines_.size()};
        for (std::size_t j = i + 1; j < lines_.size(); ++j) {
            if (lines_[j].kind == LineKind::Section) {
                range.end = j;
                break;
            }
        }
        return range;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const SectionRange& range, std::string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Entry && line.hasValue && NamesEqual(Name(line), key)) {
            return i;
        }
    }
    return std::nullopt;
}

// The line end of the text's first line that has one.
std::string_view IniFile::LineEnd() const {
    const std::size_t end = bytes_.find_first_of(kLineEndBytes);
    if (end == std::string::npos) {
        return newFileLineEnd_;
    }
    if (bytes_[end] == '\n') {
        return "\n";
    }
    // A file of one line that a lone "\r" ends was written with "\r\n" line ends, cut short.
    if (end + 1 == bytes_.size() || bytes_[end + 1] == '\n') {
        return "\r\n";
    }
    return "\r";
}

bool IniFile::EndsWithHalfALineEnd(std::string_view eol) const {
    // A text of "\r\n" (or "\n") lines whose last line ends with a lone "\r" lost the rest of
    // its line end (an editor or a copy that stopped short).
    return bytes_.ends_with('\r') && eol != "\r";
}

bool IniFile::HasLineEnd(const Line& line, std::string_view eol) const {
    return line.next > line.end && !(line.next == bytes_.size() && EndsWithHalfALineEnd(eol));
}

std::string_view IniFile::EndOfLastLine(std::string_view eol) const {
    // A whole line end after a lone "\r" that lacks its "\n" would leave an empty line; the
    // "\n" completes it instead.
    return EndsWithHalfALineEnd(eol) ? "\n" : eol;
}

std::optional<std::string_view> IniFile::Get(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    const auto index = FindKey(*range, key);
    if (!index) {
        return std::nullopt;
    }
    const Line& line = lines_[*index];
    return std::string_view(bytes_).substr(line.valueBegin, line.valueEnd - line.valueBegin);
}

std::int32_t IniFile::GetInteger(std::string_view section, std::string_view key,
                                 std::int32_t fallback) const {
    const auto value = Get(section, key);
    if (!value) {
        return fallback;
    }
    return ParseInteger(*value).value_or(fallback);
}

bool IniFile::GetBool(std::string_view section, std::string_view key, bool fallback) const {
    return GetInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view eol = LineEnd();
    const auto range = FindSection(section);
    if (range) {
        if (const auto index = FindKey(*range, key)) {
            const Line& line = lines_[*index];
            bytes_.replace(line.valueBegin, line.valueEnd - line.valueBegin, value);
        } else {
            // After the section's last entry, so that blank lines and comments that lead into
            // the next section stay in front of it.
            std::size_t after = range->header;
            for (std::size_t i = range->header + 1; i < range->end; ++i) {
                if (lines_[i].kind == LineKind::Entry) {
                    after = i;
                }
            }
            const Line& line = lines_[after];
            std::string entry;
            const bool lineHasEnd = HasLineEnd(line, eol);
            if (!lineHasEnd) {
                entry.append(EndOfLastLine(eol));
            }
            entry.append(key).append("=").append(value);
            if (lineHasEnd) {
                // A lone "\r" before a line that a "\n" begins would make one "\r\n" of them.
                const bool runsIntoNewline = line.next < bytes_.size() && bytes_[line.next] == '\n';
                entry.append(eol == "\r" && runsIntoNewline ? "\r\n" : eol);
            }
            bytes_.insert(line.next, entry);
        }
    } else {
        std::string block;
        if (!lines_.empty() && !HasLineEnd(lines_.back(), eol)) {
            block.append(EndOfLastLine(eol));
        }
        block.append("[").append(section).append("]").append(eol);
        block.append(key).append("=").append(value).append(eol);
        bytes_.append(block);
    }
    Index();
}

void IniFile::AddMissingFrom(const IniFile& defaults) {
    std::optional<std::string_view> section;
    for (const Line& line : defaults.lines_) {
        if (line.kind == LineKind::Section) {
            section = defaults.Name(line);
        } else if (line.kind == LineKind::Entry && line.hasValue && section) {
            const std::string_view key = defaults.Name(line);
            if (!Get(*section, key) && defaults.Get(*section, key)) {
                // The value that counts in `defaults`: the first key of that name.
                Set(*section, key, *defaults.Get(*section, key));
            }
        }
    }
}

} // namespace settings::ini
