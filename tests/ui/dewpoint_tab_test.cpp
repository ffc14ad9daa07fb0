// The "Точка росы" tab as the user uses it: the changed field drives the others, impossible input
// resets to saturation, and the expert view fills its measures.
#include "tests/ui/formdriver.h"

#include <QLabel>
#include <QLineEdit>

using namespace formdriver;

namespace {

// The four fields in their tab order and the colours of the three that the program computes.
struct DewPointTab {
    const char* airTemperature;
    const char* relHum;
    const char* dewPoint;
    const char* depression;
    QColor relHumColor;
    QColor dewPointColor;
    QColor depressionColor;
};

// The measure labels of the expert view, top to bottom.
QStringList Measures(const testsupport::TestWindow& form) {
    QStringList texts;
    for (const QLabel* label : form.measureValues) {
        texts << label->text();
    }
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(DewPointTab)

class DewPointTabTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    // Each field driving the others once, and one reset to saturation (one alarm); the numbers
    // of every worked case are the calculator's own tests' (tests/calc).
    void theChangedFieldDrivesTheOthers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<DewPointTab>("expected");
        QTest::addColumn<int>("alarms");
        const QColor navy = kNavy;
        const QColor blue = kBlue;
        const auto row = [](const char* name, const char* field, const char* typed,
                            const DewPointTab& expected, int alarms) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(typed)
                                << expected << alarms;
        };
        // The air temperature is 20 and the dew point 20 before.
        row("humidity 50", "RelHumEdit", "50", {"20.0", "50", "9.3", "10.7", navy, blue, blue}, 0);
        row("dew point 15", "DewPointEdit", "15", {"20.0", "73", "15.0", "5.0", blue, navy, blue},
            0);
        row("a dew point above the air temperature", "DewPointEdit", "25",
            {"20.0", "100", "20.0", "0.0", blue, blue, blue}, 1);
        row("depression 5", "DewPointDeprEdit", "5",
            {"20.0", "73", "15.0", "5.0", blue, blue, navy}, 0);
        row("a warmer air temperature keeps the dew point", "TAirEdit", "25",
            {"25.0", "74", "20", "5.0", blue, blue, blue}, 0);
    }

    void theChangedFieldDrivesTheOthers() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(DewPointTab, expected);
        QFETCH(int, alarms);
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        const Alarms heard;
        TypeAndTab(form->findChild<QLineEdit*>(field), typed);
        QCOMPARE(form->airTemperatureEdit->text(), QString::fromLatin1(expected.airTemperature));
        QCOMPARE(form->relativeHumidityEdit->text(), QString::fromLatin1(expected.relHum));
        QCOMPARE(form->dewPointEdit->text(), QString::fromLatin1(expected.dewPoint));
        QCOMPARE(form->depressionEdit->text(), QString::fromLatin1(expected.depression));
        QCOMPARE(TextColor(form->relativeHumidityEdit), expected.relHumColor);
        QCOMPARE(TextColor(form->dewPointEdit), expected.dewPointColor);
        QCOMPARE(TextColor(form->depressionEdit), expected.depressionColor);
        QCOMPARE(heard.Count(), alarms);
        // The air temperature keeps its own look.
        QCOMPARE(TextColor(form->airTemperatureEdit), kNavy);
        QVERIFY(form->airTemperatureEdit->font().bold());
    }

    void aDewPointOfSixCharactersIsShownWhole() {
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        TypeAndTab(form->airTemperatureEdit, "-90");
        TypeAndTab(form->relativeHumidityEdit, "5");
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("-104.1"));
        QCOMPARE(form->depressionEdit->text(), QStringLiteral("14.1"));
        // Typing there still takes five characters, without the alarm.
        const Alarms heard;
        Type(form->dewPointEdit, "-100.5");
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("-100."));
        QCOMPARE(heard.Count(), 0);
    }

    void theExpertViewComputesTheIceMeasuresAtZeroAndBelowOnly_data() {
        QTest::addColumn<QString>("airTemperature");
        QTest::addColumn<QString>("depression");
        QTest::addColumn<QStringList>("iceMeasures"); // Ei, DEi, saturation, frost point, RHi
        QTest::newRow("just above 0") << "0.1"
                                      << "3" << QStringList{"XXXX", "XXXX", "XXX", "XXXX", "XXX"};
        // The numbers of the other air temperatures are the calculator's own tests'.
        QTest::newRow("at 0") << "0"
                              << "3" << QStringList{"6.106 ", "1.209 ", "100", "-2.656", "80.2"};
    }

    void theExpertViewComputesTheIceMeasuresAtZeroAndBelowOnly() {
        QFETCH(QString, airTemperature);
        QFETCH(QString, depression);
        QFETCH(QStringList, iceMeasures);
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        TypeAndTab(form->airTemperatureEdit, airTemperature);
        TypeAndTab(form->depressionEdit, depression);
        QCOMPARE(Measures(*form).mid(8), iceMeasures);
    }

    void aPressureBelowTheVapourPressureIsRaisedInRed() {
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        TypeAndTab(form->airTemperatureEdit, "30");
        TypeAndTab(form->relativeHumidityEdit, "100");
        const Alarms heard;
        TypeAndTab(form->airPressureEdit, "30");
        // The vapour pressure is 42.43 hPa; the pressure is raised to it and kept as shown, a
        // little below it, where only the specific humidity has a value.
        QCOMPARE(form->airPressureEdit->text(), QStringLiteral("42.4"));
        QCOMPARE(TextColor(form->airPressureEdit), kRed);
        QCOMPARE(form->measureValue(calc::Measure::VapourPressure)->text(),
                 QStringLiteral("42.43 "));
        QCOMPARE(form->measureValue(calc::Measure::SpecificHumidity)->text(),
                 QStringLiteral("1001  "));
        QCOMPARE(form->measureValue(calc::Measure::MixingRatio)->text(), QStringLiteral("XXXXXXX"));
        QCOMPARE(form->measureValue(calc::Measure::MolarMixingRatio)->text(),
                 QStringLiteral("XXXXXXX"));
        QCOMPARE(form->measureValue(calc::Measure::MoleFraction)->text(),
                 QStringLiteral("XXXXXXX"));
        QCOMPARE(heard.Count(), 0);

        TypeAndTab(form->airPressureEdit, "1000");
        QCOMPARE(TextColor(form->airPressureEdit), kBlue);
        QVERIFY(form->measureValue(calc::Measure::MixingRatio)->text() !=
                QStringLiteral("XXXXXXX"));
    }

    void aChangedPressureAloneRecomputesTheMeasuresButConvertsNothing() {
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        TypeAndTab(form->dewPointEdit, "15");
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("72.9"));
        QCOMPARE(form->measureValue(calc::Measure::SpecificHumidity)->text(),
                 QStringLiteral("10.67 "));
        TypeAndTab(form->airPressureEdit, "500");
        QCOMPARE(form->measureValue(calc::Measure::SpecificHumidity)->text(),
                 QStringLiteral("21.47 "));
        QCOMPARE(form->measureValue(calc::Measure::MixingRatio)->text(), QStringLiteral("21.94 "));
        QCOMPARE(form->measureValue(calc::Measure::MoleFraction)->text(), QStringLiteral("34.07 "));
        QCOMPARE(form->measureValue(calc::Measure::MolarMixingRatio)->text(),
                 QStringLiteral("35.28 "));
        // The dew point typed keeps the look of the driving field.
        QCOMPARE(TextColor(form->dewPointEdit), kNavy);
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("72.9"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(DewPointTabTest)
#include "dewpoint_tab_test.moc"
