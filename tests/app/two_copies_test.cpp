// Two real copies of the program on one X display (its own Xvfb): the second brings the first
// forward and ends quietly, writing no settings; a copy killed outright does not block the next
// start; the main window carries the window class "KVLZorva". Each test runs the program copied
// into a temporary folder, so its settings file is its own, with a private runtime folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Displays tried for our own X server.
constexpr int kFirstDisplay = 70;
constexpr int kLastDisplay = 199;
constexpr int kServerStartMs = 10000;
constexpr int kWindowWaitMs = 10000;
// A second copy has to be done within this, in milliseconds.
constexpr int kSecondCopyMs = 5000;

QString Run(const QString& display, const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(kSecondCopyMs);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TwoCopiesTest : public QObject {
    Q_OBJECT

    QProcess server_;
    QString display_;
    std::unique_ptr<QTemporaryDir> dir_;

    QString RuntimeFolder() const { return dir_->filePath(QStringLiteral("runtime")); }
    QString Ini() const { return dir_->filePath(QStringLiteral("tumanika.INI")); }

    QStringList Windows() const {
        const QString found =
            Run(display_, QStringLiteral("xdotool"), {"search", "--class", "^KVLZorva$"});
        return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
    }

    std::unique_ptr<QProcess> StartCopy() const {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        copy->setProcessEnvironment(environment);
        copy->setProcessChannelMode(QProcess::ForwardedChannels);
        copy->start(dir_->filePath(QStringLiteral("tumanika")), {});
        return copy;
    }

    void WriteIni(const QByteArray& contents) const {
        QFile file(Ini());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    QByteArray ReadIni() const {
        QFile file(Ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void CloseWithEsc(const QString& window) const {
        Run(display_, QStringLiteral("xdotool"), {"windowfocus", "--sync", window});
        Run(display_, QStringLiteral("xdotool"), {"key", "Escape"});
    }

private slots:
    void initTestCase() {
        for (int n = kFirstDisplay; n <= kLastDisplay && display_.isEmpty(); ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                continue;
            }
            server_.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), "-noreset",
                                                   "-screen", "0", "1024x768x24"});
            if (!server_.waitForStarted()) {
                QSKIP("Xvfb cannot be started");
            }
            if (QTest::qWaitFor(
                    [n] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); },
                    kServerStartMs) &&
                server_.state() == QProcess::Running) {
                display_ = QStringLiteral(":%1").arg(n);
            } else {
                server_.kill();
                server_.waitForFinished();
            }
        }
        QVERIFY2(!display_.isEmpty(), "no free display for Xvfb");
    }

    void cleanupTestCase() {
        server_.terminate();
        server_.waitForFinished();
    }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QFile::copy(QStringLiteral(TUMANIKA_BINARY),
                            dir_->filePath(QStringLiteral("tumanika"))));
        QVERIFY(QDir().mkdir(RuntimeFolder()));
        QCOMPARE(::chmod(QFile::encodeName(RuntimeFolder()).constData(), 0700), 0);
    }

    void aSecondStartBringsTheFirstForwardAndEndsWithoutAWindow() {
        auto first = StartCopy();
        QTRY_COMPARE_WITH_TIMEOUT(Windows().size(), 1, kWindowWaitMs);
        const QString window = Windows().first();
        QCOMPARE(Run(display_, "xprop", {"-id", window, "WM_CLASS"}),
                 QStringLiteral("WM_CLASS(STRING) = \"KVLZorva\", \"KVLZorva\""));
        QVERIFY(Run(display_, "xprop", {"-id", window, "_NET_WM_NAME"})
                    .endsWith(QString::fromUtf8("\"Туманика, 2.2\"")));

        // Something else has the input; the user's choices change in the file by hand.
        const QString root = Run(display_, "xdotool", {"search", "--maxdepth", "0", "--name", ""});
        Run(display_, "xdotool", {"windowfocus", "--sync", root.section('\n', 0, 0)});
        QVERIFY(Run(display_, "xdotool", {"getwindowfocus"}) != window);
        const QByteArray byHand("[AutoSave]\nExpert=0\nHumCalc=1\nVentilation=0\n");
        WriteIni(byHand);
        struct stat fileBefore {};
        QCOMPARE(::stat(QFile::encodeName(Ini()).constData(), &fileBefore), 0);

        auto second = StartCopy();
        QVERIFY(second->waitForFinished(kSecondCopyMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(Windows(), QStringList{window});
        QTRY_COMPARE_WITH_TIMEOUT(Run(display_, "xdotool", {"getwindowfocus"}), window, 3000);
        // The second copy changed nothing, so it wrote nothing: the file is the very one written
        // by hand (a rewrite would have put a new file in its place).
        QCOMPARE(ReadIni(), byHand);
        struct stat fileAfter {};
        QCOMPARE(::stat(QFile::encodeName(Ini()).constData(), &fileAfter), 0);
        QCOMPARE(fileAfter.st_ino, fileBefore.st_ino);

        // The first copy ends last and its own choices win.
        CloseWithEsc(window);
        QVERIFY(first->waitForFinished(kSecondCopyMs));
        QCOMPARE(first->exitCode(), 0);
        QVERIFY(ReadIni().contains("HumCalc=0"));
        QVERIFY(ReadIni().contains("Ventilation=1"));
        QVERIFY(Windows().isEmpty());
    }

    void aCopyKilledOutrightDoesNotBlockTheNextStart() {
        auto killed = StartCopy();
        QTRY_COMPARE_WITH_TIMEOUT(Windows().size(), 1, kWindowWaitMs);
        killed->kill();
        QVERIFY(killed->waitForFinished());
        QTRY_VERIFY(Windows().isEmpty());
        QVERIFY(QFile::exists(RuntimeFolder() + QStringLiteral("/KVLZorva")));

        auto next = StartCopy();
        QTRY_COMPARE_WITH_TIMEOUT(Windows().size(), 1, kWindowWaitMs);
        QCOMPARE(next->state(), QProcess::Running);
        // And it listens: a third start ends at once.
        auto third = StartCopy();
        QVERIFY(third->waitForFinished(kSecondCopyMs));
        QCOMPARE(third->exitCode(), 0);
        QCOMPARE(Windows().size(), 1);

        CloseWithEsc(Windows().first());
        QVERIFY(next->waitForFinished(kSecondCopyMs));
        QCOMPARE(next->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TwoCopiesTest)
#include "two_copies_test.moc"
