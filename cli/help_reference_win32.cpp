#include "cli/help_reference.h"
#include "version.h"

namespace tool {

const char* const kColumnNamesReference = "the user's guide";
const char* const kFurtherReading =
    "See the user's guide (in Russian),\n" TUMANIKA_GUIDE_NAME
    " beside tumanika-calc.exe; the installer puts it in the Start menu as well.\n";

} // namespace tool
