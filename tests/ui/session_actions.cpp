#include "tests/ui/session_actions.h"

#include "tests/support/mainwindow.h"
#include "ui/alarm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVector>

namespace session {

namespace {

// How often each kind of action is chosen, relative to the others (in the order of the kinds).
// Typing and leaving dominate, as they do for an observer; the ventilation warning is rare.
constexpr std::array<double, 14> kKindWeights{
    14, // type random keys
    16, // type a plausible number over the whole text
    6,  // paste a text with the mouse
    8,  // leave by Tab
    8,  // leave by Enter
    6,  // leave by a click on calculateButton
    5,  // click a tab of the page control
    3,  // Ctrl+Tab
    6,  // click the ice box
    2,  // choose the other ventilation (warning)
    1,  // click the ventilation already chosen
    4,  // click the view button
    5,  // click copyButton
    20, // Space or an arrow key on the focused ice box or ventilation button (seldom possible)
};

// Control characters that the platform gives the keys of the clipboard shortcuts and editing.
constexpr char16_t kCtrlC = 0x03;
constexpr char16_t kCtrlV = 0x16;
constexpr char16_t kCtrlX = 0x18;
constexpr char16_t kCtrlZ = 0x1A;
constexpr char16_t kBackspace = 0x08;
constexpr char16_t kDelete = 0x7F;
constexpr char16_t kCyrillicZhe = 0x0436; // "ж"
// The key code X11 gives a letter outside Latin-1: its upper-case code point.
constexpr int kCyrillicZheKey = 0x0416;

// What random typing draws from: mostly what the fields take, and everything else a finger can
// slip to, including the clipboard shortcuts.
const QString& KeyAlphabet() {
    static const QString alphabet = [] {
        QString text = QStringLiteral("01234567890123456789--..+eEax ,");
        for (char16_t control :
             {kCtrlC, kCtrlV, kCtrlX, kCtrlZ, kBackspace, kBackspace, kDelete, kCyrillicZhe}) {
            text.append(QChar(control));
        }
        return text;
    }();
    return alphabet;
}

// The characters of the texts pasted at random.
constexpr const char* kPasteAlphabet = "0123456789-.+eE ,";
// Texts worth pasting: edge values of the ranges, forms that the number syntax takes or refuses.
constexpr std::array<const char*, 32> kPasteSamples{
    "56.4", " 12",   "12 ", "1e2",     "-5",    "-1",   "abc",    "1,5", "+3",   "",    ".",
    "-",    "-.",    "e5",  "1e999",   "0x10",  "nan",  "inf",    "-0",  "100",  "0",   "49.9",
    "50",   "-20.1", "549", "1100.05", "55.05", "-110", "-90.04", "3",   "2.95", "0.45"};

// A paste or a plausible number is at most this long; the field's limit cuts it further.
constexpr int kLongestPaste = 7;
constexpr int kMostRandomKeys = 5;
// Plausible numbers range a tenth of the field's span beyond its limits, to be refused too.
constexpr double kBeyondRange = 0.1;
// A plausible wet-bulb reading or dew point lies up to this far below the dry bulb or the air
// temperature, degC; ice on the wet bulb needs readings close together below freezing.
constexpr double kTypicalSpread = 12.0;
// A click on a radio button's or check box's indicator, this far from its left edge, in pixels.
constexpr int kIndicatorX = 5;

struct KeyStroke {
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
};

KeyStroke StrokeOf(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9') {
        return {static_cast<Qt::Key>(Qt::Key_0 + (c - u'0')), Qt::NoModifier};
    }
    if (c >= u'a' && c <= u'z') {
        return {static_cast<Qt::Key>(Qt::Key_A + (c - u'a')), Qt::NoModifier};
    }
    if (c >= u'A' && c <= u'Z') {
        return {static_cast<Qt::Key>(Qt::Key_A + (c - u'A')), Qt::ShiftModifier};
    }
    switch (c) {
    case u'-':
        return {Qt::Key_Minus, Qt::NoModifier};
    case u'.':
        return {Qt::Key_Period, Qt::NoModifier};
    case u'+':
        return {Qt::Key_Plus, Qt::ShiftModifier};
    case u' ':
        return {Qt::Key_Space, Qt::NoModifier};
    case u',':
        return {Qt::Key_Comma, Qt::NoModifier};
    case kCtrlC:
        return {Qt::Key_C, Qt::ControlModifier};
    case kCtrlV:
        return {Qt::Key_V, Qt::ControlModifier};
    case kCtrlX:
        return {Qt::Key_X, Qt::ControlModifier};
    case kCtrlZ:
        return {Qt::Key_Z, Qt::ControlModifier};
    case kBackspace:
        return {Qt::Key_Backspace, Qt::NoModifier};
    case kDelete:
        return {Qt::Key_Delete, Qt::NoModifier};
    default:
        return {static_cast<Qt::Key>(kCyrillicZheKey), Qt::NoModifier};
    }
}

// A character as it is written in an action's description.
QString Visible(QChar character) {
    switch (character.unicode()) {
    case kCtrlC:
        return QStringLiteral("<Ctrl+C>");
    case kCtrlV:
        return QStringLiteral("<Ctrl+V>");
    case kCtrlX:
        return QStringLiteral("<Ctrl+X>");
    case kCtrlZ:
        return QStringLiteral("<Ctrl+Z>");
    case kBackspace:
        return QStringLiteral("<Backspace>");
    case kDelete:
        return QStringLiteral("<Delete>");
    default:
        return QString(character);
    }
}

QString Visible(const QString& text) {
    QString visible;
    for (QChar character : text) {
        visible += Visible(character);
    }
    return QLatin1Char('"') + visible + QLatin1Char('"');
}

// Whether the key filter takes the character in the field as it stands: digits, Backspace and
// Delete always; a minus only first, once, and not in the pressure, the depression or the
// humidity; a point once, and not in the humidity of the simple view (a comma as a point);
// nothing else.
bool FilterTakes(const QLineEdit* field, QChar character, bool expertView) {
    const char16_t c = character.unicode();
    if ((c >= u'0' && c <= u'9') || c == kBackspace || c == kDelete) {
        return true;
    }
    const int tag = TagOf(field);
    const QString selected = field->selectedText();
    if (c == u'-') {
        if (selected.contains(QLatin1Char('-'))) {
            return true;
        }
        const int start =
            field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        return !field->text().contains(QLatin1Char('-')) && start == 0 && tag != kPressureTag &&
               tag != kDepressionTag && tag != kRelHumTag;
    }
    if (c == u'.' || c == u',') {
        if (!selected.contains(QLatin1Char('.')) && field->text().contains(QLatin1Char('.'))) {
            return false;
        }
        return !(tag == kRelHumTag && !expertView);
    }
    return false;
}

// The field's text is a number that the field accepts.
bool InTypingRange(const QLineEdit* field) {
    const std::optional<double> value = ValueOf(field);
    const TypingRange range = TypingRangeOf(TagOf(field));
    return value && *value >= range.lowest && *value <= range.highest;
}

QLineEdit* FocusedField(const testsupport::TestWindow& form) {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return field && form.isAncestorOf(field) ? field : nullptr;
}

void Add(ActionOutcome& outcome, const char* invariant, const QString& detail) {
    outcome.violations.append({QString::fromLatin1(invariant), detail});
}

// What the user types or pastes never takes a field beyond its limit.
void CheckTypingLimit(const QLineEdit* field, const QString& before, ActionOutcome& outcome) {
    const QString after = field->text();
    if (after.size() > before.size() && after.size() > TypingLimitOf(TagOf(field))) {
        Add(outcome, "typing keeps to the field's limit",
            field->objectName() + QStringLiteral(": ") + Visible(before) +
                QStringLiteral(" became ") + Visible(after));
    }
}

// Answers every message box with OK as soon as it is shown, and keeps their texts. The answer
// is a queued call, which the message box's own event loop delivers first thing; a timer could
// miss that loop (a zero-interval timer that has just fired waits for an idle moment there).
class WarningAnswerer : public QObject {
public:
    WarningAnswerer() { qApp->installEventFilter(this); }
    ~WarningAnswerer() override { qApp->removeEventFilter(this); }
    QStringList Answered() const { return answered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            answered_ << box->text();
            QPointer<QMessageBox> shown(box);
            QMetaObject::invokeMethod(
                this,
                [shown] {
                    if (shown) {
                        QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QStringList answered_;
};

} // namespace

Actions::Actions(testsupport::TestWindow& form, std::uint32_t seed)
    : form_(form), random_(seed), kinds_(kKindWeights.begin(), kKindWeights.end()) {
    static_assert(kKindWeights.size() == kKindCount);
}

int Actions::Uniform(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random_);
}

double Actions::UniformReal(double lowest, double highest) {
    return std::uniform_real_distribution<double>(lowest, highest)(random_);
}

bool Actions::Chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

bool Actions::Possible(Kind kind) const {
    const bool onHumidityTab = form_.pages->currentWidget() == form_.psychrometerPage;
    switch (kind) {
    case kLeaveByEnter:
        return FocusedField(form_) != nullptr;
    case kClickIce:
        return onHumidityTab && form_.iceBox->isEnabled();
    case kOtherVentilation:
    case kSameVentilation:
        return onHumidityTab;
    case kToggleView:
        return !onHumidityTab;
    case kKeyOnButton: {
        const QWidget* focus = QApplication::focusWidget();
        return focus == form_.iceBox || focus == form_.stationButton ||
               focus == form_.aspiratedButton;
    }
    default:
        return true;
    }
}

ActionOutcome Actions::Perform() {
    Kind kind = kKindCount;
    do {
        kind = static_cast<Kind>(kinds_(random_));
    } while (!Possible(kind));
    ++done_[kind];
    ActionOutcome outcome;
    // Leaving a field that was not changed, changing the page or copying computes nothing,
    // unless a dry-bulb reading waits (leaving the tab's fields computes it).
    const QLineEdit* focused = FocusedField(form_);
    const bool waiting = DryBulbWaiting(form_);
    const bool computesNothing =
        (kind == kLeaveByTab || kind == kLeaveByEnter || kind == kLeaveByCalc ||
         kind == kClickTab || kind == kCtrlTab || kind == kCopy) &&
        !(focused && focused->isModified()) && !waiting;
    const QStringList shownBefore = ShownTexts(form_);
    // A field left with text that is no number of its range is refused with the alarm.
    const QLineEdit* badEntry =
        focused && BeingEdited(focused) && !InTypingRange(focused) ? focused : nullptr;
    const QString badText = badEntry ? badEntry->text() : QString();
    const std::uint64_t alarmsBefore = ui::AlarmCount();
    Do(kind, outcome);
    if (badEntry && !BeingEdited(badEntry) && ui::AlarmCount() == alarmsBefore) {
        Add(outcome, "a bad entry is refused with the alarm",
            badEntry->objectName() + QStringLiteral(" left with ") + Visible(badText));
    }
    CheckWaiting(kind, waiting, shownBefore, outcome);
    if (computesNothing && (ShownTexts(form_) != shownBefore || ui::AlarmCount() != alarmsBefore)) {
        Add(outcome, "nothing changed, nothing computed",
            QStringLiteral("%1 alarms; before: %2; after: %3")
                .arg(ui::AlarmCount() - alarmsBefore)
                .arg(shownBefore.join(QLatin1Char('|')), ShownTexts(form_).join(QLatin1Char('|'))));
    }
    return outcome;
}

void Actions::Do(Kind kind, ActionOutcome& outcome) {
    QTabBar* tabBar = form_.pages->tabBar();
    switch (kind) {
    case kTypeKeys: {
        QLineEdit* field = ClickIntoRandomField(outcome);
        if (Chance(0.5)) {
            field->selectAll(); // as a drag of the mouse over the text would
            outcome.description += QStringLiteral(", select all");
        }
        QString keys;
        for (int count = Uniform(1, kMostRandomKeys); count > 0; --count) {
            keys += KeyAlphabet().at(Uniform(0, static_cast<int>(KeyAlphabet().size()) - 1));
        }
        outcome.description += QStringLiteral(", type ") + Visible(keys);
        for (QChar character : keys) {
            TypeCharacter(field, character, outcome);
        }
        break;
    }
    case kTypeNumber: {
        QLineEdit* field = ClickIntoRandomField(outcome);
        field->selectAll();
        const QString number = PlausibleNumber(field);
        outcome.description += QStringLiteral(", select all, type ") + Visible(number);
        for (QChar character : number) {
            TypeCharacter(field, character, outcome);
        }
        break;
    }
    case kPaste: {
        QLineEdit* field = ClickIntoRandomField(outcome);
        if (Chance(0.5)) {
            field->selectAll();
            outcome.description += QStringLiteral(", select all");
        }
        const QString text = RandomPasteText();
        outcome.description += QStringLiteral(", paste ") + Visible(text);
        const QString before = field->text();
        field->insert(text); // a paste from the context menu bypasses the key filter
        CheckTypingLimit(field, before, outcome);
        break;
    }
    case kLeaveByTab: {
        const bool backwards = Chance(0.25);
        QWidget* from = QApplication::focusWidget();
        const QList<QWidget*> cycle = TabCycle();
        outcome.description =
            QStringLiteral("%1 in %2")
                .arg(backwards ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                     from->objectName());
        QTest::sendKeyEvent(QTest::Click, from, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            QStringLiteral("\t"), backwards ? Qt::ShiftModifier : Qt::NoModifier);
        CheckTabOrder(from, backwards, cycle, outcome);
        break;
    }
    case kLeaveByEnter:
        outcome.description = QStringLiteral("Enter in ") + FocusedField(form_)->objectName();
        QTest::sendKeyEvent(QTest::Click, FocusedField(form_), Qt::Key_Return, QStringLiteral("\r"),
                            Qt::NoModifier);
        break;
    case kLeaveByCalc:
        outcome.description = QStringLiteral("click bnCalc");
        QTest::mouseClick(form_.calculateButton, Qt::LeftButton);
        break;
    case kClickTab: {
        const int index = Uniform(0, form_.pages->count() - 1);
        outcome.description =
            QStringLiteral("click the tab of ") + form_.pages->widget(index)->objectName();
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(index).center());
        break;
    }
    case kCtrlTab: {
        const bool backwards = Chance(0.25);
        outcome.description = QStringLiteral("Ctrl+%1Tab in %2")
                                  .arg(backwards ? QStringLiteral("Shift+") : QString())
                                  .arg(QApplication::focusWidget()->objectName());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            backwards ? Qt::Key_Backtab : Qt::Key_Tab, QStringLiteral("\t"),
                            backwards ? Qt::ControlModifier | Qt::ShiftModifier
                                      : Qt::ControlModifier);
        break;
    }
    case kClickIce:
        outcome.description = QStringLiteral("click IceCheck (%1)")
                                  .arg(form_.iceBox->isChecked() ? QStringLiteral("ticked")
                                                                 : QStringLiteral("not ticked"));
        QTest::mouseClick(form_.iceBox, Qt::LeftButton, {},
                          QPoint(kIndicatorX, form_.iceBox->height() / 2));
        break;
    case kOtherVentilation:
        ChooseVentilation(form_.stationButton->isChecked() ? form_.aspiratedButton
                                                           : form_.stationButton,
                          true, outcome);
        break;
    case kSameVentilation:
        ChooseVentilation(form_.stationButton->isChecked() ? form_.stationButton
                                                           : form_.aspiratedButton,
                          false, outcome);
        break;
    case kToggleView: {
        const bool expertBefore = ExpertView(form_);
        outcome.description = QStringLiteral("click sbnSimple");
        QTest::mouseClick(form_.viewButton, Qt::LeftButton);
        if (ExpertView(form_) == expertBefore) {
            Add(outcome, "view button switches the view", QStringLiteral("the view stayed"));
        }
        if (QApplication::focusWidget() != form_.airTemperatureEdit) {
            Add(outcome, "view button leaves the focus in the air temperature",
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : QStringLiteral("no focus"));
        }
        break;
    }
    case kCopy: {
        outcome.description = QStringLiteral("click bnCopy");
        // Whatever the clipboard held must be replaced by the copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
        QTest::mouseClick(form_.copyButton, Qt::LeftButton);
        outcome.violations.append(CheckCopiedLine(form_));
        break;
    }
    case kKeyOnButton:
        PressKeyOnButton(outcome);
        break;
    case kKindCount:
        break;
    }
}

void Actions::CheckWaiting(Kind kind, bool waitedBefore, const QStringList& shownBefore,
                           ActionOutcome& outcome) const {
    if (!DryBulbWaiting(form_)) {
        return;
    }
    // It waits while the focus goes among the tab's fields, and nothing is computed meanwhile:
    // the humidity tab's results and the dew-point tab stay (the first three texts are the
    // humidity tab's fields, which the user types into).
    const QWidget* focus = QApplication::focusWidget();
    if (kind == kLeaveByEnter || (focus != form_.wetBulbEdit && focus != form_.pressureEdit)) {
        Add(outcome, "a waiting dry-bulb reading is computed once the tab's fields are left",
            QStringLiteral("still waiting, the focus in ") +
                (focus ? focus->objectName() : QStringLiteral("nothing")));
    }
    constexpr int kHumidityTabFields = 3;
    if (waitedBefore &&
        ShownTexts(form_).mid(kHumidityTabFields) != shownBefore.mid(kHumidityTabFields)) {
        Add(outcome, "nothing is computed while the dry-bulb reading waits",
            QStringLiteral("before: %1; after: %2")
                .arg(shownBefore.join(QLatin1Char('|')), ShownTexts(form_).join(QLatin1Char('|'))));
    }
}

QList<QWidget*> Actions::TabCycle() const {
    QList<QWidget*> cycle;
    if (form_.pages->currentWidget() == form_.psychrometerPage) {
        cycle << form_.dryBulbEdit << form_.wetBulbEdit << form_.pressureEdit;
        if (form_.iceBox->isEnabled()) {
            cycle << form_.iceBox;
        }
        cycle << (form_.stationButton->isChecked() ? form_.stationButton : form_.aspiratedButton);
    } else {
        cycle << form_.airTemperatureEdit << form_.relativeHumidityEdit << form_.dewPointEdit
              << form_.depressionEdit;
        if (ExpertView(form_)) {
            cycle << form_.airPressureEdit;
        }
    }
    cycle << form_.calculateButton << form_.copyButton << form_.aboutButton << form_.exitButton;
    return cycle;
}

void Actions::CheckTabOrder(const QWidget* from, bool backwards, const QList<QWidget*>& cycle,
                            ActionOutcome& outcome) const {
    const auto at = cycle.indexOf(from);
    if (at < 0) {
        return; // a control that Tab does not visit (the ventilation button not chosen)
    }
    const auto step = [&cycle, backwards](qsizetype index) {
        return (index + (backwards ? cycle.size() - 1 : 1)) % cycle.size();
    };
    qsizetype next = step(at);
    const QWidget* focus = QApplication::focusWidget();
    // Leaving the field may compute and disable the ice box that Tab was about to reach.
    if (cycle.at(next) == form_.iceBox && !form_.iceBox->isEnabled()) {
        next = step(next);
    }
    if (focus != cycle.at(next)) {
        Add(outcome, "Tab follows the order of the page",
            QStringLiteral("from %1 to %2, expected %3")
                .arg(from->objectName(), focus ? focus->objectName() : QStringLiteral("nothing"),
                     cycle.at(next)->objectName()));
    }
}

void Actions::PressKeyOnButton(ActionOutcome& outcome) {
    struct ButtonKey {
        Qt::Key code;
        const char* text;
        const char* name;
    };
    static constexpr std::array<ButtonKey, 5> kKeys{{{Qt::Key_Space, " ", "Space"},
                                                     {Qt::Key_Up, "", "Up"},
                                                     {Qt::Key_Down, "", "Down"},
                                                     {Qt::Key_Left, "", "Left"},
                                                     {Qt::Key_Right, "", "Right"}}};
    const ButtonKey& key = kKeys.at(static_cast<std::size_t>(Uniform(0, kKeys.size() - 1)));
    QWidget* focus = QApplication::focusWidget();
    outcome.description =
        QStringLiteral("%1 on %2").arg(QLatin1String(key.name), focus->objectName());
    const bool stationBefore = form_.stationButton->isChecked();
    WarningAnswerer answerer;
    QTest::sendKeyEvent(QTest::Click, focus, key.code, QString::fromLatin1(key.text),
                        Qt::NoModifier);
    const QStringList warnings = answerer.Answered();
    RegainInput();
    // The keyboard chooses the ventilation as a click does: a new choice is warned of, once.
    const bool changed = form_.stationButton->isChecked() != stationBefore;
    if (warnings.size() != (changed ? 1 : 0)) {
        Add(outcome, "ventilation warning once for a new choice, none for the same",
            QStringLiteral("%1 warnings, choice %2")
                .arg(warnings.size())
                .arg(changed ? QStringLiteral("changed") : QStringLiteral("kept")));
    }
}

QLineEdit* Actions::ClickIntoRandomField(ActionOutcome& outcome) {
    QVector<QLineEdit*> visible;
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
        QLineEdit* field = FieldOfTag(form_, tag);
        if (field->isVisible()) {
            visible.append(field);
        }
    }
    QLineEdit* field = visible.at(Uniform(0, static_cast<int>(visible.size()) - 1));
    outcome.description = QStringLiteral("click into ") + field->objectName();
    const QPoint where(Uniform(1, field->width() - 2), field->height() / 2);
    QTest::mouseClick(field, Qt::LeftButton, {}, where);
    if (QApplication::focusWidget() != field) {
        Add(outcome, "a click gives the field the focus", field->objectName());
        field->setFocus(Qt::MouseFocusReason); // so that typing goes where the user looks
    }
    return field;
}

void Actions::TypeCharacter(QLineEdit* field, QChar character, ActionOutcome& outcome) {
    const bool takes = FilterTakes(field, character, ExpertView(form_));
    const QString before = field->text();
    const std::uint64_t alarmsBefore = ui::AlarmCount();
    const KeyStroke stroke = StrokeOf(character);
    QTest::sendKeyEvent(QTest::Click, field, stroke.code, QString(character), stroke.modifiers);
    const std::uint64_t alarms = ui::AlarmCount() - alarmsBefore;
    if (takes && alarms != 0) {
        Add(outcome, "key filter: an accepted key is silent",
            QStringLiteral("%1 in %2 %3: %4 alarms")
                .arg(Visible(character), field->objectName(), Visible(before))
                .arg(alarms));
    }
    if (!takes && (alarms != 1 || field->text() != before)) {
        Add(outcome, "key filter: a refused key sounds once and changes nothing",
            QStringLiteral("%1 in %2 %3: %4 alarms, text now %5")
                .arg(Visible(character), field->objectName(), Visible(before))
                .arg(alarms)
                .arg(Visible(field->text())));
    }
    if (QApplication::focusWidget() != field) {
        Add(outcome, "typing keeps the focus in the field", field->objectName());
    }
    if (field->text().contains(QLatin1Char(',')) && !before.contains(QLatin1Char(','))) {
        Add(outcome, "a typed comma shows as a point",
            field->objectName() + QStringLiteral(": ") + Visible(field->text()));
    }
    CheckTypingLimit(field, before, outcome);
}

QString Actions::PlausibleNumber(const QLineEdit* field) {
    const int tag = TagOf(field);
    const TypingRange range = TypingRangeOf(tag);
    const double beyond = (range.highest - range.lowest) * kBeyondRange;
    double value = UniformReal(range.lowest - beyond, range.highest + beyond);
    // A fifth lie at the limits, or a tenth or two beside them.
    if (Chance(0.2)) {
        constexpr int kMostSteps = 2;
        constexpr double kStep = 0.05;
        value =
            (Chance(0.5) ? range.lowest : range.highest) + kStep * Uniform(-kMostSteps, kMostSteps);
    }
    // Half the wet-bulb readings and dew points follow the reading they belong with.
    const QLineEdit* partner = tag == kWetTag        ? form_.dryBulbEdit
                               : tag == kDewPointTag ? form_.airTemperatureEdit
                                                     : nullptr;
    if (partner && Chance(0.5)) {
        value = ValueOf(partner).value_or(value) - UniformReal(-1, kTypicalSpread);
    }
    constexpr int kMostDecimals = 2;
    return QString::number(value, 'f', Uniform(0, kMostDecimals));
}

QString Actions::RandomPasteText() {
    if (Chance(0.5)) {
        return QString::fromLatin1(kPasteSamples.at(
            static_cast<std::size_t>(Uniform(0, static_cast<int>(kPasteSamples.size()) - 1))));
    }
    const QString alphabet = QString::fromLatin1(kPasteAlphabet);
    QString text;
    for (int count = Uniform(1, kLongestPaste); count > 0; --count) {
        text += alphabet.at(Uniform(0, static_cast<int>(alphabet.size()) - 1));
    }
    return text;
}

void Actions::ChooseVentilation(QWidget* button, bool expectWarning, ActionOutcome& outcome) {
    outcome.description = QStringLiteral("click ") + button->objectName();
    WarningAnswerer answerer;
    const std::uint64_t alarmsBefore = ui::AlarmCount();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(kIndicatorX, button->height() / 2));
    const QStringList warnings = answerer.Answered();
    RegainInput();

    const QString warningText = QString::fromUtf8(
        "БУДЬТЕ ВНИМАТЕЛЬНЫ!!!\nВаш выбор сохраняется и\nпосле выхода из программы");
    const QStringList expected = expectWarning ? QStringList{warningText} : QStringList{};
    if (warnings != expected) {
        Add(outcome, "ventilation warning once for a new choice, none for the same",
            QStringLiteral("%1 warnings: %2").arg(warnings.size()).arg(warnings.join(" | ")));
    }
    if (expectWarning && ui::AlarmCount() == alarmsBefore) {
        Add(outcome, "ventilation change sounds the alarm", button->objectName());
    }
    if (!static_cast<QRadioButton*>(button)->isChecked()) {
        Add(outcome, "the ventilation clicked is chosen", button->objectName());
    }
}

void Actions::RegainInput() {
    // The desktop gives the input back to the window when the message closes.
    if (QApplication::activeWindow() != &form_) {
        form_.activateWindow();
        if (!QTest::qWaitForWindowActive(&form_)) {
            qWarning("the window did not become active again");
        }
    }
}

QString Actions::Tally() const {
    static constexpr std::array<const char*, kKindCount> kNames{
        "random keys", "numbers",         "pastes",           "Tab",
        "Enter",       "bnCalc",          "tab clicks",       "Ctrl+Tab",
        "ice box",     "new ventilation", "same ventilation", "view button",
        "copies",      "keys on buttons"};
    QStringList parts;
    for (int kind = 0; kind < kKindCount; ++kind) {
        parts << QStringLiteral("%1 %2").arg(QLatin1String(kNames.at(kind))).arg(done_.at(kind));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace session
