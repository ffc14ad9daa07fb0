#include "tests/support/mainwindow.h"

#include "app/settingsfile.h"

namespace testsupport {

std::unique_ptr<MainWindow> OpenMainWindow(const TempSettings& file) {
    auto form = std::make_unique<MainWindow>(app::settingsfile::Load(file.Path()));
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

} // namespace testsupport
