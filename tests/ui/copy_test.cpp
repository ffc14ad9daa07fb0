// Copying the page in view as one tab-separated line, as the user finds it on the clipboard.
#include "tests/ui/formdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>

using namespace formdriver;

namespace {

enum class Scene {
    HumidityAtStart,
    HumidityIcedStation,
    DewPointSimple,
    DewPointExpertAbove0,
    DewPointExpertBelow0,
};

// Brings the window into the scene as a user would.
void Play(testsupport::TestWindow& form, Scene scene) {
    switch (scene) {
    case Scene::HumidityAtStart:
    case Scene::DewPointExpertAbove0:
        break;
    case Scene::HumidityIcedStation:
        QVERIFY(!ChooseVentilation(form.stationButton).isEmpty());
        TypeAndTab(form.dryBulbEdit, "-15");
        TypeAndTab(form.wetBulbEdit, "-15");
        break;
    case Scene::DewPointSimple:
        TypeAndTab(form.relativeHumidityEdit, "50");
        break;
    case Scene::DewPointExpertBelow0:
        TypeAndTab(form.airTemperatureEdit, "-5");
        TypeAndTab(form.depressionEdit, "5");
        break;
    }
}

QByteArray SettingsOf(Scene scene) {
    switch (scene) {
    case Scene::DewPointSimple:
        return "HumCalc=1\n";
    case Scene::DewPointExpertAbove0:
    case Scene::DewPointExpertBelow0:
        return "Expert=1\n";
    default:
        return {};
    }
}

} // namespace

Q_DECLARE_METATYPE(Scene)

class CopyTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void theCopyButtonPutsThePageInViewOnTheClipboardAsOneLine_data() {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("humidity tab at start-up")
            << Scene::HumidityAtStart
            << QStringList{"20", "20", "1000", "", QString::fromUtf8("2 м/с"), "100"};
        QTest::newRow("humidity tab, iced, station instrument")
            << Scene::HumidityIcedStation
            << QStringList{
                   "-15.0", "-15.0", "1000", QString::fromUtf8("Лед"), QString::fromUtf8("0.8 м/с"),
                   " 86"};
        QTest::newRow("dew-point tab, simple view")
            << Scene::DewPointSimple << QStringList{"20.0", "50", "9.3", "10.7"};
        // Pressure and the thirteen measures follow, top to bottom; no ice measures above 0. The
        // dew point of the layout stays as it was written, the air temperature driving.
        QTest::newRow("dew-point tab, expert view above 0")
            << Scene::DewPointExpertAbove0
            << QStringList{"20.0",   "100.0",  "20",     "0.0",    "1000.0", "23.37 ",
                           "23.37 ", "0     ", "17.27 ", "14.67 ", "23.37 ", "14.88 ",
                           "23.93 ", "XXXX",   "XXXX",   "XXX",    "XXXX",   "XXX"};
        QTest::newRow("dew-point tab, expert view below 0")
            << Scene::DewPointExpertBelow0
            << QStringList{"-5.0",   "67.9",   "-10.0",  "5.0",    "1000.0", "2.861 ",
                           "4.214 ", "1.353 ", "2.312 ", "1.782 ", "2.861 ", "1.785 ",
                           "2.87  ", "4.014 ", "1.153 ", "95.3",   "-8.905", "71.3"};
    }

    void theCopyButtonPutsThePageInViewOnTheClipboardAsOneLine() {
        QFETCH(Scene, scene);
        QFETCH(QStringList, values);
        testsupport::TempSettings file;
        auto form = Open(file, SettingsOf(scene));
        Play(*form, scene);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(form->copyButton, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), values.join(QLatin1Char('\t')));
    }

    void aFieldBeingEditedIsComputedBeforeTheLineIsCopied() {
        testsupport::TempSettings file;
        auto form = Open(file);
        Type(form->wetBulbEdit, "15");
        QTest::mouseClick(form->copyButton, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8("20\t15.0\t1000\t\t2 м/с\t 59"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(CopyTest)
#include "copy_test.moc"
