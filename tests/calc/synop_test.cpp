// The synoptic groups 1snTTT 2snTdTdTd: the pure function of the two values as shown, and the
// copy the calculator gives for the page in view, from readings typed as an observer types them.
#include "calc/synop.h"
#include "tests/calc/observer.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using calc::Field;
using coretest::Observer;
using physics::Ventilation;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct GroupsCase {
    std::optional<double> air;
    std::optional<double> dewPoint;
    const char* groups;
};

void PrintTo(const GroupsCase& c, std::ostream* out) {
    *out << (c.air ? std::to_string(*c.air) : "none") << " / "
         << (c.dewPoint ? std::to_string(*c.dewPoint) : "none");
}

class SynopGroups : public testing::TestWithParam<GroupsCase> {};

TEST_P(SynopGroups, CodeTheValuesAsShown) {
    const GroupsCase& c = GetParam();
    EXPECT_EQ(calc::SynopGroups(c.air, c.dewPoint), c.groups);
}

// The worked cases of the code's description.
INSTANTIATE_TEST_SUITE_P(WorkedCases, SynopGroups,
                         testing::Values(GroupsCase{20.0, 11.8, "10200 20118"},
                                         GroupsCase{-2.4, -5.0, "11024 21050"},
                                         GroupsCase{-8.3, -15.7, "11083 21157"},
                                         GroupsCase{0.0, 0.0, "10000 20000"},
                                         GroupsCase{35.2, -10.5, "10352 21105"}));

// Each value is taken as its field shows it: rounded to one decimal half away from zero on its
// exact value, and a value shown as 0.0 (even from below zero) has the sign of zero.
INSTANTIATE_TEST_SUITE_P(AsShown, SynopGroups,
                         testing::Values(GroupsCase{-0.04, -0.0, "10000 20000"},
                                         GroupsCase{-0.05, 0.15, "11001 20001"},
                                         GroupsCase{7.25, -7.25, "10073 21073"},
                                         GroupsCase{0.1, -0.1, "10001 21001"}));

// Three digits hold 99.9 either way; beyond them, or without a value, the group says missing.
INSTANTIATE_TEST_SUITE_P(Missing, SynopGroups,
                         testing::Values(GroupsCase{-50.0, -99.9, "11500 21999"},
                                         GroupsCase{-50.0, -99.95, "11500 2////"},
                                         GroupsCase{-50.0, -100.0, "11500 2////"},
                                         GroupsCase{-60.0, -112.3, "11600 2////"},
                                         GroupsCase{20.0, std::nullopt, "10200 2////"},
                                         GroupsCase{99.9, 99.9, "10999 20999"},
                                         GroupsCase{100.0, 20.0, "1//// 20200"},
                                         GroupsCase{std::nullopt, 5.0, "1//// 20050"},
                                         GroupsCase{kNaN, kNaN, "1//// 2////"}));

// ---- The calculator's copy of the page in view

struct Observation {
    const char* name;
    calc::StartChoices choices;
    void (*play)(Observer&);
    const char* groups;
};

void PrintTo(const Observation& c, std::ostream* out) {
    *out << c.name;
}

void TypePsychrometer(Observer& observer, Ventilation ventilation, const char* pressure,
                      const char* dry, const char* wet, bool ice) {
    observer.ChooseVentilation(ventilation);
    observer.TypeAndTab(Field::Pressure, pressure);
    observer.TypeAndTab(Field::DryBulb, dry);
    observer.TypeAndTab(Field::WetBulb, wet);
    // The reset of the dry reading typed first may have ticked the box already.
    if (observer.calc.IceBox().checked != ice) {
        observer.ClickIceBox();
    }
    ASSERT_EQ(observer.calc.IceBox().checked, ice);
}

const Observation kObservations[] = {
    // The three psychrometer readings: the dew point is the humidity tab's own.
    {"WarmAspirated",
     {},
     [](Observer& observer) {
         TypePsychrometer(observer, Ventilation::Aspirated, "1000", "20", "15", false);
     },
     "10200 20118"},
    {"FrostOverIceStation",
     {},
     [](Observer& observer) {
         TypePsychrometer(observer, Ventilation::Station, "1012.5", "-2.4", "-3.1", true);
     },
     "11024 21050"},
    {"HardFrostOverIceStation",
     {},
     [](Observer& observer) {
         TypePsychrometer(observer, Ventilation::Station, "995", "-8.3", "-9.6", true);
     },
     "11083 21157"},
    // The field's first text "20" is coded as the 20.0 it stands for.
    {"HumidityTabAtStart", {}, [](Observer&) {}, "10200 20200"},
    {"DewPointTabZero", coretest::DewPointPageLast(),
     [](Observer& observer) {
         observer.TypeAndTab(Field::AirTemperature, "0");
         observer.TypeAndTab(Field::DewPoint, "0");
     },
     "10000 20000"},
    {"DewPointTabWarmAndDry", coretest::DewPointPageLast(),
     [](Observer& observer) {
         observer.TypeAndTab(Field::AirTemperature, "35.2");
         observer.TypeAndTab(Field::DewPoint, "-10.5");
     },
     "10352 21105"},
    {"DewPointTabDewPointBeyondThreeDigits", coretest::ExpertView(),
     [](Observer& observer) {
         observer.TypeAndTab(Field::AirTemperature, "-88");
         observer.TypeAndTab(Field::DewPoint, "-100");
     },
     "11880 2////"},
    {"DewPointTabDewPointWithinThreeDigits", coretest::ExpertView(),
     [](Observer& observer) {
         observer.TypeAndTab(Field::AirTemperature, "-88");
         observer.TypeAndTab(Field::DewPoint, "-99.9");
     },
     "11880 21999"},
    // The texts on the screen are copied: an emptied field (not yet left) is a missing value.
    {"AnEmptiedFieldIsMissing",
     {},
     [](Observer& observer) { observer.Type(Field::DryBulb, ""); },
     "1//// 20200"},
};

class SynopCopy : public testing::TestWithParam<Observation> {};

TEST_P(SynopCopy, TheGroupsComeFromThePageInViewAsShown) {
    const Observation& scene = GetParam();
    Observer observer(scene.choices);
    scene.play(observer);
    EXPECT_EQ(observer.calc.SynopCopyText(), scene.groups);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SynopCopy, testing::ValuesIn(kObservations), coretest::CaseName());

TEST(SynopCopy, FollowsThePageTurned) {
    Observer observer;
    observer.TypeAndTab(Field::WetBulb, "15");
    ASSERT_EQ(observer.calc.SynopCopyText(), "10200 20118");
    observer.ClickTab(calc::Page::DewPoint);
    observer.TypeAndTab(Field::AirTemperature, "25");
    EXPECT_EQ(observer.calc.SynopCopyText(), "10250 20118");
    observer.ClickTab(calc::Page::Psychrometer);
    EXPECT_EQ(observer.calc.SynopCopyText(), "10200 20118");
}

} // namespace
