// Cost of one calculation pass on the real main window, offscreen: the dew-point tab in the
// expert view with every measure (air below 0 degC, so the ice measures and the frost-point
// solver run too), and the humidity tab with its hand-over to the dew-point tab. A pass includes
// reading the driving field and writing every field and label it changes; painting is not part
// of it (the window repaints later, from the event loop).
#include "ui/settings.h"
#include "ui/zorvaform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

// A frosty reading whose frost point exists: air -5 degC, dew point 5 degC below it.
constexpr const char* kFrostyAir = "-5";
constexpr const char* kDepression = "5";
// Dry and wet bulb for the humidity tab, degC: 74 % with ice on the wet bulb.
constexpr const char* kDryBulb = "-5";
constexpr const char* kWetBulb = "-6";

// A field as the user leaves it after typing: its text and its modified mark.
void Typed(QLineEdit* field, const char* text) {
    field->setText(QString::fromLatin1(text));
    field->setModified(true);
}

// The settings must hold before the window is created: it opens in the view they say.
bool ExpertSettings() {
    settings::SetDefaults();
    settings::Expert = true;
    settings::BeepOff = true;
    return true;
}

struct ExpertWindow {
    ExpertWindow() {
        form.show();
        QApplication::processEvents();
    }
    bool expert = ExpertSettings();
    TZorvaForm form;
};

void BM_DewPointPassExpertBelowFreezing(benchmark::State& state) {
    ExpertWindow window;
    TZorvaForm& form = window.form;
    Typed(form.TAirEdit, kFrostyAir);
    form.CalcDewPoint();
    form.TAirEdit->setModified(false); // left, as the user goes on to the depression
    Typed(form.DewPointDeprEdit, kDepression);
    form.CalcDewPoint();
    form.DewPointDeprEdit->setModified(false);
    for (auto _ : state) {
        // The air temperature drives: depression, humidity and all thirteen measures.
        form.TAirEdit->setModified(true);
        form.CalcDewPoint();
    }
    if (form.lbFrostPoint->text().startsWith(QLatin1Char('X'))) {
        state.SkipWithError(
            ("the frost point was not computed: " + form.lbFrostPoint->text().toStdString())
                .c_str());
    }
}
BENCHMARK(BM_DewPointPassExpertBelowFreezing)->Unit(benchmark::kMicrosecond);

void BM_HumidityPassWithHandOver(benchmark::State& state) {
    ExpertWindow window;
    TZorvaForm& form = window.form;
    Typed(form.DryEdit, kDryBulb);
    form.CalcHumidity();
    form.DryEdit->setModified(false);
    for (auto _ : state) {
        // A new wet-bulb reading: read, humidity, dew point, and the dew-point tab's pass.
        Typed(form.WetEdit, kWetBulb);
        form.CalcHumidity();
    }
    if (form.lbHUM->text() != QStringLiteral(" 74")) {
        state.SkipWithError(("unexpected humidity: " + form.lbHUM->text().toStdString()).c_str());
    }
}
BENCHMARK(BM_HumidityPassWithHandOver)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
