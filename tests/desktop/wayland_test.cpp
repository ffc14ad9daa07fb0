// The program as a native Wayland client, under a headless Weston of the test's own (its own
// socket and runtime folder): the window comes up through xdg-shell; a second start hands over
// (with and without its launcher's activation token) and ends with 0 without a window of its
// own; the first copy is asked to come forward, uses the token where the compositor offers
// xdg-activation, and ends on SIGTERM with its settings written. Each copy runs from a folder of
// its own, so its settings file is the test's.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <signal.h>
#include <sys/stat.h>

namespace {

constexpr int kCompositorStartMs = 10000;
constexpr int kWindowWaitMs = 20000;
// A second copy, and the first after SIGTERM, have to be done within this.
constexpr int kCopyEndMs = 10000;
constexpr int kHandOverWaitMs = 10000;
constexpr mode_t kPrivateMode = 0700;
constexpr char kToken[] = "tumanika-test-token-4f9c";

QString ProgramName() {
    return QStringLiteral("tumanika");
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess compositor_;
    QString socketName_;

    QString RuntimeFolder() const { return dir_.filePath(QStringLiteral("runtime")); }
    QString AppFolder() const { return dir_.filePath(QStringLiteral("app")); }
    QString Ini() const { return AppFolder() + QStringLiteral("/tumanika.INI"); }

    QProcessEnvironment Environment(const QByteArray& token) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(
            QStringLiteral("DISPLAY")); // nothing to fall back to: Wayland or nothing
        environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName_);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dir_.filePath(QStringLiteral("home/.config")));
        // Every request and event between the copy and the compositor, and the copy's own account
        // of the hand-over, on its standard error.
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("tumanika.instance.debug=true"));
        if (!token.isEmpty()) {
            environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(token));
        }
        return environment;
    }

    std::unique_ptr<QProcess> StartCopy(const QByteArray& token = {}) const {
        auto copy = std::make_unique<QProcess>();
        copy->setProcessEnvironment(Environment(token));
        copy->setProcessChannelMode(QProcess::MergedChannels);
        copy->start(AppFolder() + QLatin1Char('/') + ProgramName(), {});
        return copy;
    }

    // What a copy has written so far (its protocol log and messages).
    static QString Log(QProcess& copy, QString& kept) {
        kept += QString::fromUtf8(copy.readAll());
        return kept;
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()) {
            QSKIP("weston is not installed (scripts/install-deps.sh installs it)");
        }
        QVERIFY(dir_.isValid());
        for (const char* folder : {"runtime", "app", "home"}) {
            QVERIFY(QDir().mkdir(dir_.filePath(QString::fromLatin1(folder))));
        }
        QCOMPARE(::chmod(QFile::encodeName(RuntimeFolder()).constData(), kPrivateMode), 0);
        QVERIFY(QFile::copy(QStringLiteral(TUMANIKA_BINARY),
                            AppFolder() + QLatin1Char('/') + ProgramName()));

        // The compositor: headless, on a socket of its own in the private runtime folder.
        socketName_ = QStringLiteral("tumanika-test-%1").arg(QCoreApplication::applicationPid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dir_.filePath(QStringLiteral("home/.config")));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        compositor_.setProcessEnvironment(environment);
        compositor_.setStandardOutputFile(dir_.filePath(QStringLiteral("weston.log")));
        compositor_.setStandardErrorFile(dir_.filePath(QStringLiteral("weston.log")));
        compositor_.start(QStringLiteral("weston"),
                          {QStringLiteral("--backend=headless-backend.so"),
                           QStringLiteral("--socket=") + socketName_,
                           QStringLiteral("--idle-time=0")});
        QVERIFY2(compositor_.waitForStarted(), "weston cannot be started");
        const QString socket = RuntimeFolder() + QLatin1Char('/') + socketName_;
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(socket) || compositor_.state() != QProcess::Running,
                                  "weston made no socket", kCompositorStartMs);
        QVERIFY2(compositor_.state() == QProcess::Running, "weston ended at start");
    }

    void cleanupTestCase() {
        compositor_.terminate();
        if (!compositor_.waitForFinished(kCopyEndMs)) {
            compositor_.kill();
            compositor_.waitForFinished();
        }
    }

    void aSecondStartHandsOverAndTheFirstEndsOnASignal_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("started by a launcher with a token") << QByteArray(kToken);
        QTest::newRow("started without a token") << QByteArray();
    }

    void aSecondStartHandsOverAndTheFirstEndsOnASignal() {
        QFETCH(QByteArray, token);
        QFile::remove(Ini());
        auto first = StartCopy();
        QString firstLog;
        // The window comes up natively: an xdg-shell toplevel with the program's title and id,
        // and a buffer of the window's contents on its surface.
        QTRY_VERIFY_WITH_TIMEOUT(Log(*first, firstLog).contains(QStringLiteral("wl_buffer")) &&
                                     firstLog.contains(QStringLiteral(".attach(")),
                                 kWindowWaitMs);
        QVERIFY(firstLog.contains(QStringLiteral(".get_toplevel(")));
        QVERIFY(firstLog.contains(QString::fromUtf8(".set_title(\"Туманика, 2.2\")")));
        QVERIFY(firstLog.contains(QStringLiteral(".set_app_id(\"org.example.tumanika\")")));
        QCOMPARE(first->state(), QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RuntimeFolder() + QStringLiteral("/KVLZorva")),
                                 kWindowWaitMs);

        auto second = StartCopy(token);
        QVERIFY(second->waitForFinished(kCopyEndMs));
        const QString secondLog = QString::fromUtf8(second->readAll());
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(!secondLog.contains(QStringLiteral(".get_toplevel(")),
                 "the second copy showed a window");
        QVERIFY(secondLog.contains(token.isEmpty() ? QStringLiteral("without a token")
                                                   : QStringLiteral("with an activation token")));

        // The first copy is asked to come forward and carries the token to the compositor, which
        // takes it through xdg-activation when it offers the protocol.
        // (The token's fate is told once the window has asked to be activated.)
        const QString asked = token.isEmpty()
                                  ? QStringLiteral("asked to come forward without a token")
                                  : QStringLiteral("activation token ");
        QTRY_VERIFY_WITH_TIMEOUT(Log(*first, firstLog).contains(asked), kHandOverWaitMs);
        QVERIFY(firstLog.contains(
            token.isEmpty() ? QStringLiteral("asked to come forward without a token")
                            : QStringLiteral("asked to come forward with an activation token")));
        const bool offered = firstLog.contains(QStringLiteral("\"xdg_activation_v1\""));
        if (!token.isEmpty()) {
            QCOMPARE(firstLog.contains(
                         QStringLiteral("activate(\"%1\"").arg(QString::fromLatin1(token))),
                     offered);
            QCOMPARE(firstLog.contains(QStringLiteral("activation token taken")), offered);
            if (!offered) {
                qInfo("the compositor offers no xdg_activation_v1: the token is left unused");
            }
        }

        // SIGTERM closes the window as Esc does: the copy ends with 0 and writes its settings.
        QFile::remove(Ini());
        ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
        QVERIFY(first->waitForFinished(kCopyEndMs));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        QFile ini(Ini());
        QVERIFY2(ini.open(QIODevice::ReadOnly), "no settings written");
        const QByteArray written = ini.readAll();
        QVERIFY(written.contains("[AutoSave]"));
        QVERIFY(written.contains("Expert=0"));
        QVERIFY(written.contains("HumCalc=0"));
        // And it stopped listening: the next start is a first copy again.
        QVERIFY(!QFile::exists(RuntimeFolder() + QStringLiteral("/KVLZorva")));
    }
};

QTEST_GUILESS_MAIN(WaylandTest)
#include "wayland_test.moc"
