#include "ui/alarm_balloon.h"

#include "ui/window_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace {

// The balloon's room: its widest line and its margin, in pixels at 96 pixels per inch; and its
// distance from the window's frame, a little more than touching: a window system may draw the
// frame a pixel or two wider than the platform reports it (Wine does).
constexpr int kWidestLinePx = 320;
constexpr int kMarginPx = 3;
constexpr int kGapPx = 4;
// Room beside the longest line, so that the label's own wrapping keeps it on one line.
constexpr int kWrapSlackPx = 2;

// A tooltip's window that takes neither the focus nor the mouse. It stays on top, as the X11
// platform makes every tooltip: asked for here, the window is made once with all its flags (the
// platform would make it anew at its first showing, and the new one would take the mouse).
constexpr Qt::WindowFlags kBalloonFlags = Qt::ToolTip | Qt::FramelessWindowHint |
                                          Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                                          Qt::WindowTransparentForInput;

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

AlarmBalloon::AlarmBalloon(QWidget* window) : QLabel(window, kBalloonFlags) {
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

void AlarmBalloon::ShowBeside(const QList<QWidget*>& controls, const QString& text) {
    concerned_.clear();
    for (QWidget* control : controls) {
        concerned_ << control;
    }
    QWidget* control = controls.front();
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

void AlarmBalloon::ControlEdited(const QWidget* control) {
    if (isVisible() && concerned_.contains(control)) {
        timer_.stop();
        hide();
    }
}

void AlarmBalloon::PlaceBeside(const QWidget* control) {
    // Outside the window, where it covers none of its controls: a click or the digits typed next
    // must not land on the balloon instead of the field beside it. Level with the control on
    // either side; below or above the window, under the control, where neither side has room.
    const QRect window = control->window()->frameGeometry();
    const QPoint level = control->mapToGlobal(QPoint(0, 0));
    const QRect candidates[] = {
        {QPoint(window.x() + window.width() + kGapPx, level.y()), size()},
        {QPoint(window.x() - kGapPx - width(), level.y()), size()},
        {QPoint(level.x(), window.y() + window.height() + kGapPx), size()},
        {QPoint(level.x(), window.y() - kGapPx - height()), size()},
    };
    const QScreen* screen = control->screen();
    if (!screen) {
        move(candidates[0].topLeft());
        return;
    }
    const QRect room = screen->availableGeometry();
    // Each place slides along the window's edge to lie within the screen, if it can.
    const auto within = [&room](QRect place, bool beside) {
        if (beside) {
            place.moveTop(std::clamp(place.top(), room.top(),
                                     std::max(room.top(), room.bottom() + 1 - place.height())));
        } else {
            place.moveLeft(std::clamp(place.left(), room.left(),
                                      std::max(room.left(), room.right() + 1 - place.width())));
        }
        return place;
    };
    for (std::size_t i = 0; i < std::size(candidates); ++i) {
        const QRect place = within(candidates[i], i < 2);
        if (room.contains(place)) {
            move(place.topLeft());
            return;
        }
    }
    // A screen too small for the window and a balloon: beside it all the same, as far in as the
    // screen allows. The mouse still passes through the balloon.
    move(within(candidates[0], true).topLeft());
}

bool AlarmBalloon::eventFilter(QObject* watched, QEvent* event) {
    if (isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
            if (!concerned_.isEmpty() && concerned_.front()) {
                PlaceBeside(concerned_.front());
            }
            break;
        case QEvent::WindowBlocked:
            // A modal box of the program (the About box, the ventilation warning) stands over the
            // window now; the balloon, a window above all others, would cover it.
            timer_.stop();
            hide();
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

QAccessibleInterface* AlarmBalloonAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("AlarmBalloon") && object && object->isWidgetType()) {
        return new BalloonAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}
