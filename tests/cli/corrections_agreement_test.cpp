// A station's month with the certificates of its two thermometers: the raw readings of every
// term are typed into the real window, whose settings file names the two certificates, and the
// same readings, as the station's log, go to one run of tumanika-calc with the same certificates.
// Row for row the program gives the corrected temperatures, the humidity, the dew point and the
// synoptic groups that the window shows and copies, and flags exactly the rows that the window
// refuses or resets.
#include "calc/corrected_entry.h"
#include "tests/cli/window_agreement.h"

#include <QDir>
#include <variant>

using namespace agreement;

namespace {

constexpr std::uint32_t kSeed = 20260301;
constexpr int kDays = 31;
// The terms of a day, 00 to 21 hours, and how much warmer than the day's mean each is, tenths.
constexpr int kTermHours[] = {0, 3, 6, 9, 12, 15, 18, 21};
constexpr int kTermWarmth[] = {-20, -30, -15, 10, 35, 40, 15, -5};

// A March at a station: frost, thaw and a few warm afternoons beyond the dry bulb's certificate.
const QByteArray kDryCertificate = "# Термометр ТМ-4 № 1234, свидетельство о поверке № 56/78\n"
                                   "от;до;поправка\n"
                                   "-30,0;-10,1;-0,1\n"
                                   "-10,0;-0,1;0,0\n"
                                   "0,0;5,0;+0,1\n"
                                   "5,1;10,0;+0,2\n"
                                   "10,1;12,0;+0,1\n";
const QByteArray kWetCertificate = "# Термометр ТМ-4 № 5678, свидетельство о поверке № 56/79\n"
                                   "от;до;поправка\n"
                                   "-30,0;-5,1;+0,1\n"
                                   "-5,0;-0,1;0,0\n"
                                   "0,0;5,0;-0,1\n"
                                   "5,1;25,0;+0,1\n";

// One term of the log, as the observer wrote it down.
struct Term {
    QString date, hour;
    PsychrometerReading reading;
};

std::vector<Term> Month(std::mt19937& random) {
    std::vector<Term> terms;
    int mean = -90; // the day's mean temperature, tenths: it wanders, warming towards April
    for (int day = 1; day <= kDays; ++day) {
        mean = std::clamp(mean + Between(random, -20, 35), -150, 110);
        const QString pressure = Reading(Between(random, 9800, 10250), random);
        for (std::size_t term = 0; term < std::size(kTermHours); ++term) {
            const int dry = mean + kTermWarmth[term] + Between(random, -8, 8);
            // The wet bulb a little below the dry bulb, now and then misread above it.
            const int depression =
                Between(random, 0, 24) == 0 ? -Between(random, 11, 20) : Between(random, 0, 30);
            Term entry;
            entry.date = QStringLiteral("%1.03.2026").arg(day, 2, 10, QLatin1Char('0'));
            entry.hour = QStringLiteral("%1").arg(kTermHours[term], 2, 10, QLatin1Char('0'));
            entry.reading = {Reading(dry, random), Reading(dry - depression, random), pressure,
                             true, Between(random, 0, 1) == 1};
            terms.push_back(entry);
        }
    }
    return terms;
}

calc::CorrectionTable Table(const QByteArray& certificate) {
    return std::get<calc::CorrectionTable>(calc::ParseCorrectionFile(certificate.toStdString()));
}

// Whether the temperatures the corrected readings give leave the ice to the observer; not for a
// reading that the window refuses.
bool IceIsChosenFor(const PsychrometerReading& reading) {
    const std::optional<calc::CorrectedReading> dry =
        calc::CorrectReading(Table(kDryCertificate), reading.dry.toDouble());
    const std::optional<calc::CorrectedReading> wet =
        calc::CorrectReading(Table(kWetCertificate), reading.wet.toDouble());
    return dry && wet && IceIsChosen(dry->CorrectedValue(), wet->CorrectedValue());
}

// The window of a settings file that names the two certificates beside it, at the station
// instrument, the alarm silenced.
std::unique_ptr<testsupport::TestWindow> OpenStation(const testsupport::TempSettings& file) {
    for (const auto& [name, bytes] :
         {std::pair{QStringLiteral("сухой.csv"), kDryCertificate},
          std::pair{QStringLiteral("смоченный.csv"), kWetCertificate}}) {
        QFile certificate(QDir(file.Folder()).filePath(name));
        if (!certificate.open(QIODevice::WriteOnly) || certificate.write(bytes) != bytes.size()) {
            qWarning("the certificate could not be written");
        }
    }
    file.Write("[AutoSave]\nVentilation=0\n[Opts]\nBeep=0\n"
               "[Corrections]\nDry=сухой.csv\nWet=смоченный.csv\n");
    return testsupport::OpenMainWindow(file);
}

// A cell of the station's table, with its decimal comma.
QString WithComma(QString text) {
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

class CorrectionsAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void aMonthsLogGivesRowForRowWhatTheWindowShowsForTheSameReadings() {
        std::mt19937 random(kSeed);
        const std::vector<Term> month = Month(random);
        testsupport::TempSettings file;
        auto form = OpenStation(file);
        struct Shown {
            HumidityTabShown tab;
            QString dry, wet; // the fields, as the window shows them
        };
        std::vector<Shown> shown;
        QByteArray log =
            "# Метеостанция Курск, март 2026\nДата;Срок;Сухой;Смоченный;Давление;Лёд\n";
        for (const Term& term : month) {
            const bool iceChosen = IceIsChosenFor(term.reading);
            Shown row{TypeReading(*form, term.reading, iceChosen), form->dryBulbEdit->text(),
                      form->wetBulbEdit->text()};
            const QString ice = iceChosen ? (row.tab.iceChecked ? "1" : "0") : "";
            log += QStringList{term.date,
                               term.hour,
                               WithComma(term.reading.dry),
                               WithComma(term.reading.wet),
                               WithComma(term.reading.pressure),
                               ice}
                       .join(';')
                       .toUtf8() +
                   "\r\n";
            shown.push_back(row);
        }

        const ToolRun run =
            RunTool({"psychrometer", "--ventilation", "0,8", "--synop", "--dry-corrections",
                     "сухой.csv", "--wet-corrections", "смоченный.csv"},
                    log,
                    {{QStringLiteral("сухой.csv"), kDryCertificate},
                     {QStringLiteral("смоченный.csv"), kWetCertificate}},
                    QLatin1Char(';'));
        QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.standardError));
        QCOMPARE(run.rows.size(), qsizetype(month.size()));
        const QStringList added{"dry_correction", "dry_corrected", "wet_correction",
                                "wet_corrected",  "humidity",      "dew_point",
                                "synop",          "status"};
        QCOMPARE(run.header.mid(6), added);
        int computed = 0, resets = 0, refused = 0, iced = 0;
        for (std::size_t i = 0; i < month.size(); ++i) {
            const Term& term = month[i];
            QStringList row = run.rows[qsizetype(i)];
            const QString status = row.last().trimmed();
            for (QString& cell : row) {
                cell = cell.replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
            }
            const QString context =
                QStringLiteral("%1 %2: %3 / %4, window %5 / %6 -> %7 %8: %9")
                    .arg(term.date, term.hour, term.reading.dry, term.reading.wet, shown[i].dry,
                         shown[i].wet, shown[i].tab.humidity, shown[i].tab.dewPoint, row.join(';'));
            if (status == "ok" || status == "saturation_reset") {
                const bool reset = status == "saturation_reset";
                QVERIFY2(shown[i].tab.refused == reset && shown[i].tab.wetRed == reset,
                         qPrintable(context));
                QVERIFY2(row[7] == shown[i].dry, qPrintable(context));
                if (!reset) {
                    QVERIFY2(row[9] == shown[i].wet, qPrintable(context));
                }
                QVERIFY2(row[10] == shown[i].tab.humidity, qPrintable(context));
                QVERIFY2(row[11] == shown[i].tab.dewPoint, qPrintable(context));
                // The telegram's groups code the corrected air temperature.
                QVERIFY2(row[12] == shown[i].tab.synop, qPrintable(context + shown[i].tab.synop));
                (reset ? resets : computed) += 1;
                iced += shown[i].tab.iceChecked ? 1 : 0;
            } else {
                // A reading outside a certificate, or a corrected temperature outside its field.
                QVERIFY2(status == "no_correction" || status == "out_of_range",
                         qPrintable(context));
                QVERIFY2(shown[i].tab.refused, qPrintable(context));
                QVERIFY2(row[6].isEmpty() && row[10].isEmpty(), qPrintable(context));
                ++refused;
            }
        }
        qInfo("%d terms computed (%d with ice), %d reset, %d refused", computed, iced, resets,
              refused);
        // The month reaches every kind of row.
        QVERIFY(computed > int(month.size()) / 2);
        QVERIFY(resets > 0);
        QVERIFY(refused > 0);
        QVERIFY(iced > 0);
    }
};

TUMANIKA_WIDGET_TEST_MAIN(CorrectionsAgreementTest)
#include "corrections_agreement_test.moc"
