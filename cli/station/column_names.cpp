#include "cli/station/column_names.h"

#include "cli/station/cells.h"

#include <algorithm>
#include <array>

namespace cli {

namespace {

// The most names one input is known by.
constexpr std::size_t kMostAliases = 10;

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
     // "т" the Cyrillic letter too, as a Russian keyboard types it before "сух.".
     {"dry", "dry bulb", "t", "temperature", "сухой", "сухой термометр", "температура", "t сух.",
      "т сух."}},
    {Input::Wet,
     "wet",
     "the wet-bulb reading",
     // The handbook's t′ with its prime (U+2032), the apostrophe a keyboard types for it, and
     // the modifier letter prime (U+02B9) that some fonts' symbol tables offer.
     {"wet", "wet bulb", "tw", "смоченный", "смоченный термометр", "t′", "t'", "tʹ", "t смоч.",
      "т смоч."}},
    {Input::Pressure,
     "pressure",
     "the pressure",
     // "р" is the Cyrillic letter, as a Russian keyboard types the symbol ("Р, гПа").
     {"pressure", "p", "р", "air pressure", "давление", "атмосферное давление", "атм. давление",
      "давление атм."}},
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

} // namespace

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

namespace {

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

std::string_view InputMeaning(Input input) {
    return NamesOf(input).what;
}

Header::Header(const std::vector<std::string_view>& cells, Encoding encoding)
    : cellEncoding_(encoding), encoding_(HeaderEncoding(cells, encoding)) {
    for (const std::string_view cell : cells) {
        const std::string_view trimmed = Trimmed(cell);
        labels_.emplace_back(trimmed);
        texts_.push_back(DecodedText(trimmed, encoding_));
        keys_.push_back(ColumnKey(texts_.back()));
    }
}

bool Header::Aliased(std::size_t column, Input input) const {
    const auto& aliases = NamesOf(input).aliases;
    return !keys_[column].empty() &&
           std::find(aliases.begin(), aliases.end(), keys_[column]) != aliases.end();
}

bool Header::NamedAs(std::size_t column, std::string_view name) const {
    return texts_[column] == Trimmed(name) || keys_[column] == ColumnKey(name);
}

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

bool Header::LooksLike(std::size_t column, Input input) const {
    const auto look = std::find_if(kInputLooks.begin(), kInputLooks.end(),
                                   [input](const InputLook& l) { return l.input == input; });
    if (look == kInputLooks.end()) {
        return false;
    }
    const std::string lower = LowerCaseText(texts_[column]);
    const auto shows = [&](std::string_view part, bool start) {
        return !part.empty() &&
               (start ? keys_[column].starts_with(part) : lower.find(part) != std::string::npos);
    };
    return std::any_of(look->starts.begin(), look->starts.end(),
                       [&](std::string_view p) { return shows(p, true); }) ||
           std::any_of(look->units.begin(), look->units.end(),
                       [&](std::string_view u) { return shows(u, false); });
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
