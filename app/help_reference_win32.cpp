#include "app/help_reference.h"
#include "version.h"

namespace commandline {

const char* const kHelpReference =
    "The window and\nthe settings file are described in the user's guide (in "
    "Russian), " TUMANIKA_GUIDE_NAME
    "\nbeside tumanika.exe; the installer puts it in the Start menu as well.\n";

} // namespace commandline
