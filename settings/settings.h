#pragma once

#include "physics/wetbulb.h"
#include "settings/inifile.h"

#include <cstdint>
#include <optional>
#include <string>

// The settings of the program, as the settings file keeps them. The program reads them once at
// start-up, before any window exists, and hands the value to the main window; the window gives
// back the user's present choices of view, page and ventilation, and only those three are
// written back when it ends. The calculator does not read them.
namespace settings {

// RGB 165, 203, 202 as 0x00BBGGRR.
constexpr std::int32_t kDefaultFormColor = 13290405;

// The settings. The defaults are those that hold when there is no settings file at all.
struct Settings {
    bool expertView = false;       // "Expert": the expert view of the dew-point tab is on
    bool dewPointPageLast = false; // "HumCalc": the user last chose the dew-point tab
    physics::Ventilation ventilation = physics::Ventilation::Aspirated; // file: 1 = 2 m/s
    std::int32_t windowColor = kDefaultFormColor; // "Color": the main window's, 0x00BBGGRR
    bool twoToneAlarm = false;  // "Speaker": the alarm is two tones, not the desktop's beep
    bool alarmSilenced = false; // "Beep" 0: the alarm is not heard
    bool alarmFlashes = true;   // "Flash": the alarm is also seen, the control concerned flashes
    // "[Corrections]" "Dry" and "Wet": the files of the dry-bulb and the wet-bulb thermometer's
    // corrections (calc/thermometer_corrections.h), only read and set by hand; empty where the
    // file names none. Each is a path as the program opens it: a relative path in the file is
    // taken beside the file that holds the key (the user's, or the administrator's that gave it).
    std::string dryCorrections = {};
    std::string wetCorrections = {};

    bool operator==(const Settings&) const = default;
};

// The messages of the two failures, each followed directly by the full path of the file.
constexpr const char* kReadErrorText = "Ошибка чтения ";
constexpr const char* kWriteErrorText = "Ошибка записи ";

// The settings file of an executable: its path with the extension of the file name replaced by
// ".INI", or ".INI" appended when the file name has none ("/opt/t/tumanika" ->
// "/opt/t/tumanika.INI").
std::string SettingsPathFor(const std::string& executablePath);

// The administrator's file as it gives every key that the user's file does not have: its text,
// and its path, beside which a relative path in it lies.
struct DefaultsFile {
    settings::ini::IniFile ini;
    std::string path;
};

// Reads the settings from the file at path. A missing file is not an error: the result is
// the defaults of Settings. When the file exists, every key that is missing, empty or not an
// integer gets its own default, which for "Speaker" is true (unlike Settings{}).
// Returns nothing when something is at the path but cannot be read (no permission, a folder, a
// file too large to be a settings file, UTF-32 text); the file is read whole before any value is
// taken from it, so the program then starts from the defaults of Settings. 8-bit text and UTF-16
// behind its byte order mark are read (settings/inifile.h).
// Every key that the file does not have is taken from `defaults` first, when given (the
// administrator's file, settings/location.h): a missing file then reads as `defaults` alone.
std::optional<Settings> LoadSettingsFrom(const std::string& path,
                                         const DefaultsFile* defaults = nullptr);

// Writes "AutoSave"/"Expert", "HumCalc" and "Ventilation" of values into the file at path, in
// that order, each key changed in place and every other byte of the file kept, in the file's own
// encoding and line ends; a missing file is created (its folder must exist), with the line ends
// of the system's own text files. The three
// keys are written together: returns false when the file cannot be written (read-only file or
// folder, missing folder, full disk, not a regular file, a symbolic link that leads nowhere or that
// somebody else may have put there, UTF-32 text), and the former file is then left exactly as it
// was.
bool SaveSettingsTo(const std::string& path, const Settings& values);

} // namespace settings
