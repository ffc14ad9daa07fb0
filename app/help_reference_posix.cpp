#include "app/help_reference.h"

namespace app::commandline {

const char* const kHelpReference = "The settings file\nis described in tumanika(1).\n";

} // namespace app::commandline
