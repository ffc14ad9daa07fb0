// The window with the thermometers' certificates that its settings file names, as the observer
// types and clicks: a reading typed is shown as the corrected temperature in purple with the
// reading, the correction and the certificate's own line as its tooltip and description; the
// field shows the reading again while it is edited; a reading outside the certificate is refused
// as an out-of-range entry is; the copied line carries the temperatures as shown; a certificate
// that cannot be taken is named at start-up in a message box, and its thermometer goes without.
// Runs offscreen and, with Windows' own window system and message boxes, under Wine
// (tests/windows).
#include "calc/psychrometer.h"
#include "tests/ui/formdriver.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace formdriver;

namespace {

const QColor kPurple{128, 0, 128};

// The dry bulb's certificate to 20.0 degC and the wet bulb's, as a station copies them.
const char kDryCertificate[] = "# Термометр ТМ-4 № 1234, свидетельство № 56/78\n"
                               "от;до;поправка\n-20,0;-0,1;0,0\n0,0;10,0;0,0\n"
                               "10,1;15,0;+0,1\n15,1;20,0;+0,2\n";
const char kWetCertificate[] = "# Термометр ТМ-4 № 5678\r\nот;до;поправка\r\n-30,0;-0,1;-0,1\r\n"
                               "0,0;30,0;+0,1\r\n";
// The dry bulb's certificate with a gap after its second interval (line 4).
const char kCertificateWithAGap[] = "от;до;поправка\n-20,0;-0,1;0,0\n0,0;10,0;0,0\n"
                                    "10,2;15,0;+0,1\n";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The window of a settings file whose [Corrections] names the two files beside it, written first
// with the given texts; the alarm is silenced.
std::unique_ptr<testsupport::TestWindow> OpenWithCertificates(const testsupport::TempSettings& file,
                                                              const QByteArray& dry,
                                                              const QByteArray& wet) {
    WriteFile(file.Folder() + QStringLiteral("/сухой.csv"), dry);
    WriteFile(file.Folder() + QStringLiteral("/смоченный.csv"), wet);
    file.Write("[Opts]\nBeep=0\n[Corrections]\nDry=сухой.csv\nWet=смоченный.csv\n");
    return testsupport::OpenMainWindow(file);
}

QString Described(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Description) : QStringLiteral("(no interface)");
}

// The dry bulb typed and left into the wet bulb, the wet bulb typed and left by Tab.
void TypeReadings(testsupport::TestWindow& form, const QString& dry, const QString& wet) {
    TypeAndTab(form.dryBulbEdit, dry);
    Type(form.wetBulbEdit, wet);
    QTest::keyClick(form.wetBulbEdit, Qt::Key_Tab);
}

} // namespace

class CorrectionsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void theReadingsTypedShowTheirCorrectedTemperaturesInPurpleAndComputeWithThem() {
        testsupport::TempSettings file;
        auto form = OpenWithCertificates(file, kDryCertificate, kWetCertificate);
        const Alarms heard;
        TypeReadings(*form, QStringLiteral("20"), QStringLiteral("15.0"));
        QCOMPARE(heard.Count(), 0);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("20.2"));
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("15.1"));
        QCOMPARE(TextColor(form->dryBulbEdit), kPurple);
        QCOMPARE(TextColor(form->wetBulbEdit), kPurple);
        const calc::PsychrometerResult expected =
            calc::EvaluatePsychrometerReading({20.2, 15.1, 1000, physics::Ventilation::Aspirated});
        QCOMPARE(form->humidityResult->text(), QString::fromStdString(expected.humidityText));
        QCOMPARE(form->dewPointResult->text(), QString::fromStdString(expected.dewPointText));
        const QString dryExplained = QString::fromUtf8(
            "отсчёт 20.0, поправка +0.2\nТермометр ТМ-4 № 1234, свидетельство № 56/78");
        QCOMPARE(form->dryBulbEdit->toolTip(), dryExplained);
        QCOMPARE(Described(form->dryBulbEdit), dryExplained.simplified());
        QCOMPARE(form->wetBulbEdit->toolTip(),
                 QString::fromUtf8("отсчёт 15.0, поправка +0.1\nТермометр ТМ-4 № 5678"));
        // The dew-point tab and the copied line take the temperatures as shown.
        QCOMPARE(form->airTemperatureEdit->text(), QStringLiteral("20.2"));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(form->copyButton, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("20.2\t15.1\t1000\t\t2 м/с\t") +
                     QString::fromStdString(expected.humidityText));
    }

    // What the observer types into such a field is a reading: a click into it (or Tab) shows the
    // reading to edit, in the plain colour, and leaving it unchanged brings the temperature back.
    // A field left by Enter keeps the focus and shows its temperature; the first key that edits
    // it shows the reading, so that a reading is never corrected twice.
    void editingAFieldShowsItsReadingAndLeavingItTheTemperature() {
        testsupport::TempSettings file;
        auto form = OpenWithCertificates(file, kDryCertificate, kWetCertificate);
        TypeReadings(*form, QStringLiteral("20.0"), QStringLiteral("15.0"));
        const QString humidity = form->humidityResult->text();
        const Alarms heard;
        QTest::mouseClick(form->dryBulbEdit, Qt::LeftButton);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(TextColor(form->dryBulbEdit), WindowTextColor());
        QTest::keyClick(form->dryBulbEdit, Qt::Key_Tab);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("20.2"));
        QCOMPARE(TextColor(form->dryBulbEdit), kPurple);
        QCOMPARE(QApplication::focusWidget(), form->wetBulbEdit);
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("15.0")); // Tab came into it
        QVERIFY(form->wetBulbEdit->hasSelectedText());
        QTest::keyClick(form->wetBulbEdit, Qt::Key_Tab);
        QCOMPARE(heard.Count(), 0);
        QCOMPARE(form->humidityResult->text(), humidity);

        Type(form->wetBulbEdit, QStringLiteral("14"));
        QTest::keyClick(form->wetBulbEdit, Qt::Key_Return);
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("14.1"));
        QTest::keyClick(form->wetBulbEdit, Qt::Key_End);
        QTest::keyClick(form->wetBulbEdit, Qt::Key_Backspace);
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("14."));
        QTest::keyClicks(form->wetBulbEdit, QStringLiteral("5"));
        QTest::keyClick(form->wetBulbEdit, Qt::Key_Return);
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("14.6"));
        QCOMPARE(heard.Count(), 0);
    }

    void aReadingOutsideTheCertificateIsRefusedWithTheAlarmAndThePreviousTemperatureBack() {
        testsupport::TempSettings file;
        auto form = OpenWithCertificates(file, kDryCertificate, kWetCertificate);
        TypeReadings(*form, QStringLiteral("12.0"), QStringLiteral("10.0"));
        const Alarms heard;
        Type(form->dryBulbEdit, QStringLiteral("25.3"));
        QTest::keyClick(form->dryBulbEdit, Qt::Key_Return);
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("12.1"));
        QCOMPARE(TextColor(form->dryBulbEdit), kRed);
        const QString sentence = QString::fromUtf8(
            "Сухой: отсчёт 25.3 — вне интервалов свидетельства −20.0…20.0 °C, оставлено 12.1");
        QCOMPARE(BalloonBeside(*form, form->dryBulbEdit), sentence);
        QCOMPARE(form->dryBulbEdit->toolTip(), sentence);
        // Typed again within the certificate, the field is purple and explained anew.
        Type(form->dryBulbEdit, QStringLiteral("16.0"));
        QTest::keyClick(form->dryBulbEdit, Qt::Key_Return);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("16.2"));
        QCOMPARE(TextColor(form->dryBulbEdit), kPurple);
        QVERIFY(form->dryBulbEdit->toolTip().startsWith(
            QString::fromUtf8("отсчёт 16.0, поправка +0.2")));
    }

    // The field's range bounds the temperature computed with, whichever reading gave it.
    void aCorrectedTemperatureOutsideTheFieldsRangeIsRefused() {
        testsupport::TempSettings file;
        auto form = OpenWithCertificates(file, "-20,0;45,0;0,0\n45,1;49,9;+0,2\n", kWetCertificate);
        const Alarms heard;
        Type(form->dryBulbEdit, QStringLiteral("49.9"));
        QTest::keyClick(form->dryBulbEdit, Qt::Key_Return);
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(BalloonBeside(*form, form->dryBulbEdit),
                 QString::fromUtf8("Сухой: отсчёт 49.9 с поправкой +0.2 — это 50.1, вне "
                                   "диапазона −20…49.9 °C, оставлено 20.0"));
    }

    void aCertificateThatCannotBeTakenIsNamedAtStartAndItsThermometerGoesWithout() {
        testsupport::TempSettings file;
        auto form = OpenWithCertificates(file, kCertificateWithAGap, kWetCertificate);
        const QString path = QDir::toNativeSeparators(file.Folder() + QStringLiteral("/сухой.csv"));
        const QStringList boxes = testsupport::Watchdog().TakeClosed();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().section(QLatin1Char('\n'), 1),
                 QString::fromUtf8("Ошибка чтения ") + path +
                     QString::fromUtf8("\nстрока 4: между интервалом строки 3 (от 0,0 до 10,0) и "
                                       "интервалом от 10,2 до 15,0 пропуск: он должен начинаться "
                                       "с 10,1\nСухой термометр считается без поправок."));
        TypeReadings(*form, QStringLiteral("20"), QStringLiteral("15.0"));
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(TextColor(form->dryBulbEdit), WindowTextColor());
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("15.1"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(CorrectionsWindowTest)
#include "corrections_window_test.moc"
