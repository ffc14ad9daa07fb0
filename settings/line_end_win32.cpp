#include "settings/line_end.h"

namespace settings {

const char kSystemLineEnd[] = "\r\n";

} // namespace settings
