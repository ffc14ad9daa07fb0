#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The languages in which the calculator's faces speak: every text table of the core has a column
// for each, in this order. The window speaks Russian; the web page follows its reader.
namespace calc {

enum class Language : std::uint8_t {
    Russian,
    English,
};
inline constexpr std::size_t kLanguageCount = 2;

// One text in every language, in the order of Language (UTF-8).
using Texts = std::array<const char*, kLanguageCount>;

constexpr const char* InLanguage(const Texts& texts, Language language) {
    return texts[static_cast<std::size_t>(language)];
}

} // namespace calc
