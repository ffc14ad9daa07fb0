#include "ui/window_probe.h"

#include "ui/mainwindow.h"

#include <QLineEdit>

namespace ui {

QLineEdit* WindowProbe::FieldEdit(calc::Field field) const {
    return window_.FieldEdit(field);
}

std::optional<calc::Field> WindowProbe::FieldOf(const QObject* control) const {
    return window_.FieldOf(control);
}

QLabel* WindowProbe::MeasureCaption(calc::Measure measure) const {
    return window_.MeasureCaption(measure);
}

QLabel* WindowProbe::MeasureValue(calc::Measure measure) const {
    return window_.MeasureValue(measure);
}

void WindowProbe::TypeText(calc::Field field, const QString& text) const {
    QLineEdit* edit = window_.FieldEdit(field);
    edit->setText(text);
    edit->setModified(true);
    window_.OnFieldEdited(field, text);
}

void WindowProbe::LeaveField(calc::Field field, std::optional<calc::Field> focusGoesTo) const {
    window_.LeaveField(field, focusGoesTo);
}

} // namespace ui
