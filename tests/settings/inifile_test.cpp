#include "ui/inifile.h"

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

} // namespace
