#include "settings/settings.h"

#include "physics/wetbulb.h"
#include "platform/paths.h"
#include "settings/inifile.h"
#include "settings/line_end.h"
#include "settings/safefile.h"

#include <string_view>

namespace settings {

namespace {

constexpr std::string_view kAutoSave = "AutoSave";
constexpr std::string_view kOpts = "Opts";
constexpr std::string_view kSettingsExtension = ".INI";

std::string_view BoolText(bool value) {
    return value ? "1" : "0";
}

} // namespace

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

std::optional<Settings> LoadSettingsFrom(const std::string& path, const ini::IniFile* defaults) {
    std::string bytes;
    switch (safefile::ReadWholeFile(path, bytes)) {
    case safefile::ReadStatus::Missing:
        if (defaults == nullptr) {
            return Settings{};
        }
        break;
    case safefile::ReadStatus::Failed:
        return std::nullopt;
    case safefile::ReadStatus::Read:
        break;
    }
    ini::IniFile file = ini::IniFile::Parse(bytes);
    if (defaults != nullptr) {
        file.AddMissingFrom(*defaults);
    }
    Settings values;
    values.expert = file.GetBool(kAutoSave, "Expert", false);
    values.humCalc = file.GetBool(kAutoSave, "HumCalc", false);
    values.ventilation = physics::VentilationOfSetting(
        file.GetBool(kAutoSave, "Ventilation",
                     physics::InstrumentOf(physics::Ventilation::Aspirated).settingsValue));
    values.formColor = file.GetInteger(kOpts, "Color", kDefaultFormColor);
    values.speaker = file.GetBool(kOpts, "Speaker", true);
    values.beepOff = !file.GetBool(kOpts, "Beep", true);
    return values;
}

bool SaveSettingsTo(const std::string& path, const Settings& values) {
    return safefile::RewriteFile(path, [&values](std::string_view former) {
        ini::IniFile file = ini::IniFile::Parse(former, kSystemLineEnd);
        file.Set(kAutoSave, "Expert", BoolText(values.expert));
        file.Set(kAutoSave, "HumCalc", BoolText(values.humCalc));
        file.Set(kAutoSave, "Ventilation",
                 BoolText(physics::InstrumentOf(values.ventilation).settingsValue));
        return file.Bytes();
    });
}

} // namespace settings
