#include "ui/entry_field.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Stands for a typed character outside ASCII (a Cyrillic letter, say): never a digit, a sign or
// a point, so the key filter refuses it.
constexpr char kForeignCharacter = '?';
constexpr char16_t kLastAscii = 0x7F;

// Keys that reach the field without a character the filter judges: the focus keys (Tab and
// Ctrl+Tab stay with the window and the page control), Esc (the window's cancel button), Delete,
// which X11 reports with the character DEL although it edits like the arrows, and the desktop's
// "select all" (Ctrl+A), which the field does itself.
bool PassesUnfiltered(const QKeyEvent& key) {
    if (key.matches(QKeySequence::SelectAll)) {
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return true;
    default:
        return key.text().isEmpty();
    }
}

// The field's text one byte per character, so that lengths and positions stay those of the
// field; a character outside ASCII is never one the filter takes.
std::string FilterText(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        bytes += code <= kLastAscii ? static_cast<char>(code) : kForeignCharacter;
    }
    return bytes;
}

// A key that changes the field's text: a character typed, Backspace or Delete (not Enter, Tab,
// Esc or the keys that only move the caret).
bool EditsText(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) {
        return true;
    }
    const QString typed = key.text();
    return !typed.isEmpty() && typed.at(0).isPrint();
}

// A key as the observer knows it: its character, or its combination for a control character
// ("Ctrl+V") and a blank.
QString KeyName(const QKeyEvent& key) {
    const QString typed = key.text().left(1);
    if (typed.isEmpty() || typed.at(0).unicode() <= u' ') {
        return QKeySequence(key.keyCombination()).toString(QKeySequence::NativeText);
    }
    return typed;
}

} // namespace

void MainWindow::InstallCalculatorFilters() {
    for (QLineEdit* edit : fieldEdits_) {
        edit->installEventFilter(this);
    }
    pages_->installEventFilter(this);
    pages_->tabBar()->installEventFilter(this);
}

void MainWindow::RemoveCalculatorFilters() {
    for (QLineEdit* edit : fieldEdits_) {
        edit->removeEventFilter(this);
    }
    pages_->removeEventFilter(this);
    pages_->tabBar()->removeEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (const std::optional<calc::Field> field = FieldOf(watched)) {
        return FieldEvent(*field, event);
    }
    if (watched == pages_ || watched == pages_->tabBar()) {
        return PageEvent(watched, event);
    }
    if (watched == copyButton_) {
        return CopyButtonEvent(event);
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::FieldEvent(calc::Field field, QEvent* event) {
    QLineEdit* edit = FieldEdit(field);
    if (event->type() == QEvent::FocusIn) {
        // Before the field selects its text, which is then the reading. The window or a popup
        // giving the focus back is no coming into the field (nor was their taking it a leaving).
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            BeginEditing(field);
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (EditsText(*key)) {
            BeginEditing(field); // a corrected temperature left by Enter is edited as its reading
        }
        if (PassesUnfiltered(*key)) {
            return false;
        }
        // The numeric keypad of a Russian keyboard types a comma as its decimal key: a comma is
        // taken as the point, by the point's rules, and the field gets a point.
        const QString typed = key->text().left(1);
        const bool comma = typed == QLatin1String(",");
        const std::string character = FilterText(comma ? QStringLiteral(".") : typed);
        const std::string text = FilterText(edit->text());
        const std::string selected = FilterText(edit->selectedText());
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const calc::EditState state{text, selected, static_cast<std::size_t>(start)};
        const calc::Calculator::KeyResult result =
            calculator_.KeyTyped(field, character.front(), state);
        if (result.verdict == calc::KeyVerdict::LeaveField) {
            Apply(result.effects);
            return false;
        }
        // A key judged changes nothing shown; the field still holds the text it had.
        if (result.effects.alarms > 0) {
            SoundAlarms(result.effects.alarms);
            ShowAlarms(result.effects, KeyName(*key));
        }
        // A refused key is swallowed, so that the field does not act on it (no paste by Ctrl+V,
        // no undo by Ctrl+Z); so is a key over the typing limit, silently.
        if (result.verdict == calc::KeyVerdict::Refuse ||
            result.effects.reasons.Has(calc::Reason::TypingLimit)) {
            return true;
        }
        if (comma) {
            edit->insert(QStringLiteral(".")); // typed: the field counts as changed
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Another window or a popup (the field's context menu) taking the input does not leave
        // the field: the focus comes back to it. The application names the control that takes
        // the focus already: the calculator is told whether it is another entry field.
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            LeaveField(field, FieldOf(QApplication::focusWidget()));
        }
    }
    return false;
}

void MainWindow::BeginEditing(calc::Field field) {
    const unsigned long revision = calculator_.Revision();
    calculator_.EditingBegins(field);
    if (calculator_.Revision() == revision) {
        return;
    }
    // A text selected whole stays selected whole, so that the key typed next replaces it; the
    // caret goes to the end of the reading otherwise.
    QLineEdit* edit = FieldEdit(field);
    const bool wholeSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
    ShowState();
    ExplainColours();
    if (wholeSelected) {
        edit->selectAll();
    }
}

std::optional<calc::Field> MainWindow::FocusedField() const {
    return FieldOf(focusWidget());
}

void MainWindow::OnPageChosen(int index) {
    Apply(calculator_.PageChosen(
        pages_->widget(index) == dewPointPage_ ? calc::Page::DewPoint : calc::Page::Psychrometer));
}

bool MainWindow::PageEvent(QObject* watched, QEvent* event) {
    QTabBar* tabBar = pages_->tabBar();
    if (watched == tabBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // The tab bar would change the page before the focus leaves the field being edited,
            // which would then be computed on the wrong page.
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            const int index = tabBar->tabAt(mouse->position().toPoint());
            if (mouse->button() != Qt::LeftButton || index < 0 || index == pages_->currentIndex()) {
                return false;
            }
            SelectPageByUser(index);
            return true;
        }
        case QEvent::Wheel:
            return true; // the wheel does not turn the pages
        default:
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // Ctrl+Tab and Ctrl+Shift+Tab from a control of the page in view.
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool pageKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (pageKey && (key->modifiers() & Qt::ControlModifier)) {
            const int backwards =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            const int count = pages_->count();
            SelectPageByUser((pages_->currentIndex() + (backwards ? count - 1 : 1)) % count);
            return true;
        }
    }
    return false;
}

void MainWindow::SelectPageByUser(int index) {
    // Leave the control of the old page first: a changed field is computed on its own page.
    // Without a focus on the old page, the page control moves none to the new one either.
    if (const std::optional<calc::Field> field = FocusedField()) {
        LeaveField(*field);
    }
    if (QWidget* focused = focusWidget(); focused && pages_->isAncestorOf(focused)) {
        focused->clearFocus();
    }
    pages_->setCurrentIndex(index);
    OnPageChosen(index);
    // The first field of the page.
    GiveFocusTo(pages_->currentWidget() == dewPointPage_ ? airTemperatureEdit_ : dryBulbEdit_);
}

void MainWindow::GiveFocusTo(QLineEdit* field) {
    field->setFocus(Qt::OtherFocusReason);
    // A hidden window gives the field its focus only when it is shown, as the window being
    // activated, which selects nothing: the field is selected now.
    if (auto* entry = qobject_cast<EntryField*>(field); entry && entry->SelectsOnFocus()) {
        entry->selectAll();
    }
}

void MainWindow::SelectTextOfFocusedField() {
    if (auto* field = qobject_cast<EntryField*>(focusWidget()); field && field->SelectsOnFocus()) {
        field->selectAll();
    }
}
