// Writes pictures of the main window and the About box into the folder given, for the
// documentation and for checking by eye that every text fits: screenshots <folder>.
#include "app/aboutbox.h"
#include "physics/wetbulb.h"
#include "ui/settings.h"
#include "ui/zorvaform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>

namespace {

bool Save(QWidget* widget, const QString& folder, const char* name) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    settings::SetDefaults();
    physics::Ventilation = 1;

    bool ok = true;
    TZorvaForm form;
    form.show();
    QApplication::processEvents();

    // A psychrometer reading worked out, as an observer would see it: 20.0 and 15.0 at 1000 hPa.
    form.WetEdit->setText(QStringLiteral("15"));
    form.WetEdit->setModified(true);
    form.CalcHumidity();
    QApplication::processEvents();
    ok &= Save(&form, folder, "screenshot-humidity.png");

    form.PageControl->setCurrentWidget(form.tsHum);
    QApplication::processEvents();
    ok &= Save(&form, folder, "screenshot-dewpoint.png");

    // The expert view of a frosty morning, where every measure, the ice ones included, is shown.
    form.sbnSimple->click();
    form.TAirEdit->setText(QStringLiteral("-5"));
    form.TAirEdit->setModified(true);
    form.CalcDewPoint();
    form.TAirEdit->setModified(false); // as leaving the field does
    form.RelHumEdit->setText(QStringLiteral("80"));
    form.RelHumEdit->setModified(true);
    form.CalcDewPoint();
    QApplication::processEvents();
    ok &= Save(&form, folder, "screenshot-dewpoint-expert.png");

    TAboutBox about;
    about.show();
    QApplication::processEvents();
    ok &= Save(&about, folder, "screenshot-about.png");
    return ok ? 0 : 1;
}
