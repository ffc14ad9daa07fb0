// The key filter under real X11 key events: the test starts its own X server, shows the window
// there and types with xdotool, so that the fields receive the characters the platform makes
// (Ctrl+V as character 22, BackSpace as 8, Return as 13, Delete as DEL).
#include "tests/ui/formdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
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
        const QPoint button = form->copyButton->mapToGlobal(form->copyButton->rect().center());
        QVERIFY(Xdotool(
            {"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "3"}));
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
