#pragma once

#include "calc/corrected_entry.h"
#include "settings/location.h"
#include "settings/settings.h"

#include <QString>
#include <functional>

// The program's reading of its settings file at start-up, before any window exists, and its
// writing at the end, after the main window has been destroyed. Both report a failure in a
// message box (text, one OK button, the application title of the moment as caption) and carry on.
namespace app::settingsfile {

// Where the running program keeps its settings (settings/location.h).
settings::Location Locate();

// The settings in the file at path; a missing file gives the defaults. A file that cannot be
// read gives the defaults too, after "Ошибка чтения " and the path have been shown.
settings::Settings Load(const QString& path);
// Writes the settings into the file at path; on failure shows "Ошибка записи " and the path.
void Save(const QString& path, const settings::Settings& values);

// The thermometers' correction files that the settings name ("[Corrections]"): each one that
// cannot be read or is refused is named in a message box like the settings file's read error,
// with its line and reason, and its thermometer is then used without corrections.
calc::ThermometerCertificates LoadCertificates(const settings::Settings& values);

// What start-up reads: where the settings live, and their values: the user's file, every key it
// does not have taken from the administrator's file; then the certificates the values name.
struct Start {
    settings::Location location;
    settings::Settings values;
    calc::ThermometerCertificates certificates;
};
Start Initialize();

// The end: the values are written into the user's file, its folder created first when missing.
// `written` runs once the file is written (or has failed to be), before a failure is reported.
void Finalize(const settings::Location& location, const settings::Settings& values,
              const std::function<void()>& written = {});

} // namespace app::settingsfile
