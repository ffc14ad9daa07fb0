#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

class QAccessibleInterface;

// The balloon that tells why the alarm sounded: a small tooltip-style window beside the main
// window, level with the control concerned, shown for a few seconds without changing the
// window's layout. It lies over no control of the window and lets the mouse through, so that the
// click and the digits that come next go where the user means them; it goes while a modal box of
// the program is up, which it would otherwise cover. A screen reader meets it as an alert whose
// name is the sentence.
class AlarmBalloon : public QLabel {
    Q_OBJECT

public:
    // How long the balloon stays, in milliseconds.
    static constexpr int kShownMs = 5000;

    // A balloon over the window (its parent).
    explicit AlarmBalloon(QWidget* window);

    // Shows the text beside the window, level with the first of the controls it speaks of (to
    // the window's right, or its left where the screen has no room, else below or above it),
    // within the screen; a balloon shown already gives way to the new one.
    void ShowBeside(const QList<QWidget*>& controls, const QString& text);
    // The user typed into the control: a balloon that speaks of it goes at once.
    void ControlEdited(const QWidget* control);

protected:
    // The balloon follows its window: it moves with it, and goes when the window is hidden or
    // minimized or a modal box of the program blocks it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceBeside(const QWidget* control);

    QTimer timer_;
    QList<QPointer<QWidget>> concerned_; // the first one is the anchor
};

// The accessibility interface of the balloon, so that screen readers announce it as an alert
// (install with QAccessible::installFactory).
QAccessibleInterface* AlarmBalloonAccessible(const QString& className, QObject* object);
