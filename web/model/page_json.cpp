#include "physics/instruments.h"
#include "version.h"
#include "web/model/json_writer.h"
#include "web/model/page_model.h"
#include "web/model/page_words.h"

// The page's replies and words as JSON.

namespace web {

namespace {

using calc::words::Role;

constexpr std::string_view kMailScheme = "mailto:";

std::string_view InkName(calc::Ink ink) {
    switch (ink) {
    case calc::Ink::Design:
        return ""; // the colour the layout gave the control
    case calc::Ink::WindowText:
        return "window-text";
    case calc::Ink::Black:
        return "black";
    case calc::Ink::Blue:
        return "blue";
    case calc::Ink::Navy:
        return "navy";
    case calc::Ink::Red:
        return "red";
    case calc::Ink::Teal:
        return "teal";
    case calc::Ink::Purple:
        return "purple";
    }
    return "";
}

// "%1, %2" with the two texts.
std::string Filled(std::string_view pattern, std::string_view first, std::string_view second) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            text += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// A value read with its caption ("Влажность, %: 59", without the blanks that align it); a value
// not worked out yet reads as the caption alone.
std::string ValueName(std::string_view control, std::string_view value, calc::Language language) {
    std::string name = Spoken(PageWord(control, Role::Caption, language));
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return name;
    }
    const std::size_t last = value.find_last_not_of(' ');
    return name + ": " + std::string(value.substr(first, last - first + 1));
}

void WriteControlWords(JsonWriter& json, std::string_view control, calc::Language language) {
    json.Key(control).BeginObject();
    json.Member("caption", PageWord(control, Role::Caption, language));
    json.Member("hint", PageWord(control, Role::Hint, language));
    json.Member("name", NameOf(control, language));
    json.Member("description", PageWord(control, Role::Description, language));
    json.EndObject();
}

} // namespace

std::string PageModel::Words() const {
    JsonWriter json;
    json.BeginObject();
    json.Member("language", language_ == calc::Language::English ? "en" : "ru");
    const std::string program = PageWord("program", Role::Caption, language_);
    json.Member("title", Filled(PageWord("window", Role::Caption, language_), program,
                                TUMANIKA_VERSION_SHORT));
    json.Member("aboutTitle", Filled(PageWord("about-box", Role::Caption, language_), program,
                                     TUMANIKA_VERSION_SHORT));
    json.Member("maker", " " TUMANIKA_PUBLISHER);
    json.Member("webLink", TUMANIKA_HOME_PAGE);
    json.Member("mailLink", std::string(kMailScheme) + TUMANIKA_MAIL);
    json.Member("mail", TUMANIKA_MAIL);
    json.Key("controls").BeginObject();
    for (const std::span<const calc::words::Word> table :
         {calc::words::AllWords(), PageOwnWords()}) {
        std::string_view last;
        for (const calc::words::Word& word : table) {
            if (word.control != last) {
                WriteControlWords(json, word.control, language_);
                last = word.control;
            }
        }
    }
    json.EndObject();
    json.Key("placeholders").BeginObject();
    for (const MeasureRow& row : kMeasureRows) {
        json.Member(row.id, row.placeholder);
    }
    json.EndObject();
    json.EndObject();
    return json.Text();
}

std::string PageModel::Copy(std::string_view kind, std::string_view decimalMark) const {
    std::string line;
    if (kind == "text") {
        line = calculator_.CopyLine(language_);
    } else if (kind == "spreadsheet") {
        line = calculator_.SpreadsheetCopyLine(decimalMark == "," ? ',' : '.', language_);
    } else if (kind == "synop") {
        line = calculator_.SynopCopyText();
    }
    JsonWriter json;
    json.BeginObject().Member("line", line).EndObject();
    return json.Text();
}

std::string PageModel::Answer(Reply reply) {
    KeepStandingSentences(reply.effects, reply.key);
    const Shown shown = ShowAlarms(reply.effects, reply.key);
    if (shown.anchor) {
        balloonField_ = FieldOfId(*shown.anchor);
    }
    JsonWriter json;
    json.BeginObject();
    WriteAction(json, reply, shown);
    json.Key("state").BeginObject();
    WriteState(json);
    json.EndObject();
    json.EndObject();
    return json.Text();
}

void PageModel::WriteAction(JsonWriter& json, const Reply& reply, const Shown& shown) const {
    json.Member("alarms", reply.effects.alarms);
    json.Member("warning", reply.effects.ventilationWarningDue && shown_);
    json.Key("flash").BeginArray();
    for (const std::string& control : shown.flash) {
        json.String(control);
    }
    json.EndArray();
    json.Key("balloon");
    if (shown.anchor) {
        json.BeginObject().Member("anchor", *shown.anchor).Member("text", shown.sentence);
        json.EndObject();
    } else if (reply.hideBalloon) {
        json.String("hide");
    } else {
        json.Null();
    }
    if (reply.input) {
        json.Member("input", *reply.input);
    } else if (reply.newText) {
        json.Key("input").BeginObject().Member("before", reply.before).Member("after", reply.after);
        json.EndObject();
    }
    json.Key("focus");
    if (reply.focus) {
        json.String(IdOf(*reply.focus));
    } else {
        json.Null();
    }
}

void PageModel::WriteState(JsonWriter& json) const {
    const calc::Calculator& calc = calculator_;
    json.Member("page", calc.CurrentPage() == calc::Page::DewPoint ? "dew-point" : "humidity");
    json.Member("expert", calc.ExpertView());
    json.Member("dewPointPageLast", calc.DewPointPageLastChosen());
    json.Member("ventilation", physics::InstrumentOf(calc.Ventilation()).speedText);
    json.Key("fields").BeginObject();
    for (calc::Field field : calc::kAllFields) {
        const calc::FieldState& state = calc.FieldOf(field);
        json.Key(IdOf(field)).BeginObject();
        json.Member("text", state.text).Member("ink", InkName(state.ink));
        json.Member("note", Explanation(field));
        json.EndObject();
    }
    json.EndObject();
    const calc::IceBoxState& ice = calc.IceBox();
    json.Key("ice").BeginObject();
    json.Member("enabled", ice.enabled).Member("checked", ice.checked);
    json.Member("bold", ice.bold).Member("ink", InkName(ice.ink));
    json.Member("note", IceExplanation());
    json.EndObject();
    json.Key("humidityCaption").BeginObject();
    json.Member("ink", InkName(calc.HumidityCaptionInk())).Member("note", CaptionExplanation());
    json.EndObject();
    // The results and the measures, each with the name a screen reader reads with its value.
    json.Key("results").BeginObject();
    for (const auto& [id, text] : {std::pair{"humidity-result", &calc.HumidityText()},
                                   std::pair{"dew-point-result", &calc.DewPointText()}}) {
        json.Key(id).BeginObject().Member("text", *text);
        json.Member("name", ValueName(id, *text, language_)).EndObject();
    }
    json.EndObject();
    json.Key("measures").BeginObject();
    for (const MeasureRow& row : kMeasureRows) {
        const std::string& text = calc.MeasureText(row.measure);
        json.Key(row.id).BeginObject().Member("text", text);
        json.Member("name", ValueName(row.id, text, language_)).EndObject();
    }
    json.EndObject();
}

} // namespace web
