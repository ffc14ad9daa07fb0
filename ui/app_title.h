#pragma once

#include <QString>

// The application title, the caption of the program's message boxes. Until the program sets it,
// just before its window is created, the boxes bear the executable's file name, as a message
// about the settings file read at start-up does.
namespace ui::apptitle {

// The application title that the program sets once its window is about to be created.
QString ProgramTitle();

// The caption of the program's message boxes: the executable's file name until SetApplicationTitle
// is called, then the title given.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

} // namespace ui::apptitle
