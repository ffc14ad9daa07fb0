#include "web/model/page_model.h"

#include "physics/instruments.h"

#include <utility>

namespace web {

namespace {

constexpr std::array<std::string_view, calc::kFieldCount> kFieldIds = {
    "dry", "wet", "pressure", "air", "dew-point", "depression", "humidity", "air-pressure"};

constexpr char kComma = ',';
constexpr char kMinus = '-';
// The page's sign key, for phone keypads without a minus: a minus typed first, or the one that
// begins the text taken away.
constexpr std::string_view kToggleSign = "toggleSign";
constexpr char kPoint = '.';
// Stands for a typed character outside ASCII: never a digit, a sign or a point, so the key rules
// refuse it.
constexpr char kForeignCharacter = '?';
constexpr unsigned char kLastAscii = 0x7F;
// The first byte of a UTF-8 sequence is no continuation byte (10xxxxxx).
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;

bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & kContinuationMask) != kContinuationBits;
}

// The text one byte per character, as the key rules count them: a character outside ASCII is
// one the rules never take.
std::string RuleText(std::string_view text) {
    std::string bytes;
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) <= kLastAscii) {
            bytes += byte;
        } else if (StartsCharacter(byte)) {
            bytes += kForeignCharacter;
        }
    }
    return bytes;
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || StartsCharacter(text[i])) {
            characters.push_back(text.substr(start, i - start));
            start = i;
        }
    }
    return characters;
}

bool IsTyping(std::string_view kind) {
    return kind == "insertText";
}

bool IsPasting(std::string_view kind) {
    return kind == "insertFromPaste" || kind == "insertFromDrop" ||
           kind == "insertReplacementText" || kind == "insertFromYank";
}

} // namespace

std::string_view IdOf(calc::Field field) {
    return kFieldIds[calc::IndexOf(field)];
}

std::optional<calc::Field> FieldOfId(std::string_view id) {
    for (calc::Field field : calc::kAllFields) {
        if (IdOf(field) == id) {
            return field;
        }
    }
    return std::nullopt;
}

PageModel::PageModel(calc::Language language) : language_(language) {}

std::string PageModel::Start(const calc::StartChoices& choices) {
    Reply reply{calculator_.Start(choices)};
    reply.focus = calculator_.CurrentPage() == calc::Page::DewPoint ? calc::Field::AirTemperature
                                                                    : calc::Field::DryBulb;
    std::string answer = Answer(std::move(reply));
    shown_ = true;
    return answer;
}

std::string PageModel::SetLanguage(calc::Language language) {
    language_ = language;
    return Answer({});
}

std::string PageModel::Input(std::string_view id, std::string_view kind, std::string_view data,
                             std::string_view before, std::string_view selected,
                             std::string_view after) {
    const std::optional<calc::Field> field = FieldOfId(id);
    if (field && kind == kToggleSign) {
        return ToggledSign(*field,
                           std::string(before) + std::string(selected) + std::string(after));
    }
    if (!field || !(IsTyping(kind) || IsPasting(kind))) {
        Reply reply;
        reply.input = "native"; // deleting, undoing: the field edits itself
        return Answer(std::move(reply));
    }
    if (IsTyping(kind)) {
        return Typed(*field, data, std::string(before), selected, std::string(after));
    }
    return Pasted(*field, data, std::string(before), after);
}

std::string PageModel::Typed(calc::Field field, std::string_view data, std::string before,
                             std::string_view selected, std::string after) {
    // Each character is judged as a key of its own, in the text the ones before it have made.
    std::string selection(selected);
    bool inserted = false;
    for (const std::string_view character : Characters(data)) {
        const char typed = character.size() == 1 ? character.front() : kForeignCharacter;
        // A comma is taken as the point, by the point's rules (a Russian keypad types one).
        const char key = typed == kComma ? kPoint : typed;
        const std::string text = RuleText(before + selection + after);
        const std::string selectedText = RuleText(selection);
        const calc::EditState state{text, selectedText, RuleText(before).size()};
        calc::Calculator::KeyResult result = calculator_.KeyTyped(field, key, state);
        if (result.verdict == calc::KeyVerdict::Refuse) {
            Reply reply(std::move(result.effects));
            reply.key = std::string(character);
            reply.input = "refused";
            return Answer(std::move(reply));
        }
        if (result.verdict == calc::KeyVerdict::LeaveField ||
            result.effects.reasons.Has(calc::Reason::TypingLimit)) {
            break; // the field takes no more
        }
        before += key;
        selection.clear();
        inserted = true;
    }
    Reply reply;
    if (!inserted) {
        reply.input = "refused";
        return Answer(std::move(reply));
    }
    Edited(field, before + after, reply);
    reply.newText = true;
    reply.before = std::move(before);
    reply.after = std::move(after);
    return Answer(std::move(reply));
}

std::string PageModel::ToggledSign(calc::Field field, std::string text) {
    if (text.empty() || text.front() != kMinus) {
        return Typed(field, std::string_view(&kMinus, 1), "", "", std::move(text));
    }
    Reply reply;
    text.erase(0, 1);
    Edited(field, text, reply);
    reply.newText = true;
    reply.after = std::move(text);
    return Answer(std::move(reply));
}

std::string PageModel::Pasted(calc::Field field, std::string_view data, std::string before,
                              std::string_view after) {
    // A paste is not judged by the key rules but read when the field is left; it is cut to what
    // the field takes from the keyboard, as far as the text around it leaves room.
    const std::size_t kept = RuleText(before).size() + RuleText(after).size();
    const auto limit = static_cast<std::size_t>(calc::RuleOf(field).typingLimit);
    std::size_t room = limit > kept ? limit - kept : 0;
    for (const std::string_view character : Characters(data)) {
        if (room == 0) {
            break;
        }
        before += character;
        --room;
    }
    Reply reply;
    Edited(field, before + std::string(after), reply);
    reply.newText = true;
    reply.before = std::move(before);
    reply.after = std::string(after);
    return Answer(std::move(reply));
}

void PageModel::Edited(calc::Field field, std::string text, Reply& reply) {
    calculator_.FieldEdited(field, std::move(text));
    // The field's value changed: the reason it was red no longer holds, and its balloon goes.
    standing_[calc::IndexOf(field)].reset();
    if (balloonField_ == field) {
        balloonField_.reset();
        reply.hideBalloon = true;
    }
}

std::string PageModel::FieldEdited(std::string_view id, std::string_view text) {
    Reply reply;
    if (const std::optional<calc::Field> field = FieldOfId(id)) {
        Edited(*field, std::string(text), reply);
    }
    return Answer(std::move(reply));
}

std::string PageModel::Enter(std::string_view id) {
    const std::optional<calc::Field> field = FieldOfId(id);
    return Answer({field ? calculator_.LeaveField(*field) : calc::Effects{}});
}

std::string PageModel::FocusMoved(std::string_view from, std::string_view /*to*/,
                                  bool pageKeepsInput) {
    // Another window taking the input leaves no field: the focus comes back to it.
    const std::optional<calc::Field> field = FieldOfId(from);
    if (!field || !pageKeepsInput) {
        return Answer({});
    }
    return Answer({calculator_.LeaveField(*field)});
}

std::string PageModel::IceBoxClicked(bool checked) {
    iceClickTicked_ = checked;
    return Answer({calculator_.IceBoxClicked(checked)});
}

std::string PageModel::VentilationChosen(std::string_view speed) {
    const physics::Ventilation ventilation =
        speed == physics::InstrumentOf(physics::Ventilation::Station).speedText
            ? physics::Ventilation::Station
            : physics::Ventilation::Aspirated;
    return Answer({calculator_.VentilationChosen(ventilation)});
}

std::string PageModel::VentilationWarningClosed() {
    return Answer({calculator_.VentilationWarningClosed()});
}

std::string PageModel::PageChosen(std::string_view page) {
    const calc::Page chosen = page == "dew-point" ? calc::Page::DewPoint : calc::Page::Psychrometer;
    Reply reply{calculator_.PageChosen(chosen)};
    // The balloon tells of the page left.
    reply.hideBalloon = true;
    balloonField_.reset();
    // The first field of the page takes the focus.
    reply.focus =
        chosen == calc::Page::DewPoint ? calc::Field::AirTemperature : calc::Field::DryBulb;
    return Answer(std::move(reply));
}

std::string PageModel::ViewToggled(std::string_view editing) {
    Reply reply{calculator_.ViewToggled(FieldOfId(editing))};
    reply.focus = calc::Field::AirTemperature;
    return Answer(std::move(reply));
}

} // namespace web
