// Starting the window with a real settings file, the settings' message boxes, the ventilation
// choice and closing the window with Esc.
#include "app/settingsfile.h"
#include "physics/wetbulb.h"
#include "settings/settings.h"
#include "tests/support/mainwindow.h"
#include "ui/alarm.h"
#include "ui/app_title.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

namespace {

QString DefaultCaption() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

class WindowStartupTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void theSettingsFileChoosesPageFocusVentilationAndColour_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("ventilation");
        QTest::addColumn<int>("alarms");
        QTest::addColumn<QColor>("colour");
        const QColor standard(165, 203, 202);
        QTest::newRow("no file") << QByteArray() << "tsAsp"
                                 << "DryEdit"
                                 << "rbnBigVnt" << 0 << standard;
        QTest::newRow("HumCalc") << QByteArray("[AutoSave]\nHumCalc=1\n[Opts]\nBeep=0\n") << "tsHum"
                                 << "TAirEdit"
                                 << "rbnBigVnt" << 0 << standard;
        QTest::newRow("Expert without HumCalc")
            << QByteArray("[AutoSave]\nExpert=1\nHumCalc=0\n[Opts]\nBeep=0\n") << "tsHum"
            << "TAirEdit"
            << "rbnBigVnt" << 0 << standard;
        QTest::newRow("station instrument, silenced")
            << QByteArray("[AutoSave]\nVentilation=0\n[Opts]\nBeep=0\n") << "tsAsp"
            << "DryEdit"
            << "rbnSmallVnt" << 1 << standard;
        QTest::newRow("red window") << QByteArray("[Opts]\nColor=0xFF\nBeep=0\n") << "tsAsp"
                                    << "DryEdit"
                                    << "rbnBigVnt" << 0 << QColor(255, 0, 0);
    }

    void theSettingsFileChoosesPageFocusVentilationAndColour() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, page);
        QFETCH(QString, focus);
        QFETCH(QString, ventilation);
        QFETCH(int, alarms);
        QFETCH(QColor, colour);
        testsupport::TempSettings file;
        if (!ini.isEmpty()) {
            file.Write(ini);
        }
        const bool humCalcRead = ini.contains("HumCalc=1");
        const auto alarmsBefore = ui::AlarmCount();
        auto form = testsupport::OpenMainWindow(file);
        QCOMPARE(ui::AlarmCount() - alarmsBefore, static_cast<std::uint64_t>(alarms));
        QCOMPARE(form->pages->currentWidget()->objectName(), page);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(form->findChild<QRadioButton*>(ventilation)->isChecked());
        QCOMPARE(form->currentSettings().ventilation, ventilation == "rbnSmallVnt"
                                                          ? physics::Ventilation::Station
                                                          : physics::Ventilation::Aspirated);
        QCOMPARE(form->palette().color(QPalette::Window), colour);
        // Opening the dew-point page at start is not the user's choice of page.
        QCOMPARE(form->currentSettings().dewPointPageLast, humCalcRead);
        QVERIFY(form->airTemperatureEdit->isModified());
        // No message box at start (the cleanup checks that none was closed).
    }

    void choosingTheOtherVentilationWarnsOnceAndAClickOnTheChosenOneDoesNothing() {
        testsupport::TempSettings file;
        file.Write("[Opts]\nBeep=0\n");
        auto form = testsupport::OpenMainWindow(file);
        const auto alarmsBefore = ui::AlarmCount();

        QTest::mouseClick(form->stationButton, Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(form->currentSettings().ventilation, physics::Ventilation::Station);
        QCOMPARE(ui::AlarmCount() - alarmsBefore, 1u);
        const QStringList boxes = testsupport::Watchdog().TakeClosed();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().section(QLatin1Char('\n'), 1),
                 QString::fromUtf8("БУДЬТЕ ВНИМАТЕЛЬНЫ!!!\nВаш выбор сохраняется и\n"
                                   "после выхода из программы"));

        QTest::mouseClick(form->stationButton, Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(ui::AlarmCount() - alarmsBefore, 1u);
        QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList());
    }

    void escClosesTheWindowFromEitherPage_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Влажность, a field") << QByteArray() << "WetEdit";
        QTest::newRow("Влажность, a radio button") << QByteArray() << "rbnBigVnt";
        QTest::newRow("Точка росы, a field")
            << QByteArray("[AutoSave]\nHumCalc=1\n") << "DewPointEdit";
        QTest::newRow("Точка росы, a button") << QByteArray("[AutoSave]\nHumCalc=1\n") << "bnAbout";
    }

    void escClosesTheWindowFromEitherPage() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, focus);
        testsupport::TempSettings file;
        if (!ini.isEmpty()) {
            file.Write(ini);
        }
        auto form = testsupport::OpenMainWindow(file);
        auto* control = form->findChild<QWidget*>(focus);
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        QTRY_VERIFY(!form->isVisible());
    }

    void anUnreadableSettingsFileIsReportedWithTheProgramsFileNameAsCaption() {
        testsupport::TempSettings file;
        QVERIFY(QDir().mkdir(file.Path())); // something that is not a readable file
        const settings::Settings read = app::settingsfile::Load(file.Path());
        QCOMPARE(testsupport::Watchdog().TakeClosed(),
                 QStringList{DefaultCaption() + QLatin1Char('\n') +
                             QString::fromUtf8("Ошибка чтения ") + file.Path()});
        QCOMPARE(read.expertView, false);
        // The program then starts from the defaults, as without a file.
        QVERIFY(read == settings::Settings{});
    }

    void anUnwritableSettingsFileIsReportedWithTheProgramsTitle() {
        testsupport::TempSettings file;
        const QString path = file.Folder() + QStringLiteral("/missing/tumanika.INI");
        ui::apptitle::SetApplicationTitle(ui::apptitle::ProgramTitle());
        app::settingsfile::Save(path, settings::Settings{});
        QCOMPARE(testsupport::Watchdog().TakeClosed(),
                 QStringList{QString::fromUtf8("Туманика\nОшибка записи ") + path});
    }

    void theSettingsAreWrittenWithoutAMessageWhenTheFolderIsThere() {
        testsupport::TempSettings file;
        file.Write("; kept\n[Opts]\nColor=255\n");
        settings::Settings values = app::settingsfile::Load(file.Path());
        values.dewPointPageLast = true;
        app::settingsfile::Save(file.Path(), values);
        const QByteArray written = file.Read();
        QVERIFY(written.contains("; kept"));
        QVERIFY(written.contains("Color=255"));
        QVERIFY(written.contains("HumCalc=1"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(WindowStartupTest)
#include "window_startup_test.moc"
