#pragma once

#include "calc/calculator.h"
#include "calc/language.h"
#include "calc/reason_sentences.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The web page's model: the window's calculator (calc::Calculator) with what the window decides
// around it, so that the page in the browser only paints. Each action of the user is one call,
// which hands the action to the calculator and returns the page's reply as JSON: what the alarm
// does (how often it sounds, what flashes, the balloon and its sentence), where the focus goes,
// what becomes of a typed key, and the whole state to show (every field's text, colour and
// explanation, the ice box, the results, the measures, the view, the page, the ventilation).
//
// Controls are known by the page's stable ids ("dry", "wet", "pressure", "air", "dew-point",
// "depression", "humidity", "air-pressure", "ice", "window"); the texts are UTF-8.
namespace web {

class JsonWriter;
using calc::sentences::Situation;

// The id of a field on the page, and the field of an id (nothing for an id of no field).
std::string_view IdOf(calc::Field field);
std::optional<calc::Field> FieldOfId(std::string_view id);

class PageModel {
public:
    explicit PageModel(calc::Language language = calc::Language::Russian);

    // The page's first state from the stored choices, as the window starts from its settings
    // file. A stored station instrument sounds the alarm as the window's start does; the page is
    // not shown yet, so nothing flashes and no balloon shows.
    std::string Start(const calc::StartChoices& choices);
    // The page's words (captions, hints, names) in its language, and the state told in it.
    std::string Words() const;
    std::string SetLanguage(calc::Language language);
    calc::Language CurrentLanguage() const { return language_; }

    // The user's input into a field, as the browser announces it before it changes the field:
    // its kind ("insertText", "insertFromPaste", "deleteContentBackward", ...), the text it
    // inserts, and the field's text before, inside and after the selection (or the caret).
    // Typed characters are judged by the field's key rules: the reply's "input" is "native" (the
    // browser edits the field itself, and then reports the new text with FieldEdited), "refused"
    // (nothing changes; a refused key sounds the alarm and its balloon says why), or the new
    // text as "before" and "after" the caret, which the page puts into the field (a comma
    // becomes the point; a paste is cut to the typing limit). The kind "toggleSign" is the page's
    // sign key: a minus typed at the start of the field, or the minus there taken away.
    std::string Input(std::string_view id, std::string_view kind, std::string_view data,
                      std::string_view before, std::string_view selected, std::string_view after);
    // The field's text after the browser edited it.
    std::string FieldEdited(std::string_view id, std::string_view text);
    // Enter in a field.
    std::string Enter(std::string_view id);
    // The focus moves from the control `from` to the control `to` ("" for none, or a control
    // that is no field). The page reports every move here, and only here. pageKeepsInput is false
    // when another window or tab takes the input, which leaves no field.
    std::string FocusMoved(std::string_view from, std::string_view to, bool pageKeepsInput);
    std::string IceBoxClicked(bool checked);
    // "0.8" or "2", the speed of the chosen instrument.
    std::string VentilationChosen(std::string_view speed);
    std::string VentilationWarningClosed();
    // "humidity" or "dew-point", chosen by the user (the field being edited has been left).
    std::string PageChosen(std::string_view page);
    // The view button, which takes no focus: `editing` is the field that has it ("" for none).
    std::string ViewToggled(std::string_view editing);
    // What a copy of the page in view puts on the clipboard, as {"line": ...}: the kind "text"
    // is the copy button's line, "spreadsheet" the copy for a spreadsheet with the decimal mark
    // given ("," or "."; the desktop's, as the browser's language tells it), "synop" the groups
    // of the synoptic telegram; another kind gives an empty line.
    std::string Copy(std::string_view kind, std::string_view decimalMark) const;

    const calc::Calculator& Calculator() const { return calculator_; }

private:
    // What the alarm of an action shows, and what else the reply carries.
    struct Reply {
        Reply(calc::Effects actionEffects = {}) : effects(std::move(actionEffects)) {}
        calc::Effects effects;
        std::string key;                  // a refused key as typed
        std::optional<std::string> input; // "native", "refused", or empty: the text below
        bool newText = false;             // the page puts a new text into the field:
        std::string before, after;        // the text around the caret
        std::optional<calc::Field> focus; // the field that takes the focus
        bool hideBalloon = false;         // the user typed into the field the balloon tells of
    };
    std::string Answer(Reply reply);
    std::string Typed(calc::Field field, std::string_view data, std::string before,
                      std::string_view selected, std::string after);
    std::string ToggledSign(calc::Field field, std::string text);
    std::string Pasted(calc::Field field, std::string_view data, std::string before,
                       std::string_view after);
    void Edited(calc::Field field, std::string text, Reply& reply);

    // The alarm seen (page_alarms.cpp): the standing explanations of the controls in red or
    // teal, and the controls that flash and the balloon's sentences for an action's effects.
    struct Shown {
        std::vector<std::string> flash;    // ids of the controls that flash ("window")
        std::optional<std::string> anchor; // where the balloon stands
        std::string sentence;              // what it says, a line a reason
    };
    Shown ShowAlarms(const calc::Effects& effects, const std::string& key) const;
    void KeepStandingSentences(const calc::Effects& effects, const std::string& key);
    Situation CurrentSituation(const std::string& key) const;
    // The reply's parts (page_json.cpp).
    void WriteAction(JsonWriter& json, const Reply& reply, const Shown& shown) const;
    void WriteState(JsonWriter& json) const;
    std::string Explanation(calc::Field field) const;
    std::string IceExplanation() const;
    std::string CaptionExplanation() const;
    bool InView(calc::Field field) const;

    calc::Calculator calculator_;
    calc::Language language_;
    bool shown_ = false; // the page has started and shows what it holds
    bool iceClickTicked_ = false;
    std::optional<calc::Field> balloonField_;
    // Why each field is red, while it is: the notice that made it so, in the situation then.
    struct Standing {
        calc::Notice notice;
        Situation situation;
    };
    std::array<std::optional<Standing>, calc::kFieldCount> standing_{};
};

} // namespace web
