#include "calc/window_words.h"

#include <iterator>

namespace calc::words {

namespace {

using enum Role;

// clang-format off
constexpr Word kWords[] = {
    // The window: its title is the program's name and version ("%1, %2").
    {"program", Caption, {"Туманика", "Tumanika"}},
    {"window", Caption, {"%1, %2", "%1, %2"}},
    {"window", Hint, {"Выберите нужную закладку", "Choose the tab you need"}},

    {"tab-humidity", Caption, {"Влажность", "Humidity"}},
    {"tab-humidity", Hint, {"Расчет относительной влажности по показаниям психрометра",
                            "Relative humidity from the readings of a psychrometer"}},
    {"dry", Caption, {"&Сухой, °C", "&Dry bulb, °C"}},
    {"dry", Hint, {"Введите температуру сухого термометра", "Enter the dry-bulb temperature"}},
    {"ventilation", Caption, {"&Вентиляция", "&Ventilation"}},
    {"ventilation", Hint, {"2 м/с для аспирационного, 0.8 м/с для станционного",
                           "2 m/s for an aspirated instrument, 0.8 m/s for a station one"}},
    {"ventilation-0.8", Hint, {"для станционного", "for a station instrument"}},
    {"wet", Caption, {"С&моченный,°C", "&Wet bulb, °C"}},
    {"wet", Hint, {"Введите температуру смоченного термометра", "Enter the wet-bulb temperature"}},
    {"ventilation-2", Hint, {"для аспирационного", "for an aspirated instrument"}},
    {"pressure", Caption, {"&Давление, гПа", "&Pressure, hPa"}},
    {"pressure", Hint, {"Введите давление", "Enter the pressure"}},
    {"humidity-result", Caption, {"Влажность,%", "Humidity, %"}},
    {"humidity-result", Hint, {"А здесь должна быть влажность", "Here is the humidity"}},
    {"humidity-result", Description, {"Относительная влажность по показаниям психрометра",
                                      "Relative humidity from the psychrometer's readings"}},
    {"dew-point-result", Caption, {"Точка росы,°С", "Dew point, °C"}},
    {"dew-point-result", Hint, {"А здесь должна быть влажность", "Here is the dew point"}},
    {"dew-point-result", Description, {"Точка росы по показаниям психрометра",
                                       "Dew point from the psychrometer's readings"}},
    {"ice", Caption, {"&Лед", "&Ice"}},
    {"ice", Hint, {"Отметьте при наличии льда на батисте",
                   "Tick when there is ice on the wet bulb's wick"}},

    {"tab-dew-point", Caption, {"Точка росы", "Dew point"}},
    {"tab-dew-point", Hint, {"Определение точки росы и других характеристик влажности",
                             "The dew point and other measures of humidity"}},
    {"air", Caption, {"Температура воздуха,°С", "Air temperature, °C"}},
    {"air", Hint, {"Основная исходная величина", "The main given value"}},
    {"dew-point", Caption, {"Точка росы,°С", "Dew point, °C"}},
    {"dew-point", Hint, {"Температура, при которой давление водяного пара соответствует насыщению над водой",
                         "The temperature at which the water vapour present would saturate the air over water"}},
    {"depression", Caption, {"Дефицит точки росы,°С", "Dew-point depression, °C"}},
    {"depression", Hint, {"Разность температуры и точки росы",
                          "The air temperature less the dew point"}},
    {"humidity", Caption, {"Относительная влажность,%", "Relative humidity, %"}},
    {"humidity", Hint, {"Отношение давления водяного пара к давлению насыщения над водой",
                        "The vapour pressure over the saturation vapour pressure over water"}},
    {"view", Caption, {"&Вид", "&View"}},
    {"view", Hint, {"Показать/спрятать дополнительные характеристики", "Show/hide the further measures"}},
    {"air-pressure", Caption, {"Давление,гПа", "Pressure, hPa"}},
    {"air-pressure", Hint, {"Определяет параметры концентрации",
                            "Sets the measures of concentration"}},

    // The rows of the expert view, top to bottom: the caption; its hint, which is also what a
    // screen reader adds to the value (Description); and the value's own hint.
    {"measure-e", Caption, {"Давление водяного пара, гПа", "Vapour pressure, hPa"}},
    {"measure-e", Description, {"Парциальное давление водяного пара", "The partial pressure of water vapour"}},
    {"measure-e", Hint, {"Давление водяного пара", "Vapour pressure"}},
    {"measure-ew", Caption, {"Давление насыщения,гПа", "Saturation pressure, hPa"}},
    {"measure-ew", Description, {"Давление насыщеного водяного пара над поверхностью воды",
                                 "The saturation vapour pressure over a surface of water"}},
    {"measure-ew", Hint, {"Давление насыщения", "Saturation pressure"}},
    {"measure-dew", Caption, {"Дефицит насыщения,гПа", "Saturation deficit, hPa"}},
    {"measure-dew", Description, {"Разность давления насыщения и действительного давления ",
                                  "The saturation pressure less the actual vapour pressure"}},
    {"measure-dew", Hint, {"Дефицит насыщения", "Saturation deficit"}},
    {"measure-ah", Caption, {"Абсолютная влажность*1000,кг/м3", "Absolute humidity*1000, kg/m3"}},
    {"measure-ah", Description, {"Плотность водяного пара", "The density of water vapour"}},
    {"measure-ah", Hint, {"Абсолютная влажность", "Absolute humidity"}},
    {"measure-sh", Caption, {"Удельная влажность,‰", "Specific humidity, ‰"}},
    {"measure-sh", Description, {"Массовая доля водяного пара", "The mass fraction of water vapour"}},
    {"measure-sh", Hint, {"Удельная влажность", "Specific humidity"}},
    {"measure-molr", Caption, {"Молярная доля,‰", "Mole fraction, ‰"}},
    {"measure-molr", Description, {"Молярная доля водяного пара", "The mole fraction of water vapour"}},
    {"measure-molr", Hint, {"Молярная доля", "Mole fraction"}},
    {"measure-mr", Caption, {"Отношение смеси,‰", "Mixing ratio, ‰"}},
    {"measure-mr", Description, {"Отношение массы водяного пара к массе сухого воздуха",
                                 "The mass of water vapour over the mass of dry air"}},
    {"measure-mr", Hint, {"Отношение смеси", "Mixing ratio"}},
    {"measure-mrm", Caption, {"Молярное отношение смеси,‰", "Molar mixing ratio, ‰"}},
    {"measure-mrm", Description, {"Отношение давления водяного пара к давлению сухого воздуха",
                                  "The vapour pressure over the pressure of dry air"}},
    {"measure-mrm", Hint, {"Молярное отношение смеси", "Molar mixing ratio"}},
    {"measure-ei", Caption, {"Давление насыщения надо льдом, гПа", "Saturation pressure over ice, hPa"}},
    {"measure-ei", Description, {"Давление насыщеного водяного пара над поверхностью льда",
                                 "The saturation vapour pressure over a surface of ice"}},
    {"measure-ei", Hint, {"Давление насыщения надо льдом", "Saturation pressure over ice"}},
    {"measure-dei", Caption, {"Дефицит насыщения надо льдом,гПа", "Saturation deficit over ice, hPa"}},
    {"measure-dei", Description, {"Разность давления насыщения надо льдом и действительного давления ",
                                  "The saturation pressure over ice less the actual vapour pressure"}},
    {"measure-dei", Hint, {"Дефицит насыщения надо льдом", "Saturation deficit over ice"}},
    {"measure-ice-saturation", Caption, {"Насыщение надо льдом,%", "Saturation over ice, %"}},
    {"measure-ice-saturation", Description, {"Относительная влажность, соответствующая  насыщению надо льдом",
                                             "The relative humidity of air saturated over ice"}},
    {"measure-ice-saturation", Hint, {"Насыщение надо льдом", "Saturation over ice"}},
    {"measure-frost-point", Caption, {"Точка инея,°C", "Frost point, °C"}},
    {"measure-frost-point", Description, {"Температура, при которой давление водяного пара соответствует насыщению надо льдом",
                                          "The temperature at which the water vapour present would saturate the air over ice"}},
    {"measure-frost-point", Hint, {"Точка инея", "Frost point"}},
    {"measure-rel-hum-ice", Caption, {"Влажность по отношению к насыщению надо льдом,%",
                                      "Humidity with respect to saturation over ice, %"}},
    {"measure-rel-hum-ice", Description, {"Отношение давления водяного пара к давлению насыщения надо льдом",
                                          "The vapour pressure over the saturation vapour pressure over ice"}},
    {"measure-rel-hum-ice", Hint, {"Влажность по отношению к насыщению надо льдом",
                                   "Humidity with respect to saturation over ice"}},

    // The picture buttons: a hint, and a name that says what each does.
    {"calc", Hint, {"Расчет", "Calculate"}},
    {"calc", Name, {"Рассчитать", "Calculate"}},
    {"copy", Hint, {"Копировать как текст\nПравая кнопка мыши — копировать для таблицы или группы КН-01",
                    "Copy as text\nRight click: copy for a spreadsheet or the SYNOP groups"}},
    {"copy", Name, {"Копировать как текст", "Copy as text"}},
    // The copy button's menu (a right click, the Menu key): the three copies of the page in view.
    {"copy-text", Caption, {"Копировать как текст", "Copy as text"}},
    {"copy-spreadsheet", Caption, {"Копировать для таблицы", "Copy for a spreadsheet"}},
    {"copy-synop", Caption, {"Копировать группы КН-01", "Copy the SYNOP groups"}},
    {"about", Hint, {"Выходные данные", "Imprint"}},
    {"about", Name, {"О программе", "About"}},
    {"exit", Hint, {"До свидания?", "Goodbye?"}},
    {"exit", Name, {"Выход", "Exit"}},

    // The ventilation warning, a line each; its one button.
    {"ventilation-warning", Caption, {"БУДЬТЕ ВНИМАТЕЛЬНЫ!!!\nВаш выбор сохраняется и\nпосле выхода из программы",
                                      "BE CAREFUL!!!\nYour choice is kept\nafter you leave the program"}},
    {"ventilation-warning-ok", Caption, {"OK", "OK"}},

    // The About box: its title ("%1, вер.%2": the program's name and version), the word under
    // the picture, the panel of the addresses and the two links' hints.
    {"about-box", Caption, {"%1, вер.%2", "%1, ver. %2"}},
    {"about-return", Caption, {"Возврат", "Back"}},
    {"about-address", Hint, {"Наши координаты", "Where to find us"}},
    {"about-web-link", Hint, {"Зеркало домашней страницы", "A mirror of the home page"}},
    {"about-mail-link", Hint, {"e-mail", "e-mail"}},

    // The copied line of the humidity tab names the ice (and the instrument by its speed,
    // calc/instrument_words.h); so does the copy for a spreadsheet, in the word of today.
    {"copy-ice", Caption, {"Лед", "ice"}},
    {"copy-spreadsheet-ice", Caption, {"лёд", "ice"}},
};
// clang-format on

} // namespace

std::span<const Word> AllWords() {
    return kWords;
}

std::string_view WordOf(std::string_view control, Role role, Language language) {
    for (const Word& word : kWords) {
        if (word.control == control && word.role == role) {
            return InLanguage(word.texts, language);
        }
    }
    return {};
}

} // namespace calc::words
