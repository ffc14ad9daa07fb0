// The window alike whatever fonts the system has: each page lies right below a tab row of the
// layout's height, with its whole frame in view, and the balloon that says why the alarm sounded
// speaks in the window's font and breaks its sentences at the same words. Runs offscreen here
// and, with Windows' own platform and the fonts that Wine has (no "Microsoft Sans Serif", no
// Tahoma behind the system's own texts), under Wine (tests/windows).
#include "tests/ui/formdriver.h"
#include "ui/window_style.h"

#include <QFontInfo>
#include <QFrame>
#include <QLabel>

using namespace formdriver;

namespace {

// The tab row's height and the width of the frame that the page control draws around a page, in
// pixels at 96 pixels per inch: the page lies this far from the window's edges.
constexpr int kTabRowPx = 24;
constexpr int kPaneFramePx = 2;

struct View {
    const char* autoSave; // the settings file's [AutoSave] lines
    bool dewPointPage;
};

// A reading refused, and how many lines the balloon takes to say why.
struct Refusal {
    const char* field; // the entry field's name
    const char* typed; // what replaces the field's text before Enter ("" empties it)
    const char* sentence;
    int lines;
};

QRect InWindow(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QString Describe(const QRect& box) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

// The lines of text the balloon shows, from its height: it is as high as its lines of its font.
int LinesShown(const QLabel* balloon) {
    const int margins = 2 * (balloon->frameWidth() + balloon->margin());
    const int lineSpacing = QFontMetrics(balloon->font()).lineSpacing();
    return qRound(static_cast<double>(balloon->height() - margins) / lineSpacing);
}

} // namespace

Q_DECLARE_METATYPE(View)
Q_DECLARE_METATYPE(Refusal)

class SystemFontsTest : public QObject {
    Q_OBJECT

    testsupport::TempSettings settings_;

private slots:
    void initTestCase() {
        qInfo("window font %s, the system's own %s",
              qPrintable(QFontInfo(ui::windowstyle::Font(ui::windowstyle::kWindowFontPx)).family()),
              qPrintable(QFontInfo(QApplication::font()).family()));
    }

    void eachPageLiesBelowTheTabRowWithItsWholeFrameInView_data() {
        QTest::addColumn<View>("view");
        QTest::newRow("Влажность") << View{"", false};
        QTest::newRow("Точка росы") << View{"HumCalc=1\n", true};
        QTest::newRow("Точка росы, expert view") << View{"Expert=1\n", true};
    }
    void eachPageLiesBelowTheTabRowWithItsWholeFrameInView() {
        QFETCH(View, view);
        const auto form = Open(settings_, view.autoSave);
        QWidget* page = view.dewPointPage ? form->dewPointPage : form->psychrometerPage;
        const QFrame* frame = view.dewPointPage ? form->dewPointFrame : form->psychrometerFrame;
        QCOMPARE(form->pages->currentWidget(), page);
        QCOMPARE(form->pages->tabBar()->height(), kTabRowPx);
        // The page fills the page control below the tab row, inside the control's frame, and the
        // control fills the window: where the layout puts them on every system.
        const QRect expected =
            form->rect().adjusted(kPaneFramePx, kTabRowPx, -kPaneFramePx, -kPaneFramePx);
        QCOMPARE(Describe(InWindow(page, form.get())), Describe(expected));
        QCOMPARE(form->pages->geometry(), form->rect());
        // The page's frame lies wholly on the page, its bottom edge in view.
        QVERIFY2(page->rect().contains(frame->geometry()),
                 qPrintable(Describe(frame->geometry()) + QStringLiteral(" on a page of ") +
                            Describe(page->rect())));
    }

    void theBalloonSaysWhyInTheWindowsFontOnAsManyLinesEverywhere_data() {
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("a short sentence, one line")
            << Refusal{"DryEdit", "", "Сухой: поле пусто, оставлено 20.0", 1};
        QTest::newRow("a long sentence, broken once")
            << Refusal{"TAirEdit", "100",
                       "Температура воздуха: 100.0 — вне диапазона −90…55 °C, оставлено 20.0", 2};
    }
    void theBalloonSaysWhyInTheWindowsFontOnAsManyLinesEverywhere() {
        QFETCH(Refusal, refusal);
        const auto form = Open(settings_);
        QLineEdit* field = ShowField(*form, QString::fromLatin1(refusal.field));
        Type(field, QString::fromUtf8(refusal.typed));
        LeaveField(*form, field, Leave::Enter);
        const QLabel* balloon = Balloon(*form);
        QVERIFY(balloon && balloon->isVisible());
        QCOMPARE(balloon->text(), QString::fromUtf8(refusal.sentence));
        // The window's font, with the family and size that the window's texts got here.
        const QFontInfo shown(balloon->font());
        const QFontInfo window(form->font());
        QCOMPARE(shown.family(), window.family());
        QCOMPARE(shown.pixelSize(), window.pixelSize());
        // As many lines as the same sentence takes on every system, each within the balloon.
        QCOMPARE(LinesShown(balloon), refusal.lines);
        QVERIFY(balloon->heightForWidth(balloon->width()) <= balloon->height());
    }
};

TUMANIKA_WIDGET_TEST_MAIN(SystemFontsTest)
#include "system_fonts_test.moc"
