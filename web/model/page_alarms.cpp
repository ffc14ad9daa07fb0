#include "web/model/page_model.h"

#include <algorithm>

// The alarm seen as well as heard, as the window shows it: the control concerned flashes (the
// window, for an alarm that concerns no control in view), a balloon beside it says why, and a
// control left red or teal keeps the reason as its explanation.

namespace web {

namespace {

constexpr std::string_view kWindowId = "window";
constexpr std::string_view kIceBoxId = "ice";

bool OnDewPointPage(calc::Field field) {
    return calc::IndexOf(field) >= calc::IndexOf(calc::Field::AirTemperature);
}

// A reason that leaves its field red, and is kept as the field's explanation while it is.
bool Stands(const calc::Notice& notice) {
    return notice.field && calc::LeavesFieldRed(notice.reason);
}

} // namespace

Situation PageModel::CurrentSituation(const std::string& key) const {
    return calc::sentences::SituationOf(calculator_, iceClickTicked_, key);
}

bool PageModel::InView(calc::Field field) const {
    const bool dewPointPage = calculator_.CurrentPage() == calc::Page::DewPoint;
    if (OnDewPointPage(field) != dewPointPage) {
        return false;
    }
    return field != calc::Field::AirPressure || calculator_.ExpertView();
}

void PageModel::KeepStandingSentences(const calc::Effects& effects, const std::string& key) {
    for (const calc::Notice& notice : effects.notices) {
        if (Stands(notice)) {
            standing_[calc::IndexOf(*notice.field)] = Standing{notice, CurrentSituation(key)};
        }
    }
    for (calc::Field field : calc::kAllFields) {
        if (calculator_.FieldOf(field).ink != calc::Ink::Red) {
            standing_[calc::IndexOf(field)].reset();
        }
    }
}

std::string PageModel::Explanation(calc::Field field) const {
    const std::optional<Standing>& standing = standing_[calc::IndexOf(field)];
    return standing ? calc::sentences::SentenceOf(standing->notice, standing->situation, language_)
                    : std::string();
}

std::string PageModel::CaptionExplanation() const {
    const bool deepFrost = calculator_.HumidityCaptionInk() == calc::Ink::Teal;
    return deepFrost ? calc::sentences::DeepFrostSentence(CurrentSituation({}), language_)
                     : std::string();
}

std::string PageModel::IceExplanation() const {
    const calc::IceBoxState& ice = calculator_.IceBox();
    const bool thawZone = ice.enabled && ice.ink == calc::Ink::Teal;
    return thawZone ? calc::sentences::ThawZoneSentence(CurrentSituation({}), language_)
                    : std::string();
}

PageModel::Shown PageModel::ShowAlarms(const calc::Effects& effects, const std::string& key) const {
    Shown shown;
    // Before the page is shown, a stored choice's alarm is only heard.
    if (effects.alarms == 0 || !shown_) {
        return shown;
    }
    std::vector<std::string> sentences;
    // A refused ice box says why it went back, not the warning that came with it.
    const bool iceRefused = effects.reasons.Has(calc::Reason::IceChoiceRefused);
    const bool iceInView = calculator_.CurrentPage() == calc::Page::Psychrometer;
    for (const calc::Notice& notice : effects.notices) {
        const bool told = notice.alarm || notice.reason == calc::Reason::IceChoiceRefused;
        if (!told || (iceRefused && notice.reason == calc::Reason::IceChoiceWarned)) {
            continue;
        }
        const bool inView = notice.field ? InView(*notice.field) : iceInView;
        const std::string control(inView ? (notice.field ? IdOf(*notice.field) : kIceBoxId)
                                         : kWindowId);
        if (std::find(shown.flash.begin(), shown.flash.end(), control) == shown.flash.end()) {
            shown.flash.push_back(control);
        }
        if (!shown.anchor) {
            shown.anchor = control;
        }
        const std::string sentence =
            calc::sentences::SentenceOf(notice, CurrentSituation(key), language_);
        if (std::find(sentences.begin(), sentences.end(), sentence) == sentences.end()) {
            sentences.push_back(sentence);
        }
    }
    if (!shown.anchor) {
        shown.flash.emplace_back(kWindowId); // an alarm that concerns no control
        return shown;
    }
    for (const std::string& sentence : sentences) {
        shown.sentence += (shown.sentence.empty() ? "" : "\n") + sentence;
    }
    return shown;
}

} // namespace web
