#include "ui/entry_field.h"

#include <QFocusEvent>

namespace {

// The focus comes from the keyboard or from the program, not from a click, a popup closing or
// the window being activated again (which keep the selection as it was).
bool FromKeyboardOrProgram(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

} // namespace

EntryField::EntryField(QWidget* parent, bool selectsOnFocus)
    : QLineEdit(parent), selectsOnFocus_(selectsOnFocus) {}

void EntryField::focusInEvent(QFocusEvent* event) {
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    if (!FromKeyboardOrProgram(event->reason())) {
        return;
    }
    if (selectsOnFocus_) {
        selectAll();
    } else if (!hadSelection && hasSelectedText()) {
        // The line edit selects on Tab and accelerators by itself: the caret goes to the end.
        deselect();
    }
}
