#include "ui/resources/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside of any namespace.
static void RegisterPictures() {
    Q_INIT_RESOURCE(tumanika);
}

namespace ui {

void InitTumanikaResources() {
    static const bool registered = (RegisterPictures(), true);
    (void)registered;
}

} // namespace ui
