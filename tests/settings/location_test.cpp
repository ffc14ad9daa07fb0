// Where the settings file lives: beside a program whose folder its user can write, otherwise in
// the user's configuration folder, with the administrator's file as the starting values. Each
// test lays out its own folders and sets the environment it needs, restored afterwards.
#include "settings/location.h"
#include "temp_folder.h"

#include <optional>
#include <vector>

namespace settings_test {
namespace {

// Mode 0555: the folder can still be listed and entered, but nothing can be created in it.
constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;
// Mode 0700, expected of a configuration folder that the program makes itself.
constexpr auto kPrivateFolder = fs::perms::owner_all;

// Sets (or, given nothing, removes) an environment variable for one test.
class ScopedVariable {
public:
    // The name is kept as a pointer, not copied, so it must outlive this object; the tests pass
    // string literals.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* former = std::getenv(name)) {
            // Copied into a string before Set runs, because setenv and unsetenv may overwrite or
            // free what getenv points to.
            former_ = former;
        }
        Set(value);
    }
    // A copy would put the former value back a second time, possibly after another test has set
    // its own.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // A variable that did not exist before is removed again, since former_ is then empty.
    ~ScopedVariable() { Set(former_); }

private:
    void Set(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    const char* name_;
    // Holds nothing if the variable was unset, which is not the same as a variable set to an empty
    // string.
    std::optional<std::string> former_;
};

// A machine in a folder: a program in bin/ (read-only unless asked otherwise), a home, and two
// system configuration folders, of which those named hold an administrator's file.
class Machine {
public:
    // The order matters: the program file has to be written before bin/ loses its write
    // permission, or creating it would fail.
    explicit Machine(bool programFolderWritable, std::vector<std::string> adminFolders = {}) {
        for (const char* folder : {"bin", "home", "etc-a", "etc-b"}) {
            fs::create_directories(root_.Path() / folder);
        }
        for (const std::string& folder : adminFolders) {
            fs::create_directories(root_.Path() / folder / "tumanika");
            // The colour marks values that come from this file; the test of the first write looks
            // for 255.
            WriteBytes(AdminFile(folder), "[Opts]\nColor=255\n");
        }
        // An empty file will do, because the program is located by its path and is not run.
        WriteBytes(Program(), "");
        if (!programFolderWritable) {
            fs::permissions(root_.Path() / "bin", kReadOnlyFolder);
        }
    }

    std::string Program() const { return root_ / "bin/tumanika"; }
    std::string Home() const { return root_ / "home"; }
    std::string Folder(const std::string& name) const { return root_ / name; }
    std::string AdminFile(const std::string& folder) const {
        return root_ / (folder + "/tumanika/tumanika.INI");
    }

private:
    TempFolder root_;
};

struct LocationCase {
    const char* name;
    bool programFolderWritable;
    // Relative names are folders of the machine; "-" leaves the variable unset.
    const char* configHome;
    // Folders separated by colons, earlier ones taking precedence.
    const char* configDirs;
    // The folders that really hold an administrator's file. This is separate from configDirs so
    // that a case can list a folder without a file in it.
    std::vector<std::string> adminFolders;
    // Expected, as folders of the machine; "" for none.
    const char* file;
    const char* defaults;
};

void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

// "home/x:etc-a" -> "<root>/home/x:<root>/etc-a"; entries that start with "!" are kept as
// written (a relative folder, which must be ignored).
std::optional<std::string> InMachine(const Machine& machine, const char* value) {
    // Nothing, unlike an empty string, makes ScopedVariable remove the variable.
    if (std::string(value) == "-") {
        return std::nullopt;
    }
    std::string result;
    std::string entry;
    // The extra colon ends the last entry, so the loop needs no special step after it. For
    // "!rel:etc-a" the text is "!rel:etc-a:", and the two colons complete "rel" and
    // "<root>/etc-a".
    const std::string text = std::string(value) + ":";
    for (char c : text) {
        if (c != ':') {
            entry += c;
            continue;
        }
        // A colon goes before each entry but the first, so the result has none at its end.
        if (!result.empty()) {
            result += ':';
        }
        result += entry.starts_with('!') ? entry.substr(1) : machine.Folder(entry);
        entry.clear();
    }
    return result;
}

class Locate : public testing::TestWithParam<LocationCase> {};

TEST_P(Locate, ChoosesTheFileAndTheAdministratorsDefaults) {
    const LocationCase& c = GetParam();
    const Machine machine(c.programFolderWritable, c.adminFolders);
    // HOME is set in each case because the file falls back to .config below it when
    // XDG_CONFIG_HOME is unset or relative.
    const ScopedVariable home("HOME", machine.Home());
    const ScopedVariable configHome("XDG_CONFIG_HOME", InMachine(machine, c.configHome));
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", InMachine(machine, c.configDirs));

    const settings::Location location = settings::LocateSettings(machine.Program());
    EXPECT_EQ(location.file, machine.Folder(c.file));
    // An empty expectation is compared as it is; Folder would turn it into a path inside the
    // machine.
    EXPECT_EQ(location.defaults, std::string(c.defaults).empty() ? "" : machine.Folder(c.defaults));
}

// The first case has an administrator's file in etc-a and still expects no defaults: a program in
// a writable folder does not look for one. The other cases have a read-only bin/. In
// FirstSystemFolderWithAFileCounts the relative rel is skipped and etc-a wins over etc-b, though
// both hold a file; in LaterSystemFolderWhenTheFirstHasNone etc-a exists without a file, so the
// search goes on to etc-b.
INSTANTIATE_TEST_SUITE_P(Cases, Locate,
                         testing::Values(LocationCase{"PortableCopyKeepsItsFileBesideItself",
                                                      true,
                                                      "home/cfg",
                                                      "etc-a",
                                                      {"etc-a"},
                                                      "bin/tumanika.INI",
                                                      ""},
                                         LocationCase{"InstalledProgramUsesTheConfigFolder",
                                                      false,
                                                      "home/cfg",
                                                      "etc-a",
                                                      {},
                                                      "home/cfg/tumanika/tumanika.INI",
                                                      ""},
                                         LocationCase{"ConfigFolderDefaultsToDotConfig",
                                                      false,
                                                      "-",
                                                      "etc-a",
                                                      {},
                                                      "home/.config/tumanika/tumanika.INI",
                                                      ""},
                                         LocationCase{"RelativeConfigHomeIsIgnored",
                                                      false,
                                                      "!cfg",
                                                      "etc-a",
                                                      {},
                                                      "home/.config/tumanika/tumanika.INI",
                                                      ""},
                                         LocationCase{"AdministratorsFileGivesTheDefaults",
                                                      false,
                                                      "home/cfg",
                                                      "etc-a",
                                                      {"etc-a"},
                                                      "home/cfg/tumanika/tumanika.INI",
                                                      "etc-a/tumanika/tumanika.INI"},
                                         LocationCase{"FirstSystemFolderWithAFileCounts",
                                                      false,
                                                      "home/cfg",
                                                      "!rel:etc-a:etc-b",
                                                      {"etc-a", "etc-b"},
                                                      "home/cfg/tumanika/tumanika.INI",
                                                      "etc-a/tumanika/tumanika.INI"},
                                         LocationCase{"LaterSystemFolderWhenTheFirstHasNone",
                                                      false,
                                                      "home/cfg",
                                                      "etc-a:etc-b",
                                                      {"etc-b"},
                                                      "home/cfg/tumanika/tumanika.INI",
                                                      "etc-b/tumanika/tumanika.INI"}));

// Two starts of a program installed for everybody: each reads the user's file over the
// administrator's, so the administrator's colour and alarm hold at the second start too, after
// the first exit has created the user's file; only the user's file is ever written, with only
// the keys the program writes, its folder made at the first write.
TEST(SettingsLocation, AdministratorsValuesHoldAtEveryStart) {
    const Machine machine(false, {"etc-a"});
    WriteBytes(machine.AdminFile("etc-a"), "[Opts]\nColor=255\nBeep=0\n[AutoSave]\nExpert=1\n");
    const ScopedVariable home("HOME", machine.Home());
    const ScopedVariable configHome("XDG_CONFIG_HOME", machine.Folder("home/deep/cfg"));
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", machine.Folder("etc-a"));
    const settings::Location location = settings::LocateSettings(machine.Program());
    const std::string adminBytes = ReadBytes(location.defaults);
    // The administrator's values, with a file's defaults for the keys it does not have.
    constexpr Snapshot kFirstStart{true, false, 1, 255, true, true};

    settings::LoadedSettings first = settings::LoadSettingsAt(location);
    EXPECT_EQ(first.unreadable, "");
    EXPECT_EQ(Snapshot::Of(first.values), kFirstStart);
    first.values.expertView = false;
    first.values.ventilation = physics::Ventilation::Station;
    ASSERT_TRUE(settings::MakeFolderFor(location));
    ASSERT_TRUE(settings::SaveSettingsTo(location.file, first.values));
    EXPECT_EQ(fs::status(machine.Folder("home/deep/cfg/tumanika")).permissions(), kPrivateFolder);
    EXPECT_EQ(ReadBytes(location.file), "[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=0\n");

    const settings::LoadedSettings second = settings::LoadSettingsAt(location);
    EXPECT_EQ(Snapshot::Of(second.values), (Snapshot{false, false, 0, 255, true, true}))
        << "the user's choices, the administrator's colour and silence";
    EXPECT_EQ(ReadBytes(location.file), "[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=0\n");
    EXPECT_EQ(ReadBytes(location.defaults), adminBytes);
}

// A key in the user's file wins over the administrator's, whatever its value.
TEST(SettingsLocation, UsersOwnKeysWinOverTheAdministrators) {
    const Machine machine(false, {"etc-a"});
    WriteBytes(machine.AdminFile("etc-a"), "[Opts]\nColor=255\nBeep=0\nSpeaker=0\n");
    const ScopedVariable home("HOME", machine.Home());
    const ScopedVariable configHome("XDG_CONFIG_HOME", machine.Folder("home/cfg"));
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", machine.Folder("etc-a"));
    const settings::Location location = settings::LocateSettings(machine.Program());
    fs::create_directories(machine.Folder("home/cfg/tumanika"));
    WriteBytes(location.file, "[AutoSave]\nHumCalc=1\n[opts]\ncolor=0\nBeep=\n");
    EXPECT_EQ(Snapshot::Of(settings::LoadSettingsAt(location).values),
              (Snapshot{false, true, 1, 0, false, false}));
}

// An administrator's file that cannot be read is named, and the user's own values still hold.
TEST(SettingsLocation, UnreadableAdministratorsFileLeavesTheUsersValues) {
    const Machine machine(false, {"etc-a"});
    const ScopedVariable home("HOME", machine.Home());
    const ScopedVariable configHome("XDG_CONFIG_HOME", machine.Folder("home/cfg"));
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", machine.Folder("etc-a"));
    const settings::Location location = settings::LocateSettings(machine.Program());
    fs::create_directories(machine.Folder("home/cfg/tumanika"));
    WriteBytes(location.file, "[AutoSave]\nExpert=1\n");
    // A folder at the administrator's path cannot be read as a file, even by root.
    fs::remove(location.defaults);
    fs::create_directory(location.defaults);
    const settings::LoadedSettings loaded = settings::LoadSettingsAt(location);
    EXPECT_EQ(loaded.unreadable, location.defaults);
    EXPECT_EQ(Snapshot::Of(loaded.values),
              (Snapshot{true, false, 1, settings::kDefaultFormColor, true, false}));
}

TEST(SettingsLocation, NothingToReadWithoutAnyFile) {
    const Machine machine(false);
    const ScopedVariable home("HOME", machine.Home());
    const ScopedVariable configHome("XDG_CONFIG_HOME", std::nullopt);
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", machine.Folder("etc-a"));
    const settings::LoadedSettings loaded =
        settings::LoadSettingsAt(settings::LocateSettings(machine.Program()));
    EXPECT_EQ(loaded.unreadable, "");
    EXPECT_EQ(Snapshot::Of(loaded.values), kNoFileDefaults);
}

// A home where no folder can be made: the write fails (and the program says so).
TEST(SettingsLocation, UnwritableHomeFailsTheWrite) {
    const Machine machine(false);
    // Done after Machine has made the folder. With XDG_CONFIG_HOME unset the file belongs in
    // home/.config, which can't be created now.
    fs::permissions(machine.Home(), kReadOnlyFolder);
    const ScopedVariable home("HOME", machine.Home());
    const ScopedVariable configHome("XDG_CONFIG_HOME", std::nullopt);
    const settings::Location location = settings::LocateSettings(machine.Program());
    // The result is not checked, since what counts here is that the save after it reports the
    // failure.
    settings::MakeFolderFor(location);
    EXPECT_FALSE(settings::SaveSettingsTo(location.file, settings::Settings{}));
    EXPECT_FALSE(fs::exists(location.file));
}

} // namespace
} // namespace settings_test
