#include "physics/units.h"
#include "physics/wmoewei.h"
#include "ui/alarm.h"
#include "ui/numtext.h"
#include "ui/settings.h"
#include "ui/zorvaform.h"
#include "ui/zorvaform_style.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The relative humidity that the order test gives to a dew point above the air temperature,
// percent: it fails the acceptance test, which resets the tab.
constexpr double kRejectedHumidity = 999.0;
// The values accepted from a conversion: the humidity from the lowest inclusive up to the
// highest exclusive, percent, and a dew point from the lowest up, degC (this also catches the
// solver's failure value). A reset shows saturation.
constexpr double kLowestHumidity = 0.5;
constexpr double kHighestHumidity = 100.5;
constexpr double kLowestDewPoint = -150.0;
constexpr double kSaturation = 100.0;
constexpr double kPercent = 100.0;
// Frost points at or below this are the solver's failure, degC.
constexpr float kLowestFrostPoint = -900.0f;

// What a measure label shows when its measure is not computed: the ice measures above 0 degC,
// a failed frost point, and a ratio for which the pressure is too low.
constexpr const char* kNoIcePressure = "XXXX";
constexpr const char* kNoIcePercent = "XXX";
constexpr const char* kNoFrostPoint = "XXXXX";
constexpr const char* kNoRatio = "XXXXXXX";

const QColor kRed{255, 0, 0};

// Writes a number into a measure label in the label's format ("%-6.4g" or "%-.3g").
void SetLabelValue(QLabel* label, numtext::LabelFormat format, double value) {
    zorvastyle::SetCaption(label, QString::fromStdString(numtext::FormatLabel(value, format)));
}

void SetPlaceholder(QLabel* label, const char* placeholder) {
    zorvastyle::SetCaption(label, QString::fromLatin1(placeholder));
}

double Kelvin(double celsius) {
    return celsius + physics::kCelsiusToKelvin;
}

} // namespace

void TZorvaForm::CalcDewPoint() {
    ReadEdit(TAirEdit, FTAir);
    ReadEdit(DewPointEdit, FDewPoint);
    ReadEdit(DewPointDeprEdit, FDewPointDepr);
    ReadEdit(RelHumEdit, FRelHum);
    ReadEdit(PAirEdit, FPAir);

    // A dew point above the air temperature is refused. Not while the humidity tab hands over:
    // the air temperature has just been replaced, the dew point shown still belongs to the
    // former one, and the pass derives the dew point anew from the humidity handed over.
    if (!FFromHumTab && !(FTAir >= FDewPoint)) {
        FRelHum = kRejectedHumidity;
    } else {
        QLineEdit* driver = nullptr;
        for (QLineEdit* field : {TAirEdit, DewPointEdit, DewPointDeprEdit, RelHumEdit}) {
            if (field->isModified()) {
                driver = field;
                break;
            }
        }
        if (driver) {
            ConvertDewPointFields(driver);
        } else if (!PAirEdit->isModified()) {
            return; // nothing changed, nothing to do
        }
    }
    AcceptOrResetDewPointFields();

    if (!settings::Expert) {
        return;
    }
    ShowWaterMeasures();
    ShowIceMeasures();
    ShowConcentrationMeasures();
}

void TZorvaForm::ConvertDewPointFields(QLineEdit* driver) {
    // Every value goes through ShowValue, so a slot holds the rounded value shown, and what is
    // computed after it uses that.
    if (driver == TAirEdit || driver == DewPointEdit) {
        FDewPointDepr = FTAir - FDewPoint;
        ShowValue(DewPointDeprEdit, FDewPointDepr, true, zorvastyle::kBlue);
        FRelHum = physics::RelHumFromDewPoint(FTAir, FDewPoint);
        ShowValue(RelHumEdit, FRelHum, true, zorvastyle::kBlue);
    } else if (driver == DewPointDeprEdit) {
        FDewPoint = FTAir - FDewPointDepr;
        ShowValue(DewPointEdit, FDewPoint, true, zorvastyle::kBlue);
        FRelHum = physics::RelHumFromDewPoint(FTAir, FDewPoint);
        ShowValue(RelHumEdit, FRelHum, true, zorvastyle::kBlue);
    } else {
        FDewPoint =
            physics::DewPointFromRelHum(static_cast<float>(FTAir), static_cast<float>(FRelHum));
        ShowValue(DewPointEdit, FDewPoint, true, zorvastyle::kBlue);
        FDewPointDepr = FTAir - FDewPoint;
        ShowValue(DewPointDeprEdit, FDewPointDepr, true, zorvastyle::kBlue);
    }
    // The air temperature keeps its own look; another field that drives is marked navy.
    if (driver != TAirEdit) {
        zorvastyle::SetTextColor(driver, zorvastyle::kNavy);
    }
}

void TZorvaForm::AcceptOrResetDewPointFields() {
    if (FRelHum >= kLowestHumidity && FRelHum < kHighestHumidity && FDewPoint >= kLowestDewPoint) {
        return;
    }
    // Saturation at the air temperature.
    FDewPoint = FTAir;
    FDewPointDepr = 0;
    FRelHum = kSaturation;
    ShowValue(DewPointEdit, FDewPoint, true, zorvastyle::kBlue);
    ShowValue(DewPointDeprEdit, FDewPointDepr, true, zorvastyle::kBlue);
    ShowValue(RelHumEdit, FRelHum, true, zorvastyle::kBlue);
    // The humidity tab's own calculation has judged its readings already.
    if (!FFromHumTab) {
        Alarm();
    }
}

void TZorvaForm::ShowWaterMeasures() {
    const double ew = physics::Ew(Kelvin(FTAir));
    SetLabelValue(lbEw, numtext::kLabelFormatMeasure, ew);
    const double e = ew * FRelHum / kPercent;
    SetLabelValue(lbE, numtext::kLabelFormatMeasure, e);
    // The air cannot hold more vapour than its pressure: the pressure is raised to it.
    if (e > FPAir) {
        FPAir = e;
        ShowValue(PAirEdit, FPAir, true, kRed);
    } else {
        zorvastyle::SetTextColor(PAirEdit, zorvastyle::kBlue);
    }
    SetLabelValue(lbDEw, numtext::kLabelFormatMeasure, ew * (1 - FRelHum / kPercent));
}

void TZorvaForm::ShowIceMeasures() {
    if (FTAir > 0) {
        SetPlaceholder(lbEi, kNoIcePressure);
        SetPlaceholder(lbIceSaturation, kNoIcePercent);
        SetPlaceholder(lbRelHumIce, kNoIcePercent);
        SetPlaceholder(lbFrostPoint, kNoIcePressure);
        SetPlaceholder(lbDEi, kNoIcePressure);
        return;
    }
    const double ei = physics::Ei(Kelvin(FTAir));
    SetLabelValue(lbEi, numtext::kLabelFormatMeasure, ei);
    SetLabelValue(lbIceSaturation, numtext::kLabelFormatPercent, physics::IceSaturation(FTAir));
    SetLabelValue(lbRelHumIce, numtext::kLabelFormatPercent,
                  physics::RelHumIceFromDewPoint(FTAir, FDewPoint));
    const float frostPoint =
        physics::FrostPointFromRelHum(static_cast<float>(FTAir), static_cast<float>(FRelHum));
    if (frostPoint > kLowestFrostPoint) {
        SetLabelValue(lbFrostPoint, numtext::kLabelFormatMeasure, frostPoint);
    } else {
        SetPlaceholder(lbFrostPoint, kNoFrostPoint);
    }
    SetLabelValue(lbDEi, numtext::kLabelFormatMeasure,
                  ei - physics::Ew(Kelvin(FTAir)) * FRelHum / kPercent);
}

void TZorvaForm::ShowConcentrationMeasures() {
    SetLabelValue(lbAH, numtext::kLabelFormatMeasure, physics::AbsoluteHumidity(FTAir, FRelHum));
    // The ratios fail (not above 0) when the pressure is too low for the vapour pressure.
    using Ratio = double (*)(double, double, double);
    const struct {
        QLabel* label;
        Ratio ratio;
    } ratios[] = {{lbSH, physics::SpecificHumidity},
                  {lbMR, physics::MixingRatio},
                  {lbMRM, physics::MolarMixingRatio},
                  {lbMolR, physics::MoleFraction}};
    for (const auto& measure : ratios) {
        const double value = measure.ratio(FTAir, FRelHum, FPAir);
        if (value > 0) {
            SetLabelValue(measure.label, numtext::kLabelFormatMeasure, value);
        } else {
            SetPlaceholder(measure.label, kNoRatio);
        }
    }
}
