#include "web/model/page_words.h"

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
};
// clang-format on

constexpr char kAccelerator = '&';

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

std::string_view PageWord(std::string_view control, calc::words::Role role,
                          calc::Language language) {
    for (const Word& word : kPageWords) {
        if (word.control == control && word.role == role) {
            return calc::InLanguage(word.texts, language);
        }
    }
    return calc::words::WordOf(control, role, language);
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
    const std::string_view name = PageWord(control, Name, language);
    return name.empty() ? Spoken(PageWord(control, Caption, language)) : std::string(name);
}

} // namespace web
