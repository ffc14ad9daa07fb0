#include "settings/settings.h"

#include "calc/text_encoding.h"
#include "physics/instruments.h"
#include "platform/paths.h"
#include "settings/inifile.h"
#include "settings/line_end.h"
#include "settings/safefile.h"

#include <string_view>

namespace settings {

namespace {

constexpr std::string_view kSettingsExtension = ".INI";

// A key of the settings file: its section and its name.
struct Key {
    std::string_view section;
    std::string_view name;
};

constexpr std::string_view kAutoSave = "AutoSave";
constexpr std::string_view kOpts = "Opts";

// The settings file's "Ventilation": 1 for the aspirated instrument (2 m/s), 0 for the station
// one.
constexpr bool SettingOf(physics::Ventilation ventilation) {
    return ventilation == physics::Ventilation::Aspirated;
}
constexpr physics::Ventilation VentilationOfSetting(bool value) {
    return value ? physics::Ventilation::Aspirated : physics::Ventilation::Station;
}

// The user's choices, written back at every exit: each key with its value in Settings and the
// value read when the key is missing or not a number. Written in this order.
struct Choice {
    Key key;
    bool (*get)(const Settings&);
    void (*set)(Settings&, bool);
    bool whenMissing;
};
constexpr Choice kChoices[] = {
    {{kAutoSave, "Expert"},
     [](const Settings& values) { return values.expertView; },
     [](Settings& values, bool value) { values.expertView = value; },
     false},
    {{kAutoSave, "HumCalc"},
     [](const Settings& values) { return values.dewPointPageLast; },
     [](Settings& values, bool value) { values.dewPointPageLast = value; },
     false},
    {{kAutoSave, "Ventilation"},
     [](const Settings& values) { return SettingOf(values.ventilation); },
     [](Settings& values, bool value) { values.ventilation = VentilationOfSetting(value); },
     SettingOf(physics::Ventilation::Aspirated)},
};

// The options set by hand, only read.
constexpr Key kColor{kOpts, "Color"};
constexpr Key kSpeaker{kOpts, "Speaker"};
constexpr Key kBeep{kOpts, "Beep"};
constexpr Key kFlash{kOpts, "Flash"};
// The thermometers' correction files, only read.
constexpr std::string_view kCorrections = "Corrections";
constexpr Key kDryCorrections{kCorrections, "Dry"};
constexpr Key kWetCorrections{kCorrections, "Wet"};

// The path a key of the corrections gives: as it stands when absolute, else beside the file that
// holds the key (the user's file first, then the administrator's); in UTF-8, as the system's
// files are opened, a value of a file an older Windows editor saved in Windows-1251 converted.
// Empty where neither file has the key, or its value is empty.
std::string CorrectionPath(const settings::ini::IniFile& file, const std::string& path,
                           const DefaultsFile* defaults, const Key& key) {
    std::optional<std::string_view> value = file.Get(key.section, key.name);
    const std::string* holder = &path;
    if (!value && defaults != nullptr) {
        value = defaults->ini.Get(key.section, key.name);
        holder = &defaults->path;
    }
    if (!value || value->empty()) {
        return {};
    }
    const std::string named = calc::text::TakenForWindows1251(*value)
                                  ? calc::text::Windows1251ToUtf8(*value)
                                  : std::string(*value);
    return platform::IsAbsolute(named) ? named : platform::Join(platform::FolderOf(*holder), named);
}

std::string_view BoolText(bool value) {
    return value ? "1" : "0";
}

} // namespace

std::string SettingsPathFor(const std::string& executablePath) {
    // The extension is the program's own, never a dot in a folder's name.
    const std::size_t nameStart = executablePath.size() - platform::NameOf(executablePath).size();
    const std::size_t dot = executablePath.rfind('.');
    std::string path = executablePath;
    // In "/opt/t.d/tumanika" the name starts at 9 and the last dot is at 6, so nothing is cut.
    if (dot != std::string::npos && dot >= nameStart) {
        path.erase(dot);
    }
    path.append(kSettingsExtension);
    return path;
}

std::optional<Settings> LoadSettingsFrom(const std::string& path, const DefaultsFile* defaults) {
    std::string bytes;
    switch (settings::safefile::ReadWholeFile(path, bytes)) {
    case settings::safefile::ReadStatus::Missing:
        if (defaults == nullptr) {
            return Settings{};
        }
        break;
    case settings::safefile::ReadStatus::Failed:
        return std::nullopt;
    case settings::safefile::ReadStatus::Read:
        break;
    }
    settings::ini::IniFile file = settings::ini::IniFile::Parse(bytes);
    if (file.Encoding() == settings::ini::TextEncoding::Utf32) {
        return std::nullopt;
    }
    Settings values;
    values.dryCorrections = CorrectionPath(file, path, defaults, kDryCorrections);
    values.wetCorrections = CorrectionPath(file, path, defaults, kWetCorrections);
    if (defaults != nullptr) {
        file.AddMissingFrom(defaults->ini);
    }
    for (const Choice& choice : kChoices) {
        choice.set(values, file.GetBool(choice.key.section, choice.key.name, choice.whenMissing));
    }
    values.windowColor = file.GetInteger(kColor.section, kColor.name, kDefaultFormColor);
    values.twoToneAlarm = file.GetBool(kSpeaker.section, kSpeaker.name, true);
    values.alarmSilenced = !file.GetBool(kBeep.section, kBeep.name, true);
    values.alarmFlashes = file.GetBool(kFlash.section, kFlash.name, true);
    return values;
}

bool SaveSettingsTo(const std::string& path, const Settings& values) {
    return settings::safefile::RewriteFile(
        path, [&values](std::string_view former) -> std::optional<std::string> {
            settings::ini::IniFile file = settings::ini::IniFile::Parse(former, kSystemLineEnd);
            if (file.Encoding() == settings::ini::TextEncoding::Utf32) {
                // Lines of another encoding are never added to it.
                return std::nullopt;
            }
            for (const Choice& choice : kChoices) {
                file.Set(choice.key.section, choice.key.name, BoolText(choice.get(values)));
            }
            return file.Bytes();
        });
}

} // namespace settings
