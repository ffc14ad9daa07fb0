// The "Точка росы" tab as the user uses it: the changed field drives the others, impossible input
// resets to saturation, and the expert view fills its measures.
#include "tests/entry/formdriver.h"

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
QStringList Measures(const TZorvaForm& form) {
    QStringList texts;
    for (const QLabel* label :
         {form.lbE, form.lbEw, form.lbDEw, form.lbAH, form.lbSH, form.lbMolR, form.lbMR, form.lbMRM,
          form.lbEi, form.lbDEi, form.lbIceSaturation, form.lbFrostPoint, form.lbRelHumIce}) {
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
        row("humidity 100", "RelHumEdit", "100", {"20.0", "100", "20.0", "0.0", navy, blue, blue},
            0);
        row("humidity 50", "RelHumEdit", "50", {"20.0", "50", "9.3", "10.7", navy, blue, blue}, 0);
        row("dew point 15", "DewPointEdit", "15", {"20.0", "73", "15.0", "5.0", blue, navy, blue},
            0);
        row("a dew point above the air temperature", "DewPointEdit", "25",
            {"20.0", "100", "20.0", "0.0", blue, blue, blue}, 1);
        row("depression 5", "DewPointDeprEdit", "5",
            {"20.0", "73", "15.0", "5.0", blue, blue, navy}, 0);
        // The dew point -80 gives far less than half a percent.
        row("depression 100", "DewPointDeprEdit", "100",
            {"20.0", "100", "20.0", "0.0", blue, blue, blue}, 1);
        row("a warmer air temperature keeps the dew point", "TAirEdit", "25",
            {"25.0", "74", "20", "5.0", blue, blue, blue}, 0);
        row("an air temperature below the dew point", "TAirEdit", "15",
            {"15.0", "100", "15.0", "0.0", blue, blue, blue}, 1);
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
        QCOMPARE(form->TAirEdit->text(), QString::fromLatin1(expected.airTemperature));
        QCOMPARE(form->RelHumEdit->text(), QString::fromLatin1(expected.relHum));
        QCOMPARE(form->DewPointEdit->text(), QString::fromLatin1(expected.dewPoint));
        QCOMPARE(form->DewPointDeprEdit->text(), QString::fromLatin1(expected.depression));
        QCOMPARE(TextColor(form->RelHumEdit), expected.relHumColor);
        QCOMPARE(TextColor(form->DewPointEdit), expected.dewPointColor);
        QCOMPARE(TextColor(form->DewPointDeprEdit), expected.depressionColor);
        QCOMPARE(heard.Count(), alarms);
        // The air temperature keeps its own look.
        QCOMPARE(TextColor(form->TAirEdit), kNavy);
        QVERIFY(form->TAirEdit->font().bold());
    }

    void aDewPointOfSixCharactersIsShownWhole() {
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        TypeAndTab(form->TAirEdit, "-90");
        TypeAndTab(form->RelHumEdit, "5");
        QCOMPARE(form->DewPointEdit->text(), QStringLiteral("-104.1"));
        QCOMPARE(form->DewPointDeprEdit->text(), QStringLiteral("14.1"));
        // Typing there still takes five characters, without the alarm.
        const Alarms heard;
        Type(form->DewPointEdit, "-100.5");
        QCOMPARE(form->DewPointEdit->text(), QStringLiteral("-100."));
        QCOMPARE(heard.Count(), 0);
    }

    void theExpertViewComputesTheIceMeasuresAtZeroAndBelowOnly_data() {
        QTest::addColumn<QString>("airTemperature");
        QTest::addColumn<QString>("depression");
        QTest::addColumn<QStringList>("iceMeasures"); // Ei, DEi, saturation, frost point, RHi
        QTest::newRow("just above 0") << "0.1"
                                      << "3" << QStringList{"XXXX", "XXXX", "XXX", "XXXX", "XXX"};
        QTest::newRow("at 0") << "0"
                              << "3" << QStringList{"6.106 ", "1.209 ", "100", "-2.656", "80.2"};
        QTest::newRow("at -5") << "-5"
                               << "5" << QStringList{"4.014 ", "1.153 ", "95.3", "-8.905", "71.3"};
        // Air saturated over water is supersaturated over ice: it has no frost point.
        QTest::newRow("saturated at -20")
            << "-20"
            << "0" << QStringList{"1.032 ", "-0.2222", "82.3", "XXXXX", "122"};
    }

    void theExpertViewComputesTheIceMeasuresAtZeroAndBelowOnly() {
        QFETCH(QString, airTemperature);
        QFETCH(QString, depression);
        QFETCH(QStringList, iceMeasures);
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        TypeAndTab(form->TAirEdit, airTemperature);
        TypeAndTab(form->DewPointDeprEdit, depression);
        QCOMPARE(Measures(*form).mid(8), iceMeasures);
    }

    void aPressureBelowTheVapourPressureIsRaisedInRed() {
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        TypeAndTab(form->TAirEdit, "30");
        TypeAndTab(form->RelHumEdit, "100");
        const Alarms heard;
        TypeAndTab(form->PAirEdit, "30");
        // The vapour pressure is 42.43 hPa; the pressure is raised to it and kept as shown, a
        // little below it, where only the specific humidity has a value.
        QCOMPARE(form->PAirEdit->text(), QStringLiteral("42.4"));
        QCOMPARE(TextColor(form->PAirEdit), kRed);
        QCOMPARE(form->lbE->text(), QStringLiteral("42.43 "));
        QCOMPARE(form->lbSH->text(), QStringLiteral("1001  "));
        QCOMPARE(form->lbMR->text(), QStringLiteral("XXXXXXX"));
        QCOMPARE(form->lbMRM->text(), QStringLiteral("XXXXXXX"));
        QCOMPARE(form->lbMolR->text(), QStringLiteral("XXXXXXX"));
        QCOMPARE(heard.Count(), 0);

        TypeAndTab(form->PAirEdit, "1000");
        QCOMPARE(TextColor(form->PAirEdit), kBlue);
        QVERIFY(form->lbMR->text() != QStringLiteral("XXXXXXX"));
    }

    void aChangedPressureAloneRecomputesTheMeasuresButConvertsNothing() {
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        TypeAndTab(form->DewPointEdit, "15");
        QCOMPARE(form->RelHumEdit->text(), QStringLiteral("72.9"));
        QCOMPARE(form->lbSH->text(), QStringLiteral("10.67 "));
        TypeAndTab(form->PAirEdit, "500");
        QCOMPARE(form->lbSH->text(), QStringLiteral("21.47 "));
        QCOMPARE(form->lbMR->text(), QStringLiteral("21.94 "));
        QCOMPARE(form->lbMolR->text(), QStringLiteral("34.07 "));
        QCOMPARE(form->lbMRM->text(), QStringLiteral("35.28 "));
        // The dew point typed keeps the look of the driving field.
        QCOMPARE(TextColor(form->DewPointEdit), kNavy);
        QCOMPARE(form->RelHumEdit->text(), QStringLiteral("72.9"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(DewPointTabTest)
#include "dewpoint_tab_test.moc"
