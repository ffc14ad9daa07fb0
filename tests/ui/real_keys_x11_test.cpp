// The key filter under real X11 key events: the test starts its own X server, shows the window
// there and types with xdotool, so that the fields receive the characters the platform makes
// (Ctrl+V as character 22, Ctrl+A as 1, BackSpace as 8, Return as 13, Delete as DEL); and the
// real pointer's clicks beside the alarm balloon and on it, which the X server gives to the
// window that takes input there.
#include "tests/ui/formdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <cstdlib>

using namespace formdriver;

namespace {

constexpr int kXdotoolMs = 20000;
// Pause between the keys typed, in milliseconds, as xdotool's --delay takes it.
constexpr int kKeyDelayMs = 30;

// Runs xdotool with the arguments given while the test's event loop keeps running.
bool Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, kXdotoolMs)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    // The last events reach the window after xdotool has ended.
    QTest::qWait(kKeyDelayMs * 4);
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// Types the keys (xdotool's names) into the window that has the input.
bool TypeKeys(const QStringList& keys) {
    return Xdotool(QStringList{"key", "--delay", QString::number(kKeyDelayMs)} + keys);
}

// What another X client reads from the clipboard.
QString XClipboard() {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o"});
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, kXdotoolMs)) {
        xclip.kill();
        xclip.waitForFinished();
        return {};
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// The copy button's menus open at the moment, and their count.
int OpenCopyMenus(const QWidget& window) {
    int open = 0;
    for (const QMenu* menu : window.findChildren<QMenu*>(QStringLiteral("copyMenu"))) {
        open += menu->isVisible() ? 1 : 0;
    }
    return open;
}

// Clicks a button of the real pointer (1 the first, 3 the right one) at a point of the screen, as
// the user's mouse does: the X server gives the click to whatever window takes input there.
bool ClickAt(const QPoint& point, int button = 1) {
    return Xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()),
                    "click", QString::number(button)});
}

// Counts the mouse presses that reach a widget.
class Presses : public QObject {
public:
    explicit Presses(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        count += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class RealKeysX11Test : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void realKeysReachTheFieldThroughTheKeyFilter() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        testsupport::TempSettings file;
        auto form = Open(file);
        form->wetBulbEdit->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        const Alarms heard;
        // Erase "20"; type 16; Ctrl+V and a letter are refused with the alarm; BackSpace, a digit,
        // Home, Delete and a digit edit the text to 15; Return computes the tab.
        QVERIFY(TypeKeys({"End", "BackSpace", "BackSpace", "1", "6", "ctrl+v", "a", "BackSpace",
                          "5", "Home", "Delete", "1"}));
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("15"));
        QCOMPARE(heard.Count(), 2);
        QVERIFY(TypeKeys({"Return"}));
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("15.0"));
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
        QCOMPARE(heard.Count(), 2);
        QCOMPARE(QApplication::focusWidget(), form->wetBulbEdit);
    }

    // The decimal key of a Russian keyboard's keypad types a comma (KP_Separator); the comma key
    // of the main keyboard types one too. Either is typed as a point.
    void aCommaFromTheKeypadOrTheMainKeysIsTypedAsAPoint_data() {
        QTest::addColumn<QString>("commaKey");
        QTest::newRow("keypad") << QStringLiteral("KP_Separator");
        QTest::newRow("main keys") << QStringLiteral("comma");
    }

    void aCommaFromTheKeypadOrTheMainKeysIsTypedAsAPoint() {
        QFETCH(QString, commaKey);
        testsupport::TempSettings file;
        auto form = Open(file);
        const Alarms heard;
        // At start the dry-bulb field has the focus with its text selected: typing replaces it.
        QVERIFY(TypeKeys({"KP_2", "KP_1", commaKey, "KP_5"}));
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("21.5"));
        QVERIFY(TypeKeys({commaKey}));
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("21.5"));
        QCOMPARE(heard.Count(), 1);
        QVERIFY(TypeKeys({"Return"}));
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("21.5"));
        QCOMPARE(heard.Count(), 1);
    }

    // The desktop turns a right click and the Menu key into a request for the button's menu; the
    // Menu key reaches the button as well. Either way the menu opens once, and its keys work.
    void aRightClickAndTheMenuKeyOpenTheCopyMenuOnce() {
        testsupport::TempSettings file;
        auto form = Open(file);
        Type(form->wetBulbEdit, "15"); // not left: the menu leaves it first
        QVERIFY(ClickAt(form->copyButton->mapToGlobal(form->copyButton->rect().center()), 3));
        QVERIFY(QTest::qWaitFor([&] { return OpenCopyMenus(*form) == 1; }, kXdotoolMs));
        QVERIFY(TypeKeys({"Down", "Down", "Down", "Return"}));
        QTRY_COMPARE(XClipboard(), QStringLiteral("10200 20118"));
        QCOMPARE(QApplication::focusWidget(), form->copyButton);
        QVERIFY(TypeKeys({"Menu"}));
        QCOMPARE(OpenCopyMenus(*form), 1);
        QVERIFY(TypeKeys({"Down", "Down", "Return"}));
        QTRY_COMPARE(XClipboard(), QString::fromUtf8("20\t15.0\t1000\t\t2\t59\t11.8"));
        QCOMPARE(OpenCopyMenus(*form), 0);
    }

    void ctrlASelectsTheFieldsTextWithoutAnAlarm() {
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        // The air temperature selects nothing when it takes the focus.
        QCOMPARE(QApplication::focusWidget(), form->airTemperatureEdit);
        const Alarms heard;
        QVERIFY(TypeKeys({"ctrl+a", "1", "2"}));
        QCOMPARE(form->airTemperatureEdit->text(), QStringLiteral("12"));
        QCOMPARE(heard.Count(), 0);
    }

    // The balloon lies over nothing of the window and lets the mouse through: a click of the real
    // pointer on the dew-point field beside the air temperature's balloon goes into that field,
    // and a click on the balloon itself reaches the window that lies under it.
    void aRealClickGoesToTheFieldBesideTheBalloonAndThroughTheBalloon() {
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        QVERIFY(TypeKeys({"ctrl+a", "9", "9", "Return"}));
        QLabel* balloon = Balloon(*form);
        QVERIFY(balloon && balloon->isVisible());
        QTRY_VERIFY(balloon->windowHandle() && balloon->windowHandle()->isExposed());

        // A window of the test's own where the balloon stands, and the balloon shown anew over
        // it (typing into the field puts it away).
        QWidget under;
        under.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        under.setAttribute(Qt::WA_ShowWithoutActivating);
        under.setGeometry(balloon->geometry());
        under.show();
        QVERIFY(QTest::qWaitForWindowExposed(&under));
        QVERIFY(TypeKeys({"ctrl+a", "9"}));
        QVERIFY(!balloon->isVisible());
        QVERIFY(TypeKeys({"9", "Return"}));
        QTRY_VERIFY(balloon->isVisible() && balloon->windowHandle()->isExposed());
        QCOMPARE(balloon->geometry(), under.geometry());
        const Presses presses(&under);
        QVERIFY(ClickAt(balloon->geometry().center()));
        QTRY_COMPARE(presses.count, 1);
        QVERIFY(balloon->isVisible());
        under.hide();

        // A balloon shown anew, and the click at once.
        QVERIFY(TypeKeys({"ctrl+a", "9", "9", "Return"}));
        QVERIFY(balloon->isVisible());
        QVERIFY(ClickAt(form->dewPointEdit->mapToGlobal(form->dewPointEdit->rect().center())));
        QTRY_COMPARE(QApplication::focusWidget(), form->dewPointEdit);
        QVERIFY(TypeKeys({"ctrl+a", "1", "0", "Return"}));
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("10.0"));
        QCOMPARE(form->airTemperatureEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("53"));
    }
};

int main(int argc, char** argv) {
    testsupport::DisplayServer server(testsupport::DisplayServer::Kind::X11);
    if (server.Name().empty()) {
        std::fprintf(stderr, "FAIL: no X server could be started for the test\n");
        return EXIT_FAILURE;
    }
    testsupport::PrepareProcess();
    QApplication application(argc, argv);
    testsupport::PrepareApplication();
    RealKeysX11Test test;
    return testsupport::Finish(QTest::qExec(&test, argc, argv));
}

#include "real_keys_x11_test.moc"
