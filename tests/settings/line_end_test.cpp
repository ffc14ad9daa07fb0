// The line ends of the settings file as the program writes it: a file it creates has those of
// the system's own text files (CRLF on Windows, LF on Linux); a file that exists keeps its own,
// byte for byte, whichever system rewrites it.
#include "settings/settings.h"
#include "temp_folder.h"

namespace settings_test {
namespace {

#ifdef _WIN32
constexpr const char* kCreated = "[AutoSave]\r\nExpert=1\r\nHumCalc=0\r\nVentilation=1\r\n";
#else
constexpr const char* kCreated = "[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1\n";
#endif

settings::Settings ExpertView() {
    settings::Settings values;
    values.expertView = true;
    return values;
}

TEST(SettingsLineEnds, ANewFileHasTheSystemsLineEnds) {
    TempFolder folder;
    ASSERT_TRUE(settings::SaveSettingsTo(folder / "tumanika.INI", ExpertView()));
    EXPECT_EQ(ReadBytes(folder / "tumanika.INI"), kCreated);
}

TEST(SettingsLineEnds, AnExistingFileKeepsItsOwn) {
    for (const std::string eol : {"\n", "\r\n"}) {
        TempFolder folder;
        const std::string path = folder / "tumanika.INI";
        WriteBytes(path, "[Opts]" + eol + "Color=255" + eol);
        ASSERT_TRUE(settings::SaveSettingsTo(path, ExpertView()));
        EXPECT_EQ(ReadBytes(path), "[Opts]" + eol + "Color=255" + eol + "[AutoSave]" + eol +
                                       "Expert=1" + eol + "HumCalc=0" + eol + "Ventilation=1" +
                                       eol);
    }
}

} // namespace
} // namespace settings_test
