#include "ui/alarm_flash.h"

#include "ui/window_style.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace ui {

// Amber: it stands out from the white of a field and from the window's colour, and the fields'
// blue, navy and red digits stay readable on it.
const QColor AlarmFlash::kColor{255, 200, 0};

namespace {

constexpr QPalette::ColorGroup kShownGroups[] = {QPalette::Active, QPalette::Inactive};

// A field is filled with the base colour, every other control with the window colour.
QPalette::ColorRole BackgroundRole(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) ? QPalette::Base : QPalette::Window;
}

QColor TextColorOf(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::WindowText);
}

} // namespace

AlarmFlash::AlarmFlash(QObject* parent) : QObject(parent) {
    timer_.setInterval(kPhaseMs);
    connect(&timer_, &QTimer::timeout, this, &AlarmFlash::Step);
}

AlarmFlash::~AlarmFlash() {
    for (Flashing& flashing : flashing_) {
        Restore(flashing);
    }
}

void AlarmFlash::Flash(QWidget* control) {
    const auto same = [control](const Flashing& f) { return f.control == control; };
    if (std::none_of(flashing_.begin(), flashing_.end(), same)) {
        flashing_.push_back(
            {control, BackgroundRole(control), control->palette(), control->autoFillBackground()});
    }
    phase_ = 0;
    timer_.stop();
    for (Flashing& flashing : flashing_) {
        SetChanged(flashing, true);
    }
    // The first change is timed from when the event loop is back, which paints it then: what the
    // alarm does after the flash (the balloon, a new window) may take longer than a phase on a
    // busy computer, and a phase timed from here would then end before it was ever shown.
    QMetaObject::invokeMethod(
        this, [this] { timer_.start(); }, Qt::QueuedConnection);
}

void AlarmFlash::Step() {
    ++phase_;
    const bool changed = phase_ % 2 == 0;
    for (Flashing& flashing : flashing_) {
        if (phase_ >= 2 * kChanges - 1) {
            Restore(flashing);
        } else {
            SetChanged(flashing, changed);
        }
    }
    if (phase_ >= 2 * kChanges - 1) {
        timer_.stop();
        flashing_.clear();
    }
}

void AlarmFlash::SetChanged(Flashing& flashing, bool changed) {
    QWidget* control = flashing.control;
    if (!control) {
        return;
    }
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : kShownGroups) {
        palette.setColor(group, flashing.role,
                         changed ? kColor : flashing.former.color(group, flashing.role));
    }
    control->setPalette(palette);
    control->setAutoFillBackground(changed || flashing.formerAutoFill);
}

void AlarmFlash::Restore(Flashing& flashing) {
    QWidget* control = flashing.control;
    if (!control) {
        return;
    }
    // The palette from before, with the text colour that the window may have set since.
    const QColor text = TextColorOf(control->palette());
    control->setPalette(flashing.former);
    if (TextColorOf(flashing.former) != text) {
        ui::windowstyle::SetTextColor(control, text);
    }
    control->setAutoFillBackground(flashing.formerAutoFill);
}

} // namespace ui
