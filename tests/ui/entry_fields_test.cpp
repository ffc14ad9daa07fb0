// The eight entry fields as the user types into them: what each shows after it is left, which
// characters the key filter lets through, when leaving a field computes, and pasted text.
#include "tests/ui/formdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

using namespace formdriver;

class EntryFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void aNumberTypedIntoAFieldIsShownInTheFieldsFormatOrRefused_data() {
        QTest::addColumn<bool>("expert");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("alarms");
        const auto row = [](const char* name, bool expert, const char* field, const char* typed,
                            const char* shown, int alarms) {
            QTest::newRow(name) << expert << QString::fromLatin1(field)
                                << QString::fromLatin1(typed) << QString::fromLatin1(shown)
                                << alarms;
        };
        // The other fields keep the window's first values, so that leaving the field computes
        // without an alarm of its own.
        row("49.9 is the highest dry-bulb reading", false, "DryEdit", "49.9", "49.9", 0);
        row("a dry-bulb reading of 50 is refused", false, "DryEdit", "50", "20.0", 1);
        row("a dry-bulb reading of -20.1 is refused", false, "DryEdit", "-20.1", "20.0", 1);
        row("an emptied field is refused", false, "DryEdit", "", "20.0", 1);
        row("a minus alone is refused", false, "DryEdit", "-", "20.0", 1);
        row("the pressure gets its decimal", false, "PEdit", "1000", "1000.0", 0);
        row("a pressure of 549 is refused", false, "PEdit", "549", "1000.0", 1);
        row("a point alone reads as 0", false, "DewPointEdit", ".", "0.0", 0);
        row("a minus and a point read as 0, without the minus", false, "DewPointEdit", "-.", "0.0",
            0);
        row("a negative number that rounds to 0 has no minus", false, "DewPointEdit", "-0.04",
            "0.0", 0);
        row("a negative dew point", false, "DewPointEdit", "-20", "-20.0", 0);
        row("a trailing point", false, "DewPointEdit", "5.", "5.0", 0);
        row("a half rounds away from zero", false, "DewPointEdit", "7.25", "7.3", 0);
        row("a negative half rounds away from zero", false, "DewPointEdit", "-7.25", "-7.3", 0);
        row("a humidity of 100 is accepted", false, "RelHumEdit", "100", "100", 0);
        row("a humidity of 0 is refused", false, "RelHumEdit", "0", "100", 1);
        row("a negative air pressure is refused when the field is left", true, "PAirEdit", "-5",
            "1000.0", 1);
        row("the expert view's humidity keeps its decimal", true, "RelHumEdit", "56.4", "56.4", 0);
    }

    void aNumberTypedIntoAFieldIsShownInTheFieldsFormatOrRefused() {
        QFETCH(bool, expert);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, alarms);
        testsupport::TempSettings file;
        auto form = Open(file, expert ? "Expert=1\n" : "");
        auto* edit = ShowField(*form, field);
        const Alarms heard;
        // Enter reads the field where it stands (Tab on from the dry bulb lets it wait for the
        // wet bulb).
        Type(edit, typed);
        LeaveField(*form, edit, Leave::Enter);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(heard.Count(), alarms);
        // Shown in red while it holds the previous number of a refused entry.
        QCOMPARE(TextColor(edit) == kRed, alarms > 0);
    }

    void aRefusedEntryBringsBackTheLastAcceptedNumberNotTheFirst() {
        testsupport::TempSettings file;
        auto form = Open(file);
        Type(form->dryBulbEdit, "25");
        LeaveField(*form, form->dryBulbEdit, Leave::Enter);
        const Alarms heard;
        Type(form->dryBulbEdit, "60");
        LeaveField(*form, form->dryBulbEdit, Leave::Enter);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("25.0"));
        QCOMPARE(heard.Count(), 1);
    }

    void eachTypedCharacterIsJudgedByTheKeyFilter_data() {
        QTest::addColumn<bool>("expert");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart"); // or the caret, when nothing is selected
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("character"); // as X11 reports it
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("alarms");
        struct Typing {
            const char* field;
            const char* before;
            int selectionStart;
            int selectionLength;
        };
        const auto row = [](const char* name, bool expert, Typing typing, int key,
                            const QString& character, const char* after, int alarms) {
            QTest::newRow(name) << expert << QString::fromLatin1(typing.field)
                                << QString::fromLatin1(typing.before) << typing.selectionStart
                                << typing.selectionLength << key << character
                                << QString::fromLatin1(after) << alarms;
        };
        const QString minus = QStringLiteral("-");
        const QString point = QStringLiteral(".");
        row("a digit", false, {"DryEdit", "2", 1, 0}, Qt::Key_5, "5", "25", 0);
        row("a minus at the start", false, {"DryEdit", "20", 0, 0}, Qt::Key_Minus, minus, "-20", 0);
        row("a minus after the first character", false, {"DryEdit", "20", 1, 0}, Qt::Key_Minus,
            minus, "20", 1);
        row("a second minus", false, {"DryEdit", "-20", 0, 0}, Qt::Key_Minus, minus, "-20", 1);
        row("a minus over the selected minus", false, {"DryEdit", "-20", 0, 1}, Qt::Key_Minus,
            minus, "-20", 0);
        row("a minus over the whole text", false, {"DryEdit", "20", 0, 2}, Qt::Key_Minus, minus,
            "-", 0);
        row("a minus over a selection after the start", false, {"DryEdit", "20", 1, 1},
            Qt::Key_Minus, minus, "20", 1);
        row("no minus in the pressure", false, {"PEdit", "1000", 0, 0}, Qt::Key_Minus, minus,
            "1000", 1);
        row("no minus in the depression", false, {"DewPointDeprEdit", "0", 0, 0}, Qt::Key_Minus,
            minus, "0", 1);
        row("no minus in the humidity", false, {"RelHumEdit", "100", 0, 0}, Qt::Key_Minus, minus,
            "100", 1);
        row("a minus in the air pressure", true, {"PAirEdit", "1000.0", 0, 6}, Qt::Key_Minus, minus,
            "-", 0);
        row("a second point", false, {"DryEdit", "2.5", 3, 0}, Qt::Key_Period, point, "2.5", 1);
        row("a point over the selected point", false, {"DryEdit", "2.5", 1, 1}, Qt::Key_Period,
            point, "2.5", 0);
        row("no point in the whole-percent humidity", false, {"RelHumEdit", "56", 2, 0},
            Qt::Key_Period, point, "56", 1);
        row("a point in the expert view's humidity", true, {"RelHumEdit", "56", 2, 0},
            Qt::Key_Period, point, "56.", 0);
        row("a letter", false, {"DryEdit", "20", 2, 0}, Qt::Key_A, "a", "20", 1);
        row("a Cyrillic letter", false, {"DryEdit", "20", 2, 0}, 0x0416, QString::fromUtf8("ж"),
            "20", 1);
        row("a comma is typed as a point", false, {"DryEdit", "20", 2, 0}, Qt::Key_Comma, ",",
            "20.", 0);
        row("a comma over the selected point", false, {"DryEdit", "2.5", 1, 1}, Qt::Key_Comma, ",",
            "2.5", 0);
        row("a comma after a point", false, {"DryEdit", "2.5", 3, 0}, Qt::Key_Comma, ",", "2.5", 1);
        row("no comma in the whole-percent humidity", false, {"RelHumEdit", "56", 2, 0},
            Qt::Key_Comma, ",", "56", 1);
        row("a space", false, {"DryEdit", "20", 0, 0}, Qt::Key_Space, " ", "20", 1);
        row("Ctrl+V does not paste", false, {"DryEdit", "20", 2, 0}, Qt::Key_V, "\x16", "20", 1);
        row("Ctrl+X does not cut", false, {"DryEdit", "20", 0, 2}, Qt::Key_X, "\x18", "20", 1);
        row("Ctrl+Z does not undo", false, {"DryEdit", "20", 2, 0}, Qt::Key_Z, "\x1a", "20", 1);
        row("Backspace", false, {"DryEdit", "20", 2, 0}, Qt::Key_Backspace, "\b", "2", 0);
        row("Delete, reported with DEL", false, {"DryEdit", "20", 0, 0}, Qt::Key_Delete, "\x7f",
            "0", 0);
        row("Delete, reported without a character", false, {"DryEdit", "20", 0, 0}, Qt::Key_Delete,
            "", "0", 0);
    }

    void eachTypedCharacterIsJudgedByTheKeyFilter() {
        QFETCH(bool, expert);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(int, key);
        QFETCH(QString, character);
        QFETCH(QString, after);
        QFETCH(int, alarms);
        testsupport::TempSettings file;
        auto form = Open(file, expert ? "Expert=1\n" : "");
        auto* edit = ShowField(*form, field);
        QTest::mouseClick(edit, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        edit->setText(before);
        if (selectionLength > 0) {
            edit->setSelection(selectionStart, selectionLength);
        } else {
            edit->setCursorPosition(selectionStart);
        }
        const Alarms heard;
        // A control character comes with the Ctrl key held.
        const bool control =
            !character.isEmpty() && character.at(0).unicode() < u' ' && key != Qt::Key_Backspace;
        QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(key), character,
                            control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(edit->text(), after);
        QCOMPARE(heard.Count(), alarms);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("99"));
    }

    void leavingAChangedFieldComputesOnceAndAnUnchangedOneComputesNothing() {
        testsupport::TempSettings file;
        auto form = Open(file);
        // The dew-point page shows its layout texts until a calculation hands over to it.
        const QString untouched = QStringLiteral("0");
        QTest::mouseClick(form->dryBulbEdit, Qt::LeftButton);
        LeaveField(*form, form->dryBulbEdit, Leave::Enter);
        LeaveField(*form, form->dryBulbEdit, Leave::CalcButton);
        QCOMPARE(form->depressionEdit->text(), untouched);
        Type(form->dryBulbEdit, "20");
        LeaveField(*form, form->dryBulbEdit, Leave::Enter);
        QCOMPARE(form->depressionEdit->text(), QStringLiteral("0.0"));

        Type(form->wetBulbEdit, "15");
        LeaveField(*form, form->wetBulbEdit, Leave::Enter);
        QCOMPARE(QApplication::focusWidget(), form->wetBulbEdit);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
        QVERIFY(!form->wetBulbEdit->isModified());
    }

    void anotherWindowTakingTheInputDoesNotLeaveTheField() {
        testsupport::TempSettings file;
        auto form = Open(file);
        Type(form->wetBulbEdit, "15");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(form->humidityResult->text(), QStringLiteral("100"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->wetBulbEdit);
        LeaveField(*form, form->wetBulbEdit, Leave::Tab);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
    }

    // Enter reads what was pasted where it stands (Tab on from the dry bulb would let it wait).
    void pastedTextIsJudgedWhenTheFieldIsLeft_data() {
        QTest::addColumn<bool>("expert");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("dewPoint"); // dewPointEdit afterwards; empty: not checked
        QTest::addColumn<int>("alarms");
        const auto row = [](const char* name, bool expert, const char* field, const QString& pasted,
                            const char* shown, const char* dewPoint, int alarms) {
            QTest::newRow(name) << expert << QString::fromLatin1(field) << pasted
                                << QString::fromLatin1(shown) << QString::fromLatin1(dewPoint)
                                << alarms;
        };
        // The dew point tells the humidity kept: 56 % at 20 degC gives 11.0, 56.4 % gives 11.1.
        row("a decimal in the whole-percent humidity is rounded off", false, "RelHumEdit", "56.4",
            "56", "11.0", 0);
        row("the expert view keeps it", true, "RelHumEdit", "56.4", "56.4", "11.1", 0);
        row("a negative depression is refused", false, "DewPointDeprEdit", "-1", "0.0", "20.0", 1);
        row("leading spaces are skipped", false, "DewPointEdit", "  12", "12.0", "12.0", 0);
        row("an exponent", false, "DewPointEdit", "1e1", "10.0", "10.0", 0);
        row("a trailing space is refused", false, "DryEdit", "12 ", "20.0", "", 1);
        row("a comma is no decimal point", false, "DryEdit", "1,5", "20.0", "", 1);
        row("Cyrillic text is refused", false, "DryEdit", QString::fromUtf8("два"), "20.0", "", 1);
    }

    void pastedTextIsJudgedWhenTheFieldIsLeft() {
        QFETCH(bool, expert);
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, dewPoint);
        QFETCH(int, alarms);
        testsupport::TempSettings file;
        auto form = Open(file, expert ? "Expert=1\n" : "");
        auto* edit = ShowField(*form, field);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        const Alarms heard;
        edit->paste(); // what the field's context menu does
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        if (!dewPoint.isEmpty()) {
            QCOMPARE(form->dewPointEdit->text(), dewPoint);
        }
        QCOMPARE(heard.Count(), alarms);
    }
};

TUMANIKA_WIDGET_TEST_MAIN(EntryFieldsTest)
#include "entry_fields_test.moc"
