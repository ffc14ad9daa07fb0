// Writes pictures of the main window and the About box into the folder given, for the
// documentation and for checking by eye that every text fits: screenshots <folder>. On a scaled
// screen (QT_SCALE_FACTOR=2, say) the pictures have the screen's pixels and their names end in
// the ratio: "screenshot-humidity-2x.png".
#include "app/aboutbox.h"
#include "settings/settings.h"
#include "tests/support/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstdio>

namespace {

bool Save(QWidget* widget, const QString& folder, const char* name) {
    QString file = QString::fromLatin1(name);
    if (const qreal ratio = widget->devicePixelRatioF(); ratio != 1.0) {
        file.replace(QStringLiteral(".png"), QStringLiteral("-%1x.png").arg(ratio));
    }
    const QString path = QDir(folder).filePath(file);
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// The window with the copy button's menu open below the button, as one picture: the menu is a
// window of its own, which may reach past the main window's edge.
bool SaveWithCopyMenu(testsupport::TestWindow& form, const QString& folder, const char* name) {
    form.copyButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.copyButton, Qt::Key_Menu);
    QApplication::processEvents();
    auto* menu = form.findChild<QMenu*>(QStringLiteral("copyMenu"));
    if (!menu || !menu->isVisible()) {
        std::printf("could not open the copy menu\n");
        return false;
    }
    const QPixmap window = form.grab();
    const QPixmap popup = menu->grab();
    const qreal ratio = window.devicePixelRatio();
    const QRect menuRect(form.mapFromGlobal(menu->pos()), menu->size());
    const QRect all = form.rect().united(menuRect);
    QPixmap picture(all.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(-all.topLeft(), window);
    painter.drawPixmap(menuRect.topLeft() - all.topLeft(), popup);
    painter.end();
    menu->close();
    QString file = QString::fromLatin1(name);
    if (ratio != 1.0) {
        file.replace(QStringLiteral(".png"), QStringLiteral("-%1x.png").arg(ratio));
    }
    const QString path = QDir(folder).filePath(file);
    const bool saved = picture.save(path);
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
    bool ok = true;
    testsupport::TestWindow form{settings::Settings{}};
    form.show();
    QApplication::processEvents();

    // A psychrometer reading worked out, as an observer would see it: 20.0 and 15.0 at 1000 hPa.
    form.typeText(calc::Field::WetBulb, QStringLiteral("15"));
    form.leaveField(calc::Field::WetBulb);
    QApplication::processEvents();
    ok &= Save(&form, folder, "screenshot-humidity.png");
    ok &= SaveWithCopyMenu(form, folder, "screenshot-copy-menu.png");

    const QTabBar* tabs = form.pages->tabBar();
    QTest::mouseClick(form.pages->tabBar(), Qt::LeftButton, {},
                      tabs->tabRect(form.pages->indexOf(form.dewPointPage)).center());
    QApplication::processEvents();
    ok &= Save(&form, folder, "screenshot-dewpoint.png");

    // The expert view of a frosty morning, where every measure, the ice ones included, is shown.
    form.viewButton->click();
    form.typeText(calc::Field::AirTemperature, QStringLiteral("-5"));
    form.leaveField(calc::Field::AirTemperature);
    form.typeText(calc::Field::RelativeHumidity, QStringLiteral("80"));
    form.leaveField(calc::Field::RelativeHumidity);
    QApplication::processEvents();
    ok &= Save(&form, folder, "screenshot-dewpoint-expert.png");

    AboutBox about;
    about.show();
    QApplication::processEvents();
    ok &= Save(&about, folder, "screenshot-about.png");
    return ok ? 0 : 1;
}
