// The "Влажность" tab as the observer uses it: readings typed and left, the ice box, the
// ventilation choice, and what the tab hands to the "Точка росы" tab.
#include "tests/ui/formdriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace formdriver;

Q_DECLARE_METATYPE(formdriver::Leave)

namespace {

struct Readings {
    const char* dry;
    const char* wet;
};

struct HumidityTab {
    const char* humidity; // humidityResult
    const char* dewPoint; // dewPointResult
    const char* wet;      // wetBulbEdit
    QColor wetColor;
    bool iceChecked;
    bool iceEnabled;
    bool teal; // humidityResultCaption
};

} // namespace

Q_DECLARE_METATYPE(Readings)
Q_DECLARE_METATYPE(HumidityTab)

class HumidityTabTest : public QObject {
    Q_OBJECT

    // Types the dry-bulb reading and leaves it, then types the wet-bulb reading; the caller
    // leaves that field.
    static void Enter(testsupport::TestWindow& form, const Readings& readings) {
        TypeAndTab(form.dryBulbEdit, QString::fromLatin1(readings.dry));
        Type(form.wetBulbEdit, QString::fromLatin1(readings.wet));
    }

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    // One reading for each way the tab's widgets can change: a result, a reset to saturation
    // (red, one alarm), ice forced on (box ticked and locked, teal caption) and ice left to the
    // observer, through each way of leaving the field. The numbers of every worked case are the
    // calculator's own tests' (tests/calc).
    void theTabShowsHumidityAndDewPointOrResetsToSaturation_data() {
        QTest::addColumn<Readings>("readings");
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<HumidityTab>("expected");
        QTest::addColumn<int>("alarms"); // when the wet-bulb field is left
        const QColor black = kBlack;
        const QColor red = kRed;
        QTest::newRow("aspirated 20 and 15")
            << Readings{"20", "15"} << Leave::Tab
            << HumidityTab{" 59", "11.8", "15.0", black, false, false, false} << 0;
        // At saturation the dew point is the air temperature itself.
        QTest::newRow("wet bulb above the dry bulb")
            << Readings{"20", "21"} << Leave::Tab
            << HumidityTab{"100", "20.0", "20.0", red, false, false, false} << 1;
        QTest::newRow("hard frost ices the wet bulb")
            << Readings{"-15", "-15"} << Leave::Tab
            << HumidityTab{" 86", "-16.8", "-15.0", black, true, false, true} << 0;
        // A wet-bulb reading typed without its minus: the water formula gives about 117 %, the
        // reset takes the saturation over ice.
        // Saturated air shows its own temperature as its dew point.
        const HumidityTab saturatedOverIce{"100", "-0.5", "-0.5", red, true, true, false};
        QTest::newRow("a lost minus, left by Tab")
            << Readings{"-0.5", "0.4"} << Leave::Tab << saturatedOverIce << 1;
        QTest::newRow("a lost minus, left by Enter")
            << Readings{"-0.5", "0.4"} << Leave::Enter << saturatedOverIce << 1;
        QTest::newRow("a lost minus, left for the calculation button")
            << Readings{"-0.5", "0.4"} << Leave::CalcButton << saturatedOverIce << 1;
    }

    void theTabShowsHumidityAndDewPointOrResetsToSaturation() {
        QFETCH(Readings, readings);
        QFETCH(Leave, leave);
        QFETCH(HumidityTab, expected);
        QFETCH(int, alarms);
        testsupport::TempSettings file;
        auto form = Open(file);
        Enter(*form, readings);
        const Alarms heard;
        LeaveField(*form, form->wetBulbEdit, leave);
        QCOMPARE(form->humidityResult->text(), QString::fromLatin1(expected.humidity));
        QCOMPARE(form->dewPointResult->text(), QString::fromLatin1(expected.dewPoint));
        QCOMPARE(form->wetBulbEdit->text(), QString::fromLatin1(expected.wet));
        QCOMPARE(TextColor(form->wetBulbEdit), expected.wetColor);
        QCOMPARE(form->iceBox->isChecked(), expected.iceChecked);
        QCOMPARE(form->iceBox->isEnabled(), expected.iceEnabled);
        QCOMPARE(TextColor(form->humidityResultCaption), expected.teal ? kTeal : WindowTextColor());
        QCOMPARE(heard.Count(), alarms);
    }

    void theIceBoxWarnsWhenTheUserDeclaresTheUnlikelyState_data() {
        QTest::addColumn<Readings>("readings");
        QTest::addColumn<QColor>("boxColor");
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<QStringList>("humidityAfterEachClick");
        QTest::addColumn<QList<int>>("alarmsOfEachClick");
        // 3.0/0.0: ice above freezing is possible but unlikely (ice 57 %, water 54 %).
        QTest::newRow("ice at 3 degrees") << Readings{"3", "0"} << kTeal << false
                                          << QStringList{" 57", " 54"} << QList<int>{1, 0};
        // -5.0/-6.0, computed over water as typed: ice below freezing is declared silently,
        // water there again is unlikely (ice 74 %, water 77 %).
        QTest::newRow("water at -5 degrees") << Readings{"-5", "-6"} << kBlue << false
                                             << QStringList{" 74", " 77"} << QList<int>{0, 1};
    }

    void theIceBoxWarnsWhenTheUserDeclaresTheUnlikelyState() {
        QFETCH(Readings, readings);
        QFETCH(QColor, boxColor);
        QFETCH(bool, checkedBefore);
        QFETCH(QStringList, humidityAfterEachClick);
        QFETCH(QList<int>, alarmsOfEachClick);
        testsupport::TempSettings file;
        auto form = Open(file);
        Enter(*form, readings);
        LeaveField(*form, form->wetBulbEdit, Leave::Tab);
        QVERIFY(form->iceBox->isEnabled());
        QCOMPARE(form->iceBox->isChecked(), checkedBefore);
        bool checked = checkedBefore;
        for (int click = 0; click < humidityAfterEachClick.size(); ++click) {
            const Alarms heard;
            QTest::mouseClick(form->iceBox, Qt::LeftButton);
            checked = !checked;
            QCOMPARE(form->iceBox->isChecked(), checked);
            QCOMPARE(form->humidityResult->text(), humidityAfterEachClick[click]);
            QCOMPARE(heard.Count(), alarmsOfEachClick[click]);
            // The box tells ice by bold type, and the temperature by its colour.
            QCOMPARE(form->iceBox->font().bold(), checked);
            QCOMPARE(TextColor(form->iceBox), boxColor);
        }
    }

    void choosingTheOtherVentilationWarnsAndRecomputes() {
        testsupport::TempSettings file;
        auto form = Open(file);
        TypeAndTab(form->wetBulbEdit, "15");
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));

        const Alarms heard;
        QCOMPARE(ChooseVentilation(form->stationButton),
                 QString::fromUtf8("БУДЬТЕ ВНИМАТЕЛЬНЫ!!!\nВаш выбор сохраняется и\n"
                                   "после выхода из программы"));
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(form->currentSettings().ventilation, physics::Ventilation::Station);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 56"));
        QCOMPARE(form->dewPointResult->text(), QStringLiteral("11.0"));

        QVERIFY(!ChooseVentilation(form->aspiratedButton).isEmpty());
        QCOMPARE(form->currentSettings().ventilation, physics::Ventilation::Aspirated);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
    }

    void theDewPointTabTakesOverAirTemperatureAndHumidity() {
        testsupport::TempSettings file;
        auto form = Open(file);
        TypeAndTab(form->dryBulbEdit, "20");
        const Alarms heard;
        TypeAndTab(form->wetBulbEdit, "15");
        QCOMPARE(form->airTemperatureEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("59"));
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("11.8"));
        QCOMPARE(form->depressionEdit->text(), QStringLiteral("8.2"));
        QCOMPARE(TextColor(form->relativeHumidityEdit), kNavy);
        QCOMPARE(heard.Count(), 0);
    }

    // The dew point that the "Точка росы" tab still shows belongs to the air temperature typed
    // there before; the humidity handed over must not be refused against it.
    void theHandOverIsNotUndoneByTheDewPointOfTheFormerAirTemperature() {
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        TypeAndTab(form->airTemperatureEdit, "30");
        TypeAndTab(form->dewPointEdit, "25");
        ClickTab(*form, form->psychrometerPage);
        const Alarms heard;
        Type(form->wetBulbEdit, "15");
        LeaveField(*form, form->wetBulbEdit, Leave::Enter);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
        QCOMPARE(form->dewPointResult->text(), QStringLiteral("11.8"));
        QCOMPARE(form->airTemperatureEdit->text(), QStringLiteral("20"));
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("59"));
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("11.8"));
        QCOMPARE(form->depressionEdit->text(), QStringLiteral("8.2"));
        QCOMPARE(heard.Count(), 0);
    }
};

TUMANIKA_WIDGET_TEST_MAIN(HumidityTabTest)
#include "humidity_tab_test.moc"
