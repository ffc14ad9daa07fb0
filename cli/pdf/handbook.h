#pragma once

#include "cli/handbook/psychrometric_table.h"

#include <optional>
#include <string>

// The psychrometric table as a printed handbook: an A4 PDF drawn with Qt's own PDF writer, a
// title page (the pressure, the instrument, the formulas, the program's version) and pages of
// readings an observer looks things up in. The only part of tumanika-calc that uses Qt; this
// header keeps Qt out of its callers.
namespace cli::pdf {

// Draws the handbook of the table into `pdf` (the file's bytes). Sets up a GUI application on
// the offscreen platform for the drawing when the process has none. Returns why it failed (the
// font missing, the drawing refused), or nothing.
std::optional<std::string> DrawHandbook(const PsychrometricTable& table, std::string& pdf);

} // namespace cli::pdf
