// The sentences that say why a reading was refused or replaced, as the window and the web page
// take them from the core: the wording each situation gets, the numbers and limits filled in, and
// a translation handed in.
#include "calc/reason_sentences.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

using calc::Field;
using calc::Notice;
using calc::Reason;
using calc::sentences::Situation;

struct SentenceCase {
    const char* name;
    Notice notice;
    Situation situation;
    const char* sentence;
};

// The readings of the humidity tab at -15 / -15.5 with the dew-point tab's air at -5.
Situation Frost(const std::string& key = {}, bool expertView = false, bool iceTicked = false) {
    return {"-15.0", "-15.5", "-5.0", expertView, iceTicked, key};
}

const SentenceCase kCases[] = {
    {"a text that is no number",
     {Reason::NotANumber, Field::DryBulb, true, "2a", "20.0"},
     Frost(),
     "Сухой: «2a» — не число, оставлено 20.0"},
    {"a field left with spaces only",
     {Reason::NotANumber, Field::Pressure, true, "  ", "1000.0"},
     Frost(),
     "Давление: поле пусто, оставлено 1000.0"},
    // The range's ends as the field's rule keeps them: 49.9 in single precision reads 49.9.
    {"a reading out of range",
     {Reason::OutOfRange, Field::DryBulb, true, "75.0", "-20.0"},
     Frost(),
     "Сухой: 75.0 — вне диапазона −20…49.9 °C, оставлено −20.0"},
    {"a pressure out of range",
     {Reason::OutOfRange, Field::AirPressure, true, "2.0", "1000.0"},
     Frost(),
     "Давление: 2.0 — вне диапазона 3…1100 гПа, оставлено 1000.0"},
    // A thermometer whose certificate corrects its readings: the reading, its correction and
    // the certificate's span, each as the field writes it.
    {"a reading outside the certificate",
     {Reason::NoCorrection, Field::DryBulb, true, "25.3", "20.2", {"", "", "-20.0", "20.0"}},
     Frost(),
     "Сухой: отсчёт 25.3 — вне интервалов свидетельства −20.0…20.0 °C, оставлено 20.2"},
    {"a corrected reading out of range",
     {Reason::CorrectedOutOfRange, Field::DryBulb, true, "49.9", "20.2", {"+0.2", "50.1", "", ""}},
     Frost(),
     "Сухой: отсчёт 49.9 с поправкой +0.2 — это 50.1, вне диапазона −20…49.9 °C, оставлено 20.2"},
    {"a second minus",
     {Reason::KeyRefused, Field::WetBulb, true, "-", ""},
     Frost("-"),
     "Смоченный: минус ставится только первым и один раз"},
    {"a minus where no value is negative",
     {Reason::KeyRefused, Field::Depression, true, "-", ""},
     Frost("-"),
     "Дефицит точки росы: минус не вводится — величина не бывает отрицательной"},
    {"a comma in the whole percent of the simple view",
     {Reason::KeyRefused, Field::RelativeHumidity, true, ",", ""},
     Frost(","),
     "Влажность: в простом виде — целые проценты, точка не вводится"},
    {"a second point in the expert view",
     {Reason::KeyRefused, Field::RelativeHumidity, true, ".", ""},
     Frost(".", true),
     "Влажность: точка уже есть, вторая не вводится"},
    // A key that holds a placeholder's sign is told as typed, not filled in.
    {"a refused key that reads like a placeholder",
     {Reason::KeyRefused, Field::DryBulb, true, "%1", ""},
     Frost("%1"),
     "Сухой: «%1» не вводится — только цифры, минус и точка"},
    {"a key over the typing limit",
     {Reason::TypingLimit, Field::Pressure, false, "5", ""},
     Frost(),
     "Давление: не больше 6 знаков"},
    {"the wet bulb above the dry bulb",
     {Reason::HumidityOutsideAccepted, Field::WetBulb, true, "-14.0", ""},
     Frost(),
     "Смоченный −14.0 выше сухого −15.0: показано насыщение"},
    {"the wet bulb far below the dry bulb",
     {Reason::HumidityOutsideAccepted, Field::WetBulb, true, "-40.0", ""},
     Frost(),
     "Смоченный −40.0 слишком низок для сухого −15.0: показано насыщение"},
    // The limits named come from the calculator's own constants.
    {"a humidity outside the accepted band",
     {Reason::HumidityOutsideAccepted, Field::AirTemperature, true, "0.2", ""},
     Frost(),
     "Влажность 0.2 % — вне 0.5…100.5 %: показано насыщение"},
    {"a dew point below the lowest result",
     {Reason::DewPointTooLow, Field::DewPoint, true, "-151.0", ""},
     Frost(),
     "Точка росы −151.0 °C — ниже −150 °C: показано насыщение"},
    {"a dew point above the air",
     {Reason::DewPointAboveAir, Field::DewPoint, true, "-2.0", ""},
     Frost(),
     "Точка росы −2.0 выше температуры воздуха −5.0: показано насыщение"},
    {"no dew point for the psychrometer",
     {Reason::NoSolution, std::nullopt, true, "-15.0", "-15.5"},
     Frost(),
     "Сухой −15.0, смоченный −15.5: точка росы не находится"},
    {"no dew point on the dew-point tab",
     {Reason::NoSolution, Field::RelativeHumidity, true, "1", ""},
     Frost(),
     "Влажность 1 % при −5.0 °C: точка росы не находится, показано насыщение"},
    {"the pressure raised",
     {Reason::PressureRaised, Field::AirPressure, false, "3.0", "12.3"},
     Frost(),
     "Давление 3.0 гПа ниже давления водяного пара: поднято до 12.3 гПа"},
    {"ice forced in deep frost",
     {Reason::IceForced, std::nullopt, false, "-15.0", ""},
     Frost(),
     "Сухой −15.0 °C — ниже −10.0 °C: батист считается обледеневшим"},
    {"ice taken away",
     {Reason::IceNotAllowed, std::nullopt, true, "8.0", "7.0"},
     Frost(),
     "Лед снят: при сухом 8.0 и смоченном 7.0 °C льда на батисте нет"},
    {"ice ticked above freezing",
     {Reason::IceChoiceWarned, std::nullopt, true, "3.0", ""},
     Frost({}, false, true),
     "Лед при сухом 3.0 °C — выше 0: принят с предупреждением"},
    {"ice unticked below freezing",
     {Reason::IceChoiceWarned, std::nullopt, true, "-5.0", ""},
     Frost(),
     "Вода при сухом −5.0 °C — 0 и ниже: принята с предупреждением"},
    {"ice ticked where none can be",
     {Reason::IceChoiceRefused, std::nullopt, true, "3.0", ""},
     Frost({}, false, true),
     "Лед невозможен при сухом 3.0 и смоченном −15.5 °C: отметка снята"},
    {"ice unticked in deep frost",
     {Reason::IceChoiceRefused, std::nullopt, true, "-15.0", ""},
     Frost(),
     "Сухой −15.0 °C — ниже −10.0 °C: батист всегда во льду, отметка возвращена"},
};

class SentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(SentenceTest, TellsTheReasonWithItsNumbers) {
    const SentenceCase& sentenceCase = GetParam();
    EXPECT_EQ(calc::sentences::SentenceOf(sentenceCase.notice, sentenceCase.situation),
              sentenceCase.sentence);
}

std::string CaseName(const testing::TestParamInfo<SentenceCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// The numbers of a sentence ("−20", "49.9"), sorted: a translation may put them in another
// order, but must tell them all.
std::vector<std::string> NumbersIn(const std::string& sentence) {
    static const std::regex number("(\u2212)?[0-9]+(\\.[0-9]+)?");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), number);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(it->str());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool HasCyrillic(const std::string& text) {
    // Cyrillic letters begin with the bytes 0xD0 to 0xD3 in UTF-8.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

TEST_P(SentenceTest, InEnglishTellsTheSameNumbersInEnglishWords) {
    const SentenceCase& sentenceCase = GetParam();
    const std::string russian =
        calc::sentences::SentenceOf(sentenceCase.notice, sentenceCase.situation);
    std::string english = calc::sentences::SentenceOf(
        sentenceCase.notice, sentenceCase.situation, calc::Language::English);
    EXPECT_EQ(NumbersIn(english), NumbersIn(russian)) << english;
    if (const std::size_t key = english.find(sentenceCase.situation.key);
        !sentenceCase.situation.key.empty() && key != std::string::npos) {
        english.erase(key, sentenceCase.situation.key.size()); // a key as the observer typed it
    }
    EXPECT_FALSE(HasCyrillic(english)) << english;
}

INSTANTIATE_TEST_SUITE_P(EveryReason, SentenceTest, testing::ValuesIn(kCases), CaseName);

TEST(EnglishSentences, ReadAsAnEnglishObserverWouldSayThem) {
    const struct {
        Notice notice;
        Situation situation;
        const char* sentence;
    } cases[] = {
        {{Reason::OutOfRange, Field::Pressure, true, "549.0", "1000.0"},
         Frost(),
         "Pressure: 549.0 is outside 550…1100 hPa, 1000.0 kept"},
        {{Reason::HumidityOutsideAccepted, Field::WetBulb, true, "21.0", "20.0"},
         {"20.0", "20.0", "20.0", false, false, ""},
         "Wet bulb 21.0 above dry bulb 20.0: saturation shown"},
        {{Reason::KeyRefused, Field::DryBulb, true, "ж", ""},
         Frost("ж"),
         "Dry bulb: “ж” is not taken: only digits, a minus and a point"},
    };
    for (const auto& sentenceCase : cases) {
        EXPECT_EQ(calc::sentences::SentenceOf(sentenceCase.notice, sentenceCase.situation,
                                              calc::Language::English),
                  sentenceCase.sentence);
    }
    EXPECT_EQ(calc::sentences::DeepFrostSentence({"-12.0", "-12.5", "", false, false, ""},
                                                 calc::Language::English),
              "Dry bulb −12.0 °C is below −10.0 °C: the wick is taken as iced");
}

TEST(StandingSentences, TheTealControlsSayWhyWithTheCalculatorsLimits) {
    const Situation deepFrost{"-12.0", "-12.5", "", false, false, ""};
    EXPECT_EQ(calc::sentences::DeepFrostSentence(deepFrost),
              "Сухой −12.0 °C — ниже −10.0 °C: батист считается обледеневшим");
    const Situation thawZone{"3.0", "1.0", "", false, false, ""};
    EXPECT_EQ(calc::sentences::ThawZoneSentence(thawZone),
              "Сухой 3.0 °C — от 0.1 до 5.9: лед на батисте отмечается с предупреждением");
}

TEST(StandingSentences, ACorrectedTemperatureTellsItsReadingAndCorrection) {
    EXPECT_EQ(calc::sentences::CorrectionSentence({200, 1, 201}), "отсчёт 20.0, поправка +0.1");
    EXPECT_EQ(calc::sentences::CorrectionSentence({-52, -1, -53}), "отсчёт −5.2, поправка −0.1");
    EXPECT_EQ(calc::sentences::CorrectionSentence({0, 0, 0}, calc::Language::English),
              "reading 0.0, correction 0.0");
}

TEST(Translation, EveryTextOfTheSentenceGoesThroughTheTranslationHandedIn) {
    // A translation that knows the sentence and the field's name; the unit it does not know.
    const calc::sentences::Translation translation = [](const char* text) -> std::string {
        const std::string source = text;
        if (source == "%1: %2 — вне диапазона %3…%4 %5, оставлено %6") {
            return "%1: %2 is outside %3 to %4 %5, %6 kept";
        }
        return source == "Давление" ? "Pressure" : source;
    };
    const Notice notice{Reason::OutOfRange, Field::Pressure, true, "549.0", "1000.0"};
    EXPECT_EQ(calc::sentences::SentenceOf(notice, Frost(), calc::sentences::Language::Russian,
                                          translation),
              "Pressure: 549.0 is outside 550 to 1100 гПа, 1000.0 kept");
}

} // namespace
