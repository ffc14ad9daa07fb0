#include "calc/text_encoding.h"

#include <algorithm>
#include <array>
#include <climits>

namespace calc::text {

namespace {

// The first byte that the single-byte code page maps outside ASCII.
constexpr unsigned char kFirstHighByte = 0x80;
// Windows-1251 0xC0..0xFF are А..я in order: U+0410..U+044F.
constexpr unsigned char kFirstLetterByte = 0xC0;
constexpr char32_t kFirstLetter = 0x0410;

// Windows-1251 0x80..0xBF as Unicode code points (0x98 is not defined: U+FFFD, the replacement
// character).
constexpr std::array<char32_t, kFirstLetterByte - kFirstHighByte> kHighBytes = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

// UTF-8's limits: the largest code point of one, two and three bytes, and the surrogates.
constexpr char32_t kOneByteMax = 0x7F;
constexpr char32_t kTwoByteMax = 0x7FF;
constexpr char32_t kThreeByteMax = 0xFFFF;
constexpr char32_t kLargestCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr unsigned char kContinuationBits = 0x80;
constexpr unsigned char kSixBits = 0x3F;

std::size_t SequenceLength(std::string_view bytes) {
    char32_t ignored = 0;
    return Utf8SequenceAt(bytes, ignored);
}

} // namespace

void AppendUtf8(std::string& text, char32_t code) {
    const auto byte = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (code <= kOneByteMax) {
        byte(code);
    } else if (code <= kTwoByteMax) {
        byte(0xC0 | (code >> 6));
        byte(kContinuationBits | (code & kSixBits));
    } else if (code <= kThreeByteMax) {
        byte(0xE0 | (code >> 12));
        byte(kContinuationBits | ((code >> 6) & kSixBits));
        byte(kContinuationBits | (code & kSixBits));
    } else {
        byte(0xF0 | (code >> 18));
        byte(kContinuationBits | ((code >> 12) & kSixBits));
        byte(kContinuationBits | ((code >> 6) & kSixBits));
        byte(kContinuationBits | (code & kSixBits));
    }
}

std::size_t Utf8SequenceAt(std::string_view bytes, char32_t& decoded) {
    if (bytes.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead <= kOneByteMax) {
        decoded = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if (!IsUtf8Continuation(next)) {
            return 0;
        }
        code = (code << 6) | (next & kSixBits);
    }
    // The shortest form only, no surrogates, nothing past the last code point.
    const char32_t smallest = length == 2   ? kOneByteMax + 1
                              : length == 3 ? kTwoByteMax + 1
                                            : kThreeByteMax + 1;
    if (code < smallest || code > kLargestCodePoint ||
        (code >= kFirstSurrogate && code <= kLastSurrogate)) {
        return 0;
    }
    decoded = code;
    return length;
}

char32_t Windows1251CodePoint(unsigned char byte) {
    if (byte < kFirstHighByte) {
        return byte;
    }
    if (byte >= kFirstLetterByte) {
        return kFirstLetter + (byte - kFirstLetterByte);
    }
    return kHighBytes[byte - kFirstHighByte];
}

bool ValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

bool TakenForWindows1251(std::string_view bytes) {
    std::size_t letters = 0; // well-formed sequences of more than one byte
    std::size_t broken = 0;  // bytes that are no part of one
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0) {
            ++broken;
            bytes.remove_prefix(1);
            continue;
        }
        letters += length > 1 ? 1 : 0;
        bytes.remove_prefix(length);
    }
    return broken > 0 && letters <= broken;
}

std::string Windows1251ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        AppendUtf8(text, Windows1251CodePoint(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string Utf8ToWindows1251(std::string_view text) {
    constexpr char kNoSuchByte = '?';
    // The code page's undefined byte reads as this, which no byte stands for.
    constexpr char32_t kReplacementCharacter = 0xFFFD;
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = Utf8SequenceAt(text, code);
        text.remove_prefix(std::max<std::size_t>(length, 1));
        char byte = kNoSuchByte;
        for (unsigned value = 0; length > 0 && code != kReplacementCharacter && value <= UCHAR_MAX;
             ++value) {
            if (Windows1251CodePoint(static_cast<unsigned char>(value)) == code) {
                byte = static_cast<char>(value);
                break;
            }
        }
        bytes.push_back(byte);
    }
    return bytes;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Utf8Repaired(std::string_view bytes) {
    constexpr char32_t kReplacementCharacter = 0xFFFD;
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0) {
            AppendUtf8(text, kReplacementCharacter);
            bytes.remove_prefix(1);
            continue;
        }
        text += bytes.substr(0, length);
        bytes.remove_prefix(length);
    }
    return text;
}

} // namespace calc::text
