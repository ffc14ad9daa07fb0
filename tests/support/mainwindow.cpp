#include "tests/support/mainwindow.h"

#include "settings/settings.h"
#include "ui/app_settings.h"

namespace testsupport {

std::unique_ptr<MainWindow> OpenMainWindow(const TempSettings& file) {
    settings::SetDefaults();
    appsettings::LoadSettings(file.Path());
    auto form =
        std::make_unique<MainWindow>(appsettings::StartChoices(), appsettings::Background());
    // The program keeps the user's choices in the settings, as its start-up connects them.
    appsettings::KeepChoices(form->calculator());
    MainWindow* window = form.get();
    QObject::connect(window, &MainWindow::choicesChanged, window,
                     [window] { appsettings::KeepChoices(window->calculator()); });
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

} // namespace testsupport
