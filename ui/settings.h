#pragma once

#include <cstdint>
#include <string>

// The process-wide settings of the program. They are set from their defaults and the settings file
// once at start-up, before any window exists; only Expert, HumCalc and Ventilation change while the
// program runs, and only those three are written back when it ends.
//
// Ventilation is kept with the wet-bulb physics (physics::Ventilation in physics/wetbulb.h),
// which reads it at every call; this module reads and writes it like the others.
namespace settings {

extern bool Expert;            // the expert view of the dew-point tab is on
extern bool HumCalc;           // the dew-point tab was the tab last chosen by the user
extern std::int32_t FormColor; // main window background, 0x00BBGGRR (red in the lowest byte)
extern bool Speaker;           // the alarm is two tones instead of the desktop's beep
extern bool BeepOff;           // the alarm is silenced (the negation of the file's "Beep")

// RGB 165, 203, 202 as 0x00BBGGRR.
constexpr std::int32_t kDefaultFormColor = 13290405;

// The defaults that hold when there is no settings file at all.
void SetDefaults();

// The settings file of an executable: its path with the extension of the file name replaced by
// ".INI", or ".INI" appended when the file name has none ("/opt/t/tumanika" -> "/opt/t/tumanika.INI").
std::string SettingsPathFor(const std::string& executablePath);

// Reads the six settings from the file at path. A missing file is not an error: the globals keep
// their values. Returns false when the file exists but cannot be read; the keys read before the
// failure keep what was read, the others keep their values.
bool LoadSettingsFrom(const std::string& path);

// Writes "AutoSave"/"Expert", "HumCalc" and "Ventilation" into the file at path, in that order,
// each key changed in place and every other byte of the file kept. Returns false when the file
// cannot be written; the former file is then left exactly as it was.
bool SaveSettingsTo(const std::string& path);

} // namespace settings
