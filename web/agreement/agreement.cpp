// Writes what the core shows for seeded random readings, and what the page's model answers in
// seeded random sessions, so that two builds of the core (native and WebAssembly) can be held to
// the same texts. The output is one line per block of cases, "block N HASH" (a 64-bit FNV-1a
// hash of the block's texts); with --show FIRST LAST the cases of those blocks are written out
// one per line instead, to find where two builds part.
//
//   tumanika_agreement readings SEED COUNT [--show FIRST LAST]
//   tumanika_agreement sessions SEED COUNT [--show FIRST LAST]
//
// The random numbers are drawn by a generator of this file's own (splitmix64) and turned into
// readings with integer arithmetic only, so that both builds draw the same cases; no two draws
// stand in the arguments of one call, whose order of evaluation the compilers choose.

#include "calc/dewpoint_conversion.h"
#include "calc/measures.h"
#include "calc/numtext.h"
#include "calc/psychrometer.h"
#include "web/model/page_model.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Cases a block: a session is some 150 actions.
constexpr long kReadingsPerBlock = 1000;
constexpr long kSessionsPerBlock = 10;
constexpr int kActionsPerSession = 150;
constexpr int kExitUsage = 2;
constexpr unsigned char kLastAscii = 0x7F;
constexpr std::size_t kCyrillicLetterBytes = 2; // in UTF-8

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from lowest to highest, both included.
    long Between(long lowest, long highest) {
        return lowest +
               static_cast<long>(Next() % static_cast<std::uint64_t>(highest - lowest + 1));
    }
    bool OneIn(int n) { return Between(1, n) == 1; }
    // Tenths from lowest to highest (both in tenths), as a field holds a reading.
    double Tenths(long lowest, long highest) {
        return static_cast<double>(Between(lowest, highest)) / 10.0;
    }

private:
    std::uint64_t state_;
};

class Hash {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        }
        value_ = (value_ ^ '\n') * 0x100000001B3ULL;
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

void AddMeasures(std::string& line, const calc::MeasureResults& measures) {
    for (const std::string& text : measures.texts) {
        line += '|';
        line += text;
    }
}

void AddConversion(std::string& line, const calc::DewPointResult& result) {
    for (const calc::ShownValue* shown :
         {&result.dewPoint, &result.depression, &result.relativeHumidity}) {
        line += '|';
        line += shown->text;
    }
    line += result.reset ? "|reset" : "|";
    if (result.measures) {
        AddMeasures(line, *result.measures);
    }
}

// One reading of each kind: a psychrometer reading with its hand-over, a dew-point conversion,
// and number texts written and read.
std::string ReadingCase(Random& random) {
    calc::PsychrometerReading reading;
    reading.dryBulb = random.Tenths(-200, 499);
    reading.wetBulb =
        random.OneIn(4) ? random.Tenths(-400, 550) : reading.dryBulb - random.Tenths(0, 150);
    reading.pressure = random.Tenths(5500, 11000);
    reading.ventilation =
        random.OneIn(2) ? physics::Ventilation::Station : physics::Ventilation::Aspirated;
    reading.iceDeclared = random.OneIn(2);
    const calc::PsychrometerResult psychrometer = calc::EvaluatePsychrometerReading(reading);
    std::string line = psychrometer.humidityText + '|' + psychrometer.dewPointText + '|' +
                       calc::numtext::FormatFixed(psychrometer.wetBulb, 5, 1) +
                       (psychrometer.ice.checked ? "|ice" : "|water");
    const std::optional<double> pressure =
        random.OneIn(2) ? std::optional<double>(random.Tenths(30, 11000)) : std::nullopt;
    AddConversion(
        line, calc::HandOverToDewPointTab(reading.dryBulb, psychrometer.humidityText, pressure));

    constexpr calc::Field kDrivers[] = {calc::Field::DewPoint, calc::Field::Depression,
                                        calc::Field::RelativeHumidity};
    const calc::Field driver = kDrivers[random.Between(0, 2)];
    const double air = random.Tenths(-900, 550);
    const double value = driver == calc::Field::DewPoint     ? random.Tenths(-1100, 550)
                         : driver == calc::Field::Depression ? random.Tenths(0, 1000)
                                                             : random.Tenths(10, 1000);
    AddConversion(line, calc::ConvertDewPoint(air, driver, value, pressure));

    // A number of any size, written as the labels and the fields write it, and read back.
    const double mantissa = static_cast<double>(random.Between(-999999, 999999)) / 1000.0;
    const double number =
        mantissa *
        calc::numtext::ParseNumber("1e" + std::to_string(random.Between(-12, 12))).value_or(1.0);
    const std::string fixed =
        calc::numtext::FormatFixed(number, 6, static_cast<int>(random.Between(0, 3)));
    line += '|' + calc::numtext::FormatLabel(number, calc::numtext::kLabelFormatMeasure) + '|' +
            fixed + '|' +
            calc::numtext::FormatFixed(calc::numtext::ParseNumber(fixed).value_or(0), 0, 4);
    return line;
}

constexpr std::string_view kFieldIds[] = {"dry",       "wet",        "pressure", "air",
                                          "dew-point", "depression", "humidity", "air-pressure"};

// What an observer might type: mostly readings in tenths, now and then a slip.
std::string TypedText(Random& random) {
    if (random.OneIn(5)) {
        constexpr std::string_view kKeys = "0123456789.-,e+ ж";
        std::string text;
        for (long n = random.Between(0, 6); n > 0; --n) {
            const long at = random.Between(0, static_cast<long>(kKeys.size()) - 3);
            text += at == static_cast<long>(kKeys.size()) - 3 ? std::string("ж")
                                                              : std::string(1, kKeys[at]);
        }
        return text;
    }
    const double reading = random.Tenths(-600, 1200);
    return calc::numtext::FormatFixed(reading, 0, random.OneIn(3) ? 0 : 1);
}

// One action of a session, and the model's answer.
std::string SessionAction(web::PageModel& page, Random& random) {
    const std::string_view field = kFieldIds[random.Between(0, 7)];
    switch (random.Between(0, 11)) {
    case 0:
    case 1:
    case 2: {
        // Typed key by key, the caret at the end, the text selected first now and then.
        std::string text = page.Calculator().FieldOf(*web::FieldOfId(field)).text;
        std::string answers;
        bool replace = random.OneIn(2); // the first key replaces the field's text
        const std::string typed = TypedText(random);
        for (std::size_t at = 0; at < typed.size();) {
            // One character at a time, as the browser reports keys (a letter outside ASCII
            // takes more than one byte).
            const std::size_t length =
                static_cast<unsigned char>(typed[at]) <= kLastAscii ? 1 : kCyrillicLetterBytes;
            const std::string key = typed.substr(at, length);
            at += length;
            std::string before = replace ? std::string() : text;
            const std::string answer =
                page.Input(field, "insertText", key, before, replace ? text : std::string(), "");
            answers += answer;
            replace = false;
            text = page.Calculator().FieldOf(*web::FieldOfId(field)).text;
        }
        return answers;
    }
    case 3:
        return page.Input(field, "insertFromPaste", TypedText(random), "", "", "");
    case 4:
        return page.FieldEdited(field, TypedText(random));
    case 5: {
        const std::string_view to = kFieldIds[random.Between(0, 7)];
        return page.FocusMoved(field, to, !random.OneIn(10));
    }
    case 6:
        return page.Enter(field);
    case 7:
        return page.IceBoxClicked(!page.Calculator().IceBox().checked);
    case 8: {
        std::string answer = page.VentilationChosen(random.OneIn(2) ? "0.8" : "2");
        return answer + page.VentilationWarningClosed();
    }
    case 9:
        return page.PageChosen(random.OneIn(2) ? "dew-point" : "humidity");
    case 10:
        return page.ViewToggled(random.OneIn(2) ? field : "");
    default: {
        const long copy = random.Between(0, 3);
        std::string answer = copy == 0   ? page.Copy("text", "")
                             : copy == 3 ? page.Copy("synop", "")
                                         : page.Copy("spreadsheet", copy == 1 ? "," : ".");
        return answer + page.SetLanguage(random.OneIn(2) ? calc::Language::English
                                                         : calc::Language::Russian);
    }
    }
}

std::string SessionCase(Random& random) {
    web::PageModel page(random.OneIn(2) ? calc::Language::English : calc::Language::Russian);
    std::string texts = page.Start(
        {random.OneIn(3), random.OneIn(3),
         random.OneIn(2) ? physics::Ventilation::Station : physics::Ventilation::Aspirated});
    for (int i = 0; i < kActionsPerSession; ++i) {
        texts += '\n';
        texts += SessionAction(page, random);
    }
    return texts;
}

int Usage() {
    std::fputs("usage: tumanika_agreement readings|sessions SEED COUNT [--show FIRST LAST]\n",
               stderr);
    return kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 7) {
        return Usage();
    }
    const std::string_view kind = argv[1];
    if (kind != "readings" && kind != "sessions") {
        return Usage();
    }
    Random random(std::strtoull(argv[2], nullptr, 10));
    const long count = std::strtol(argv[3], nullptr, 10);
    const bool show = argc == 7 && std::string_view(argv[4]) == "--show";
    const long first = show ? std::strtol(argv[5], nullptr, 10) : 0;
    const long last = show ? std::strtol(argv[6], nullptr, 10) : -1;
    const long blockSize = kind == "readings" ? kReadingsPerBlock : kSessionsPerBlock;
    Hash hash;
    for (long i = 0; i < count; ++i) {
        const long block = i / blockSize;
        const std::string texts = kind == "readings" ? ReadingCase(random) : SessionCase(random);
        if (show && block >= first && block <= last) {
            std::printf("%ld %s\n", i, texts.c_str());
        }
        hash.Add(texts);
        if (!show && ((i + 1) % blockSize == 0 || i + 1 == count)) {
            std::printf("block %ld %016llx\n", block,
                        static_cast<unsigned long long>(hash.Value()));
            hash = Hash();
        }
    }
    return 0;
}
