#include "cli/columns.h"

#include "calc/measures.h"
#include "cli/cells.h"

#include <algorithm>
#include <array>

namespace cli {

namespace {

// The most names one input is known by.
constexpr std::size_t kMostAliases = 8;

struct InputNames {
    Input input;
    std::string_view name; // --column's and the tool's own
    std::string_view what; // for messages
    // Compared as ColumnKey makes them: lower case, blanks for '_' and '-'.
    std::array<std::string_view, kMostAliases> aliases;
};

// The one table of the names that find a column without options. A command reads either dry or
// air, never both, so a plain "temperature" or "t" can stand for the one it reads.
constexpr std::array<InputNames, 9> kInputNames = {{
    {Input::Dry,
     "dry",
     "the dry-bulb reading",
     {"dry", "dry bulb", "t", "temperature", "сухой", "сухой термометр", "температура"}},
    {Input::Wet,
     "wet",
     "the wet-bulb reading",
     {"wet", "wet bulb", "tw", "смоченный", "смоченный термометр"}},
    {Input::Pressure,
     "pressure",
     "the pressure",
     // "р" is the Cyrillic letter, as a Russian keyboard types the symbol ("Р, гПа").
     {"pressure", "p", "р", "air pressure", "давление", "атмосферное давление"}},
    {Input::Ventilation, "ventilation", "the ventilation", {"ventilation", "вентиляция"}},
    {Input::Ice, "ice", "the ice on the wet bulb", {"ice", "лед"}},
    {Input::Air,
     "air",
     "the air temperature",
     {"air", "air temperature", "t", "temperature", "воздух", "температура воздуха",
      "температура"}},
    {Input::DewPoint, "dew_point", "the dew point", {"dew point", "td", "точка росы"}},
    {Input::Depression,
     "depression",
     "the dew-point depression",
     {"depression", "dew point depression", "дефицит точки росы", "дефицит"}},
    {Input::Humidity,
     "humidity",
     "the relative humidity",
     {"humidity", "rh", "relative humidity", "влажность", "относительная влажность"}},
}};

// What a column's name may show of an optional input that its usual names do not find ("Давл.,
// гПа", "P (mbar)"): the start of its name, or its unit, compared in lower case. Such a column is
// named when the tool takes the program's value instead.
struct InputLook {
    Input input;
    std::array<std::string_view, 4> starts;
    std::array<std::string_view, 4> units;
};
constexpr std::array<InputLook, 3> kInputLooks = {{
    {Input::Pressure, {"давл", "press", "атм", "baro"}, {"гпа", "hpa", "мбар", "mbar"}},
    {Input::Ventilation, {"вент", "vent", "аспир", "aspir"}, {"м/с", "m/s", "", ""}},
    {Input::Ice, {"лед", "ice", "обледен", "icing"}, {"", "", "", ""}},
}};

const InputNames& NamesOf(Input input) {
    return *std::find_if(kInputNames.begin(), kInputNames.end(),
                         [input](const InputNames& names) { return names.input == input; });
}

// Two-byte UTF-8 Cyrillic capitals and their small letters: А..П are D0 90..9F (а..п D0 B0..BF),
// Р..Я are D0 A0..AF (р..я D1 80..8F), Ё is D0 81 and ё D1 91, taken as е (D0 B5).
constexpr unsigned char kCyrillicLead = 0xD0;
constexpr unsigned char kCyrillicLeadHigh = 0xD1;
constexpr unsigned char kCapitalA = 0x90;
constexpr unsigned char kCapitalR = 0xA0;
constexpr unsigned char kCapitalYaEnd = 0xB0;
constexpr unsigned char kCapitalYo = 0x81;
constexpr unsigned char kSmallYo = 0x91;
constexpr unsigned char kSmallIe = 0xB5;
constexpr unsigned char kSmallR = 0x80;
constexpr unsigned char kSmallA = 0xB0;

std::string LowerCaseText(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == kCyrillicLead && next >= kCapitalA && next < kCapitalR) {
            lower += static_cast<char>(kCyrillicLead);
            lower += static_cast<char>(next - kCapitalA + kSmallA);
            ++i;
        } else if (byte == kCyrillicLead && next >= kCapitalR && next < kCapitalYaEnd) {
            lower += static_cast<char>(kCyrillicLeadHigh);
            lower += static_cast<char>(next - kCapitalR + kSmallR);
            ++i;
        } else if ((byte == kCyrillicLead && next == kCapitalYo) ||
                   (byte == kCyrillicLeadHigh && next == kSmallYo)) {
            lower += static_cast<char>(kCyrillicLead);
            lower += static_cast<char>(kSmallIe);
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            lower += static_cast<char>(byte - 'A' + 'a');
        } else {
            lower += text[i];
        }
    }
    return lower;
}

// The name without a unit: "T, °C" and "temperature (°C)" are "T" and "temperature".
std::string_view WithoutUnit(std::string_view name) {
    std::size_t cut = std::string_view::npos;
    if (name.ends_with(')')) {
        cut = name.rfind('(');
    } else if (name.ends_with(']')) {
        cut = name.rfind('[');
    } else {
        cut = name.find(',');
    }
    if (cut == std::string_view::npos || Blank(name.substr(0, cut))) {
        return name;
    }
    return Trimmed(name.substr(0, cut));
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The names of one header read as one text: a header is written in one encoding, so one stray
// byte does not make a name of it Windows-1251 while the others are UTF-8.
Encoding HeaderEncoding(const std::vector<std::string_view>& cells, Encoding encoding) {
    if (encoding != Encoding::Detected) {
        return encoding;
    }
    std::string all;
    for (const std::string_view cell : cells) {
        all.append(cell);
    }
    return TakenForWindows1251(all) ? Encoding::Windows1251 : Encoding::Utf8;
}

std::string InputList(std::initializer_list<Input> inputs) {
    std::string list;
    for (const Input input : inputs) {
        list += (list.empty() ? "" : ", ") + std::string(InputName(input));
    }
    return list;
}

} // namespace

std::string_view InputName(Input input) {
    return NamesOf(input).name;
}

std::optional<Input> InputNamed(std::string_view name) {
    for (const InputNames& names : kInputNames) {
        if (names.name == name) {
            return names.input;
        }
    }
    return std::nullopt;
}

bool IsOutputName(std::string_view name) {
    static constexpr std::array<std::string_view, 8> kOwnNames = {
        "humidity",  "dew_point",      "depression",      "status",
        "air_shown", "humidity_shown", "dew_point_shown", "depression_shown"};
    return std::find(kOwnNames.begin(), kOwnNames.end(), name) != kOwnNames.end() ||
           std::any_of(calc::kMeasures.begin(), calc::kMeasures.end(),
                       [name](const calc::MeasureInfo& m) { return m.columnName == name; });
}

std::vector<std::string_view> AliasesOf(Input input) {
    std::vector<std::string_view> aliases;
    for (const std::string_view alias : NamesOf(input).aliases) {
        if (!alias.empty()) {
            aliases.push_back(alias);
        }
    }
    return aliases;
}

std::string ColumnKey(std::string_view name) {
    const std::string lower = LowerCaseText(WithoutUnit(Trimmed(name)));
    std::string key;
    for (char c : lower) {
        if (c == '_' || c == '-' || c == '\t') {
            c = ' ';
        }
        if (c == ' ' && (key.empty() || key.back() == ' ')) {
            continue;
        }
        key += c;
    }
    if (!key.empty() && key.back() == ' ') {
        key.pop_back();
    }
    return key;
}

Header::Header(const std::vector<std::string_view>& cells, Encoding encoding,
               std::vector<ColumnChoice> choices)
    : encoding_(HeaderEncoding(cells, encoding)), choices_(std::move(choices)) {
    for (const std::string_view cell : cells) {
        const std::string_view trimmed = Trimmed(cell);
        labels_.emplace_back(trimmed);
        texts_.push_back(DecodedText(trimmed, encoding_));
        keys_.push_back(ColumnKey(texts_.back()));
        std::string lower(trimmed);
        for (char& c : lower) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        lowerCase_.push_back(std::move(lower));
    }
    setAside_.assign(labels_.size(), false);
}

std::optional<std::string> Header::Bind(std::string_view command,
                                        std::initializer_list<Input> inputs) {
    found_.clear();
    outputs_.clear();
    if (std::optional<std::string> problem = BindChoices(command, inputs)) {
        return problem;
    }
    return BindByNames(inputs);
}

// The user's choices: each an input of this command, or a column the output fills, and a
// column of this header that no other choice took.
std::optional<std::string> Header::BindChoices(std::string_view command,
                                               std::initializer_list<Input> inputs) {
    for (const ColumnChoice& choice : choices_) {
        const std::string option = "--column " + choice.what + "=" + choice.name;
        const std::optional<Input> input = InputNamed(choice.what);
        const bool read = input && std::find(inputs.begin(), inputs.end(), *input) != inputs.end();
        if (!read && !IsOutputName(choice.what)) {
            return option + ": the " + std::string(command) + " command reads " + InputList(inputs);
        }
        if (read ? Chosen(*input) : OutputColumn(choice.what).has_value()) {
            return option + ": " + choice.what + " is chosen twice";
        }
        const std::vector<std::size_t> matches = ColumnsNamed(choice.name);
        if (matches.empty()) {
            return option + ": the header has no such column (it has " + QuotedNames() + ")";
        }
        if (matches.size() > 1) {
            return option + ": the header has " + QuotedText(matches[0]) + " and " +
                   QuotedText(matches[1]) + ", which one is meant is not clear";
        }
        if (const std::optional<std::string> taker = TakenBy(matches[0])) {
            return option + ": the column is chosen for " + *taker + " already";
        }
        if (read) {
            found_.emplace_back(*input, matches[0]);
            continue;
        }
        // A result never goes into a column that the command reads by its name.
        for (const Input other : inputs) {
            const std::vector<std::string_view> aliases = AliasesOf(other);
            if (!Chosen(other) &&
                std::find(aliases.begin(), aliases.end(), keys_[matches[0]]) != aliases.end()) {
                return option + ": the column is read as " + std::string(InputName(other));
            }
        }
        outputs_.emplace_back(choice.what, matches[0]);
    }
    return std::nullopt;
}

// The columns a --column NAME may mean: the one of exactly this name, or those of its key.
std::vector<std::size_t> Header::ColumnsNamed(std::string_view name) const {
    const std::string wanted = ColumnKey(name);
    std::vector<std::size_t> matches;
    for (std::size_t column = 0; column < texts_.size(); ++column) {
        if (texts_[column] == Trimmed(name)) {
            return {column};
        }
        if (keys_[column] == wanted) {
            matches.push_back(column);
        }
    }
    return matches;
}

std::optional<std::size_t> Header::ChosenFor(std::string_view what) const {
    for (const ColumnChoice& choice : choices_) {
        if (choice.what == what) {
            const std::vector<std::size_t> matches = ColumnsNamed(choice.name);
            return matches.size() == 1 ? std::optional(matches[0]) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The inputs no choice found, by their usual names, among the columns no choice took.
std::optional<std::string> Header::BindByNames(std::initializer_list<Input> inputs) {
    for (const Input input : inputs) {
        if (Chosen(input)) {
            continue;
        }
        const std::vector<std::string_view> aliases = AliasesOf(input);
        std::vector<std::size_t> matches;
        for (std::size_t column = 0; column < keys_.size(); ++column) {
            if (!TakenBy(column) && !setAside_[column] &&
                std::find(aliases.begin(), aliases.end(), keys_[column]) != aliases.end()) {
                matches.push_back(column);
            }
        }
        if (matches.size() > 1 && keys_[matches[0]] == keys_[matches[1]]) {
            return "the header has the column " + QuotedText(matches[0]) +
                   " more than once: which one to read is not clear";
        }
        if (matches.size() > 1) {
            return "the columns " + QuotedText(matches[0]) + " and " + QuotedText(matches[1]) +
                   " could both be " + std::string(InputName(input)) + " (" +
                   std::string(NamesOf(input).what) + "): say which with --column " +
                   std::string(InputName(input)) + "=NAME";
        }
        if (!matches.empty()) {
            found_.emplace_back(input, matches[0]);
        }
    }
    return std::nullopt;
}

// What took the column already: the input's or the output's name.
std::optional<std::string> Header::TakenBy(std::size_t column) const {
    for (const auto& [input, found] : found_) {
        if (found == column) {
            return std::string(InputName(input));
        }
    }
    for (const auto& [output, found] : outputs_) {
        if (found == column) {
            return output;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Header::OutputColumn(std::string_view output) const {
    for (const auto& [name, column] : outputs_) {
        if (name == output) {
            return column;
        }
    }
    return std::nullopt;
}

std::optional<Input> Header::FirstChosen(std::initializer_list<Input> among) const {
    for (const ColumnChoice& choice : choices_) {
        const std::optional<Input> input = InputNamed(choice.what);
        if (input && std::find(among.begin(), among.end(), *input) != among.end() &&
            Found(*input)) {
            return input;
        }
    }
    return std::nullopt;
}

void Header::MakeOutput(Input input) {
    const auto found = std::find_if(found_.begin(), found_.end(),
                                    [input](const auto& f) { return f.first == input; });
    if (found != found_.end()) {
        outputs_.emplace_back(std::string(InputName(input)), found->second);
        found_.erase(found);
    }
}

void Header::SetAside(std::size_t column) {
    setAside_[column] = true;
}

bool Header::Matches(std::size_t column, Input input) const {
    bool chosen = false;
    for (const ColumnChoice& choice : choices_) {
        if (InputNamed(choice.what) == input) {
            chosen = true;
            if (texts_[column] == Trimmed(choice.name) || keys_[column] == ColumnKey(choice.name)) {
                return true;
            }
        }
    }
    const std::vector<std::string_view> aliases = AliasesOf(input);
    return !chosen && std::find(aliases.begin(), aliases.end(), keys_[column]) != aliases.end();
}

bool Header::Names(Input input) const {
    for (std::size_t column = 0; column < keys_.size(); ++column) {
        if (Matches(column, input)) {
            return true;
        }
    }
    return false;
}

std::size_t Header::Recognised(std::initializer_list<Input> inputs) const {
    std::size_t recognised = 0;
    for (std::size_t column = 0; column < keys_.size(); ++column) {
        recognised += std::any_of(inputs.begin(), inputs.end(),
                                  [&](Input input) { return Matches(column, input); })
                          ? 1
                          : 0;
    }
    return recognised;
}

std::optional<std::size_t> Header::Found(Input input) const {
    for (const auto& [found, column] : found_) {
        if (found == input) {
            return column;
        }
    }
    return std::nullopt;
}

bool Header::Chosen(Input input) const {
    // The choices are bound first, in order, and each is found once.
    return std::any_of(
               choices_.begin(), choices_.end(),
               [input](const ColumnChoice& choice) { return InputNamed(choice.what) == input; }) &&
           Found(input).has_value();
}

std::string Header::Missing(std::initializer_list<Input> anyOf) const {
    std::string looked;
    for (const Input input : anyOf) {
        for (const std::string_view alias : AliasesOf(input)) {
            looked += (looked.empty() ? "" : ", ") + std::string(alias);
        }
    }
    const Input first = *anyOf.begin();
    std::string wanted = anyOf.size() == 1 ? "for " + Quoted(InputName(first)) + " (" +
                                                 std::string(NamesOf(first).what) + ")"
                                           : "for any of " + InputList(anyOf);
    return "the header has no column " + wanted + ": it has " + QuotedNames() +
           "; the names looked for are " + looked + "; name the column with --column " +
           std::string(InputName(first)) + "=NAME";
}

std::optional<std::size_t> Header::LookingLike(Input input) const {
    const auto look = std::find_if(kInputLooks.begin(), kInputLooks.end(),
                                   [input](const InputLook& l) { return l.input == input; });
    if (look == kInputLooks.end()) {
        return std::nullopt;
    }
    for (std::size_t column = 0; column < keys_.size(); ++column) {
        const bool taken = std::any_of(found_.begin(), found_.end(),
                                       [column](const auto& f) { return f.second == column; });
        const std::string lower = LowerCaseText(texts_[column]);
        const auto shows = [&](std::string_view part, bool start) {
            return !part.empty() && (start ? keys_[column].starts_with(part)
                                           : lower.find(part) != std::string::npos);
        };
        if (!taken && (std::any_of(look->starts.begin(), look->starts.end(),
                                   [&](std::string_view p) { return shows(p, true); }) ||
                       std::any_of(look->units.begin(), look->units.end(),
                                   [&](std::string_view u) { return shows(u, false); }))) {
            return column;
        }
    }
    return std::nullopt;
}

std::string Header::QuotedNames() const {
    std::string list;
    const std::size_t quoted = std::min(texts_.size(), kMostQuotedNames);
    for (std::size_t column = 0; column < quoted; ++column) {
        list += (column == 0 ? "" : ", ") + QuotedText(column);
    }
    if (quoted < texts_.size()) {
        list += " and " + std::to_string(texts_.size() - quoted) + " more";
    }
    return list;
}

std::string Header::QuotedText(std::size_t column) const {
    return MessageText(QuotedInput(labels_[column]), encoding_);
}

} // namespace cli
