#include "physics/wetbulb.h"
#include "physics/wmoewei.h"
#include "ui/alarm.h"
#include "ui/numtext.h"
#include "ui/zorvaform.h"
#include "ui/zorvaform_style.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <cmath>

namespace {

// The readings carry one decimal; these limits lie halfway between two readings.
// The wet-bulb reading may exceed the dry-bulb reading by at most this much, degC.
constexpr double kMaxWetAboveDry = 1.0;
// At or below this reading the thermometer counts as freezing (0.0 and below), degC.
constexpr double kFreezing = 0.05;
// Above this dry-bulb reading no ice can be on the wet bulb (6.0 and up), degC.
constexpr double kNoIceAbove = 5.95;
// Below this dry-bulb reading the wet bulb is always taken as iced (-10.1 and below), degC.
constexpr double kAlwaysIceBelow = -10.05;
// The humidities accepted from the wet-bulb formula: from the lowest inclusive up to the highest
// exclusive, percent; a reset shows saturation.
constexpr double kLowestHumidity = 0.5;
constexpr double kHighestHumidity = 100.5;
constexpr double kSaturation = 100.0;
// The humidity text of saturation, for which the tab shows no dew point of its own.
constexpr const char* kSaturatedText = "100";
constexpr const char* kSaturatedDewPointText = "0.0";

const QColor kRed{255, 0, 0};
const QColor kTeal{0, 128, 128};

QColor WindowTextColor() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

void TZorvaForm::UpdateIceAvailability() {
    // Changes made here are the program's: IceCheckClick listens to the user's clicks only.
    if (FWet > kFreezing || FDry > kNoIceAbove) {
        IceCheck->setChecked(false);
        IceCheck->setEnabled(false);
    } else if (FDry < kAlwaysIceBelow) {
        IceCheck->setChecked(true);
        IceCheck->setEnabled(false);
    } else {
        IceCheck->setEnabled(true);
    }
}

void TZorvaForm::CalcHumidity() {
    ReadEdit(DryEdit, FDry);
    ReadEdit(WetEdit, FWet);
    ReadEdit(PEdit, FPress);
    // Only the slot is limited; the field keeps what was typed.
    if (FWet > FDry + kMaxWetAboveDry) {
        FWet = FDry + kMaxWetAboveDry;
    }
    UpdateIceAvailability();

    double relHum = IceCheck->isChecked() ? physics::WetBulbRelHumIce(FDry, FWet, FPress)
                                          : physics::WetBulbRelHum(FDry, FWet, FPress);
    if (relHum >= kLowestHumidity && relHum < kHighestHumidity) {
        zorvastyle::SetTextColor(WetEdit, zorvastyle::kBlack);
    } else {
        // The readings cannot be: the wet bulb is taken as saturated, at the dry-bulb reading.
        Alarm();
        FWet = FDry;
        if (!(relHum > kSaturation) || FDry >= 0) {
            relHum = kSaturation; // too dry, not a number, or supersaturated above freezing
        } else {
            // Below freezing the saturated wet bulb is iced.
            IceCheck->setChecked(true);
            relHum = physics::WetBulbRelHumIce(FDry, FDry, FPress);
        }
        ShowValue(WetEdit, FWet, true, kRed);
        UpdateIceAvailability();
    }

    const std::string humidityText = numtext::HumidityText(relHum);
    zorvastyle::SetCaption(lbHUM, QString::fromStdString(humidityText));
    if (humidityText == kSaturatedText) {
        zorvastyle::SetCaption(lbDewPoint2, QString::fromLatin1(kSaturatedDewPointText));
    } else {
        // The dew point belongs to the whole percent; halves go to the even neighbour here.
        const float wholePercent = static_cast<float>(std::nearbyint(relHum));
        const float dewPoint = physics::DewPointFromRelHum(static_cast<float>(FDry), wholePercent);
        zorvastyle::SetCaption(lbDewPoint2,
                               QString::fromStdString(numtext::DewPointText(dewPoint)));
    }

    // The dew-point tab takes over the air temperature and the humidity, the humidity driving.
    FTAir = FDry;
    TAirEdit->setText(DryEdit->text());
    TAirEdit->setModified(false);
    RelHumEdit->setText(QString::fromStdString(humidityText));
    RelHumEdit->setModified(true);
    FFromHumTab = true;
    CalcDewPoint();
    FFromHumTab = false;

    zorvastyle::SetTextColor(lbU, FDry < kAlwaysIceBelow ? kTeal : WindowTextColor());
    UpdateIceLook();
}

void TZorvaForm::UpdateIceLook() {
    if (!IceCheck->isEnabled()) {
        return;
    }
    QFont font = IceCheck->font();
    font.setBold(IceCheck->isChecked());
    IceCheck->setFont(font);
    zorvastyle::SetTextColor(IceCheck, FDry <= kFreezing ? zorvastyle::kBlue : kTeal);
}

void TZorvaForm::IceCheckClick() {
    if (IceCheck->isChecked()) {
        // Ice above freezing: a warning, and refused where the box cannot be ticked at all.
        if (FDry > kFreezing) {
            Alarm();
            if (FWet > kFreezing || FDry > kNoIceAbove) {
                IceCheck->setChecked(false);
                return;
            }
        }
    } else if (FDry < kFreezing) {
        // Water below freezing: a warning, and refused where the bulb is always iced.
        Alarm();
        if (FDry < kAlwaysIceBelow) {
            IceCheck->setChecked(true);
            return;
        }
    }
    if (PageControl->currentWidget() == tsAsp) {
        CalcHumidity();
    } else {
        CalcDewPoint();
    }
}
