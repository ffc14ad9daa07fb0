#include "tests/support/mainwindow.h"

#include "app/settingsfile.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace testsupport {

namespace {

// The control of that object name and type; a window without it ends the test program.
template <typename Control> Control* Named(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control) {
        qFatal("the window has no control named %s", name);
    }
    return control;
}

} // namespace

WindowControls::WindowControls(MainWindow& window)
    : pages(Named<QTabWidget>(window, "PageControl")),
      psychrometerPage(Named<QWidget>(window, "tsAsp")),
      dewPointPage(Named<QWidget>(window, "tsHum")),
      psychrometerFrame(Named<QFrame>(window, "Bevel2")),
      dewPointFrame(Named<QFrame>(window, "Bevel1")),
      dryBulbCaption(Named<QLabel>(window, "lbDry")),
      dryBulbEdit(Named<QLineEdit>(window, "DryEdit")),
      wetBulbCaption(Named<QLabel>(window, "lbWet")),
      wetBulbEdit(Named<QLineEdit>(window, "WetEdit")),
      pressureCaption(Named<QLabel>(window, "lbP")),
      pressureEdit(Named<QLineEdit>(window, "PEdit")),
      ventilationGroup(Named<QGroupBox>(window, "rgVnt")),
      stationButton(Named<QRadioButton>(window, "rbnSmallVnt")),
      aspiratedButton(Named<QRadioButton>(window, "rbnBigVnt")),
      iceBox(Named<QCheckBox>(window, "IceCheck")),
      humidityResultCaption(Named<QLabel>(window, "lbU")),
      humidityResult(Named<QLabel>(window, "lbHUM")),
      dewPointResultCaption(Named<QLabel>(window, "lbDewPoint1")),
      dewPointResult(Named<QLabel>(window, "lbDewPoint2")),
      airTemperatureCaption(Named<QLabel>(window, "lbTAir")),
      airTemperatureEdit(Named<QLineEdit>(window, "TAirEdit")),
      dewPointCaption(Named<QLabel>(window, "lbDewPoint")),
      dewPointEdit(Named<QLineEdit>(window, "DewPointEdit")),
      relativeHumidityCaption(Named<QLabel>(window, "lbRelHum")),
      relativeHumidityEdit(Named<QLineEdit>(window, "RelHumEdit")),
      depressionCaption(Named<QLabel>(window, "lbDewPointDepr")),
      depressionEdit(Named<QLineEdit>(window, "DewPointDeprEdit")),
      airPressureCaption(Named<QLabel>(window, "lbPAir")),
      airPressureEdit(Named<QLineEdit>(window, "PAirEdit")),
      viewButton(Named<QToolButton>(window, "sbnSimple")),
      calculateButton(Named<QPushButton>(window, "bnCalc")),
      copyButton(Named<QPushButton>(window, "bnCopy")),
      aboutButton(Named<QPushButton>(window, "bnAbout")),
      exitButton(Named<QPushButton>(window, "bnExit")), measureValues{}, probe(window) {
    for (const calc::MeasureInfo& measure : calc::kMeasures) {
        measureValues[calc::IndexOf(measure.measure)] = probe.MeasureValue(measure.measure);
    }
}

std::unique_ptr<TestWindow> OpenMainWindow(const TempSettings& file) {
    const settings::Settings values = app::settingsfile::Load(file.Path());
    auto form = std::make_unique<TestWindow>(values, app::settingsfile::LoadCertificates(values));
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

} // namespace testsupport
