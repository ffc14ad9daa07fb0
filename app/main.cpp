#include "app/aboutbox.h"
#include "app/singleinstance.h"
#include "ui/app_settings.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QStyleFactory>
#include <memory>

namespace {

// The name by which copies of the program find each other; also the main window's class.
const QString kWindowClassName = QStringLiteral("KVLZorva");

} // namespace

int main(int argc, char* argv[]) {
    // The toolkit first: the settings' message boxes need it. Fusion, so that the window looks the
    // same on every desktop.
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The settings are read before any window exists.
    appsettings::Initialize();

    // Numbers and texts are converted without the locale, so nothing is set for the decimal
    // separator here.

    SingleInstance instance(kWindowClassName);
    if (instance.ActivatePrevInstance()) {
        appsettings::Finalize();
        return 0;
    }

    appsettings::SetApplicationTitle(appsettings::ProgramTitle());
    auto window =
        std::make_unique<MainWindow>(appsettings::StartChoices(), appsettings::Background());
    appsettings::KeepChoices(window->calculator());
    QObject::connect(window.get(), &MainWindow::choicesChanged, window.get(),
                     [&window] { appsettings::KeepChoices(window->calculator()); });
    QObject::connect(window.get(), &MainWindow::aboutRequested, &ShowAboutBox);
    instance.Listen([&window] { window->BringToFront(); });

    window->show();
    QApplication::exec();

    // The window goes before the settings are written.
    window.reset();
    appsettings::Finalize();
    return 0;
}
