#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>

namespace app {

// fontconfig keeps one configuration per process, and its FcInit only loads one when there is
// none yet: the toolkit finds it ready.
FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

void FontWarmUp::Wait() {
    if (reader_.joinable()) {
        reader_.join();
    }
}

} // namespace app
