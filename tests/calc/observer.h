#pragma once

// Drives the calculator as an observer drives the window: a field is clicked into (which leaves
// the field that had the focus), typed into and left by Tab or Enter; the ice box, the
// ventilation buttons and the tabs are clicked; the view button is pressed. Every alarm that an
// action sounds is counted, and a ventilation warning that comes up is read and closed.
#include "calc/calculator.h"
#include "calc/dewpoint_conversion.h"
#include "calc/psychrometer.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace calc {

// Colours by name in the messages of a failed test.
inline void PrintTo(Ink ink, std::ostream* out) {
    static constexpr const char* kNames[] = {"Design", "WindowText", "Black", "Blue",
                                             "Navy",   "Red",        "Teal",  "Purple"};
    *out << kNames[static_cast<int>(ink)];
}

} // namespace calc

namespace coretest {

class Observer {
public:
    // The window as it opens with these stored choices: the focus is on the first field of the
    // page shown.
    explicit Observer(const calc::StartChoices& choices = {}) {
        Take(calc.Start(choices));
        focus_ = FirstFieldOf(calc.CurrentPage());
    }

    // Clicks into the field and types the text over the whole of it; the field is not left.
    void Type(calc::Field field, const std::string& text) {
        MoveTo(field);
        calc.EditingBegins(field); // the first key that edits
        calc.FieldEdited(field, text);
    }

    // Tab or a click from the field being edited into another field, without typing.
    void MoveTo(calc::Field field) {
        if (focus_ && *focus_ == field) {
            return;
        }
        if (focus_) {
            Take(calc.LeaveField(*focus_, field));
        }
        focus_ = field;
        calc.EditingBegins(field); // the focus comes into it
    }

    // Leaves the field being edited with Tab: the focus goes on to a control that computes
    // nothing when it is left.
    void Tab() {
        if (focus_) {
            Take(calc.LeaveField(*focus_));
        }
        focus_.reset();
    }

    // Enter computes and keeps the focus in the field.
    void Enter() {
        if (focus_) {
            Take(calc.LeaveField(*focus_));
        }
    }

    void TypeAndTab(calc::Field field, const std::string& text) {
        Type(field, text);
        Tab();
    }

    // The ice box takes the focus when clicked, so the field being edited is left first.
    void ClickIceBox() {
        Tab();
        Take(calc.IceBoxClicked(!calc.IceBox().checked));
    }

    // Clicks a ventilation button; a warning that comes up is read and closed. Returns whether
    // one came up.
    bool ChooseVentilation(physics::Ventilation ventilation) {
        Tab();
        const calc::Effects effects = calc.VentilationChosen(ventilation);
        Take(effects);
        if (effects.ventilationWarningDue) {
            Take(calc.VentilationWarningClosed());
        }
        return effects.ventilationWarningDue;
    }

    // A click on a tab: the field being edited is computed on its own page before the page turns,
    // and the focus goes to the first field of the new page.
    void ClickTab(calc::Page page) {
        Tab();
        Take(calc.PageChosen(page));
        focus_ = FirstFieldOf(page);
    }

    // The view button takes no focus: the calculator is told which field is being edited, and
    // the window puts the focus on the air temperature afterwards.
    void ClickView() {
        Take(calc.ViewToggled(focus_));
        focus_ = calc::Field::AirTemperature;
    }

    const std::string& Text(calc::Field field) const { return calc.FieldOf(field).text; }
    calc::Ink InkOf(calc::Field field) const { return calc.FieldOf(field).ink; }

    // The alarms sounded since the last call.
    int TakeAlarms() { return std::exchange(alarms_, 0); }
    // The notices since the last call.
    std::vector<calc::Notice> TakeNotices() { return std::exchange(notices_, {}); }

    calc::Calculator calc;

private:
    static calc::Field FirstFieldOf(calc::Page page) {
        return page == calc::Page::DewPoint ? calc::Field::AirTemperature : calc::Field::DryBulb;
    }

    void Take(const calc::Effects& effects) {
        alarms_ += effects.alarms;
        notices_.insert(notices_.end(), effects.notices.begin(), effects.notices.end());
    }

    std::optional<calc::Field> focus_;
    int alarms_ = 0;
    std::vector<calc::Notice> notices_;
};

// The stored choices of an observer who last used the dew-point tab, or the expert view.
inline calc::StartChoices DewPointPageLast() {
    calc::StartChoices choices;
    choices.dewPointPageLast = true;
    return choices;
}

inline calc::StartChoices ExpertView() {
    calc::StartChoices choices;
    choices.expertView = true;
    return choices;
}

// The reasons of a result by name, in the order of calc::Reason, so that a failed test says which
// it got.
inline std::vector<std::string> ReasonNames(calc::Reasons reasons) {
    static constexpr const char* kNames[] = {"NotANumber",
                                             "OutOfRange",
                                             "KeyRefused",
                                             "TypingLimit",
                                             "HumidityOutsideAccepted",
                                             "DewPointTooLow",
                                             "DewPointAboveAir",
                                             "NoSolution",
                                             "PressureRaised",
                                             "IceForced",
                                             "IceNotAllowed",
                                             "IceChoiceWarned",
                                             "IceChoiceRefused",
                                             "NoCorrection",
                                             "CorrectedOutOfRange"};
    static_assert(std::size(kNames) ==
                  static_cast<std::size_t>(calc::Reason::CorrectedOutOfRange) + 1);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (reasons.Has(static_cast<calc::Reason>(i))) {
            names.emplace_back(kNames[i]);
        }
    }
    return names;
}

// Names the instances of a parameterised test after the field `name` of their case.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// The thirteen measure texts, top to bottom.
inline std::vector<std::string> MeasureTexts(const calc::Calculator& calc) {
    std::vector<std::string> texts;
    for (const calc::MeasureInfo& info : calc::kMeasures) {
        texts.push_back(calc.MeasureText(info.measure));
    }
    return texts;
}

} // namespace coretest
