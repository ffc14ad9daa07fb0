#include "app/help_reference.h"

namespace commandline {

const char* const kHelpReference = "The settings file\nis described in tumanika(1).\n";

} // namespace commandline
