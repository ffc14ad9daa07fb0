#include "ui/alarm.h"
#include "ui/numtext.h"
#include "ui/settings.h"
#include "ui/zorvaform.h"
#include "ui/zorvaform_style.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

// The characters that the key filter tells apart; every other one is discarded.
constexpr char kDiscarded = 0;
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
// Stands for a typed character outside ASCII (a Cyrillic letter, say): never a digit, a sign or
// a point, so the filter discards it.
constexpr char kForeignCharacter = '?';

// A minus can only begin the numbers of fields that may be negative: not the pressure (tag 3),
// the depression (tag 6) or the relative humidity (tag 7).
bool FieldTakesMinus(int tag) {
    constexpr int kPressureTag = 3;
    constexpr int kDepressionTag = 6;
    return tag != kPressureTag && tag != kDepressionTag && tag != editfields::kRelHumTag;
}

bool MinusAccepted(const QLineEdit* field, int tag) {
    if (field->selectedText().contains(QLatin1Char('-'))) {
        return true; // the typed minus replaces the one selected
    }
    if (field->text().contains(QLatin1Char('-'))) {
        return false;
    }
    const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    return start == 0 && FieldTakesMinus(tag);
}

bool PointAccepted(const QLineEdit* field, int tag) {
    if (!field->selectedText().contains(QLatin1Char('.')) &&
        field->text().contains(QLatin1Char('.'))) {
        return false;
    }
    // Whole percent in the simple view: the humidity shows no decimals there.
    return !(tag == editfields::kRelHumTag && !settings::Expert);
}

// Keys that reach the field without a character the filter judges: the focus keys (Tab and
// Ctrl+Tab stay with the window and the page control), Esc (the window's cancel button) and
// Delete, which X11 reports with the character DEL although it edits like the arrows.
bool PassesUnfiltered(const QKeyEvent& key) {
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

// A character that would make the text longer than the field takes from the keyboard. The field
// may show a longer number that the program wrote; typing into it still keeps to the limit.
bool ExceedsTypingLimit(const QLineEdit* field, char character, int limit) {
    if (character == kBackspace || character == kEnter) {
        return false;
    }
    const auto kept = field->text().size() - field->selectedText().size();
    return kept >= limit;
}

char FilterCharacter(const QString& text) {
    constexpr char16_t kLastAscii = 0x7F;
    const char16_t first = text.at(0).unicode();
    return first <= kLastAscii ? static_cast<char>(first) : kForeignCharacter;
}

QString WithoutLeadingSpaces(const std::string& text) {
    const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
    return QString::fromStdString(text.substr(first));
}

} // namespace

void TZorvaForm::InstallCalculatorFilters() {
    for (int tag = kFirstFieldTag; tag <= kLastFieldTag; ++tag) {
        FieldOfTag(tag)->installEventFilter(this);
    }
    PageControl->installEventFilter(this);
    PageControl->tabBar()->installEventFilter(this);
}

void TZorvaForm::RemoveCalculatorFilters() {
    for (int tag = kFirstFieldTag; tag <= kLastFieldTag; ++tag) {
        FieldOfTag(tag)->removeEventFilter(this);
    }
    PageControl->removeEventFilter(this);
    PageControl->tabBar()->removeEventFilter(this);
}

bool TZorvaForm::eventFilter(QObject* watched, QEvent* event) {
    const int tag = TagOf(watched);
    if (FieldOfTag(tag) == watched) {
        return FieldEvent(FieldOfTag(tag), event);
    }
    if (watched == PageControl || watched == PageControl->tabBar()) {
        return PageEvent(watched, event);
    }
    return QWidget::eventFilter(watched, event);
}

bool TZorvaForm::FieldEvent(QLineEdit* field, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (PassesUnfiltered(*key)) {
            return false;
        }
        char character = FilterCharacter(key->text());
        EditKeyPress(field, character);
        // A discarded key is swallowed, so that the field does not act on it (no paste by
        // Ctrl+V, no undo by Ctrl+Z).
        return character == kDiscarded ||
               ExceedsTypingLimit(field, character,
                                  FTypingLimit[static_cast<std::size_t>(TagOf(field))]);
    }
    if (event->type() == QEvent::FocusOut) {
        // Another window or a popup (the field's context menu) taking the input does not leave
        // the field: the focus comes back to it.
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            EditExit(field);
        }
    }
    return false;
}

double& TZorvaForm::SlotOfTag(int tag) {
    switch (tag) {
    case 1:
        return FDry;
    case 2:
        return FWet;
    case 3:
        return FPress;
    case 4:
        return FTAir;
    case 5:
        return FDewPoint;
    case 6:
        return FDewPointDepr;
    case 7:
        return FRelHum;
    default:
        return FPAir;
    }
}

QLineEdit* TZorvaForm::FocusedField() const {
    QWidget* focused = focusWidget();
    const int tag = TagOf(focused);
    return FieldOfTag(tag) == focused ? FieldOfTag(tag) : nullptr;
}

void TZorvaForm::ReadEdit(QLineEdit* edit, double& value) {
    if (!edit->isModified()) {
        return;
    }
    const int tag = TagOf(edit);
    const std::optional<double> number = numtext::ParseNumber(edit->text().toStdString());
    double accepted = 0;
    if (number && editfields::InRange(tag, *number)) {
        accepted = *number;
    } else {
        Alarm();
        accepted = SlotOfTag(tag);
    }
    ShowValue(edit, accepted, false, QColor());
    // Writing the text cleared the mark; the calculation and leaving the field still see the
    // field as changed.
    edit->setModified(true);
    value = accepted;
}

void TZorvaForm::ShowValue(QLineEdit* edit, double& value, bool setColor, const QColor& color) {
    const auto tag = static_cast<std::size_t>(TagOf(edit));
    const std::string text =
        numtext::FormatFixed(value, EditFormat.Width[tag], EditFormat.Decimals[tag]);
    const QString shown = WithoutLeadingSpaces(text);
    // The typing limit must not cut a number that the program writes ("-110.0" in a field that
    // takes five characters): the field takes the longer text while it shows it.
    const int limit = std::max(FTypingLimit[tag], static_cast<int>(shown.size()));
    if (edit->maxLength() != limit) {
        edit->setMaxLength(limit);
    }
    edit->setText(shown); // clears the field's modified mark
    // A result that is not a number is shown as such but does not read back: the slot keeps it,
    // and the range check refuses it.
    value = numtext::ParseNumber(text).value_or(value);
    if (setColor) {
        zorvastyle::SetTextColor(edit, color);
    }
}

void TZorvaForm::EditKeyPress(QLineEdit* sender, char& key) {
    if (key == kEnter) {
        EditExit(sender);
        return;
    }
    const int tag = TagOf(sender);
    bool accepted = false;
    if (key == '-') {
        accepted = MinusAccepted(sender, tag);
    } else if (key == '.') {
        accepted = PointAccepted(sender, tag);
    } else {
        accepted = key == kBackspace || (key >= '0' && key <= '9');
    }
    if (!accepted) {
        key = kDiscarded;
        Alarm();
    }
}

void TZorvaForm::EditExit(QLineEdit* sender) {
    if (sender->isModified()) {
        if (PageControl->currentWidget() == tsAsp) {
            CalcHumidity();
        } else {
            CalcDewPoint();
        }
    }
    sender->setModified(false);
}
