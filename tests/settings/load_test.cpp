#include "platform/paths.h"
#include "temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace settings_test {
namespace {

using namespace std::string_literals;

constexpr std::int32_t kRed = 255;
constexpr std::int32_t kWhite = 16777215;

// The settings in the file at path, which the test expects to be readable.
Snapshot Loaded(const std::string& path) {
    const std::optional<settings::Settings> values = settings::LoadSettingsFrom(path);
    EXPECT_TRUE(values.has_value()) << path;
    return Snapshot::Of(values.value_or(settings::Settings{}));
}

TEST(LoadSettings, NoFileKeepsTheDefaults) {
    TempFolder folder;
    EXPECT_EQ(Snapshot::Of(settings::Settings{}), kNoFileDefaults);
    EXPECT_EQ(Loaded(folder / "tumanika.INI"), kNoFileDefaults);
    EXPECT_EQ(folder.Names(), std::set<std::string>{}) << "a read created something";
}

struct FileCase {
    const char* name;
    std::string bytes;
    Snapshot expected;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadFile : public testing::TestWithParam<FileCase> {};

TEST_P(LoadFile, GivesTheValuesOfTheFile) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    WriteBytes(path, GetParam().bytes);
    EXPECT_EQ(Loaded(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFile,
    testing::Values(
        FileCase{"EmptyFile", "", kFileDefaults},
        FileCase{"OnlyAutoSave", "[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=1\n", kFileDefaults},
        FileCase{"EmptyValues",
                 "[AutoSave]\nExpert=\nHumCalc=  \nVentilation=\n[Opts]\nColor=\nSpeaker=\nBeep=\n",
                 kFileDefaults},
        FileCase{"NotIntegersCountAsMissing",
                 "[AutoSave]\nExpert=yes\nHumCalc=true\nVentilation=no\n"
                 "[Opts]\nColor=red\nSpeaker=off\nBeep=0 1\n",
                 kFileDefaults},
        FileCase{"ACommentAfterAValueIsNoPartOfIt",
                 "[AutoSave]\n Expert =  1 ; c\nHumCalc=1# why\n[Opts]\nColor=255;red\n"
                 "Beep=0 ; silent\n",
                 {true, true, 1, kRed, true, true}},
        FileCase{"CarriageReturnsAloneEndTheLines",
                 "[AutoSave]\rExpert=1\rVentilation=0\r[Opts]\rColor=255\r",
                 {true, false, 0, kRed, true, false}},
        FileCase{"Utf16AsNotepadSavesUnicode",
                 Utf16(u"; Настройки станции\r\n[AutoSave]\r\nExpert=1\r\n[Opts]\r\nColor=255\r\n"),
                 {true, false, 1, kRed, true, false}},
        FileCase{"Utf16BigEndian",
                 Utf16(u"[AutoSave]\r\nHumCalc=1\r\n[Opts]\r\nBeep=0 ; тихо\r\n", false),
                 {false, true, 1, settings::kDefaultFormColor, true, true}},
        FileCase{"AnyNonZeroIsTrue",
                 "[AutoSave]\nExpert=2\nHumCalc=0x1\nVentilation=-1\n",
                 {true, true, 1, settings::kDefaultFormColor, true, false}},
        FileCase{"Zeros",
                 "[AutoSave]\nExpert=0\nHumCalc=$0\nVentilation=0\n[Opts]\nSpeaker=0\nBeep=0\n",
                 {false, false, 0, settings::kDefaultFormColor, false, true}},
        FileCase{"BlanksAroundNamesAndValues",
                 "  [ AutoSave ]  \n\tExpert\t=\t1\t\n  HumCalc =  1  \n",
                 {true, true, 1, settings::kDefaultFormColor, true, false}},
        FileCase{"NamesIgnoreCase",
                 "[autosave]\nEXPERT=1\nhumcalc=1\n[OPTS]\ncolor=255\nbEeP=0\n",
                 {true, true, 1, kRed, true, true}},
        FileCase{"FirstOfDuplicateSectionsCounts",
                 "[AutoSave]\nExpert=1\n[Opts]\nColor=255\n[AutoSave]\nExpert=0\nHumCalc=1\n"
                 "[opts]\nColor=0\nBeep=0\n",
                 {true, false, 1, kRed, true, false}},
        FileCase{"FirstOfDuplicateKeysCounts",
                 "[AutoSave]\nExpert=1\nexpert=0\n",
                 {true, false, 1, settings::kDefaultFormColor, true, false}},
        FileCase{"CommentsAreNotKeys", "[AutoSave]\n;Expert=1\n#HumCalc=1\n  ; Ventilation=0\n",
                 kFileDefaults},
        FileCase{"KeysBeforeAnySectionAreIgnored",
                 "Expert=1\n[Opts]\nColor=255\n",
                 {false, false, 1, kRed, true, false}},
        FileCase{"KeysOfAnotherSectionAreIgnored", "[Opts]\nExpert=1\n[AutoSave]\nColor=255\n",
                 kFileDefaults},
        FileCase{"CrLfAndByteOrderMark",
                 "\xEF\xBB\xBF[AutoSave]\r\nExpert=1\r\nVentilation=0",
                 {true, false, 0, settings::kDefaultFormColor, true, false}},
        FileCase{"EightBitTextAndNulBytes",
                 "[\xC7\xE0\xEC\xE5\xF2\xEA\xE8]\n\xD2\xE5\xEA\xF1\xF2=\x00\xFF\n[AutoSave]\n"
                 "Expert=1\n"
                 "[Opts]\nColor=\x00"
                 "255\n"s,
                 {true, false, 1, settings::kDefaultFormColor, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// UTF-32 (which no editor of settings writes) is not taken for text of another encoding: the
// file is reported, as one that cannot be read, and the defaults hold.
TEST(LoadSettings, AFileInUtf32CannotBeRead) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    for (const std::string& mark : {"\xFF\xFE\0\0"s, "\0\0\xFE\xFF"s}) {
        WriteBytes(path, mark + "[\0\0\0"s);
        EXPECT_FALSE(settings::LoadSettingsFrom(path).has_value());
    }
}

struct ColorCase {
    const char* name;
    const char* value;
    std::int32_t expected;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadColor : public testing::TestWithParam<ColorCase> {};

TEST_P(LoadColor, ReadsTheColourOrFallsBack) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    WriteBytes(path, std::string("[Opts]\nColor=") + GetParam().value + "\n");
    EXPECT_EQ(Loaded(path).formColor, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadColor,
    testing::Values(ColorCase{"Decimal", "255", kRed}, ColorCase{"HexLower", "0xff", kRed},
                    ColorCase{"HexUpperPrefix", "0XFF", kRed}, ColorCase{"Dollar", "$FF", kRed},
                    ColorCase{"White", "16777215", kWhite}, ColorCase{"Plus", "+255", kRed},
                    ColorCase{"Negative", "-1", -1}, ColorCase{"Tab", "\t$00FFFFFF\t", kWhite},
                    ColorCase{"AllBitsHex", "0xFFFFFFFF", -1},
                    ColorCase{"AllBitsDecimal", "4294967295", -1},
                    ColorCase{"WiderThan32Bits", "4294967296", settings::kDefaultFormColor},
                    ColorCase{"LongDigits", "99999999999999999999999999999",
                              settings::kDefaultFormColor},
                    ColorCase{"PrefixOnly", "0x", settings::kDefaultFormColor},
                    ColorCase{"DollarOnly", "$", settings::kDefaultFormColor},
                    ColorCase{"SignOnly", "-", settings::kDefaultFormColor},
                    ColorCase{"TrailingText", "255px", settings::kDefaultFormColor},
                    ColorCase{"HexDigitsWithoutPrefix", "FF", settings::kDefaultFormColor},
                    ColorCase{"InnerBlank", "2 55", settings::kDefaultFormColor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadSettings, SpeakerDefaultDependsOnWhetherThereIsAFile) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    EXPECT_FALSE(Loaded(path).speaker);

    WriteBytes(path, "[AutoSave]\nExpert=0\n");
    EXPECT_TRUE(Loaded(path).speaker);

    WriteBytes(path, "[AutoSave]\nExpert=0\n[Opts]\nSpeaker=0\n");
    EXPECT_FALSE(Loaded(path).speaker);
}

TEST(LoadSettings, TheAlarmIsSeenUnlessTheFileTurnsTheFlashOff) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    const auto flash = [&path] {
        return settings::LoadSettingsFrom(path).value_or(settings::Settings{}).alarmFlashes;
    };
    EXPECT_TRUE(flash()) << "no file";
    const std::pair<const char*, bool> cases[] = {
        {"[AutoSave]\nExpert=0\n", true},     {"[Opts]\nFlash=0\n", false},
        {"[Opts]\nFlash=1\n", true},          {"[opts]\nflash = 0 \n", false},
        {"[Opts]\nFlash=off\n", true},        {"[AutoSave]\nFlash=0\n", true},
        {"[Opts]\nBeep=0\nFlash=0\n", false},
    };
    for (const auto& [bytes, expected] : cases) {
        WriteBytes(path, bytes);
        EXPECT_EQ(flash(), expected) << bytes;
    }
}

TEST(LoadSettings, UnreadableThingsAtThePathFailAndChangeNothing) {
    TempFolder folder;
    const std::string folderInstead = folder / "folder.INI";
    fs::create_directory(folderInstead);
    const std::string fifo = folder / "fifo.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string device = folder / "device.INI";
    fs::create_symlink("/dev/zero", device);

    for (const std::string& path : {folderInstead, fifo, device}) {
        EXPECT_FALSE(settings::LoadSettingsFrom(path).has_value()) << path;
    }
}

TEST(LoadSettings, FileWithoutReadPermissionFails) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    WriteBytes(path, "[AutoSave]\nExpert=1\n");
    fs::permissions(path, fs::perms::none);
    EXPECT_FALSE(settings::LoadSettingsFrom(path).has_value());
}

struct PathCase {
    const char* executable;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.executable;
}

class SettingsPath : public testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, ReplacesTheExtensionOfTheFileName) {
    EXPECT_EQ(settings::SettingsPathFor(GetParam().executable), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPath,
                         testing::Values(PathCase{"/opt/t/tumanika", "/opt/t/tumanika.INI"},
                                         PathCase{"/opt/t/tumanika.bin", "/opt/t/tumanika.INI"},
                                         PathCase{"/opt/t/calc.v2.exe", "/opt/t/calc.v2.INI"},
                                         PathCase{"/opt/t.d/tumanika", "/opt/t.d/tumanika.INI"},
                                         PathCase{"/opt/t/tumanika.", "/opt/t/tumanika.INI"},
                                         PathCase{"tumanika", "tumanika.INI"},
                                         PathCase{"./tumanika", "./tumanika.INI"}));

// In the system's own spelling of a path (backslashes on Windows), a dot in a folder's name is
// not the program's extension either.
TEST(SettingsPathInTheSystemsSpelling, KeepsADotInAFolderName) {
    const std::string folder = std::string("t.d") + platform::PreferredSeparator();
    EXPECT_EQ(settings::SettingsPathFor(folder + "tumanika"), folder + "tumanika.INI");
}

} // namespace
} // namespace settings_test
