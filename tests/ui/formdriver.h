#pragma once

// Drives the main window as a user does: opens it with its own settings file, types into the
// fields, leaves them by Tab, Enter or a click, changes the page and answers the ventilation
// warning; and reads what the user sees (texts, colours, the alarm count).
#include "physics/wetbulb.h"
#include "settings/settings.h"
#include "tests/support/mainwindow.h"
#include "ui/alarm.h"
#include "ui/app_title.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <memory>

namespace formdriver {

// The window with the settings file's [AutoSave] lines (e.g. "Expert=1\n"); the alarm is
// silenced in the file, and AlarmCount counts it all the same.
inline std::unique_ptr<testsupport::TestWindow> Open(const testsupport::TempSettings& file,
                                                     const QByteArray& autoSave = {}) {
    file.Write("[AutoSave]\n" + autoSave + "[Opts]\nBeep=0\n");
    return testsupport::OpenMainWindow(file);
}

inline bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The window with the alarm silenced and the settings' [Opts] lines added, also on a display
// server that gives it no input of its own: a headless Wayland compositor has no keyboard to
// give the window, so it never makes it active; the keys are then given to the widgets as the
// compositor would give them.
inline std::unique_ptr<testsupport::TestWindow> OpenSilenced(const testsupport::TempSettings& file,
                                                             const QByteArray& autoSave = {},
                                                             const QByteArray& opts = {}) {
    file.Write("[AutoSave]\n" + autoSave + "[Opts]\nBeep=0\n" + opts);
    auto form = testsupport::OpenMainWindow(file);
    if (OnWayland() && !form->isActiveWindow()) {
        QApplication::setActiveWindow(form.get());
    }
    return form;
}

// Clicks into the field (which leaves the control that had the focus), selects the whole text as
// a drag of the mouse would, and types over it; an empty text erases it with Backspace.
inline void Type(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(field, text);
    }
}

enum class Leave { Tab, Enter, CalcButton };

inline void LeaveField(testsupport::TestWindow& form, QLineEdit* field, Leave how) {
    switch (how) {
    case Leave::Tab:
        QTest::keyClick(field, Qt::Key_Tab);
        break;
    case Leave::Enter:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    case Leave::CalcButton:
        QTest::mouseClick(form.calculateButton, Qt::LeftButton);
        break;
    }
}

inline void TypeAndTab(QLineEdit* field, const QString& text) {
    Type(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// A click on the tab of the page.
inline void ClickTab(testsupport::TestWindow& form, QWidget* page) {
    QTabBar* bar = form.pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(form.pages->indexOf(page)).center());
}

// The entry field of that name, with its page brought into view by a click on its tab.
inline QLineEdit* ShowField(testsupport::TestWindow& form, const QString& name) {
    auto* edit = form.findChild<QLineEdit*>(name);
    if (!form.psychrometerPage->isAncestorOf(edit)) {
        ClickTab(form, form.dewPointPage);
    }
    return edit;
}

// The view button of the dew-point page.
inline void ClickView(testsupport::TestWindow& form) {
    QTest::mouseClick(form.viewButton, Qt::LeftButton);
}

// Clicks a ventilation button and answers the warning with OK; returns the warning's text
// (empty when none came).
inline QString ChooseVentilation(QWidget* button) {
    QString text;
    auto* answer = new QTimer;
    QObject::connect(answer, &QTimer::timeout, [&text, answer] {
        // Looked for among the open windows: while the machine is busy the application's
        // modal window can still be another one when the warning is already up.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                text = box->text();
                answer->stop();
                box->accept();
                return;
            }
        }
    });
    constexpr int kPollMs = 10;
    // A click on the button's round indicator, this many pixels from its left edge.
    constexpr int kIndicatorX = 5;
    const auto* radio = qobject_cast<QAbstractButton*>(button);
    const bool choosesAnother = radio != nullptr && !radio->isChecked();
    answer->start(kPollMs);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(kIndicatorX, button->height() / 2));
    // On a busy machine the click can reach the button only after mouseClick has returned; a
    // new choice always brings its warning, so wait for it rather than leave it to the watchdog.
    constexpr int kWarningWaitMs = 5000;
    if (choosesAnother && !QTest::qWaitFor([&text] { return !text.isEmpty(); }, kWarningWaitMs)) {
        qWarning("a new ventilation brought no warning");
    }
    delete answer;
    // The desktop gives the input back to the window when the message closes.
    button->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(button->window())) {
        qWarning("the window did not become active again");
    }
    return text;
}

// The colour in which a control draws its text.
inline QColor TextColor(const QWidget* control) {
    return control->palette().color(QPalette::Active, control->foregroundRole());
}

inline QColor WindowTextColor() {
    return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// Counts the alarms from its creation on.
class Alarms {
public:
    Alarms() : start_(ui::AlarmCount()) {}
    int Count() const { return static_cast<int>(ui::AlarmCount() - start_); }

private:
    std::uint64_t start_;
};

// The balloon that says why the alarm sounded, once the first one has been shown.
inline QLabel* Balloon(const QWidget& form) {
    return form.findChild<QLabel*>(QStringLiteral("alarmBalloon"));
}

// The balloon's text, when it is shown where it covers nothing of the window and beside the
// control it speaks of: just right or left of the window, level with the control, or just below
// or above the window, under the control (shifted no further than the screen needs); a
// description of what is wrong otherwise.
inline QString BalloonBeside(const testsupport::TestWindow& form, const QWidget* control) {
    // At most this many pixels from the window's edge.
    constexpr int kBalloonGapPx = 8;
    const QLabel* balloon = Balloon(form);
    if (!balloon || !balloon->isVisible()) {
        return QStringLiteral("(no balloon)");
    }
    const QRect shown = balloon->geometry();
    const QRect window = form.frameGeometry();
    if (shown.intersects(window)) {
        return QStringLiteral("(a balloon over the window: %1)").arg(balloon->text());
    }
    const QRect box(control->mapToGlobal(QPoint(0, 0)), control->size());
    const auto near = [](int gap) { return gap >= 0 && gap <= kBalloonGapPx; };
    const bool level = shown.top() == box.top();
    const bool under = shown.left() <= box.left() && shown.right() >= box.right();
    const bool right = near(shown.left() - window.right()) && level;
    const bool left = near(window.left() - shown.right()) && level;
    const bool below = near(shown.top() - window.bottom()) && under;
    const bool above = near(window.top() - shown.bottom()) && under;
    if (!right && !left && !below && !above) {
        return QStringLiteral("(a balloon elsewhere: %1)").arg(balloon->text());
    }
    return balloon->text();
}

inline const QColor kNavy{0, 0, 128};
inline const QColor kBlue{0, 0, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kTeal{0, 128, 128};

} // namespace formdriver
