#pragma once

#include "physics/wetbulb.h"

#include <cstdint>
#include <string>

// The settings of the program, as the settings file keeps them. They are set from their defaults
// and the settings file once at start-up, before any window exists. The calculator does not read
// them: the main window takes its starting state from them and records the user's choices of
// view, page and ventilation back here, and only those three are written back when it ends.
namespace settings {

extern bool Expert;            // the expert view of the dew-point tab is on
extern bool HumCalc;           // the dew-point tab was the tab last chosen by the user
extern std::int32_t FormColor; // main window background, 0x00BBGGRR (red in the lowest byte)
extern bool Speaker;           // the alarm is two tones instead of the desktop's beep
extern bool BeepOff;           // the alarm is silenced (the negation of the file's "Beep")
extern physics::Ventilation Ventilation; // the instrument's ventilation speed (file: 1 = 2 m/s)

// RGB 165, 203, 202 as 0x00BBGGRR.
constexpr std::int32_t kDefaultFormColor = 13290405;

// The messages of the two failures, each followed directly by the full path of the file.
constexpr const char* kReadErrorText = "Ошибка чтения ";
constexpr const char* kWriteErrorText = "Ошибка записи ";

// The defaults that hold when there is no settings file at all.
void SetDefaults();

// The settings file of an executable: its path with the extension of the file name replaced by
// ".INI", or ".INI" appended when the file name has none ("/opt/t/tumanika" ->
// "/opt/t/tumanika.INI").
std::string SettingsPathFor(const std::string& executablePath);

// Reads the six settings from the file at path. A missing file is not an error: the globals keep
// their values and the result is true. When the file exists, every key that is missing, empty or
// not an integer gets its own default, which for "Speaker" is true (unlike SetDefaults).
// Returns false when something is at the path but cannot be read (no permission, a folder, a
// file too large to be a settings file); the file is read whole before any global changes, so the
// globals then all keep their values.
bool LoadSettingsFrom(const std::string& path);

// Writes "AutoSave"/"Expert", "HumCalc" and "Ventilation" into the file at path, in that order,
// each key changed in place and every other byte of the file kept; a missing file is created
// (its folder must exist). The three keys are written together: returns false when the file
// cannot be written (read-only file or folder, missing folder, full disk, not a regular file,
// a symbolic link that leads nowhere or that somebody else may have put there), and the former file is then left exactly as it was.
bool SaveSettingsTo(const std::string& path);

} // namespace settings
