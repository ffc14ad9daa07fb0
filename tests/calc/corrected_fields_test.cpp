// The humidity tab with the thermometers' certificates, driven as an observer drives the window:
// the readings typed are corrected, shown in purple and computed with; the field shows the reading
// again while it is edited; a reading outside the certificate, or one whose corrected temperature
// leaves the field's range, is refused as an out-of-range entry is; and the dew-point tab and the
// copied line take the corrected temperatures.
#include "calc/psychrometer.h"
#include "tests/calc/observer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <variant>
#include <vector>

namespace {

using coretest::Observer;
using enum calc::Field;
using enum calc::Ink;

calc::CorrectionTable Certificate(const char* text) {
    return std::get<calc::CorrectionTable>(calc::ParseCorrectionFile(text));
}

// The dry bulb's certificate of the issue, to 20.0 degC, and one to the top of the field's range
// whose last interval carries a reading beyond it; the wet bulb's.
const char kDryCertificate[] = "# ТМ-4 № 1234\n-25,0;-20,1;+0,1\n-20,0;-0,1;-0,1\n0,0;10,0;0,0\n"
                               "10,1;15,0;+0,1\n15,1;20,0;+0,2\n";
const char kHotDryCertificate[] = "# ТМ-4 № 4321\n-20,0;45,0;0,0\n45,1;49,9;+0,2\n";
const char kWetCertificate[] = "# ТМ-4 № 5678\n-30,0;-0,1;-0,1\n0,0;30,0;+0,1\n";

calc::StartChoices WithCertificates(const char* dry = kDryCertificate,
                                    const char* wet = kWetCertificate) {
    calc::StartChoices choices;
    if (dry != nullptr) {
        choices.certificates.dryBulb = Certificate(dry);
    }
    if (wet != nullptr) {
        choices.certificates.wetBulb = Certificate(wet);
    }
    return choices;
}

// The copied line's values.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> values;
    std::istringstream in(line);
    for (std::string value; std::getline(in, value, '\t');) {
        values.push_back(value);
    }
    return values;
}

TEST(CorrectedFields, TheReadingsTypedAreComputedAsTheTemperaturesTheCertificatesGive) {
    Observer observer(WithCertificates());
    observer.TypeAndTab(DryBulb, "20");
    observer.Type(WetBulb, "15.0");
    observer.Tab();
    EXPECT_EQ(observer.TakeAlarms(), 0);
    EXPECT_EQ(observer.Text(DryBulb), "20.2");
    EXPECT_EQ(observer.Text(WetBulb), "15.1");
    EXPECT_EQ(observer.InkOf(DryBulb), Purple);
    EXPECT_EQ(observer.InkOf(WetBulb), Purple);
    const calc::PsychrometerResult expected =
        calc::EvaluatePsychrometerReading({20.2, 15.1, 1000, physics::Ventilation::Aspirated});
    EXPECT_EQ(observer.calc.HumidityText(), expected.humidityText);
    EXPECT_EQ(observer.calc.DewPointText(), expected.dewPointText);
    ASSERT_TRUE(observer.calc.CorrectionOf(DryBulb));
    EXPECT_EQ(observer.calc.CorrectionOf(DryBulb)->reading, 200);
    EXPECT_EQ(observer.calc.CorrectionOf(DryBulb)->correction, 2);
    // The dew-point tab and the copied line take the temperatures as shown.
    EXPECT_EQ(observer.calc.FieldOf(AirTemperature).text, "20.2");
    EXPECT_EQ(
        Split(observer.calc.CopyLine()),
        (std::vector<std::string>{"20.2", "15.1", "1000", "", "2 м/с", expected.humidityText}));
}

TEST(CorrectedFields, WithoutCertificatesTheReadingsAreTheTemperatures) {
    Observer observer;
    observer.TypeAndTab(DryBulb, "20");
    observer.Type(WetBulb, "15.0");
    observer.Tab();
    EXPECT_EQ(observer.Text(DryBulb), "20.0");
    EXPECT_EQ(observer.InkOf(DryBulb), Design);
    EXPECT_EQ(observer.InkOf(WetBulb), Black);
    EXPECT_FALSE(observer.calc.CorrectionOf(DryBulb));
    EXPECT_EQ(observer.calc.CertificateOf(DryBulb), nullptr);
}

TEST(CorrectedFields, EditingShowsTheReadingAndLeavingItUnchangedTheTemperatureAgain) {
    Observer observer(WithCertificates());
    observer.TypeAndTab(DryBulb, "20.0");
    observer.Type(WetBulb, "15.0");
    observer.Tab();
    const std::string humidity = observer.calc.HumidityText();
    observer.MoveTo(DryBulb);
    EXPECT_EQ(observer.Text(DryBulb), "20.0");
    EXPECT_EQ(observer.InkOf(DryBulb), Design);
    observer.Tab();
    EXPECT_EQ(observer.Text(DryBulb), "20.2");
    EXPECT_EQ(observer.InkOf(DryBulb), Purple);
    EXPECT_EQ(observer.TakeAlarms(), 0);
    EXPECT_EQ(observer.calc.HumidityText(), humidity);
    // Enter keeps the focus in the field, which then shows the corrected temperature; the next
    // key that edits brings the reading back first, so a reading is corrected once only.
    observer.Type(WetBulb, "14.0");
    observer.Enter();
    EXPECT_EQ(observer.Text(WetBulb), "14.1");
    observer.calc.EditingBegins(WetBulb);
    EXPECT_EQ(observer.Text(WetBulb), "14.0");
    observer.calc.FieldEdited(WetBulb, "14.05");
    observer.Enter();
    EXPECT_EQ(observer.Text(WetBulb), "14.2"); // the reading 14.1, +0.1
}

TEST(CorrectedFields, AReadingOutsideTheCertificateIsRefusedAndThePreviousTemperatureComesBack) {
    Observer observer(WithCertificates());
    observer.TypeAndTab(DryBulb, "12.0");
    observer.Type(WetBulb, "10.0");
    observer.Tab();
    observer.TakeAlarms();
    observer.TakeNotices();
    observer.TypeAndTab(DryBulb, "25.3");
    EXPECT_EQ(observer.TakeAlarms(), 1);
    EXPECT_EQ(observer.Text(DryBulb), "12.1");
    EXPECT_EQ(observer.calc.ValueOf(DryBulb), 12.1);
    EXPECT_EQ(observer.InkOf(DryBulb), Red); // the previous value brought back
    const std::vector<calc::Notice> notices = observer.TakeNotices();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].reason, calc::Reason::NoCorrection);
    EXPECT_EQ(notices[0].field, DryBulb);
    EXPECT_EQ(notices[0].given, "25.3");
    EXPECT_EQ(notices[0].kept, "12.1");
    EXPECT_EQ(notices[0].certificate.first, "-25.0");
    EXPECT_EQ(notices[0].certificate.last, "20.0");
    // The reading behind the temperature kept is the one it was corrected from.
    EXPECT_EQ(observer.calc.CorrectionOf(DryBulb)->reading, 120);
}

// The field's range bounds the temperature computed with: a corrected reading that leaves it is
// refused (the observer would not be shown a dry bulb of 50.1 that no typing gives), one that the
// certificate brings within it is taken.
TEST(CorrectedFields, TheFieldsRangeHoldsForTheCorrectedTemperature) {
    Observer hot(WithCertificates(kHotDryCertificate, nullptr));
    hot.TypeAndTab(DryBulb, "49.9");
    EXPECT_EQ(hot.TakeAlarms(), 1);
    EXPECT_EQ(hot.Text(DryBulb), "20.0"); // the value the window opened with
    const std::vector<calc::Notice> notices = hot.TakeNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0].reason, calc::Reason::CorrectedOutOfRange);
    EXPECT_EQ(notices[0].given, "49.9");
    EXPECT_EQ(notices[0].certificate.correction, "+0.2");
    EXPECT_EQ(notices[0].certificate.corrected, "50.1");
    hot.TypeAndTab(DryBulb, "49.7");
    EXPECT_EQ(hot.Text(DryBulb), "49.9");

    Observer cold(WithCertificates());
    cold.TypeAndTab(DryBulb, "-20.1");
    cold.Type(WetBulb, "-21");
    cold.Tab();
    cold.TakeAlarms(); // the first, with the wet bulb of the readings before
    EXPECT_EQ(cold.calc.ValueOf(DryBulb), -20.0);
    EXPECT_EQ(cold.Text(DryBulb), "-20.0");
    cold.TypeAndTab(DryBulb, "-20.0");
    EXPECT_EQ(cold.TakeAlarms(), 1);
    EXPECT_EQ(cold.Text(DryBulb), "-20.0"); // -20.0 - 0.1 is too cold: the -20.0 before stays
}

TEST(CorrectedFields, AResetPutsTheCorrectedDryBulbInTheWetBulbsPlaceWithoutItsCorrection) {
    Observer observer(WithCertificates());
    observer.TypeAndTab(DryBulb, "20.0");
    observer.Type(WetBulb, "21.3"); // 21.4 lies more than 1.0 above 20.2
    observer.Tab();
    EXPECT_EQ(observer.TakeAlarms(), 1);
    EXPECT_EQ(observer.Text(WetBulb), "20.2");
    EXPECT_EQ(observer.InkOf(WetBulb), Red);
    EXPECT_FALSE(observer.calc.CorrectionOf(WetBulb));
    // No reading stands behind it: editing shows what it shows.
    observer.MoveTo(WetBulb);
    EXPECT_EQ(observer.Text(WetBulb), "20.2");
}

} // namespace
