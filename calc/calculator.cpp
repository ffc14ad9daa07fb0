#include "calc/calculator.h"

#include "calc/instrument_words.h"
#include "calc/numtext.h"
#include "calc/window_words.h"

#include <utility>

namespace calc {

namespace {

constexpr char kCopySeparator = '\t';

// A refused number written longer than this many characters is told as it was typed.
constexpr std::size_t kLongestToldNumber = 12;

// The results of the humidity tab before its first calculation: they fit the first readings
// (20, 20 and 1000: saturated air at 20 degC).
constexpr const char* kFirstHumidityText = "100";
constexpr const char* kFirstDewPointText = "20.0";

constexpr bool OnHumidityTab(Field field) {
    return field == Field::DryBulb || field == Field::WetBulb || field == Field::Pressure;
}

} // namespace

Calculator::Calculator() : humidityText_(kFirstHumidityText), dewPointText_(kFirstDewPointText) {
    for (Field field : kAllFields) {
        fields_[IndexOf(field)].text = RuleOf(field).initialText;
        values_[IndexOf(field)] = RuleOf(field).initialValue;
    }
}

Effects Calculator::TakeEffects() {
    Effects effects{std::exchange(alarms_, 0), std::exchange(warningDue_, false),
                    std::exchange(reasons_, Reasons{}), std::exchange(notices_, {})};
    Changed();
    return effects;
}

Effects Calculator::Start(const StartChoices& choices) {
    // A stored station instrument is taken over as if chosen; the window is not shown yet, so
    // there is no warning to read and nothing to compute.
    if (choices.ventilation != ventilation_) {
        Alarm();
        ventilation_ = choices.ventilation;
    }
    certificates_ = choices.certificates;
    // The air temperature counts as freshly entered until the humidity tab rewrites it.
    fields_[IndexOf(Field::AirTemperature)].modified = true;
    dewPointPageLast_ = choices.dewPointPageLast;
    page_ = choices.expertView || choices.dewPointPageLast ? Page::DewPoint : Page::Psychrometer;
    SetExpertView(choices.expertView);
    return TakeEffects();
}

void Calculator::FieldEdited(Field field, std::string text) {
    EndPreviousValueBack(field);
    FieldState& state = fields_[IndexOf(field)];
    state.text = std::move(text);
    state.modified = true;
    // What is typed into a thermometer's field is a reading, drawn as any text typed.
    readingShown_[IndexOf(field)] = false;
    if (state.ink == Ink::Purple) {
        state.ink = Ink::Design;
    }
    Changed();
}

Calculator::KeyResult Calculator::KeyTyped(Field field, char character, const EditState& state) {
    const KeyVerdict verdict = JudgeKey(field, character, state, expertView_);
    if (verdict == KeyVerdict::LeaveField) {
        return {verdict, LeaveField(field, std::nullopt)}; // Enter keeps the focus in the field
    }
    if (verdict == KeyVerdict::Refuse) {
        Alarm();
        Note({Reason::KeyRefused, field, true, std::string(1, character), {}});
    } else if (ExceedsTypingLimit(field, character, state)) {
        Note({Reason::TypingLimit, field, false, std::string(1, character), {}});
    }
    return {verdict, TakeEffects()};
}

Effects Calculator::LeaveField(Field field, std::optional<Field> focusGoesTo) {
    Leave(field, focusGoesTo);
    return TakeEffects();
}

void Calculator::Leave(Field field, std::optional<Field> focusGoesTo) {
    if (!fields_[IndexOf(field)].modified) {
        ShowCorrectedAgain(field); // a thermometer's reading shown for editing, left unchanged
    }
    if (WaitsForPartner(field, focusGoesTo)) {
        dryBulbWaiting_ = true; // the dry-bulb field keeps its mark: the calculation reads it
        return;
    }
    if (!fields_[IndexOf(field)].modified) {
        FinishWaiting(); // an unchanged field left for anything but another field of the tab
        return;
    }
    leaving_ = field;
    RunPageInView(); // a waiting dry-bulb reading is read with this field, its mark still set
    leaving_.reset();
    fields_[IndexOf(field)].modified = false;
    if (std::exchange(dryBulbWaiting_, false)) {
        fields_[IndexOf(Field::DryBulb)].modified = false;
    }
}

bool Calculator::WaitsForPartner(Field field, std::optional<Field> focusGoesTo) const {
    if (page_ != Page::Psychrometer || !focusGoesTo || *focusGoesTo == field ||
        !OnHumidityTab(field) || !OnHumidityTab(*focusGoesTo)) {
        return false;
    }
    // A changed dry-bulb reading begins to wait; an unchanged field passes the waiting on.
    const bool changed = FieldOf(field).modified;
    return field == Field::DryBulb ? changed : dryBulbWaiting_ && !changed;
}

void Calculator::FinishWaiting() {
    if (!std::exchange(dryBulbWaiting_, false)) {
        return;
    }
    leaving_ = Field::DryBulb;
    RunHumidity();
    leaving_.reset();
    fields_[IndexOf(Field::DryBulb)].modified = false;
}

void Calculator::RunPageInView() {
    if (page_ == Page::Psychrometer) {
        RunHumidity();
    } else {
        RunDewPoint();
    }
}

Effects Calculator::IceBoxClicked(bool checked) {
    FinishWaiting();
    iceBox_.checked = checked;
    const IceClickVerdict verdict =
        JudgeIceClick(checked, ValueOf(Field::DryBulb), ValueOf(Field::WetBulb));
    const std::string dry = FieldOf(Field::DryBulb).text;
    if (verdict.warning) {
        Alarm();
        Note({Reason::IceChoiceWarned, std::nullopt, true, dry, {}});
    }
    if (verdict.refused) {
        Note({Reason::IceChoiceRefused, std::nullopt, false, dry, {}});
        iceBox_.checked = !checked;
        return TakeEffects();
    }
    RunPageInView();
    return TakeEffects();
}

Effects Calculator::VentilationChosen(physics::Ventilation ventilation) {
    FinishWaiting();
    if (ventilation == ventilation_) {
        return TakeEffects();
    }
    Alarm();
    ventilation_ = ventilation;
    warningDue_ = true;
    return TakeEffects();
}

Effects Calculator::VentilationWarningClosed() {
    RunHumidity();
    return TakeEffects();
}

Effects Calculator::PageChosen(Page page) {
    FinishWaiting(); // on the page it was typed on
    page_ = page;
    dewPointPageLast_ = page == Page::DewPoint;
    return TakeEffects();
}

void Calculator::ShowPage(Page page) {
    page_ = page;
    Changed();
}

Effects Calculator::ViewToggled(std::optional<Field> fieldBeingEdited) {
    // The view button takes no focus: the field being edited is left here, its calculation (with
    // the alarm for a bad entry) done before the view changes.
    if (fieldBeingEdited) {
        Leave(*fieldBeingEdited, std::nullopt);
    }
    FinishWaiting();
    SetExpertView(!expertView_);
    return TakeEffects();
}

void Calculator::SetExpertView(bool expert) {
    expertView_ = expert;
    if (expert) {
        // The air temperature drives: the dew point stays, the humidity gets its decimal and
        // every measure is filled.
        fields_[IndexOf(Field::AirTemperature)].modified = true;
        RunDewPoint();
    } else {
        // Whole percent from now on, in the field and in its value; the colour stays. A
        // previous value brought back is shown anew, no longer as it was kept.
        EndPreviousValueBack(Field::RelativeHumidity);
        ShowValue(Field::RelativeHumidity, ValueOf(Field::RelativeHumidity), std::nullopt);
    }
}

void Calculator::ReadField(Field field) {
    FieldState& state = fields_[IndexOf(field)];
    if (!state.modified) {
        return;
    }
    if (const CorrectionTable* certificate = CertificateOf(field)) {
        ReadCorrectedField(field, *certificate);
        return;
    }
    const std::optional<double> number = calc::numtext::ParseNumber(state.text);
    double accepted = ValueOf(field);
    std::optional<Notice> refusal;
    if (number && InRange(field, *number)) {
        accepted = *number;
    } else {
        Alarm();
        refusal = Notice{RefusalOf(state.text), field, true, ToldEntry(field, state.text), {}};
    }
    ShowValue(field, accepted, std::nullopt);
    if (refusal) {
        MarkPreviousValueBack(field);
        refusal->kept = state.text;
        Note(std::move(*refusal));
    }
    // Writing the text cleared the mark; the calculation and leaving the field still see the
    // field as changed.
    state.modified = true;
}

std::string Calculator::ToldEntry(Field field, const std::string& text) const {
    const std::optional<double> number = calc::numtext::ParseNumber(text);
    std::string told = number ? TextOf(field, *number) : text;
    return told.size() > kLongestToldNumber ? text : told;
}

void Calculator::ShowValue(Field field, double value, std::optional<Ink> ink) {
    ShownValue shown = ShowInField(field, value, expertView_);
    values_[IndexOf(field)] = shown.value;
    SetFieldText(field, std::move(shown.text));
    if (ink) {
        // A value and a colour of the calculation's own: no longer the previous value.
        EndPreviousValueBack(field);
        fields_[IndexOf(field)].ink = *ink;
    }
}

void Calculator::SetFieldText(Field field, std::string text) {
    FieldState& state = fields_[IndexOf(field)];
    state.text = std::move(text);
    state.modified = false; // a text written by the calculator is no change of the user's
}

void Calculator::SetInk(Field field, Ink ink) {
    FieldState& state = fields_[IndexOf(field)];
    (state.previousValueBack ? inkUnderRefusal_[IndexOf(field)] : state.ink) = ink;
}

void Calculator::MarkPreviousValueBack(Field field) {
    FieldState& state = fields_[IndexOf(field)];
    if (!state.previousValueBack) {
        inkUnderRefusal_[IndexOf(field)] = state.ink;
        state.previousValueBack = true;
    }
    state.ink = Ink::Red;
}

void Calculator::EndPreviousValueBack(Field field) {
    FieldState& state = fields_[IndexOf(field)];
    if (state.previousValueBack) {
        state.previousValueBack = false;
        state.ink = inkUnderRefusal_[IndexOf(field)];
    }
}

std::string Calculator::CopyLine(Language language) const {
    std::string line;
    bool first = true;
    auto add = [&](const std::string& value) {
        if (!first) {
            line += kCopySeparator;
        }
        first = false;
        line += value;
    };
    if (page_ == Page::DewPoint) {
        for (Field field :
             {Field::AirTemperature, Field::RelativeHumidity, Field::DewPoint, Field::Depression}) {
            add(FieldOf(field).text);
        }
        if (expertView_) {
            add(FieldOf(Field::AirPressure).text);
            for (const MeasureInfo& measure : kMeasures) {
                add(MeasureText(measure.measure));
            }
        }
    } else {
        for (Field field : {Field::DryBulb, Field::WetBulb, Field::Pressure}) {
            add(FieldOf(field).text);
        }
        // The ice and the instrument in words.
        add(iceBox_.checked ? std::string(words::WordOf("copy-ice", words::Role::Caption, language))
                            : "");
        add(SpeedText(ventilation_, language));
        add(humidityText_);
    }
    return line;
}

} // namespace calc
