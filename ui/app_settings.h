#pragma once

#include "calc/calculator.h"
#include "settings/location.h"

#include <QColor>
#include <QString>
#include <functional>

// The main window module's start and end: the settings are read when the module starts, before
// any window exists, and written when it ends, after the main window has been destroyed. Both
// report a failure in a message box (text, one OK button, the application title of the moment as
// caption) and carry on.
namespace appsettings {

// The application title that the program sets once its window is about to be created.
QString ProgramTitle();

// The caption of the program's message boxes: the executable's file name until SetApplicationTitle
// is called, then the title given.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Where the running program keeps its settings (settings/location.h).
settings::Location Locate();

// Shows a simple message: the text, one OK button, ApplicationTitle() as caption.
void ShowMessage(const QString& text);

// Reads the settings file at path; on failure shows "Ошибка чтения " and the path.
void LoadSettings(const QString& path);
// Writes the settings file at path; on failure shows "Ошибка записи " and the path.
void SaveSettings(const QString& path);

// The window's start from the settings: the view, the page last chosen and the ventilation.
calc::StartChoices StartChoices();
// The window's background colour as the settings file gives it.
QColor Background();
// Keeps the user's present choices of view, page and ventilation for the settings file.
void KeepChoices(const calc::Calculator& calculator);

// The module's start: the settings' defaults, then the file that the location gives for reading
// (the user's own, or else the administrator's). Returns the location, for Finalize.
settings::Location Initialize();
// The module's end: the user's file is written, its folder created first when missing. `written`
// runs once the file is written (or has failed to be), before a failure is reported.
void Finalize(const settings::Location& location, const std::function<void()>& written = {});

} // namespace appsettings
