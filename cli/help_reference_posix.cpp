#include "cli/help_reference.h"

namespace tool {

const char* const kColumnNamesReference = "tumanika-calc(1)";
const char* const kFurtherReading = "See tumanika-calc(1).\n";

} // namespace tool
