#include "ui/alarm_balloon.h"

#include "ui/window_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The balloon's room: its widest line, its margin and its distance from the control, in pixels
// at 96 pixels per inch.
constexpr int kWidestLinePx = 320;
constexpr int kMarginPx = 3;
constexpr int kGapPx = 2;
// Room beside the longest line, so that the label's own wrapping keeps it on one line.
constexpr int kWrapSlackPx = 2;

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
    // The window's own font with its fallbacks, not the system's tooltip font: a window of its
    // own inherits nothing from the main window, and the tooltip font is whatever the system has
    // (a small serif where Wine lacks Tahoma). So the balloon reads like the window on every
    // system and its sentences break at the same words.
    setFont(ui::windowstyle::Font(ui::windowstyle::kWindowFontPx));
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
    // As wide as its longest line, up to its widest; a longer line wraps.
    const QMargins frame = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    int longest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        longest = std::max(longest, fontMetrics().horizontalAdvance(line));
    }
    const int width =
        std::min(kWidestLinePx, longest + frame.left() + frame.right() + kWrapSlackPx);
    resize(width, heightForWidth(width));
    PlaceBeside(control);
    setWindowTitle(text); // for the desktop's tools, which know windows by their titles
    show();
    raise();
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
    timer_.start(kShownMs);
}

void AlarmBalloon::PlaceBeside(const QWidget* control) {
    // To the right of the control, level with it, so that the fields below stay in sight; below
    // it where the screen has no room on the right, and above it where it has none below.
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    QPoint place(topLeft.x() + control->width() + kGapPx, topLeft.y());
    if (const QScreen* screen = control->screen()) {
        const QRect room = screen->availableGeometry();
        if (place.x() + width() > room.right()) {
            place = QPoint(topLeft.x(), topLeft.y() + control->height() + kGapPx);
            place.setX(
                std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
            if (place.y() + height() > room.bottom()) {
                place.setY(topLeft.y() - height() - kGapPx);
            }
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
