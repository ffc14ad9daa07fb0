#pragma once

#include <QLineEdit>

// An entry field of the main window. Its whole text is selected when it receives the focus from
// the keyboard (Tab, Shift+Tab, an accelerator) or from the program, so that a number typed at
// once replaces it; a mouse click places the caret. A field made without that selection keeps
// the caret where it is on every focus (the dew-point tab's air temperature, which the observer
// edits rather than replaces).
class EntryField : public QLineEdit {
    Q_OBJECT

public:
    EntryField(QWidget* parent, bool selectsOnFocus);

    bool SelectsOnFocus() const { return selectsOnFocus_; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool selectsOnFocus_;
};
