// The window's words in every language: a text for every control in each, and each control's
// role once, so that a page or a window in any language has every caption, hint and name.
#include "calc/window_words.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

using calc::Language;
using calc::words::Role;

TEST(WindowWords, EveryWordHasATextInEveryLanguage) {
    for (const calc::words::Word& word : calc::words::AllWords()) {
        for (Language language : {Language::Russian, Language::English}) {
            const char* text = calc::InLanguage(word.texts, language);
            ASSERT_NE(text, nullptr) << word.control;
            EXPECT_NE(std::string(text), "") << word.control;
        }
    }
}

TEST(WindowWords, EachControlHasEachRoleOnce) {
    std::set<std::pair<std::string, Role>> seen;
    for (const calc::words::Word& word : calc::words::AllWords()) {
        EXPECT_TRUE(seen.emplace(std::string(word.control), word.role).second) << word.control;
    }
}

TEST(WindowWords, TheRussianColumnIsTheWindowsText) {
    EXPECT_EQ(calc::words::WordOf("wet", Role::Caption, Language::Russian), "С&моченный,°C");
    EXPECT_EQ(calc::words::WordOf("wet", Role::Caption, Language::English), "&Wet bulb, °C");
    EXPECT_EQ(calc::words::WordOf("calc", Role::Caption, Language::Russian), "");
}

} // namespace
