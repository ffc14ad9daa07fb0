#include "web/model/page_words.h"

#include "calc/instrument_words.h"

namespace web {

namespace {

using enum calc::words::Role;
using calc::words::Word;

// clang-format off
constexpr Word kPageWords[] = {
    // The switch shows the other language's name, in that language.
    {"language", Caption, {"English", "Русский"}},
    {"language", Hint, {"Show this page in English", "Показать страницу по-русски"}},
    {"settings", Hint, {"Настройки", "Settings"}},
    {"settings", Name, {"Настройки", "Settings"}},
    {"settings-beep", Caption, {"Звук тревоги", "Sound the alarm"}},
    {"settings-flash", Caption, {"Вспышка при тревоге", "Flash the control concerned"}},
    {"settings-color", Caption, {"Цвет окна", "Window colour"}},
    {"settings-ok", Caption, {"OK", "OK"}},
    {"copy-failed", Caption, {"Буфер обмена недоступен", "The clipboard cannot be written"}},
    // On a touch screen, where no right click opens the copy button's menu, a small button does.
    {"copy-more", Hint, {"Другие копии", "Other copies"}},
    {"copy-more", Name, {"Другие копии", "Other copies"}},
};
// clang-format on

constexpr char kAccelerator = '&';

// The instruments' buttons, named by the group and the speed ("Вентиляция 0.8 м/с").
struct SpeedButton {
    std::string_view control;
    physics::Ventilation ventilation;
};
constexpr SpeedButton kSpeedButtons[] = {
    {"ventilation-0.8", physics::Ventilation::Station},
    {"ventilation-2", physics::Ventilation::Aspirated},
};
constexpr std::string_view kVentilationGroup = "ventilation";

const SpeedButton* SpeedButtonOf(std::string_view control) {
    for (const SpeedButton& button : kSpeedButtons) {
        if (button.control == control) {
            return &button;
        }
    }
    return nullptr;
}

} // namespace

// The window's order, which is also the order in which the measures are copied.
const std::array<MeasureRow, calc::kMeasureCount> kMeasureRows = {{
    {calc::Measure::VapourPressure, "measure-e", "XXXXXXXX"},
    {calc::Measure::SaturationPressureOverWater, "measure-ew", "XXXXXXXX"},
    {calc::Measure::SaturationDeficitOverWater, "measure-dew", "XXXXXXXX"},
    {calc::Measure::AbsoluteHumidity, "measure-ah", "XXXXXXXX"},
    {calc::Measure::SpecificHumidity, "measure-sh", "XXXXXXXX"},
    {calc::Measure::MoleFraction, "measure-molr", "XXXXXXXX"},
    {calc::Measure::MixingRatio, "measure-mr", "XXXXXXXX"},
    {calc::Measure::MolarMixingRatio, "measure-mrm", "XXXXXXXX"},
    {calc::Measure::SaturationPressureOverIce, "measure-ei", "XXXXXXXX"},
    {calc::Measure::SaturationDeficitOverIce, "measure-dei", "XXXX"},
    {calc::Measure::IceSaturation, "measure-ice-saturation", "XXX"},
    {calc::Measure::FrostPoint, "measure-frost-point", "XXXXX"},
    {calc::Measure::RelativeHumidityOverIce, "measure-rel-hum-ice", "XXXX"},
}};

std::span<const Word> PageOwnWords() {
    return kPageWords;
}

std::string PageWord(std::string_view control, calc::words::Role role, calc::Language language) {
    if (const SpeedButton* button = SpeedButtonOf(control)) {
        if (role == Caption) {
            return calc::SpeedText(button->ventilation, language);
        }
        if (role == Name) {
            return Spoken(PageWord(kVentilationGroup, Caption, language)) + " " +
                   calc::SpeedText(button->ventilation, language);
        }
    }
    for (const Word& word : kPageWords) {
        if (word.control == control && word.role == role) {
            return calc::InLanguage(word.texts, language);
        }
    }
    return std::string(calc::words::WordOf(control, role, language));
}

std::string Spoken(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char character = caption[i];
        if (character == kAccelerator) {
            if (i + 1 < caption.size() && caption[i + 1] == kAccelerator) {
                text += character;
                ++i;
            }
            continue;
        }
        if (character == ' ' && (text.empty() || text.back() == ' ')) {
            continue;
        }
        text += character;
        if (character == ',') {
            text += ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string NameOf(std::string_view control, calc::Language language) {
    std::string name = PageWord(control, Name, language);
    return name.empty() ? Spoken(PageWord(control, Caption, language)) : name;
}

} // namespace web
