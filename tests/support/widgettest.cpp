#include "tests/support/widgettest.h"

#include "ui/resources/resources.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

namespace testsupport {

namespace {

QString Describe(QWidget* dialog) {
    QString text;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        text = box->text();
    }
    return dialog->windowTitle() + QLatin1Char('\n') + text;
}

// When each open dialog was first seen.
QHash<QWidget*, qint64>& FirstSeen() {
    static QHash<QWidget*, qint64> seen;
    return seen;
}

QElapsedTimer& Clock() {
    static QElapsedTimer clock;
    return clock;
}

} // namespace

DialogWatchdog::DialogWatchdog(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    Clock().start();
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &DialogWatchdog::Poll);
    timer_->start();
}

QStringList DialogWatchdog::TakeClosed() {
    // Give a dialog that is open right now its chance to be closed first.
    const bool allClosed =
        QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 4 * kGraceMs);
    Q_UNUSED(allClosed)
    QStringList taken;
    taken.swap(closed_);
    return taken;
}

void DialogWatchdog::Poll() {
    QList<QWidget*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && (widget->isModal() || qobject_cast<QMessageBox*>(widget))) {
            open.append(widget);
        }
    }
    const qint64 now = Clock().elapsed();
    QHash<QWidget*, qint64> stillOpen;
    for (QWidget* widget : open) {
        const qint64 since = FirstSeen().value(widget, now);
        if (now - since < kGraceMs) {
            stillOpen.insert(widget, since);
            continue;
        }
        closed_.append(Describe(widget));
        std::fprintf(stderr, "watchdog: closed a dialog: %s\n",
                     qPrintable(Describe(widget).replace(QLatin1Char('\n'), QLatin1String(" | "))));
        if (auto* dialog = qobject_cast<QDialog*>(widget)) {
            dialog->reject();
        } else {
            widget->close();
        }
    }
    FirstSeen() = stillOpen;
}

DialogWatchdog& Watchdog() {
    static DialogWatchdog* watchdog = new DialogWatchdog(qApp);
    return *watchdog;
}

void PrepareProcess() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void PrepareApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ui::InitTumanikaResources();
    Watchdog();
}

int Finish(int testResult) {
    const QStringList stray = Watchdog().TakeClosed();
    for (const QString& dialog : stray) {
        std::fprintf(stderr, "FAIL: a dialog was left open: %s\n", qPrintable(dialog));
    }
    return stray.isEmpty() ? testResult : 1;
}

TempSettings::TempSettings() {
    QVERIFY(dir_.isValid());
}

QString TempSettings::Path() const {
    return dir_.filePath(QStringLiteral("tumanika.INI"));
}

void TempSettings::Write(const QByteArray& contents) const {
    QFile file(Path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), contents.size());
}

QByteArray TempSettings::Read() const {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace testsupport
