#include "app/singleinstance.h"
#include "ui/mnform.h"
#include "ui/zorvaform.h"

#include <QApplication>
#include <QStyleFactory>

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
    mnform::Initialize();

    // Numbers and texts are converted without the locale, so nothing is set for the decimal
    // separator here.

    SingleInstance instance(kWindowClassName);
    if (instance.ActivatePrevInstance()) {
        mnform::Finalize();
        return 0;
    }

    mnform::SetApplicationTitle(mnform::ProgramTitle());
    ZorvaForm = new TZorvaForm;
    instance.Listen([] {
        if (ZorvaForm) {
            ZorvaForm->BringToFront();
        }
    });

    ZorvaForm->show();
    QApplication::exec();

    // The window goes before the settings are written.
    delete ZorvaForm;
    ZorvaForm = nullptr;
    mnform::Finalize();
    return 0;
}
