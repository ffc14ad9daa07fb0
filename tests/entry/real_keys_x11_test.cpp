// The key filter under real X11 key events: the test starts its own X server, shows the window
// there and types with xdotool, so that the fields receive the characters the platform makes
// (Ctrl+V as character 22, BackSpace as 8, Return as 13, Delete as DEL).
#include "tests/entry/formdriver.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace formdriver;

namespace {

// Displays tried for the test's own X server.
constexpr int kFirstDisplay = 200;
constexpr int kLastDisplay = 299;
constexpr auto kServerStartLimit = std::chrono::seconds(10);
constexpr auto kServerPoll = std::chrono::milliseconds(50);
constexpr int kXdotoolMs = 20000;
// Pause between the keys typed, in milliseconds, as xdotool's --delay takes it.
constexpr int kKeyDelayMs = 30;

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// An X server of its own on a free display, stopped when the object goes.
class XServer {
public:
    XServer() {
        for (int n = kFirstDisplay; n <= kLastDisplay && display_.empty(); ++n) {
            TryDisplay(n);
        }
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when no server could be started.
    const std::string& Display() const { return display_; }

private:
    void TryDisplay(int n) {
        const std::string number = std::to_string(n);
        const std::string socket = "/tmp/.X11-unix/X" + number;
        if (Exists("/tmp/.X" + number + "-lock") || Exists(socket)) {
            return;
        }
        const std::string display = ":" + number;
        const char* argv[] = {"Xvfb", display.c_str(), "-noreset", "-screen",
                              "0",    "1024x768x24",   nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                return; // the display was taken after all
            }
            if (Exists(socket)) {
                pid_ = pid;
                display_ = display;
                return;
            }
            std::this_thread::sleep_for(kServerPoll);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    pid_t pid_ = 0;
    std::string display_;
};

// Types the keys (xdotool's names) into the window that has the input, while the test's event
// loop keeps running.
bool TypeKeys(const QStringList& keys) {
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool.start(QStringLiteral("xdotool"),
                  QStringList{"key", "--delay", QString::number(kKeyDelayMs)} + keys);
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, kXdotoolMs)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    // The last key events reach the window after xdotool has ended.
    QTest::qWait(kKeyDelayMs * 4);
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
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
};

int main(int argc, char** argv) {
    XServer server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "FAIL: no X server could be started for the test\n");
        return EXIT_FAILURE;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    testsupport::PrepareProcess();
    QApplication application(argc, argv);
    testsupport::PrepareApplication();
    RealKeysX11Test test;
    return testsupport::Finish(QTest::qExec(&test, argc, argv));
}

#include "real_keys_x11_test.moc"
