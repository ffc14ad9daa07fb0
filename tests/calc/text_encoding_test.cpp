// The character encodings of a station's files: UTF-8 told from Windows-1251, and Windows-1251
// read as UTF-8.
#include "calc/text_encoding.h"

#include <gtest/gtest.h>

namespace {

using calc::text::TakenForWindows1251;
using calc::text::Utf8ToWindows1251;
using calc::text::ValidUtf8;
using calc::text::Windows1251ToUtf8;

// "Сухой;Ёё№" in Windows-1251.
constexpr std::string_view kWindows1251 = "\xD1\xF3\xF5\xEE\xE9;\xA8\xB8\xB9";

TEST(TextEncoding, Windows1251IsReadAsTheLettersItStandsFor) {
    EXPECT_EQ(Windows1251ToUtf8(kWindows1251), "Сухой;Ёё№");
    EXPECT_EQ(Windows1251ToUtf8("t, \xB0\x43 \x98"), "t, °C \xEF\xBF\xBD"); // 0x98: U+FFFD
    EXPECT_EQ(Windows1251ToUtf8("dry;wet"), "dry;wet");
}

TEST(TextEncoding, TheProgramsOwnWordsAreWrittenInWindows1251ForAWindows1251File) {
    EXPECT_EQ(Utf8ToWindows1251("Сухой;Ёё№"), kWindows1251);
    EXPECT_EQ(Windows1251ToUtf8(Utf8ToWindows1251("лёд, вода, t, °C")), "лёд, вода, t, °C");
    // What the code page cannot hold, and bytes that are no UTF-8, become one '?' each.
    EXPECT_EQ(Utf8ToWindows1251("t′ 😀 \xEF\xBF\xBD \xFF"), "t? ? ? ?");
}

TEST(TextEncoding, UtfEightWithAStrayByteIsNotTakenForWindows1251) {
    EXPECT_TRUE(TakenForWindows1251(kWindows1251));
    EXPECT_FALSE(TakenForWindows1251("Сухой;Смоченный"));
    EXPECT_FALSE(TakenForWindows1251("Сухой;Смоченный\xFF"));
    EXPECT_FALSE(TakenForWindows1251("dry;wet"));
}

TEST(TextEncoding, OnlyTheShortestFormOfUtfEightIsValid) {
    EXPECT_TRUE(ValidUtf8("Смоченный t′ 😀"));
    EXPECT_FALSE(ValidUtf8("\xC0\xAF"));         // "/" in two bytes
    EXPECT_FALSE(ValidUtf8("\xED\xA0\x80"));     // a surrogate
    EXPECT_FALSE(ValidUtf8("\xF4\x90\x80\x80")); // beyond U+10FFFF
    EXPECT_FALSE(ValidUtf8("\xD0"));             // cut
}

} // namespace
