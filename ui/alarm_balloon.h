#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

class QAccessibleInterface;

// The balloon that tells why the alarm sounded: a small tooltip-style window beside the control
// concerned, shown for a few seconds over the main window without changing its layout. A screen
// reader meets it as an alert whose name is the sentence.
class AlarmBalloon : public QLabel {
    Q_OBJECT

public:
    // How long the balloon stays, in milliseconds.
    static constexpr int kShownMs = 5000;

    // A balloon over the window (its parent).
    explicit AlarmBalloon(QWidget* window);

    // Shows the text beside the control (to its right, or below it where the screen has no room),
    // within the screen; a balloon shown already gives way to the new one.
    void ShowBeside(QWidget* control, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The balloon follows its window: it moves with it and goes when the window is hidden or
    // minimized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceBeside(const QWidget* control);

    QTimer timer_;
    QPointer<QWidget> anchor_;
};

// The accessibility interface of the balloon, so that screen readers announce it as an alert
// (install with QAccessible::installFactory).
QAccessibleInterface* AlarmBalloonAccessible(const QString& className, QObject* object);
