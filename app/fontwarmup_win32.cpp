#include "app/fontwarmup.h"

namespace app {

FontWarmUp::FontWarmUp() = default;

void FontWarmUp::Wait() {}

} // namespace app
