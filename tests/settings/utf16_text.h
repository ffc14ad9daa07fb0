#pragma once

#include <string>
#include <string_view>

namespace settings_test {

// The bytes of a text in UTF-16, as Notepad saves "Unicode" (little endian) and "Unicode big
// endian", its byte order mark first.
inline std::string Utf16(std::u16string_view text, bool littleEndian = true) {
    std::string bytes;
    for (const char16_t unit : std::u16string(u"\uFEFF") + std::u16string(text)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes.push_back(littleEndian ? low : high);
        bytes.push_back(littleEndian ? high : low);
    }
    return bytes;
}

} // namespace settings_test
