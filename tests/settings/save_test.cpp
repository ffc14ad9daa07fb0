#include "settings/location.h"
#include "temp_folder.h"

#include <functional>
#include <map>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace settings_test {
namespace {

using namespace std::string_literals;

// Expert on, HumCalc off, 2 m/s: the values that the edit cases below write.
constexpr Snapshot kWritten{true, false, 1, settings::kDefaultFormColor, false, false};

std::string SaveOver(const TempFolder& folder, const std::string& former, const Snapshot& values) {
    const std::string path = folder / "tumanika.INI";
    WriteBytes(path, former);
    EXPECT_TRUE(settings::SaveSettingsTo(path, values.Values()));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"tumanika.INI"}) << "stray files left";
    return ReadBytes(path);
}

TEST(SaveSettings, KeepsTheFlashKeyAsTheUserWroteItAndWritesNoneOfItsOwn) {
    TempFolder folder;
    EXPECT_EQ(SaveOver(folder, "[Opts]\r\nFlash = 0 ; no flashing\r\n", kWritten),
              "[Opts]\r\nFlash = 0 ; no flashing\r\n[AutoSave]\r\nExpert=1\r\nHumCalc=0\r\n"
              "Ventilation=1\r\n");
    std::remove((folder / "tumanika.INI").c_str());
    EXPECT_EQ(SaveOver(folder, "", kWritten).find("Flash"), std::string::npos);
}

TEST(SaveSettings, NoFileCreatesOnlyTheAutoSaveSection) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    const mode_t formerMask = ::umask(027);
    const bool saved = settings::SaveSettingsTo(path, settings::Settings{});
    ::umask(formerMask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadBytes(path), "[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=1\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"tumanika.INI"});
}

TEST(SaveSettings, ChangesOnlyTheThreeValuesOfARealFile) {
    TempFolder folder;
    // A file kept by hand on a Windows machine: byte order mark, CRLF, comments, a foreign
    // section in code page 1251, odd spelling and spacing, and no line end on the last line.
    const std::string former = "\xEF\xBB\xBF; \xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\r\n"
                               "[Station]\r\n"
                               "Name=\xCC\xEE\xF1\xEA\xE2\xE0\r\n"
                               "Index=27612\r\n"
                               "\r\n"
                               "[autosave]\r\n"
                               "; the observer's own note\r\n"
                               "expert = 0 \r\n"
                               "HUMCALC=1\r\n"
                               "Bogus=\xFF\xFE\x00\r\n"
                               "\r\n"
                               "\r\n"
                               "[Opts]\r\n"
                               "Color=$00FFFFFF\r\n"
                               "Beep=0\r\n"
                               "# hand-made\r\n"
                               "Unknown=x"s;
    const std::string expected = "\xEF\xBB\xBF; \xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\r\n"
                                 "[Station]\r\n"
                                 "Name=\xCC\xEE\xF1\xEA\xE2\xE0\r\n"
                                 "Index=27612\r\n"
                                 "\r\n"
                                 "[autosave]\r\n"
                                 "; the observer's own note\r\n"
                                 "expert = 1 \r\n"
                                 "HUMCALC=0\r\n"
                                 "Bogus=\xFF\xFE\x00\r\n"
                                 "Ventilation=0\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "[Opts]\r\n"
                                 "Color=$00FFFFFF\r\n"
                                 "Beep=0\r\n"
                                 "# hand-made\r\n"
                                 "Unknown=x"s;
    EXPECT_EQ(SaveOver(folder, former, {true, false, 0, 0, true, true}), expected);
}

struct EditCase {
    const char* name;
    std::string former;
    std::string expected;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveEdit : public testing::TestWithParam<EditCase> {};

TEST_P(SaveEdit, WritesTheKeysAndKeepsTheRest) {
    TempFolder folder;
    EXPECT_EQ(SaveOver(folder, GetParam().former, kWritten), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveEdit,
    testing::Values(
        EditCase{"EmptyFile", "", "[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1\n"},
        EditCase{"KeysKeepTheirSpelling", "[autosave]\nEXPERT=0\nhumCalc=1\nVENTILATION=0\n",
                 "[autosave]\nEXPERT=1\nhumCalc=0\nVENTILATION=1\n"},
        EditCase{"MissingKeysFollowTheLastKey",
                 "[AutoSave]\nHumCalc=1\n\n; next comes the colour\n[Opts]\nColor=255\n",
                 "[AutoSave]\nHumCalc=0\nExpert=1\nVentilation=1\n\n; next comes the colour\n"
                 "[Opts]\nColor=255\n"},
        EditCase{"EmptySectionGetsKeysAfterItsHeader", "[AutoSave]\n\n[Opts]\n",
                 "[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1\n\n[Opts]\n"},
        EditCase{"NewSectionAfterLastLineWithoutEnd", "[Opts]\nBeep=0",
                 "[Opts]\nBeep=0\n[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1\n"},
        EditCase{"LastLineWithoutEndStaysWithoutEnd", "[AutoSave]\nExpert=0",
                 "[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1"},
        EditCase{"NewSectionTakesTheFilesLineEnd", "[Opts]\r\nColor=255\r\n",
                 "[Opts]\r\nColor=255\r\n[AutoSave]\r\nExpert=1\r\nHumCalc=0\r\nVentilation=1\r\n"},
        EditCase{"OnlyTheFirstOfDuplicateSections",
                 "[AutoSave]\nExpert=0\n[Opts]\n[AutoSave]\nHumCalc=1\nVentilation=0\n",
                 "[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1\n[Opts]\n[AutoSave]\nHumCalc=1\n"
                 "Ventilation=0\n"},
        EditCase{"OnlyTheFirstOfDuplicateKeys", "[AutoSave]\nExpert=0\nExpert=0\n",
                 "[AutoSave]\nExpert=1\nExpert=0\nHumCalc=0\nVentilation=1\n"},
        EditCase{"BlanksAroundValuesStay", "[AutoSave]\nExpert =  \nHumCalc\t=\tyes\t\n",
                 "[AutoSave]\nExpert =1  \nHumCalc\t=\t0\t\nVentilation=1\n"},
        EditCase{"CommentedKeysAreNotKeys", "[AutoSave]\n;Expert=0\n",
                 "[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1\n;Expert=0\n"},
        EditCase{"ACommentAfterAValueStaysWithItsBlanks", "[AutoSave]\n Expert =  0 ; c\n",
                 "[AutoSave]\n Expert =  1 ; c\nHumCalc=0\nVentilation=1\n"},
        EditCase{"CarriageReturnsAloneStayTheLineEnds", "[AutoSave]\rExpert=0\r[Opts]\rColor=255\r",
                 "[AutoSave]\rExpert=1\rHumCalc=0\rVentilation=1\r[Opts]\rColor=255\r"},
        EditCase{"ANewSectionAfterCarriageReturnsAlone", "[Opts]\rColor=255\r",
                 "[Opts]\rColor=255\r[AutoSave]\rExpert=1\rHumCalc=0\rVentilation=1\r"},
        EditCase{"Utf16StaysUtf16",
                 Utf16(u"; Настройки\r\n[AutoSave]\r\nExpert=0\r\n[Opts]\r\nColor=255\r\n"),
                 Utf16(u"; Настройки\r\n[AutoSave]\r\nExpert=1\r\nHumCalc=0\r\nVentilation=1\r\n"
                       u"[Opts]\r\nColor=255\r\n")},
        EditCase{"Utf16BigEndianStaysSo", Utf16(u"[Станция]\r\nИндекс=27612\r\n", false),
                 Utf16(u"[Станция]\r\nИндекс=27612\r\n[AutoSave]\r\nExpert=1\r\nHumCalc=0\r\n"
                       u"Ventilation=1\r\n",
                       false)}),
    [](const auto& info) { return std::string(info.param.name); });

// Everything under the folder: files with their bytes and mode, links with their target.
std::map<std::string, std::string> Contents(const TempFolder& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        const std::string name = fs::relative(entry.path(), folder.Path()).string();
        const auto mode = std::to_string(static_cast<int>(entry.symlink_status().permissions()));
        if (entry.is_symlink()) {
            contents[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            contents[name] = "file " + mode + ": " + ReadBytes(entry.path().string());
        } else {
            contents[name] = "other " + mode;
        }
    }
    return contents;
}

constexpr auto kReadOnly = fs::perms(0444);
constexpr auto kReadOnlyFolder = fs::perms(0555);
const std::string kFormer = "[AutoSave]\nExpert=0\nHumCalc=1\nVentilation=0\n[Opts]\nBeep=0\n";

struct FailureCase {
    const char* name;
    std::function<std::string(const TempFolder&)> prepare; // gives the settings path
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailure, ReturnsFalseAndChangesNothing) {
    TempFolder folder;
    const std::string path = GetParam().prepare(folder);
    const auto before = Contents(folder);
    EXPECT_FALSE(settings::SaveSettingsTo(path, kWritten.Values()));
    EXPECT_EQ(Contents(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailure,
    testing::Values(FailureCase{"ReadOnlyFile",
                                [](const TempFolder& folder) {
                                    const std::string path = folder / "tumanika.INI";
                                    WriteBytes(path, kFormer);
                                    fs::permissions(path, kReadOnly);
                                    return path;
                                }},
                    FailureCase{"ReadOnlyFolder",
                                [](const TempFolder& folder) {
                                    fs::create_directory(folder / "ro");
                                    const std::string path = folder / "ro/tumanika.INI";
                                    WriteBytes(path, kFormer);
                                    fs::permissions(folder / "ro", kReadOnlyFolder);
                                    return path;
                                }},
                    FailureCase{"ReadOnlyFolderWithoutFile",
                                [](const TempFolder& folder) {
                                    fs::create_directory(folder / "ro");
                                    fs::permissions(folder / "ro", kReadOnlyFolder);
                                    return folder / "ro/tumanika.INI";
                                }},
                    FailureCase{
                        "MissingFolder",
                        [](const TempFolder& folder) { return folder / "missing/tumanika.INI"; }},
                    FailureCase{"FolderInPlaceOfTheFile",
                                [](const TempFolder& folder) {
                                    fs::create_directory(folder / "tumanika.INI");
                                    return folder / "tumanika.INI";
                                }},
                    FailureCase{"FifoInPlaceOfTheFile",
                                [](const TempFolder& folder) {
                                    const std::string path = folder / "tumanika.INI";
                                    ::mkfifo(path.c_str(), 0644);
                                    return path;
                                }},
                    FailureCase{"Utf32File",
                                [](const TempFolder& folder) {
                                    const std::string path = folder / "tumanika.INI";
                                    WriteBytes(path, "\xFF\xFE\0\0[\0\0\0"s);
                                    return path;
                                }},
                    FailureCase{"LinkToNowhere",
                                [](const TempFolder& folder) {
                                    fs::create_symlink("nowhere/target.INI",
                                                       folder / "tumanika.INI");
                                    return folder / "tumanika.INI";
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveSettings, WritesThroughASymbolicLinkAndKeepsTheLink) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    const std::string target = folder / "real/target.INI";
    WriteBytes(target, kFormer);
    const std::string link = folder / "tumanika.INI";
    fs::create_symlink("real/target.INI", link);

    ASSERT_TRUE(settings::SaveSettingsTo(link, kWritten.Values()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real/target.INI");
    EXPECT_EQ(ReadBytes(target),
              "[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1\n[Opts]\nBeep=0\n");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"real", "tumanika.INI"}));
    EXPECT_EQ(fs::directory_iterator(folder / "real")->path(), target) << "stray files left";
}

// Somebody else's link on the way to the file, in a folder open to everybody's files (as a
// configuration folder under a shared /tmp): neither the file below it is written nor a folder
// made there for a new one.
TEST(SaveSettings, AnotherUsersLinkOnTheWayToTheFileLeadsNowhere) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    constexpr uid_t kOtherUser = 61001;
    TempFolder folder;
    fs::create_directory(folder / "shared");
    fs::permissions(folder / "shared", fs::perms(01777));
    fs::create_directory(folder / "mine");
    WriteBytes(folder / "mine/tumanika.INI", kFormer);
    fs::create_directory_symlink(folder / "mine", folder / "shared/config");
    ASSERT_EQ(::lchown((folder / "shared/config").c_str(), kOtherUser, kOtherUser), 0);
    const auto before = Contents(folder);

    EXPECT_FALSE(
        settings::SaveSettingsTo(folder / "shared/config/tumanika.INI", kWritten.Values()));
    const settings::Location location{folder / "shared/config/tumanika/tumanika.INI", {}};
    EXPECT_FALSE(settings::MakeFolderFor(location));
    EXPECT_EQ(Contents(folder), before);
}

TEST(SaveSettings, KeepsThePermissionsOfTheFile) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    WriteBytes(path, kFormer);
    const auto privateMode = fs::perms(0600);
    fs::permissions(path, privateMode);
    ASSERT_TRUE(settings::SaveSettingsTo(path, kWritten.Values()));
    EXPECT_EQ(fs::status(path).permissions(), privateMode);
}

TEST(SaveSettings, FullDiskLeavesTheFormerFileWhole) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    constexpr rlim_t kFileSizeLimitBytes = 1024;
    const std::string former =
        kFormer + "[Notes]\n" + std::string(2 * kFileSizeLimitBytes, ';') + "\n";
    WriteBytes(path, former);

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only async-signal-safe work and the save itself in the child; no test macros.
        const rlimit limit{kFileSizeLimitBytes, kFileSizeLimitBytes};
        ::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(2);
        }
        ::_exit(settings::SaveSettingsTo(path, kWritten.Values()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the save claimed success, 2: no size limit";
    EXPECT_EQ(ReadBytes(path), former);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"tumanika.INI"}) << "stray files left";
}

TEST(SaveSettings, RemovesTheTemporariesThatRewritesKilledPartWayLeft) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    WriteBytes(path, kFormer);
    // A process that has ended, and one that still runs (the one that started this test).
    const pid_t gone = ::fork();
    ASSERT_NE(gone, -1);
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string stale = ".tumanika.INI." + std::to_string(gone) + "-k4x2m9q0.tmp";
    const std::string living = ".tumanika.INI." + std::to_string(::getppid()) + "-k4x2m9q0.tmp";
    const std::string another = ".notes.INI." + std::to_string(gone) + "-k4x2m9q0.tmp";
    for (const std::string& name : {stale, living, another}) {
        WriteBytes(folder / name, "[AutoSave]\nExp");
    }

    ASSERT_TRUE(settings::SaveSettingsTo(path, kWritten.Values()));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"tumanika.INI", living, another}));
}

// The values a file gives, written back at the end, leave it byte for byte as it was: a comment
// after a value, lines that a lone "\r" ends, UTF-16 either way round.
TEST(SaveSettings, WhatIsReadIsWrittenBackByteForByte) {
    const std::string files[] = {
        "[AutoSave]\n Expert =  1 ; c\nHumCalc = 0\t# the humidity tab\nVentilation=0;0.8 m/s\n",
        "[AutoSave]\rExpert=1\rHumCalc=1\rVentilation=0\r[Opts]\rColor=255\r",
        Utf16(u"; Настройки\r\n[AutoSave]\r\nExpert=1\r\nHumCalc=0 ; нет\r\nVentilation=0\r\n"),
        Utf16(u"[AutoSave]\r\nExpert=0\r\nHumCalc=1\r\nVentilation=1\r\n", false),
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        TempFolder folder;
        const std::string path = folder / "tumanika.INI";
        WriteBytes(path, bytes);
        const std::optional<settings::Settings> read = settings::LoadSettingsFrom(path);
        ASSERT_TRUE(read.has_value());
        ASSERT_TRUE(settings::SaveSettingsTo(path, *read));
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

TEST(SaveSettings, WhatIsSavedIsReadBack) {
    for (int bits = 0; bits < 8; ++bits) {
        TempFolder folder;
        const std::string path = folder / "tumanika.INI";
        WriteBytes(path, "[Opts]\nColor=$FF\nSpeaker=0\nBeep=0\n");
        const Snapshot saved{
            (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0 ? 1 : 0, 0, true, false};
        ASSERT_TRUE(settings::SaveSettingsTo(path, saved.Values()));

        const std::optional<settings::Settings> read = settings::LoadSettingsFrom(path);
        ASSERT_TRUE(read.has_value());
        const Snapshot expected{saved.expert, saved.humCalc, saved.ventilation, 255, false, true};
        EXPECT_EQ(Snapshot::Of(*read), expected) << ReadBytes(path);
    }
}

} // namespace
} // namespace settings_test
