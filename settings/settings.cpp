#include "settings/settings.h"

#include "physics/wetbulb.h"
#include "platform/paths.h"
#include "settings/inifile.h"
#include "settings/safefile.h"

#include <string_view>

namespace settings {

bool Expert = false;
bool HumCalc = false;
std::int32_t FormColor = kDefaultFormColor;
bool Speaker = false;
bool BeepOff = false;
physics::Ventilation Ventilation = physics::Ventilation::Aspirated;

namespace {

constexpr std::string_view kAutoSave = "AutoSave";
constexpr std::string_view kOpts = "Opts";
constexpr std::string_view kSettingsExtension = ".INI";

std::string_view BoolText(bool value) {
    return value ? "1" : "0";
}

} // namespace

void SetDefaults() {
    Expert = false;
    HumCalc = false;
    Ventilation = physics::Ventilation::Aspirated;
    FormColor = kDefaultFormColor;
    Speaker = false;
    BeepOff = false;
}

std::string SettingsPathFor(const std::string& executablePath) {
    // The extension is the program's own, never a dot in a folder's name.
    const std::size_t nameStart = executablePath.size() - platform::NameOf(executablePath).size();
    const std::size_t dot = executablePath.rfind('.');
    std::string path = executablePath;
    if (dot != std::string::npos && dot >= nameStart) {
        path.erase(dot);
    }
    path.append(kSettingsExtension);
    return path;
}

bool LoadSettingsFrom(const std::string& path) {
    std::string bytes;
    switch (safefile::ReadWholeFile(path, bytes)) {
    case safefile::ReadStatus::Missing:
        return true;
    case safefile::ReadStatus::Failed:
        return false;
    case safefile::ReadStatus::Read:
        break;
    }
    const ini::IniFile file = ini::IniFile::Parse(bytes);
    Expert = file.GetBool(kAutoSave, "Expert", false);
    HumCalc = file.GetBool(kAutoSave, "HumCalc", false);
    Ventilation = physics::VentilationOfSetting(
        file.GetBool(kAutoSave, "Ventilation",
                     physics::InstrumentOf(physics::Ventilation::Aspirated).settingsValue));
    FormColor = file.GetInteger(kOpts, "Color", kDefaultFormColor);
    Speaker = file.GetBool(kOpts, "Speaker", true);
    BeepOff = !file.GetBool(kOpts, "Beep", true);
    return true;
}

bool SaveSettingsTo(const std::string& path) {
    return safefile::RewriteFile(path, [](std::string_view former) {
        ini::IniFile file = ini::IniFile::Parse(former);
        file.Set(kAutoSave, "Expert", BoolText(Expert));
        file.Set(kAutoSave, "HumCalc", BoolText(HumCalc));
        file.Set(kAutoSave, "Ventilation",
                 BoolText(physics::InstrumentOf(Ventilation).settingsValue));
        return file.Bytes();
    });
}

} // namespace settings
