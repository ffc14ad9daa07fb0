// Cost of one calculation pass on the real main window, offscreen: the dew-point tab in the
// expert view with every measure (air below 0 degC, so the ice measures and the frost-point
// solver run too), and the humidity tab with its hand-over to the dew-point tab. A pass includes
// reading the driving field and writing every field and label it changes; painting is not part
// of it (the window repaints later, from the event loop).
#include "settings/settings.h"
#include "ui/mainwindow.h"
#include "ui/resources/resources.h"
#include "ui/window_probe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using calc::Field;

// A frosty reading whose frost point exists: air -5 degC, dew point 5 degC below it.
constexpr const char* kFrostyAir = "-5";
constexpr const char* kDepression = "5";
// Dry and wet bulb for the humidity tab, degC: 74 % with ice on the wet bulb.
constexpr const char* kDryBulb = "-5";
constexpr const char* kWetBulb = "-6";

// A field typed into and left, as the user does.
void Enter(const ui::WindowProbe& probe, Field field, const char* text) {
    probe.TypeText(field, QString::fromLatin1(text));
    probe.LeaveField(field);
}

// The window opens in the view its settings say; the alarm is silenced.
settings::Settings ExpertSettings() {
    settings::Settings stored;
    stored.expertView = true;
    stored.alarmSilenced = true;
    return stored;
}

struct ExpertWindow {
    ExpertWindow() {
        form.show();
        QApplication::processEvents();
    }
    MainWindow form{ExpertSettings()};
    ui::WindowProbe probe{form};
};

void BM_DewPointPassExpertBelowFreezing(benchmark::State& state) {
    ExpertWindow window;
    const ui::WindowProbe& probe = window.probe;
    Enter(probe, Field::AirTemperature, kFrostyAir);
    Enter(probe, Field::Depression, kDepression);
    const QLineEdit* air = probe.FieldEdit(Field::AirTemperature);
    for (auto _ : state) {
        // The air temperature drives: depression, humidity and all thirteen measures.
        probe.TypeText(Field::AirTemperature, air->text());
        probe.LeaveField(Field::AirTemperature);
    }
    if (probe.MeasureValue(calc::Measure::FrostPoint)->text().startsWith(QLatin1Char('X'))) {
        state.SkipWithError("the frost point was not computed");
    }
}
BENCHMARK(BM_DewPointPassExpertBelowFreezing)->Unit(benchmark::kMicrosecond);

void BM_HumidityPassWithHandOver(benchmark::State& state) {
    ExpertWindow window;
    const ui::WindowProbe& probe = window.probe;
    QTabBar* tabs = window.form.findChild<QTabWidget*>(QStringLiteral("PageControl"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    Enter(probe, Field::DryBulb, kDryBulb);
    for (auto _ : state) {
        // A new wet-bulb reading: read, humidity, dew point, and the dew-point tab's pass.
        probe.TypeText(Field::WetBulb, QString::fromLatin1(kWetBulb));
        probe.LeaveField(Field::WetBulb);
    }
    const QLabel* humidity = window.form.findChild<QLabel*>(QStringLiteral("lbHUM"));
    if (humidity->text() != QStringLiteral(" 74")) {
        state.SkipWithError(("unexpected humidity: " + humidity->text().toStdString()).c_str());
    }
}
BENCHMARK(BM_HumidityPassWithHandOver)->Unit(benchmark::kMicrosecond);

// The same two passes on the calculator alone, without a window.
void BM_CalculatorDewPointPassExpertBelowFreezing(benchmark::State& state) {
    calc::Calculator calculator;
    calculator.Start({true, true, physics::Ventilation::Aspirated});
    calculator.FieldEdited(Field::AirTemperature, kFrostyAir);
    calculator.LeaveField(Field::AirTemperature);
    calculator.FieldEdited(Field::Depression, kDepression);
    calculator.LeaveField(Field::Depression);
    for (auto _ : state) {
        calculator.FieldEdited(Field::AirTemperature, kFrostyAir);
        benchmark::DoNotOptimize(calculator.LeaveField(Field::AirTemperature));
    }
}
BENCHMARK(BM_CalculatorDewPointPassExpertBelowFreezing)->Unit(benchmark::kMicrosecond);

void BM_CalculatorHumidityPassWithHandOver(benchmark::State& state) {
    calc::Calculator calculator;
    calculator.Start({true, false, physics::Ventilation::Aspirated});
    calculator.PageChosen(calc::Page::Psychrometer);
    calculator.FieldEdited(Field::DryBulb, kDryBulb);
    calculator.LeaveField(Field::DryBulb);
    for (auto _ : state) {
        calculator.FieldEdited(Field::WetBulb, kWetBulb);
        benchmark::DoNotOptimize(calculator.LeaveField(Field::WetBulb));
    }
    if (calculator.HumidityText() != " 74") {
        state.SkipWithError(("unexpected humidity: " + calculator.HumidityText()).c_str());
    }
}
BENCHMARK(BM_CalculatorHumidityPassWithHandOver)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The window with its pictures, as the program shows it.
    ui::InitTumanikaResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
