#include "settings/text_encoding.h"

#include <cstdint>

namespace settings::ini {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr std::string_view kUtf32LittleEndianMark("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BigEndianMark("\0\0\xFE\xFF", 4);
constexpr std::size_t kCodeUnitBytes = 2;
constexpr unsigned kBitsPerByte = 8;
constexpr std::uint16_t kByteMask = 0xFF;

// UTF-8's forms: one byte below 0x80, two below 0x800, else three; the lead byte's mark, and
// six bits of the value in each continuation byte.
constexpr std::uint16_t kOneByteLimit = 0x80;
constexpr std::uint16_t kTwoByteLimit = 0x800;
constexpr unsigned char kTwoByteLead = 0xC0;
constexpr unsigned char kThreeByteLead = 0xE0;
constexpr unsigned char kTwoByteLeadMask = 0xE0;
constexpr unsigned char kThreeByteLeadMask = 0xF0;
constexpr unsigned char kContinuation = 0x80;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned kContinuationBits = 6;
constexpr std::uint16_t kContinuationValue = 0x3F;

void AppendAsUtf8(std::string& out, std::uint16_t unit) {
    const auto byte = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (unit < kOneByteLimit) {
        byte(unit);
    } else if (unit < kTwoByteLimit) {
        byte(kTwoByteLead | (unit >> kContinuationBits));
        byte(kContinuation | (unit & kContinuationValue));
    } else {
        byte(kThreeByteLead | (unit >> (2 * kContinuationBits)));
        byte(kContinuation | ((unit >> kContinuationBits) & kContinuationValue));
        byte(kContinuation | (unit & kContinuationValue));
    }
}

void AppendCodeUnit(std::string& out, std::uint16_t unit, TextEncoding encoding) {
    const auto low = static_cast<char>(unit & kByteMask);
    const auto high = static_cast<char>(unit >> kBitsPerByte);
    if (encoding == TextEncoding::Utf16LittleEndian) {
        out.push_back(low);
        out.push_back(high);
    } else {
        out.push_back(high);
        out.push_back(low);
    }
}

bool IsContinuation(std::string_view bytes, std::size_t i) {
    return i < bytes.size() &&
           (static_cast<unsigned char>(bytes[i]) & kContinuationMask) == kContinuation;
}

unsigned ValueOf(char continuation) {
    return static_cast<unsigned char>(continuation) & kContinuationValue;
}

// The code unit whose UTF-8 form begins at i, and how many bytes that form takes.
std::uint16_t CodeUnitAt(std::string_view copy, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(copy[i]);
    length = 1;
    if ((lead & kTwoByteLeadMask) == kTwoByteLead && IsContinuation(copy, i + 1)) {
        length = 2;
        return static_cast<std::uint16_t>(((lead & ~kTwoByteLeadMask) << kContinuationBits) |
                                          ValueOf(copy[i + 1]));
    }
    if ((lead & kThreeByteLeadMask) == kThreeByteLead && IsContinuation(copy, i + 1) &&
        IsContinuation(copy, i + 2)) {
        length = 3;
        return static_cast<std::uint16_t>(
            ((lead & ~kThreeByteLeadMask) << (2 * kContinuationBits)) |
            (ValueOf(copy[i + 1]) << kContinuationBits) | ValueOf(copy[i + 2]));
    }
    return lead;
}

} // namespace

TextEncoding EncodingOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf32LittleEndianMark) || bytes.starts_with(kUtf32BigEndianMark)) {
        return TextEncoding::Utf32;
    }
    if (bytes.starts_with(kUtf16LittleEndianMark)) {
        return TextEncoding::Utf16LittleEndian;
    }
    if (bytes.starts_with(kUtf16BigEndianMark)) {
        return TextEncoding::Utf16BigEndian;
    }
    return TextEncoding::EightBit;
}

std::string EightBitCopyOf(std::string_view utf16, TextEncoding encoding) {
    std::string copy;
    copy.reserve(utf16.size());
    for (std::size_t i = 0; i + kCodeUnitBytes <= utf16.size(); i += kCodeUnitBytes) {
        const auto first = static_cast<unsigned char>(utf16[i]);
        const auto second = static_cast<unsigned char>(utf16[i + 1]);
        const auto unit = static_cast<std::uint16_t>(encoding == TextEncoding::Utf16LittleEndian
                                                         ? first | (second << kBitsPerByte)
                                                         : (first << kBitsPerByte) | second);
        AppendAsUtf8(copy, unit);
    }
    return copy;
}

std::string Utf16Of(std::string_view copy, TextEncoding encoding) {
    std::string utf16;
    utf16.reserve(copy.size() * kCodeUnitBytes);
    std::size_t length = 0;
    for (std::size_t i = 0; i < copy.size(); i += length) {
        AppendCodeUnit(utf16, CodeUnitAt(copy, i, length), encoding);
    }
    return utf16;
}

} // namespace settings::ini
