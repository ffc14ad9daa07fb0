#include "cli/station/encoding.h"

#include <cstdio>

namespace cli {

namespace {

constexpr char32_t kLastAscii = 0x7F;

// Characters that show nothing on a terminal, or move its cursor: the controls of ASCII and
// Latin-1, the soft hyphen, the zero-width and direction marks, the byte order mark (a "zero
// width no-break space" inside a text) and the interlinear annotations.
bool Invisible(char32_t code) {
    constexpr char32_t kSpace = 0x20;
    constexpr char32_t kDelete = 0x7F;
    constexpr char32_t kLastLatin1Control = 0x9F;
    constexpr char32_t kSoftHyphen = 0xAD;
    constexpr char32_t kByteOrderMark = 0xFEFF;
    const auto within = [code](char32_t first, char32_t last) {
        return code >= first && code <= last;
    };
    return code < kSpace || within(kDelete, kLastLatin1Control) || code == kSoftHyphen ||
           within(0x200B, 0x200F) || within(0x2028, 0x202E) || within(0x2060, 0x2064) ||
           code == kByteOrderMark || within(0xFFF9, 0xFFFB);
}

// A byte that is no character of the text, as \xNN.
void AppendEscapedByte(std::string& text, unsigned char byte) {
    char escaped[sizeof "\\xFF"];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    text += escaped;
}

// A character, escaped when it cannot be seen and escape is asked for.
void AppendCharacter(std::string& text, char32_t code, bool escape) {
    if (!escape || !Invisible(code)) {
        calc::text::AppendUtf8(text, code);
    } else if (code <= kLastAscii) {
        AppendEscapedByte(text, static_cast<unsigned char>(code));
    } else {
        char escaped[sizeof "\\u{FFFFFFFF}"]; // room for any value the format may see
        std::snprintf(escaped, sizeof escaped, "\\u{%04X}", static_cast<unsigned>(code));
        text += escaped;
    }
}

std::string Converted(std::string_view bytes, Encoding encoding, bool escape) {
    std::string text;
    text.reserve(bytes.size());
    if (encoding == Encoding::Windows1251 ||
        (encoding == Encoding::Detected && TakenForWindows1251(bytes))) {
        for (const char c : bytes) {
            AppendCharacter(text, calc::text::Windows1251CodePoint(static_cast<unsigned char>(c)),
                            escape);
        }
        return text;
    }
    while (!bytes.empty()) {
        char32_t code = 0;
        const std::size_t length = calc::text::Utf8SequenceAt(bytes, code);
        if (length == 0) {
            AppendEscapedByte(text, static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
            continue;
        }
        AppendCharacter(text, code, escape);
        bytes.remove_prefix(length);
    }
    return text;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<Encoding> EncodingNamed(std::string_view name) {
    std::string lower;
    for (const char c : name) {
        lower.push_back(AsciiLower(c));
    }
    if (lower == "utf-8" || lower == "utf8") {
        return Encoding::Utf8;
    }
    if (lower == "windows-1251" || lower == "cp1251" || lower == "windows1251") {
        return Encoding::Windows1251;
    }
    return std::nullopt;
}

std::string DecodedText(std::string_view bytes, Encoding encoding) {
    return Converted(bytes, encoding, false);
}

std::string MessageText(std::string_view bytes, Encoding encoding) {
    return Converted(bytes, encoding, true);
}

std::string QuotedInput(std::string_view bytes) {
    if (bytes.size() <= kMostQuotedBytes) {
        return "\"" + std::string(bytes) + "\"";
    }
    // Cut before a character that the limit would split: UTF-8's continuation bytes.
    std::size_t cut = kMostQuotedBytes;
    for (std::size_t back = 0;
         back < calc::text::kLongestUtf8Sequence - 1 && cut > 0 &&
         calc::text::IsUtf8Continuation(static_cast<unsigned char>(bytes[cut]));
         ++back) {
        --cut;
    }
    return "\"" + std::string(bytes.substr(0, cut)) + "\"... (" + std::to_string(bytes.size()) +
           " bytes)";
}

std::string BareInput(std::string_view bytes) {
    return bytes.size() <= kMostQuotedBytes ? std::string(bytes) : QuotedInput(bytes);
}

} // namespace cli
