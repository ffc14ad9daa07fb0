// The alarm as the observer sees it, typing and clicking as a user: the field concerned flashes
// (also with the sound silenced), a balloon beside it says why in words with the numbers, a field
// left red or a caption left teal keeps the reason as its tooltip, and a screen reader is told the
// same. Also how a field takes the focus (its text selected, so that a number typed at once
// replaces it) and the keypad's comma. Runs offscreen, under an X server and under Wayland.
#include "tests/ui/formdriver.h"
#include "ui/alarm_flash.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QThread>
#include <QWindow>

using namespace formdriver;

namespace {

// The flash's colour, as the window paints it.
const QColor kFlashColor{255, 200, 0};

// How long a flash is watched, and how often its colour is looked at, in milliseconds.
constexpr int kFlashWatchMs = 1000;
constexpr int kSampleMs = 5;
// The balloon stays a few seconds; it is looked for this long after it should have gone.
constexpr int kBalloonGoneMs = 9000;

QPalette::ColorRole BackgroundRole(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) ? QPalette::Base : QPalette::Window;
}

QColor Background(const QWidget* control) {
    return control->palette().color(QPalette::Active, BackgroundRole(control));
}

// The background colours that the control shows from now on, each change once, while it is
// watched.
QList<QColor> BackgroundsFromNow(const QWidget* control) {
    QList<QColor> seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kFlashWatchMs) {
        const QColor now = Background(control);
        if (seen.isEmpty() || seen.last() != now) {
            seen << now;
        }
        QTest::qWait(kSampleMs);
    }
    return seen;
}

// The colour of the field's painted background, at its right end, where no digit is.
QColor PaintedBackground(QWidget* field) {
    // Inside the frame, a few pixels from its right edge.
    constexpr int kFromRightPx = 5;
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() - kFromRightPx, image.height() / 2);
}

// The backgrounds a control is painted with, each change once with the moment it was painted,
// from its making on: what reaches the screen, where the palette alone may change twice between
// two paints.
class PaintedBackgrounds : public QObject {
public:
    explicit PaintedBackgrounds(QWidget* control) : control_(control) {
        clock_.start();
        control->installEventFilter(this);
    }
    const QList<QColor>& Changes() const { return seen_; }
    // How long the first change stayed on the screen, in milliseconds.
    qint64 FirstShownMs() const { return seen_.size() < 2 ? 0 : at_[1] - at_[0]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QColor now = Background(control_);
        if (watched == control_ && event->type() == QEvent::Paint &&
            (seen_.isEmpty() || seen_.last() != now)) {
            seen_ << now;
            at_ << clock_.elapsed();
        }
        return false;
    }

private:
    QWidget* control_;
    QElapsedTimer clock_;
    QList<QColor> seen_;
    QList<qint64> at_;
};

QString Spoken(QObject* object, QAccessible::Text what) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(what) : QStringLiteral("(no interface)");
}

// Types one key into the field, the caret at the end of its text.
void TypeKey(QLineEdit* field, Qt::Key key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
    QTest::sendKeyEvent(QTest::Click, field, key, text, modifiers);
}

// What the user does, one step of a case: "type DryEdit 75" (typed over the text, then Tab),
// "enter DryEdit 75" (typed over the text, then Enter, which reads the dry bulb where Tab would
// let it wait for the wet bulb), "key DryEdit a" (one key at the end of the text), "paste DryEdit
// abc" (over the whole text, then Enter), "click IceCheck".
void Do(testsupport::TestWindow& form, const QString& step) {
    const QStringList words = step.split(QLatin1Char(' '));
    const QString& action = words.at(0);
    auto* control = form.findChild<QWidget*>(words.at(1));
    auto* field = qobject_cast<QLineEdit*>(control);
    if (field) {
        ShowField(form, words.at(1));
    }
    const QString value = words.mid(2).join(QLatin1Char(' '));
    if (action == QLatin1String("type")) {
        TypeAndTab(field, value);
    } else if (action == QLatin1String("enter")) {
        Type(field, value);
        QTest::keyClick(field, Qt::Key_Return);
    } else if (action == QLatin1String("key")) {
        const bool control = value.startsWith(QLatin1String("Ctrl+"));
        const QString character =
            control ? QString(QChar(value.back().unicode() - u'A' + 1)) : value;
        const auto key = static_cast<Qt::Key>(control ? value.back().unicode()
                                                      : value.toUpper().at(0).unicode());
        TypeKey(field, key, character, control ? Qt::ControlModifier : Qt::NoModifier);
    } else if (action == QLatin1String("paste")) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        field->insert(value); // what pasting does, without the desktop's clipboard
        QTest::keyClick(field, Qt::Key_Return);
    } else if (action == QLatin1String("click")) {
        // Far enough from a click before that the two are no double click.
        QTest::qWait(QApplication::doubleClickInterval() + kSampleMs);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, control->height() / 2));
    }
}

} // namespace

class AlarmShownTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void aNumberTypedAtOnceAfterStartReplacesTheDryBulbReading() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        const Alarms heard;
        QCOMPARE(QApplication::focusWidget(), form->dryBulbEdit);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12.3"));
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("12.3"));
        QCOMPARE(heard.Count(), 0);
        QTest::keyClick(form->dryBulbEdit, Qt::Key_Return);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("12.3"));
    }

    void aFieldReachedByKeyboardOrProgramIsSelectedAndAClickPlacesTheCaret_data() {
        QTest::addColumn<QByteArray>("autoSave");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("selected");
        QTest::newRow("start") << QByteArray() << "start"
                               << "DryEdit" << true;
        QTest::newRow("start on the dew-point tab") << QByteArray("HumCalc=1\n") << "start"
                                                    << "TAirEdit" << false;
        QTest::newRow("Tab") << QByteArray() << "Tab"
                             << "WetEdit" << true;
        QTest::newRow("Shift+Tab") << QByteArray() << "Shift+Tab"
                                   << "DryEdit" << true;
        QTest::newRow("accelerator") << QByteArray() << "accelerator"
                                     << "WetEdit" << true;
        QTest::newRow("back to the humidity tab") << QByteArray("HumCalc=1\n") << "Ctrl+Tab"
                                                  << "DryEdit" << true;
        QTest::newRow("to the dew-point tab") << QByteArray() << "Ctrl+Tab"
                                              << "TAirEdit" << false;
        QTest::newRow("Shift+Tab into the air temperature")
            << QByteArray("HumCalc=1\n") << "Shift+Tab"
            << "TAirEdit" << false;
        QTest::newRow("brought forward by a second start") << QByteArray() << "forward"
                                                           << "WetEdit" << true;
        QTest::newRow("click") << QByteArray() << "click"
                               << "WetEdit" << false;
    }

    void aFieldReachedByKeyboardOrProgramIsSelectedAndAClickPlacesTheCaret() {
        QFETCH(QByteArray, autoSave);
        QFETCH(QString, how);
        QFETCH(QString, field);
        QFETCH(bool, selected);
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, autoSave);
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start);
        if (how == QLatin1String("Tab")) {
            QTest::keyClick(start, Qt::Key_Tab);
        } else if (how == QLatin1String("Shift+Tab")) {
            QTest::keyClick(start, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == QLatin1String("accelerator")) {
            QTest::keyClick(start, Qt::Key_Tab); // away from the dry bulb, then Alt+М back
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            constexpr int kCyrillicEm = 0x041C; // "М" of "С&моченный"
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                static_cast<Qt::Key>(kCyrillicEm), QString::fromUtf8("м"),
                                Qt::AltModifier);
        } else if (how == QLatin1String("Ctrl+Tab")) {
            QTest::keyClick(start, Qt::Key_Tab, Qt::ControlModifier);
        } else if (how == QLatin1String("forward")) {
            if (OnWayland()) {
                QSKIP("a headless Wayland compositor activates no window");
            }
            QTest::mouseClick(form->wetBulbEdit, Qt::LeftButton);
            QVERIFY(!form->wetBulbEdit->hasSelectedText());
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            form->BringToFront();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(form->wetBulbEdit, Qt::LeftButton, {}, QPoint(6, 12));
        }
        auto* edit = form->findChild<QLineEdit*>(field);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->hasSelectedText(), selected);
        if (selected) {
            QCOMPARE(edit->selectedText(), edit->text());
        }
    }

    void aCommaTypedIsTakenAsThePointByThePointsRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("alarms");
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("the keypad's comma") << "DryEdit" << keypad << "21,5"
                                            << "21.5" << 0;
        QTest::newRow("the main keys' comma") << "DryEdit" << 0 << "21,5"
                                              << "21.5" << 0;
        QTest::newRow("a comma after a point") << "DryEdit" << keypad << "2.1,5"
                                               << "2.15" << 1;
        QTest::newRow("a comma in the whole-percent humidity") << "RelHumEdit" << keypad << "56,4"
                                                               << "564" << 1;
    }

    void aCommaTypedIsTakenAsThePointByThePointsRules() {
        QFETCH(QString, field);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, alarms);
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        QLineEdit* edit = ShowField(*form, field);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        const Alarms heard;
        for (const QChar character : typed) {
            const bool comma = character == QLatin1Char(',');
            const Qt::Key key = comma ? Qt::Key_Comma
                                : character == QLatin1Char('.')
                                    ? Qt::Key_Period
                                    : static_cast<Qt::Key>(Qt::Key_0 + character.digitValue());
            QTest::sendKeyEvent(QTest::Click, edit, key, QString(character),
                                comma ? Qt::KeyboardModifiers(modifiers) : Qt::KeypadModifier);
        }
        QCOMPARE(edit->text(), shown);
        QVERIFY(edit->isModified());
        QCOMPARE(heard.Count(), alarms);
        if (alarms > 0) {
            QCOMPARE(Background(edit), kFlashColor);
            return;
        }
        // Read as the number typed.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(heard.Count(), 0);
    }

    void aRefusedKeyOnABusyComputerStillShowsBothFlashesOfTheField() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        const QColor before = Background(form->dryBulbEdit);
        const PaintedBackgrounds painted(form->dryBulbEdit);
        TypeKey(form->dryBulbEdit, Qt::Key_A, QStringLiteral("a"));
        // The program held up after the alarm for longer than a flash, as by a balloon that a
        // busy computer is slow to show.
        constexpr unsigned long kHeldUpMs = 400;
        QThread::msleep(kHeldUpMs);
        QTest::qWait(kFlashWatchMs);
        QCOMPARE(painted.Changes(), (QList<QColor>{kFlashColor, before, kFlashColor, before}));
        // The first change shown for its phase, not taken back as soon as it was painted (half a
        // phase: a timer never comes early, and only the painting after it may be late).
        QVERIFY2(painted.FirstShownMs() >= ui::AlarmFlash::kPhaseMs / 2,
                 qPrintable(QStringLiteral("shown %1 ms").arg(painted.FirstShownMs())));
    }

    void aRefusedKeyFlashesTheFieldTwiceAndSaysWhyWithTheSoundSilenced() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        const int height = form->height();
        const QRect place = form->dryBulbEdit->geometry();
        const QColor before = Background(form->dryBulbEdit);
        QCOMPARE(PaintedBackground(form->dryBulbEdit), before);
        const Alarms heard;
        TypeKey(form->dryBulbEdit, Qt::Key_A, QStringLiteral("a"));
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(PaintedBackground(form->dryBulbEdit), kFlashColor);
        QCOMPARE(BalloonBeside(*form, form->dryBulbEdit),
                 QString::fromUtf8("Сухой: «a» не вводится — только цифры, минус и точка"));
        // Two changes of the background, then the field as it was; nothing moved.
        QCOMPARE(BackgroundsFromNow(form->dryBulbEdit),
                 (QList<QColor>{kFlashColor, before, kFlashColor, before}));
        QCOMPARE(PaintedBackground(form->dryBulbEdit), before);
        QCOMPARE(form->dryBulbEdit->geometry(), place);
        QCOMPARE(form->height(), height);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("20"));
        QCOMPARE(heard.Count(), 1);
    }

    void everyAlarmWithAReasonIsToldBesideItsControl_data() {
        QTest::addColumn<QByteArray>("autoSave");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("sentence");
        const auto row = [](const char* name, const char* autoSave, QStringList steps,
                            const char* control, const char* sentence) {
            QTest::newRow(name) << QByteArray(autoSave) << steps << QString::fromLatin1(control)
                                << QString::fromUtf8(sentence);
        };
        row("a letter", "", {"key DryEdit a"}, "DryEdit",
            "Сухой: «a» не вводится — только цифры, минус и точка");
        row("Ctrl+V", "", {"key DryEdit Ctrl+V"}, "DryEdit",
            "Сухой: «Ctrl+V» не вводится — только цифры, минус и точка");
        row("a minus after the first character", "", {"key DryEdit -"}, "DryEdit",
            "Сухой: минус ставится только первым и один раз");
        row("a minus in the pressure", "", {"key PEdit -"}, "PEdit",
            "Давление: минус не вводится — величина не бывает отрицательной");
        row("a second point", "", {"type DryEdit 2.5", "key DryEdit ."}, "DryEdit",
            "Сухой: точка уже есть, вторая не вводится");
        row("a point in the whole-percent humidity", "", {"key RelHumEdit ."}, "RelHumEdit",
            "Влажность: в простом виде — целые проценты, точка не вводится");
        row("text that is no number", "", {"paste DryEdit abc"}, "DryEdit",
            "Сухой: «abc» — не число, оставлено 20.0");
        row("an emptied field", "", {"enter DryEdit "}, "DryEdit",
            "Сухой: поле пусто, оставлено 20.0");
        row("an out-of-range reading", "", {"enter DryEdit 75"}, "DryEdit",
            "Сухой: 75.0 — вне диапазона −20…49.9 °C, оставлено 20.0");
        row("an out-of-range pressure", "", {"type PEdit 549"}, "PEdit",
            "Давление: 549.0 — вне диапазона 550…1100 гПа, оставлено 1000.0");
        row("a negative depression", "", {"paste DewPointDeprEdit -1"}, "DewPointDeprEdit",
            "Дефицит точки росы: −1.0 — вне диапазона 0…100 °C, оставлено 0.0");
        row("a wet bulb above the dry bulb", "", {"type WetEdit 21"}, "WetEdit",
            "Смоченный 21.0 выше сухого 20.0: показано насыщение");
        row("a wet bulb far below the dry bulb", "", {"type DryEdit 30", "type WetEdit 10"},
            "WetEdit", "Смоченный 10.0 слишком низок для сухого 30.0: показано насыщение");
        row("a dew point above the air", "", {"type DewPointEdit 25"}, "DewPointEdit",
            "Точка росы 25.0 выше температуры воздуха 20.0: показано насыщение");
        row("an air temperature below the dew point", "",
            {"type DewPointEdit 10", "type TAirEdit 5"}, "TAirEdit",
            "Точка росы 10.0 выше температуры воздуха 5.0: показано насыщение");
        row("a depression too large", "", {"type TAirEdit 20", "type DewPointDeprEdit 100"},
            "DewPointDeprEdit", "Влажность 0 % — вне 0.5…100.5 %: показано насыщение");
        row("ice above freezing", "", {"type DryEdit 3", "type WetEdit 0", "click IceCheck"},
            "IceCheck", "Лед при сухом 3.0 °C — выше 0: принят с предупреждением");
        row("water below freezing", "",
            // computed over water; the observer declares ice (silently at -5) and unticks it
            {"type DryEdit -5", "type WetEdit -6", "click IceCheck", "click IceCheck"}, "IceCheck",
            "Вода при сухом −5.0 °C — 0 и ниже: принята с предупреждением");
    }

    void everyAlarmWithAReasonIsToldBesideItsControl() {
        QFETCH(QByteArray, autoSave);
        QFETCH(QStringList, steps);
        QFETCH(QString, control);
        QFETCH(QString, sentence);
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, autoSave);
        for (const QString& step : steps.mid(0, steps.size() - 1)) {
            Do(*form, step);
        }
        auto* concerned = form->findChild<QWidget*>(control);
        QVERIFY(concerned);
        const Alarms heard;
        Do(*form, steps.last());
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(BalloonBeside(*form, concerned), sentence);
        QCOMPARE(Background(concerned), kFlashColor);
        // A screen reader is told the same: an alert that reads the sentence.
        QLabel* balloon = Balloon(*form);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(balloon);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::AlertMessage);
        QCOMPARE(Spoken(balloon, QAccessible::Name), sentence);
    }

    void theBalloonGoesAfterAFewSecondsAndTheNextAlarmBringsItBack() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        Do(*form, QStringLiteral("enter DryEdit 75"));
        QLabel* balloon = Balloon(*form);
        QVERIFY(balloon && balloon->isVisible());
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            // A window of its own on the display, beside the main window's.
            QVERIFY(balloon->windowHandle());
            QTRY_VERIFY(balloon->windowHandle()->isExposed());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!balloon->isVisible(), kBalloonGoneMs);
        Do(*form, QStringLiteral("type PEdit 549"));
        QCOMPARE(
            BalloonBeside(*form, form->pressureEdit),
            QString::fromUtf8("Давление: 549.0 — вне диапазона 550…1100 гПа, оставлено 1000.0"));
    }

    void theBalloonFollowsItsWindowAndGoesWhenTheWindowIsMinimized() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        Do(*form, QStringLiteral("enter DryEdit 75"));
        const QString sentence = Balloon(*form)->text();
        QCOMPARE(BalloonBeside(*form, form->dryBulbEdit), sentence);
        if (!OnWayland()) { // there the compositor alone places the windows
            constexpr QPoint kMoved{40, 30};
            form->move(form->pos() + kMoved);
            QTRY_COMPARE(BalloonBeside(*form, form->dryBulbEdit), sentence);
        }
        form->showMinimized();
        QTRY_VERIFY(!Balloon(*form)->isVisible());
        form->showNormal();
    }

    void theFlashIsOffWhenTheSettingsFileSaysFlash0() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, {}, "Flash=0\n");
        const QColor before = Background(form->dryBulbEdit);
        const Alarms heard;
        TypeKey(form->dryBulbEdit, Qt::Key_A, QStringLiteral("a"));
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(BackgroundsFromNow(form->dryBulbEdit), QList<QColor>{before});
        // The reason is still told.
        QCOMPARE(BalloonBeside(*form, form->dryBulbEdit),
                 QString::fromUtf8("Сухой: «a» не вводится — только цифры, минус и точка"));
    }

    void anAlarmOfNoFieldFlashesTheWindow() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        const QColor before = Background(form.get());
        QColor whileWarned;
        // The ventilation's alarm comes with its warning, which is answered once seen.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                whileWarned = Background(form.get());
                box->accept();
            }
        });
        answer.start(kSampleMs);
        const Alarms heard;
        QTest::mouseClick(form->stationButton, Qt::LeftButton, {},
                          QPoint(5, form->stationButton->height() / 2));
        QTRY_VERIFY(whileWarned.isValid());
        answer.stop();
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(whileWarned, kFlashColor);
        QTRY_COMPARE(Background(form.get()), before);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void aRedOrTealControlKeepsItsReasonAsItsTooltipUntilItsValueChanges() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, "Expert=1\n");
        const QString wetHint = form->wetBulbEdit->toolTip();
        const QString iceHint = form->iceBox->toolTip();
        ClickTab(*form, form->psychrometerPage);

        // The wet bulb reset: red, with its reason.
        TypeAndTab(form->wetBulbEdit, QStringLiteral("21"));
        const QString reset =
            QString::fromUtf8("Смоченный 21.0 выше сухого 20.0: показано насыщение");
        QCOMPARE(TextColor(form->wetBulbEdit), kRed);
        QCOMPARE(form->wetBulbEdit->toolTip(), reset);
        QCOMPARE(Spoken(form->wetBulbEdit, QAccessible::Description), reset);
        // Typing a new reading: the reason no longer holds.
        Type(form->wetBulbEdit, QStringLiteral("1"));
        QCOMPARE(form->wetBulbEdit->toolTip(), wetHint);
        QCOMPARE(Spoken(form->wetBulbEdit, QAccessible::Description), wetHint);

        // Deep frost: the humidity caption turns teal and says why; the ice box is forced.
        TypeAndTab(form->dryBulbEdit, QStringLiteral("-15"));
        TypeAndTab(form->wetBulbEdit, QStringLiteral("-15"));
        QCOMPARE(TextColor(form->humidityResultCaption), kTeal);
        QCOMPARE(
            form->humidityResultCaption->toolTip(),
            QString::fromUtf8("Сухой −15.0 °C — ниже −10.0 °C: батист считается обледеневшим"));
        // Between 0.1 and 5.9 the ice box is teal and says why.
        TypeAndTab(form->dryBulbEdit, QStringLiteral("3"));
        TypeAndTab(form->wetBulbEdit, QStringLiteral("0"));
        QCOMPARE(TextColor(form->iceBox), kTeal);
        QCOMPARE(form->iceBox->toolTip(),
                 QString::fromUtf8(
                     "Сухой 3.0 °C — от 0.1 до 5.9: лед на батисте отмечается с предупреждением"));
        QCOMPARE(form->humidityResultCaption->toolTip(), QString());
        Type(form->dryBulbEdit, QStringLiteral("20"));
        QTest::keyClick(form->dryBulbEdit, Qt::Key_Return);
        QCOMPARE(form->iceBox->toolTip(), iceHint);

        // The expert view's pressure raised to the vapour pressure: red, with its reason.
        ClickTab(*form, form->dewPointPage);
        TypeAndTab(form->airTemperatureEdit, QStringLiteral("30"));
        TypeAndTab(form->relativeHumidityEdit, QStringLiteral("100"));
        TypeAndTab(form->airPressureEdit, QStringLiteral("30"));
        QCOMPARE(TextColor(form->airPressureEdit), kRed);
        QCOMPARE(form->airPressureEdit->toolTip(),
                 QString::fromUtf8(
                     "Давление 30.0 гПа ниже давления водяного пара: поднято до 42.4 гПа"));
        TypeAndTab(form->airPressureEdit, QStringLiteral("1000"));
        QCOMPARE(form->airPressureEdit->toolTip(),
                 QString::fromUtf8("Определяет параметры концентрации"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(AlarmShownTest)
#include "alarm_shown_test.moc"
