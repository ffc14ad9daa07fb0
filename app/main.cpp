#include "app/aboutbox.h"
#include "app/commandline.h"
#include "app/fontwarmup.h"
#include "app/quitrequests.h"
#include "app/settingsfile.h"
#include "app/singleinstance.h"
#include "ui/app_title.h"
#include "ui/identity.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QStyleFactory>
#include <memory>
#include <optional>

namespace {

// The name by which copies of the program find each other; also the main window's class.
const QString kWindowClassName = QString::fromLatin1(ui::identity::kWindowClass);
// The program's id on the desktop: the name of its desktop entry and its AppStream id.
const QString kDesktopId = QStringLiteral("org.example.tumanika");

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// The copy that shows the window: from reading the settings to writing them at the end.
int RunFirstCopy(QApplication& application, app::SingleInstance& instance) {
    // A shutdown, a closed terminal, Ctrl+C or the end of the session close the window as Esc
    // does; they are answered from the start until the program ends, and close the settings'
    // message boxes too. Where the end of the session leaves no time for the way out (Windows),
    // the settings are written at once.
    app::settingsfile::Start start;
    // The settings to write at the end: those read, then the window's, kept as the user changes
    // them, since the window is gone by the time they are written.
    settings::Settings chosen;
    bool writtenAtSessionEnd = false;
    app::QuitRequests quitRequests([&start, &chosen, &writtenAtSessionEnd] {
        app::settingsfile::Finalize(start.location, chosen);
        writtenAtSessionEnd = true;
    });

    // The settings are read before any window exists.
    start = app::settingsfile::Initialize();
    chosen = start.values;
    if (quitRequests.Requested()) {
        // Asked to end while the read error was shown: the way out at once, without a window.
        instance.StopAnswering();
        app::settingsfile::Finalize(start.location, chosen,
                                    [&instance] { instance.StopListening(); });
        return app::commandline::kExitOk;
    }

    // Numbers and texts are converted without the locale, so nothing is set for the decimal
    // separator here.

    ui::apptitle::SetApplicationTitle(ui::apptitle::ProgramTitle());
    auto window = std::make_unique<MainWindow>(start.values, start.certificates);
    chosen = window->currentSettings();
    QObject::connect(window.get(), &MainWindow::choicesChanged, window.get(),
                     [&window, &chosen] { chosen = window->currentSettings(); });
    QObject::connect(window.get(), &MainWindow::aboutRequested, &app::aboutbox::ShowAboutBox);
    instance.Listen([&window] { window->BringToFront(); });
    // The moment the window closes the program is ending: a later start is no longer brought to
    // a window that is going away.
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &instance,
                     &app::SingleInstance::StopAnswering);
    quitRequests.CloseOnRequest(window.get());

    window->show();
    QApplication::exec();

    // The way out, in this order: no later start is answered any more; the window goes; the
    // settings are written, unless the session's end wrote them already (and showed a failure
    // then); only then may later starts go their own way (they read what was just written),
    // before a failure to write is reported.
    instance.StopAnswering();
    window.reset();
    if (writtenAtSessionEnd) {
        instance.StopListening();
    } else {
        app::settingsfile::Finalize(start.location, chosen,
                                    [&instance] { instance.StopListening(); });
    }
    return app::commandline::kExitOk;
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line before the toolkit, which needs a display: --help and --version answer
    // without one, and without asking a running copy anything.
    if (const std::optional<int> exitCode =
            app::commandline::HandleArguments(ArgumentsOf(argc, argv))) {
        return *exitCode;
    }

    // The fonts are read ahead while the toolkit connects to the display (app/fontwarmup.h).
    app::FontWarmUp fontConfiguration;

    // The toolkit first: the settings' message boxes need it. Fusion, so that the window looks the
    // same on every desktop. The desktop id lets the desktop match the window to its entry.
    QGuiApplication::setDesktopFileName(kDesktopId);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Before any text is measured (a message box, the window), so that nothing reads the
    // configuration a second time.
    fontConfiguration.Wait();

    // A second start only brings the running copy forward. It changes nothing, so it reads and
    // writes no settings: written back at its end, what it read would overwrite the choices that
    // the running copy writes when it closes. A copy that is closing does not answer, and the
    // answer comes only once it has written its settings: this copy then reads them and starts
    // on its own.
    app::SingleInstance instance(kWindowClassName);
    if (instance.ActivatePrevInstance()) {
        return app::commandline::kExitOk;
    }
    return RunFirstCopy(application, instance);
}
