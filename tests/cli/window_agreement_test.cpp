// tumanika-calc gives the window's numbers: seeded random readings are typed into the real window
// as an observer types them, and the same readings go to one run of tumanika-calc as a table.
// Every row the program computes must show exactly the window's texts, and the rows it flags must
// be those that the window refuses (the alarm sounds, the wet-bulb field turns red).
#include "tests/cli/window_agreement.h"

using namespace agreement;

namespace {

// How many readings of each kind, and the seed that makes them the same on every run.
constexpr int kPsychrometerReadings = 600;
constexpr int kDewPointReadings = 300;
constexpr int kExpertReadings = 200;
constexpr std::uint32_t kSeed = 20240201;

// A measure label's text as a table cell: the blanks that pad the number on the right dropped.
QString WithoutPadding(QString text) {
    while (text.endsWith(' ')) {
        text.chop(1);
    }
    return text;
}

// A measure's label as the table's cell: a row of X (no value) is an empty cell.
QString CellOfLabel(const QString& label) {
    const QString text = WithoutPadding(label);
    return text.count(QLatin1Char('X')) == text.size() ? QString() : text;
}

QByteArray CsvLine(const QStringList& cells) {
    return cells.join(',').toUtf8() + '\n';
}

// ---- The humidity tab

std::vector<PsychrometerReading> PsychrometerReadings(std::mt19937& random) {
    std::vector<PsychrometerReading> readings;
    bool station = false;
    QString pressure = "1000";
    for (int i = 0; i < kPsychrometerReadings; ++i) {
        // The instrument and the pressure stay for a while, as at a station.
        if (Between(random, 0, 19) == 0) {
            station = !station;
        }
        if (Between(random, 0, 2) == 0) {
            pressure = Reading(Between(random, 5500, 11000), random);
        }
        // Any reading the instrument gives; and a share around freezing, close to saturation,
        // where the observer chooses between ice and water on the wet bulb.
        const bool nearFreezing = Between(random, 0, 2) == 0;
        const int dryTenths = nearFreezing ? Between(random, -110, 65) : Between(random, -200, 499);
        const int wet =
            dryTenths + (nearFreezing ? Between(random, -40, 15) : Between(random, -300, 15));
        readings.push_back({Reading(dryTenths, random), Reading(wet, random), pressure, station,
                            Between(random, 0, 1) == 1});
    }
    return readings;
}

// ---- The dew-point tab

enum class Driver { Humidity, DewPoint };

struct DewPointReading {
    QString air, value, pressure;
    Driver driver = Driver::Humidity;
};

struct DewPointTabShown {
    QString air, humidity, dewPoint, depression, synop;
    QStringList measures;
    bool refused = false; // the alarm sounded as the driving field was left
    bool pressureRed = false;
};

std::vector<DewPointReading> DewPointReadings(std::mt19937& random, int count, bool expert) {
    std::vector<DewPointReading> readings;
    for (int i = 0; i < count; ++i) {
        DewPointReading reading;
        const int air = Between(random, -900, 550);
        reading.air = Reading(air, random);
        reading.driver = Between(random, 0, 1) == 0 ? Driver::Humidity : Driver::DewPoint;
        if (reading.driver == Driver::Humidity) {
            // Whole percent in the simple view, one decimal in the expert view.
            reading.value = expert ? Reading(Between(random, 10, 1000), random)
                                   : QString::number(Between(random, 1, 100));
        } else {
            // Mostly below the air temperature, now and then above it or out of range.
            const int dewPoint = air - Between(random, -50, 700);
            // The field takes five characters from the keyboard: below -99.9 whole degrees.
            reading.value =
                dewPoint <= -1000 ? QString::number(dewPoint / 10) : Reading(dewPoint, random);
        }
        // Mostly the air at the ground, now and then a pressure below the vapour pressure.
        reading.pressure = Between(random, 0, 3) == 0
                               ? Reading(Between(random, 30, 600), random)
                               : Reading(Between(random, 5000, 11000), random);
        readings.push_back(reading);
    }
    return readings;
}

DewPointTabShown TypeReading(testsupport::TestWindow& form, const DewPointReading& reading,
                             bool expert) {
    TypeAndTab(form.airTemperatureEdit, reading.air);
    QLineEdit* driving =
        reading.driver == Driver::Humidity ? form.relativeHumidityEdit : form.dewPointEdit;
    Type(driving, reading.value);
    const Alarms heard;
    LeaveField(form, driving, Leave::Tab);
    DewPointTabShown shown;
    shown.refused = heard.Count() > 0;
    // The pressure last: the measures then belong to this reading alone, whatever the readings
    // before left in the window.
    if (expert) {
        TypeAndTab(form.airPressureEdit, reading.pressure);
    }
    shown.air = form.airTemperatureEdit->text();
    shown.humidity = form.relativeHumidityEdit->text();
    shown.dewPoint = form.dewPointEdit->text();
    shown.depression = form.depressionEdit->text();
    shown.synop = CopiedSynopGroups(form);
    shown.pressureRed = TextColor(form.airPressureEdit) == kRed;
    if (expert) {
        for (const calc::MeasureInfo& measure : calc::kMeasures) {
            shown.measures << CellOfLabel(form.measureValue(measure.measure)->text());
        }
    }
    return shown;
}

} // namespace

class WindowAgreementTest : public QObject {
    Q_OBJECT

    // Runs the dew-point readings through the window and the program and compares them.
    static void CompareDewPointTab(bool expert) {
        std::mt19937 random(kSeed + (expert ? 2 : 1));
        const std::vector<DewPointReading> readings =
            DewPointReadings(random, expert ? kExpertReadings : kDewPointReadings, expert);

        testsupport::TempSettings file;
        auto form = Open(file, expert ? "Expert=1\n" : "HumCalc=1\n");
        // The window takes the readings mixed, as they come; the program takes one table for
        // each driving column.
        std::vector<DewPointTabShown> shown;
        QByteArray tables[2] = {"air,humidity,pressure\n", "air,dew_point,pressure\n"};
        std::vector<std::size_t> rowOf;
        std::size_t rowsOfTable[2] = {0, 0};
        for (const DewPointReading& reading : readings) {
            shown.push_back(TypeReading(*form, reading, expert));
            const int table = reading.driver == Driver::Humidity ? 0 : 1;
            tables[table] += CsvLine({reading.air, reading.value, reading.pressure});
            rowOf.push_back(rowsOfTable[table]++);
        }

        QStringList arguments{"dewpoint", "--synop"};
        if (expert) {
            arguments << "--measures";
        }
        const ToolRun runs[2] = {RunTool(arguments, tables[0]), RunTool(arguments, tables[1])};
        int computed = 0, refused = 0, raised = 0;
        for (int table = 0; table < 2; ++table) {
            QCOMPARE(runs[table].rows.size(), qsizetype(rowsOfTable[table]));
            QCOMPARE(runs[table].header.size(), 9 + (expert ? qsizetype(calc::kMeasureCount) : 0));
            QVERIFY2(runs[table].exitCode == 0 || runs[table].exitCode == 1,
                     qPrintable(runs[table].standardError));
        }
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const DewPointReading& reading = readings[i];
            const int table = reading.driver == Driver::Humidity ? 0 : 1;
            const QStringList& row = runs[table].rows[qsizetype(rowOf[i])];
            const QString context = QStringLiteral("air %1, %2 %3, pressure %4: %5")
                                        .arg(reading.air, table == 0 ? "humidity" : "dew point",
                                             reading.value, reading.pressure, row.join(','));
            const QString status = row.last();
            // A measure without a value is no refusal of the window's; a reset is one that
            // still shows the window's numbers.
            const bool flagged =
                status != "ok" && status != "pressure_raised" && status != "measure_missing";
            const bool reset = status == "saturation_reset" || status == "dew_point_above_air";
            QVERIFY2(flagged == shown[i].refused, qPrintable(context));
            if (flagged) {
                ++refused;
            }
            if (flagged && !reset) {
                continue;
            }
            ++computed;
            // air, driver, pressure as read; then the other two, the air and the driver as the
            // window shows them, the groups, the measures, the status.
            const QString humidity = table == 0 ? row[6] : row[4];
            const QString dewPoint = table == 0 ? row[3] : row[6];
            QVERIFY2(row[0] == reading.air && row[1] == reading.value, qPrintable(context));
            QVERIFY2(row[5] == shown[i].air, qPrintable(context));
            QVERIFY2(humidity == shown[i].humidity, qPrintable(context));
            QVERIFY2(dewPoint == shown[i].dewPoint, qPrintable(context));
            QVERIFY2(row[table == 0 ? 4 : 3] == shown[i].depression, qPrintable(context));
            QVERIFY2(row[7] == shown[i].synop, qPrintable(context + " / " + shown[i].synop));
            QVERIFY2((status == "pressure_raised") == (expert && shown[i].pressureRed),
                     qPrintable(context));
            raised += status == "pressure_raised" ? 1 : 0;
            if (expert) {
                QVERIFY2(row.mid(8, calc::kMeasureCount) == shown[i].measures,
                         qPrintable(context + " / " + shown[i].measures.join(',')));
            }
        }
        qInfo("%d rows computed (%d with the pressure raised), %d refused", computed, raised,
              refused);
        // The random readings reach every kind of row.
        QVERIFY(computed > int(readings.size()) / 2);
        QVERIFY(refused > 0);
        QVERIFY(!expert || raised > 0);
    }

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void thePsychrometerCommandGivesTheHumidityTabsNumbers() {
        std::mt19937 random(kSeed);
        const std::vector<PsychrometerReading> readings = PsychrometerReadings(random);
        testsupport::TempSettings file;
        auto form = Open(file);
        std::vector<HumidityTabShown> shown;
        QByteArray table = "dry,wet,pressure,ventilation,ice\n";
        for (const PsychrometerReading& reading : readings) {
            shown.push_back(TypeReading(
                *form, reading, IceIsChosen(reading.dry.toDouble(), reading.wet.toDouble())));
            QVERIFY(shown.back().instrumentWarned);
            // The ice the window calculated with, where the observer had the choice; elsewhere
            // the readings decide it for both.
            const QString ice = shown.back().iceChosen ? (shown.back().iceChecked ? "1" : "0") : "";
            table += CsvLine(
                {reading.dry, reading.wet, reading.pressure, reading.station ? "0.8" : "2", ice});
        }

        const ToolRun run = RunTool({"psychrometer", "--synop"}, table);
        QCOMPARE(run.header, QStringList({"dry", "wet", "pressure", "ventilation", "ice",
                                          "humidity", "dew_point", "synop", "status"}));
        QCOMPARE(run.rows.size(), qsizetype(readings.size()));
        QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.standardError));
        int computed = 0, resets = 0, outOfRange = 0, iced = 0, water = 0, station = 0;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const PsychrometerReading& reading = readings[i];
            const QStringList& row = run.rows[qsizetype(i)];
            const QString context = QStringLiteral("%1 / %2 at %3 hPa, %4 m/s: %5")
                                        .arg(reading.dry, reading.wet, reading.pressure,
                                             reading.station ? "0.8" : "2", row.join(','));
            QCOMPARE(row.size(), qsizetype(9));
            const QString status = row[8];
            if (status == "ok") {
                ++computed;
                QVERIFY2(!shown[i].refused && !shown[i].wetRed, qPrintable(context));
                QVERIFY2(row[5] == shown[i].humidity,
                         qPrintable(context + " / " + shown[i].humidity));
                QVERIFY2(row[6] == shown[i].dewPoint,
                         qPrintable(context + " / " + shown[i].dewPoint));
                // The groups the observer codes: those that the window's menu copies.
                QVERIFY2(row[7] == shown[i].synop, qPrintable(context + " / " + shown[i].synop));
                station += reading.station ? 1 : 0;
                if (shown[i].iceChosen) {
                    (shown[i].iceChecked ? iced : water) += 1;
                }
            } else if (status == "saturation_reset") {
                ++resets;
                QVERIFY2(shown[i].refused && shown[i].wetRed, qPrintable(context));
                // The numbers the window shows after the reset.
                QVERIFY2(row[5] == shown[i].humidity,
                         qPrintable(context + " / " + shown[i].humidity));
                QVERIFY2(row[6] == shown[i].dewPoint,
                         qPrintable(context + " / " + shown[i].dewPoint));
                QVERIFY2(row[7] == shown[i].synop, qPrintable(context + " / " + shown[i].synop));
            } else {
                QVERIFY2(row[7].isEmpty(), qPrintable(context));
                // A wet-bulb reading below what the field takes.
                QVERIFY2(status == "out_of_range", qPrintable(context));
                ++outOfRange;
                QVERIFY2(shown[i].refused, qPrintable(context));
            }
        }
        qInfo(
            "%d rows computed (%d at 0.8 m/s, %d with ice chosen, %d with water chosen), %d reset, "
            "%d out of range",
            computed, station, iced, water, resets, outOfRange);
        // The random readings reach every kind of row.
        QVERIFY(computed > kPsychrometerReadings / 3);
        QVERIFY(resets > 0);
        QVERIFY(outOfRange > 0);
        QVERIFY(iced > 0);
        QVERIFY(water > 0);
        QVERIFY(station > 0);
    }

    void theDewPointCommandGivesTheDewPointTabsNumbers() { CompareDewPointTab(false); }

    void theMeasuresAreThoseOfTheExpertView() { CompareDewPointTab(true); }
};

TUMANIKA_WIDGET_TEST_MAIN(WindowAgreementTest)
#include "window_agreement_test.moc"
