#pragma once

#include "tests/support/display_server.h"

#include <QApplication>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class QTimer;

// The shared fixture of the widget tests.
//
//   TUMANIKA_WIDGET_TEST_MAIN(MyTest)   the test program's main: the offscreen platform (unless
//                                       the environment names another, or TUMANIKA_TEST_DISPLAY
//                                       asks for an X or Wayland server of the test's own, see
//                                       display_server.h), the Fusion style, the
//                                       program's pictures, and the dialog watchdog; the program
//                                       fails when a dialog was closed that no test took.
//   testsupport::Watchdog().TakeClosed()  the dialogs the watchdog closed since the last call,
//                                       each as "caption\ntext"; a test that expects a message
//                                       box takes it here.
//   testsupport::TempSettings           a temporary folder with its own settings file.
namespace testsupport {

// Closes every modal dialog (and every visible message box) that stays open longer than a
// moment, so no test can hang on one, and records what it closed.
class DialogWatchdog : public QObject {
    Q_OBJECT

public:
    // A dialog that a test opens on purpose is left alone for this long, in milliseconds.
    static constexpr int kGraceMs = 1500;
    // How often open dialogs are looked for, in milliseconds.
    static constexpr int kPollMs = 50;

    explicit DialogWatchdog(QObject* parent = nullptr);

    // The dialogs closed since the last call ("caption\ntext" each), oldest first.
    QStringList TakeClosed();

private:
    void Poll();

    QTimer* timer_;
    QStringList closed_;
};

DialogWatchdog& Watchdog();

// Sets up the process before QApplication exists.
void PrepareProcess();
// Sets up the application once it exists.
void PrepareApplication();
// The test program's exit code: the tests' own, or a failure when dialogs were left untaken.
int Finish(int testResult);

// A temporary folder holding a settings file "tumanika.INI" (not created until written).
class TempSettings {
public:
    TempSettings();
    QString Folder() const { return dir_.path(); }
    QString Path() const;
    void Write(const QByteArray& contents) const;
    QByteArray Read() const;

private:
    QTemporaryDir dir_;
};

} // namespace testsupport

#define TUMANIKA_WIDGET_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        std::unique_ptr<testsupport::DisplayServer> display;                                       \
        if (!testsupport::StartDisplayAsAsked(display)) {                                          \
            return 1;                                                                              \
        }                                                                                          \
        testsupport::PrepareProcess();                                                             \
        QApplication application(argc, argv);                                                      \
        testsupport::PrepareApplication();                                                         \
        TestClass test;                                                                            \
        return testsupport::Finish(QTest::qExec(&test, argc, argv));                               \
    }
