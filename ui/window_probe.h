#pragma once

#include "calc/fields.h"
#include "calc/measures.h"

#include <QString>
#include <optional>

class MainWindow;
class QLabel;
class QLineEdit;
class QObject;

namespace ui {

// What tests and benchmarks reach of the main window that no name finds. Every control has its
// objectName, by which a test finds it as the desktop's accessibility tools do; which entry field
// belongs to which calculator field, and which label to which measure, the window alone knows.
// A benchmark also types without key events, to time the calculation and the showing alone.
class WindowProbe {
public:
    explicit WindowProbe(MainWindow& window) : window_(window) {}

    // The entry field of a calculator field, and the calculator field of a control (none for a
    // control that is no entry field).
    QLineEdit* FieldEdit(calc::Field field) const;
    std::optional<calc::Field> FieldOf(const QObject* control) const;
    // The row of a measure in the expert view: its name and its value.
    QLabel* MeasureCaption(calc::Measure measure) const;
    QLabel* MeasureValue(calc::Measure measure) const;

    // Puts text into a field as the user's typing would (the field counts as changed), and
    // leaves a field as the focus moving away (into focusGoesTo, when another entry field takes
    // it) or Enter does.
    void TypeText(calc::Field field, const QString& text) const;
    void LeaveField(calc::Field field, std::optional<calc::Field> focusGoesTo = std::nullopt) const;

private:
    MainWindow& window_;
};

} // namespace ui
