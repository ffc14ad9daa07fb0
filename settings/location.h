#pragma once

#include "settings/settings.h"

#include <string>

// Where the settings file lives. A copy of the program in a folder that its user can write keeps
// its file beside itself, as it always has, so that such a copy stays portable. A program
// installed for everybody (which its users cannot write) keeps each user's file in the user's
// configuration folder instead, and every key that the user's file does not have comes from the
// administrator's file, where the colour or the alarm is set for everybody, at every start; that
// file is only read, and the user's file gets only what the program writes.
//
// Linux (location_posix.cpp), for a program under /usr:
//   $XDG_CONFIG_HOME/tumanika/tumanika.INI   ($HOME/.config when XDG_CONFIG_HOME is unset)
//   the administrator's: the first tumanika/tumanika.INI in the folders of $XDG_CONFIG_DIRS
//   (/etc/xdg when unset)
// Windows (location_win32.cpp), for a program under Program Files:
//   %APPDATA%\Tumanika\tumanika.INI
//   the administrator's: %ProgramData%\Tumanika\tumanika.INI
// Paths are UTF-8, with the system's own separators.
namespace settings {

struct Location {
    // The file read at start-up and written at exit.
    std::string file;
    // The administrator's file that supplies every key `file` does not have; empty when there
    // is none (always for a copy that keeps its file beside itself).
    std::string defaults;
};

// The settings that start-up reads, and the file that could not be read, if any.
struct LoadedSettings {
    Settings values;
    // The path of a file that exists but could not be read; empty when all went well.
    std::string unreadable;
};

// The location for the executable at executablePath, from the environment of the process
// (HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS). Relative folders in these variables are ignored, as
// the XDG base directory rules say.
Location LocateSettings(const std::string& executablePath);

// The settings of the location: the user's file over the administrator's (LoadSettingsFrom).
// A user's file that cannot be read gives the defaults of Settings; an administrator's file that
// cannot be read gives the user's file alone. Either way `unreadable` names the file.
LoadedSettings LoadSettingsAt(const Location& location);

// Creates the folder of the location's file (and the folders above it) when it is missing.
bool MakeFolderFor(const Location& location);

// Whether anything is at path (a symbolic link counts, whatever it points to).
bool Exists(const std::string& path);

} // namespace settings
