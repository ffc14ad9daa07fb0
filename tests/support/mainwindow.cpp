#include "tests/support/mainwindow.h"

#include "ui/mnform.h"
#include "ui/settings.h"

namespace testsupport {

std::unique_ptr<TZorvaForm> OpenMainWindow(const TempSettings& file) {
    settings::SetDefaults();
    mnform::LoadSettings(file.Path());
    auto form = std::make_unique<TZorvaForm>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

} // namespace testsupport
