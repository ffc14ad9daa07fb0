// Copying the page in view, as the user finds it on the clipboard: the copy button's line, and
// the three copies of its menu (a right click, the Menu key or Shift+F10 on the button). Offscreen
// and once more on an X server of the test's own, where another X client reads the clipboard.
#include "tests/ui/formdriver.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace formdriver;

namespace {

enum class Scene {
    HumidityAtStart,
    HumidityIcedStation,
    DewPointSimple,
    DewPointExpertAbove0,
    DewPointExpertBelow0,
};

// Brings the window into the scene as a user would.
void Play(testsupport::TestWindow& form, Scene scene) {
    switch (scene) {
    case Scene::HumidityAtStart:
    case Scene::DewPointExpertAbove0:
        break;
    case Scene::HumidityIcedStation:
        QVERIFY(!ChooseVentilation(form.stationButton).isEmpty());
        TypeAndTab(form.dryBulbEdit, "-15");
        TypeAndTab(form.wetBulbEdit, "-15");
        break;
    case Scene::DewPointSimple:
        TypeAndTab(form.relativeHumidityEdit, "50");
        break;
    case Scene::DewPointExpertBelow0:
        TypeAndTab(form.airTemperatureEdit, "-5");
        TypeAndTab(form.depressionEdit, "5");
        break;
    }
}

QByteArray SettingsOf(Scene scene) {
    switch (scene) {
    case Scene::DewPointSimple:
        return "HumCalc=1\n";
    case Scene::DewPointExpertAbove0:
    case Scene::DewPointExpertBelow0:
        return "Expert=1\n";
    default:
        return {};
    }
}

// The copy button's menu while it is open.
QMenu* OpenMenu(testsupport::TestWindow& form) {
    auto* menu = form.findChild<QMenu*>(QStringLiteral("copyMenu"));
    return menu && menu->isVisible() ? menu : nullptr;
}

// A right click on the copy button, as the desktop delivers it: the press, then the request
// for the button's context menu.
void RightClick(QPushButton* button) {
    const QPoint middle = button->rect().center();
    QTest::mousePress(button, Qt::RightButton, {}, middle);
    QContextMenuEvent request(QContextMenuEvent::Mouse, middle, button->mapToGlobal(middle));
    QCoreApplication::sendEvent(button, &request);
    QTest::mouseRelease(button, Qt::RightButton, {}, middle);
}

// Clicks the menu's choice of this name.
void Choose(QMenu* menu, const char* name) {
    auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// What the clipboard holds: on X11 as another X client (xclip) reads it, so that the copy is
// on the X clipboard itself and not only in this process.
QString ClipboardText() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return QGuiApplication::clipboard()->text();
    }
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o"});
    // The clipboard's owner is this process: its event loop answers while xclip waits.
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000)) {
        xclip.kill();
        xclip.waitForFinished();
        return QStringLiteral("(xclip did not finish)");
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// The desktop's locale for one test: the window reads the decimal mark through Qt.
class DesktopLocale {
public:
    explicit DesktopLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DesktopLocale() { QLocale::setDefault(QLocale::system()); }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;
};

} // namespace

Q_DECLARE_METATYPE(Scene)

class CopyTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void theCopyButtonPutsThePageInViewOnTheClipboardAsOneLine_data() {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("humidity tab at start-up")
            << Scene::HumidityAtStart
            << QStringList{"20", "20", "1000", "", QString::fromUtf8("2 м/с"), "100"};
        QTest::newRow("humidity tab, iced, station instrument")
            << Scene::HumidityIcedStation
            << QStringList{
                   "-15.0", "-15.0", "1000", QString::fromUtf8("Лед"), QString::fromUtf8("0.8 м/с"),
                   " 86"};
        QTest::newRow("dew-point tab, simple view")
            << Scene::DewPointSimple << QStringList{"20.0", "50", "9.3", "10.7"};
        // Pressure and the thirteen measures follow, top to bottom; no ice measures above 0. The
        // dew point of the layout stays as it was written, the air temperature driving.
        QTest::newRow("dew-point tab, expert view above 0")
            << Scene::DewPointExpertAbove0
            << QStringList{"20.0",   "100.0",  "20",     "0.0",    "1000.0", "23.37 ",
                           "23.37 ", "0     ", "17.27 ", "14.67 ", "23.37 ", "14.88 ",
                           "23.93 ", "XXXX",   "XXXX",   "XXX",    "XXXX",   "XXX"};
        QTest::newRow("dew-point tab, expert view below 0")
            << Scene::DewPointExpertBelow0
            << QStringList{"-5.0",   "67.9",   "-10.0",  "5.0",    "1000.0", "2.861 ",
                           "4.214 ", "1.353 ", "2.312 ", "1.782 ", "2.861 ", "1.785 ",
                           "2.87  ", "4.014 ", "1.153 ", "95.3",   "-8.905", "71.3"};
    }

    void theCopyButtonPutsThePageInViewOnTheClipboardAsOneLine() {
        QFETCH(Scene, scene);
        QFETCH(QStringList, values);
        testsupport::TempSettings file;
        auto form = Open(file, SettingsOf(scene));
        Play(*form, scene);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(form->copyButton, Qt::LeftButton);
        QCOMPARE(ClipboardText(), values.join(QLatin1Char('\t')));
    }

    void aFieldBeingEditedIsComputedBeforeTheLineIsCopied() {
        testsupport::TempSettings file;
        auto form = Open(file);
        Type(form->wetBulbEdit, "15");
        QTest::mouseClick(form->copyButton, Qt::LeftButton);
        QCOMPARE(ClipboardText(), QString::fromUtf8("20\t15.0\t1000\t\t2 м/с\t 59"));
    }

    void aRightClickOffersTheThreeCopiesAndTheGroupsOfWhatWasTyped() {
        testsupport::TempSettings file;
        auto form = Open(file);
        TypeAndTab(form->dryBulbEdit, "-2.4");
        QVERIFY(!ChooseVentilation(form->stationButton).isEmpty());
        TypeAndTab(form->pressureEdit, "1012.5");
        Type(form->wetBulbEdit, "-3.1"); // not left yet: the menu leaves it, and it is computed
        RightClick(form->copyButton);
        QMenu* menu = OpenMenu(*form);
        QVERIFY(menu);
        QStringList choices;
        for (const QAction* action : menu->actions()) {
            choices << action->text();
        }
        QCOMPARE(choices, QStringList({QString::fromUtf8("Копировать как текст"),
                                       QString::fromUtf8("Копировать для таблицы"),
                                       QString::fromUtf8("Копировать группы КН-01")}));
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 82"));
        Choose(menu, "copySynopGroups");
        QVERIFY(!OpenMenu(*form));
        QCOMPARE(ClipboardText(), QStringLiteral("11024 21050"));
        QCOMPARE(QApplication::focusWidget(), form->copyButton);
    }

    // The dry bulb typed and left for the wet bulb waits for its partner; the menu, like any
    // button, computes it with the wet bulb shown before it copies.
    void aDryBulbWaitingForItsPartnerIsComputedBeforeTheMenuCopies() {
        testsupport::TempSettings file;
        auto form = Open(file);
        TypeAndTab(form->dryBulbEdit, "25");
        QCOMPARE(form->humidityResult->text(), QStringLiteral("100")); // still the 20 and 20
        RightClick(form->copyButton);
        QMenu* menu = OpenMenu(*form);
        QVERIFY(menu);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 63"));
        Choose(menu, "copySynopGroups");
        QCOMPARE(ClipboardText(), QStringLiteral("10250 20175"));
    }

    void theCopyForASpreadsheetHasTheDesktopsDecimalMark_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("Russian desktop")
            << QLocale(QLocale::Russian, QLocale::Russia)
            << QString::fromUtf8("-2,4\t-3,1\t1012,5\tлёд\t0,8\t82\t-5,0");
        QTest::newRow("English desktop")
            << QLocale(QLocale::English, QLocale::UnitedStates)
            << QString::fromUtf8("-2.4\t-3.1\t1012.5\tлёд\t0.8\t82\t-5.0");
    }

    void theCopyForASpreadsheetHasTheDesktopsDecimalMark() {
        QFETCH(QLocale, locale);
        QFETCH(QString, line);
        const DesktopLocale desktop(locale);
        testsupport::TempSettings file;
        auto form = Open(file);
        QVERIFY(!ChooseVentilation(form->stationButton).isEmpty());
        TypeAndTab(form->pressureEdit, "1012.5");
        TypeAndTab(form->dryBulbEdit, "-2.4");
        TypeAndTab(form->wetBulbEdit, "-3.1");
        if (!form->iceBox->isChecked()) {
            QTest::mouseClick(form->iceBox, Qt::LeftButton);
        }
        RightClick(form->copyButton);
        QMenu* menu = OpenMenu(*form);
        QVERIFY(menu);
        Choose(menu, "copyForSpreadsheet");
        QCOMPARE(ClipboardText(), line);
    }

    void theMenuKeyAndShiftF10OpenTheMenuForTheKeyboard() {
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        TypeAndTab(form->airTemperatureEdit, "35.2");
        TypeAndTab(form->dewPointEdit, "-10.5");
        form->copyButton->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(form->copyButton, Qt::Key_Menu);
        QMenu* menu = OpenMenu(*form);
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(ClipboardText(), QStringLiteral("10352 21105"));
        QTest::keyClick(form->copyButton, Qt::Key_F10, Qt::ShiftModifier);
        menu = OpenMenu(*form);
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(ClipboardText(), QString::fromUtf8("35.2\t5\t-10.5\t45.7"));
        QTest::keyClick(form->copyButton, Qt::Key_Menu);
        QTest::keyClick(OpenMenu(*form), Qt::Key_Escape);
        QVERIFY(!OpenMenu(*form));
        QCOMPARE(ClipboardText(), QString::fromUtf8("35.2\t5\t-10.5\t45.7"));
    }

    void theCopyButtonsHintSaysThatARightClickOffersMore() {
        testsupport::TempSettings file;
        auto form = Open(file);
        QCOMPARE(form->copyButton->toolTip(),
                 QString::fromUtf8("Копировать как текст\nПравая кнопка мыши — копировать для "
                                   "таблицы или группы КН-01"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(CopyTest)
#include "copy_test.moc"
