#include "settings/line_end.h"

namespace settings {

const char kSystemLineEnd[] = "\n";

} // namespace settings
