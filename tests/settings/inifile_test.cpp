#include "settings/inifile.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace {

// Fragments that meet the parser's corner cases: brackets without partners, blanks, both line
// ends, a byte order mark, NUL and 8-bit bytes, names that differ only in case.
constexpr std::array<std::string_view, 20> kFragments = {"[",
                                                         "]",
                                                         "=",
                                                         ";",
                                                         "#",
                                                         " ",
                                                         "\t",
                                                         "\r",
                                                         "\n",
                                                         "\r\n",
                                                         "\xEF\xBB\xBF",
                                                         std::string_view("\0", 1),
                                                         "\xFF",
                                                         "AutoSave",
                                                         "autosave",
                                                         "Expert",
                                                         "EXPERT",
                                                         "Opts",
                                                         "0x",
                                                         "1"};

constexpr int kGeneratedTexts = 5000;
constexpr int kMaxFragmentsPerText = 40;

// Whatever bytes the file holds, setting a key and then reading it, from the edited text parsed
// afresh, gives the value set; and nothing crashes on the way.
TEST(IniFile, AnyTextTakesAndGivesBackTheKeysSet) {
    std::mt19937 random(20240611); // fixed seed: the same texts on every run
    std::uniform_int_distribution<std::size_t> fragment(0, kFragments.size() - 1);
    std::uniform_int_distribution<int> length(0, kMaxFragmentsPerText);
    for (int n = 0; n < kGeneratedTexts; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i) {
            text.append(kFragments[fragment(random)]);
        }
        ini::IniFile file = ini::IniFile::Parse(text);
        file.Set("AutoSave", "Expert", "1");
        file.Set("AutoSave", "HumCalc", "0");
        file.Set("Opts", "Color", "$FF");
        const ini::IniFile reread = ini::IniFile::Parse(file.Bytes());
        ASSERT_EQ(reread.Get("autosave", "expert"), "1") << testing::PrintToString(text);
        ASSERT_EQ(reread.Get("AUTOSAVE", "HUMCALC"), "0") << testing::PrintToString(text);
        ASSERT_EQ(reread.GetInteger("Opts", "Color", 0), 255) << testing::PrintToString(text);
    }
}

// A file of "\r\n" lines whose last line ends with a lone "\r" (its "\n" cut off, as by an
// editor or a copy that stopped short): adding a line after it completes that line end instead
// of leaving the "\r" inside the last line's value, where it would spoil a hand-set number. (A key
// added at the end of the file's last section leaves the file, as before, without a final line
// end.)
struct LoneCarriageReturnCase {
    const char* name;
    std::string_view before;
    std::string_view after;
};

class LoneCarriageReturn : public testing::TestWithParam<LoneCarriageReturnCase> {};

TEST_P(LoneCarriageReturn, CompletesTheLastLineEndBeforeAddingALine) {
    ini::IniFile file = ini::IniFile::Parse(GetParam().before);
    file.Set("AutoSave", "HumCalc", "0");
    EXPECT_EQ(file.Bytes(), GetParam().after);
    const ini::IniFile reread = ini::IniFile::Parse(file.Bytes());
    EXPECT_EQ(reread.Get("AutoSave", "HumCalc"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    IniFile, LoneCarriageReturn,
    testing::Values(
        LoneCarriageReturnCase{"KeyAddedToTheLastSection",
                               "[Opts]\r\nX=1\r\n[AutoSave]\r\nExpert=1\r",
                               "[Opts]\r\nX=1\r\n[AutoSave]\r\nExpert=1\r\nHumCalc=0"},
        LoneCarriageReturnCase{"SectionAddedAfterAHandSetColour", "[Opts]\r\nColor=255\r",
                               "[Opts]\r\nColor=255\r\n[AutoSave]\r\nHumCalc=0\r\n"},
        LoneCarriageReturnCase{"OneLineFile", "[AutoSave]\r", "[AutoSave]\r\nHumCalc=0"}),
    [](const testing::TestParamInfo<LoneCarriageReturnCase>& info) { return info.param.name; });

TEST(IniFile, ALoneCarriageReturnLeavesTheHandSetColourReadable) {
    ini::IniFile file = ini::IniFile::Parse("[Opts]\r\nColor=255\r");
    file.Set("AutoSave", "Expert", "1");
    EXPECT_EQ(ini::IniFile::Parse(file.Bytes()).GetInteger("Opts", "Color", 0), 255);
}

} // namespace
