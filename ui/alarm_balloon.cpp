#include "ui/alarm_balloon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The balloon's room: its widest line, its margin and its distance below the control, in
// pixels at 96 pixels per inch.
constexpr int kWidestLinePx = 320;
constexpr int kMarginPx = 3;
constexpr int kGapPx = 2;

// The balloon as a screen reader meets it: an alert whose name is the sentence.
class BalloonAccessible : public QAccessibleWidget {
public:
    explicit BalloonAccessible(QWidget* balloon)
        : QAccessibleWidget(balloon, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text what) const override {
        if (what == QAccessible::Name) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(what);
    }
};

} // namespace

AlarmBalloon::AlarmBalloon(QWidget* window)
    : QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("alarmBalloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(kMarginPx);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMaximumWidth(kWidestLinePx);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
}

void AlarmBalloon::ShowBeside(QWidget* control, const QString& text) {
    anchor_ = control;
    setText(text);
    adjustSize();
    PlaceBeside(control);
    setWindowTitle(text); // for the desktop's tools, which know windows by their titles
    show();
    raise();
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
    timer_.start(kShownMs);
}

void AlarmBalloon::PlaceBeside(const QWidget* control) {
    // Just below the control, within the screen; above it where there is no room below.
    QPoint place = control->mapToGlobal(QPoint(0, control->height() + kGapPx));
    if (const QScreen* screen = control->screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(
            std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
        if (place.y() + height() > room.bottom()) {
            place.setY(control->mapToGlobal(QPoint(0, 0)).y() - height() - kGapPx);
        }
    }
    move(place);
}

bool AlarmBalloon::eventFilter(QObject* watched, QEvent* event) {
    if (isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
            if (anchor_) {
                PlaceBeside(anchor_);
            }
            break;
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            if (!parentWidget()->isVisible() || parentWidget()->isMinimized()) {
                hide();
            }
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

void AlarmBalloon::mousePressEvent(QMouseEvent* event) {
    // A click puts it away.
    hide();
    QLabel::mousePressEvent(event);
}

QAccessibleInterface* AlarmBalloonAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("AlarmBalloon") && object && object->isWidgetType()) {
        return new BalloonAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}
