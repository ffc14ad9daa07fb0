#include "settings/inifile.h"
#include "utf16_text.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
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
        settings::ini::IniFile file = settings::ini::IniFile::Parse(text);
        file.Set("AutoSave", "Expert", "1");
        file.Set("AutoSave", "HumCalc", "0");
        file.Set("Opts", "Color", "$FF");
        const settings::ini::IniFile reread = settings::ini::IniFile::Parse(file.Bytes());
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
    settings::ini::IniFile file = settings::ini::IniFile::Parse(GetParam().before);
    file.Set("AutoSave", "HumCalc", "0");
    EXPECT_EQ(file.Bytes(), GetParam().after);
    const settings::ini::IniFile reread = settings::ini::IniFile::Parse(file.Bytes());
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
    settings::ini::IniFile file = settings::ini::IniFile::Parse("[Opts]\r\nColor=255\r");
    file.Set("AutoSave", "Expert", "1");
    EXPECT_EQ(settings::ini::IniFile::Parse(file.Bytes()).GetInteger("Opts", "Color", 0), 255);
}

// Lines that a lone "\r" ends, as old Mac editors save them: a key added among them ends the same
// way, except before an empty line of "\n", which a lone "\r" would join into one "\r\n".
struct CarriageReturnCase {
    const char* name;
    std::string_view before;
    std::string_view after;
};

void PrintTo(const CarriageReturnCase& c, std::ostream* out) {
    *out << c.name;
}

class CarriageReturnsAlone : public testing::TestWithParam<CarriageReturnCase> {};

TEST_P(CarriageReturnsAlone, EndTheLinesAddedAndKeepEveryOtherLine) {
    settings::ini::IniFile file = settings::ini::IniFile::Parse(GetParam().before);
    file.Set("AutoSave", "HumCalc", "0");
    EXPECT_EQ(file.Bytes(), GetParam().after);
    const settings::ini::IniFile reread = settings::ini::IniFile::Parse(file.Bytes());
    EXPECT_EQ(reread.Get("AutoSave", "HumCalc"), "0");
    EXPECT_EQ(reread.Get("AutoSave", "Expert"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    IniFile, CarriageReturnsAlone,
    testing::Values(CarriageReturnCase{"KeyAddedToASection", "[AutoSave]\rExpert=1\r[Opts]\r",
                                       "[AutoSave]\rExpert=1\rHumCalc=0\r[Opts]\r"},
                    CarriageReturnCase{"KeyAddedBeforeAnEmptyLineOfNewline",
                                       "[AutoSave]\rExpert=1\n\n[Opts]\n",
                                       "[AutoSave]\rExpert=1\nHumCalc=0\r\n\n[Opts]\n"}),
    [](const testing::TestParamInfo<CarriageReturnCase>& info) { return info.param.name; });

// UTF-16 text, either byte order: read as any text, and given back in UTF-16 with only the value
// set changed or the line added; what is no whole character (a surrogate on its own, an odd
// last byte) comes back as it was.
TEST(IniFile, Utf16TextIsReadAndGivenBackInUtf16) {
    for (const bool littleEndian : {true, false}) {
        SCOPED_TRACE(littleEndian ? "little endian" : "big endian");
        const std::string before =
            settings_test::Utf16(u"; Станция \xD800\r\n[AutoSave]\r\nExpert = 0 ; нет\r\n"
                                 u"[Opts]\r\nColor=255\r\n",
                                 littleEndian) +
            "\x0D";
        settings::ini::IniFile file = settings::ini::IniFile::Parse(before);
        EXPECT_EQ(file.Encoding(), littleEndian ? settings::ini::TextEncoding::Utf16LittleEndian
                                                : settings::ini::TextEncoding::Utf16BigEndian);
        EXPECT_EQ(file.Bytes(), before);
        EXPECT_EQ(file.GetInteger("Opts", "Color", 0), 255);

        file.Set("AutoSave", "Expert", "1");
        file.Set("AutoSave", "HumCalc", "0");
        EXPECT_EQ(file.Bytes(),
                  settings_test::Utf16(u"; Станция \xD800\r\n[AutoSave]\r\nExpert = 1 ; нет\r\n"
                                       u"HumCalc=0\r\n[Opts]\r\nColor=255\r\n",
                                       littleEndian) +
                      "\x0D");
    }
}

// A line that Set adds takes the text's own line end; only a text without one (an empty or a
// one-line file) takes the line end given for new files.
struct NewLineEndCase {
    const char* name;
    std::string_view before;
    std::string_view newFileLineEnd;
    std::string_view after;
};

void PrintTo(const NewLineEndCase& c, std::ostream* out) {
    *out << c.name;
}

class NewLineEnd : public testing::TestWithParam<NewLineEndCase> {};

TEST_P(NewLineEnd, IsUsedOnlyWhereTheTextHasNone) {
    settings::ini::IniFile file =
        settings::ini::IniFile::Parse(GetParam().before, GetParam().newFileLineEnd);
    file.Set("AutoSave", "Expert", "1");
    file.Set("AutoSave", "HumCalc", "0");
    EXPECT_EQ(file.Bytes(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    IniFile, NewLineEnd,
    testing::Values(
        NewLineEndCase{"EmptyTextCrLf", "", "\r\n", "[AutoSave]\r\nExpert=1\r\nHumCalc=0\r\n"},
        NewLineEndCase{"EmptyTextLf", "", "\n", "[AutoSave]\nExpert=1\nHumCalc=0\n"},
        NewLineEndCase{"OneLineWithoutEnd", "[AutoSave]", "\r\n",
                       "[AutoSave]\r\nExpert=1\r\nHumCalc=0"},
        NewLineEndCase{"LfTextStaysLf", "[Opts]\nColor=255\n", "\r\n",
                       "[Opts]\nColor=255\n[AutoSave]\nExpert=1\nHumCalc=0\n"},
        NewLineEndCase{"CrLfTextStaysCrLf", "[Opts]\r\nColor=255\r\n", "\n",
                       "[Opts]\r\nColor=255\r\n[AutoSave]\r\nExpert=1\r\nHumCalc=0\r\n"}),
    [](const testing::TestParamInfo<NewLineEndCase>& info) { return info.param.name; });

// The user's file over the administrator's: what the user's text has stays, every other key of
// the administrator's (the one that counts there) is read as if the user's file had it.
struct MissingKeysCase {
    const char* name;
    std::string_view user;
    std::string_view defaults;
    std::string_view section;
    std::string_view key;
    std::optional<std::string_view> read;
};

void PrintTo(const MissingKeysCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingKeys : public testing::TestWithParam<MissingKeysCase> {};

TEST_P(MissingKeys, ComeFromTheDefaults) {
    settings::ini::IniFile file = settings::ini::IniFile::Parse(GetParam().user);
    file.AddMissingFrom(settings::ini::IniFile::Parse(GetParam().defaults));
    EXPECT_EQ(file.Get(GetParam().section, GetParam().key), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    IniFile, MissingKeys,
    testing::Values(MissingKeysCase{"KeyOfAMissingSection", "[AutoSave]\nExpert=1\n",
                                    "[Opts]\nColor=255\n", "Opts", "Color", "255"},
                    MissingKeysCase{"KeyMissingInAnExistingSection", "[Opts]\r\nBeep=1\r\n",
                                    "[opts]\nBeep=0\nColor=$FF\n", "Opts", "Color", "$FF"},
                    MissingKeysCase{"UsersKeyWins", "[Opts]\nColor=0\n", "[Opts]\nColor=255\n",
                                    "OPTS", "color", "0"},
                    MissingKeysCase{"UsersEmptyKeyWins", "[Opts]\nColor=\n", "[Opts]\nColor=255\n",
                                    "Opts", "Color", ""},
                    MissingKeysCase{"FirstOfTheDefaultsDuplicatesCounts", "",
                                    "[Opts]\nColor=1\ncolor=2\n[OPTS]\nColor=3\n", "Opts", "Color",
                                    "1"},
                    MissingKeysCase{"KeyInOnlyASecondDefaultsSectionDoesNotCount", "",
                                    "[Opts]\nBeep=0\n[Opts]\nColor=3\n", "Opts", "Color",
                                    std::nullopt},
                    MissingKeysCase{"KeyAboveAnySectionIsNotTaken", "", "Color=255\n[Opts]\n",
                                    "Opts", "Color", std::nullopt},
                    MissingKeysCase{"LineWithoutEqualsIsNotTaken", "", "[Opts]\nColor\n", "Opts",
                                    "Color", std::nullopt}),
    [](const testing::TestParamInfo<MissingKeysCase>& info) { return info.param.name; });

} // namespace
