// The main window on a scaled screen. ctest runs this program once for each scale factor
// (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2, offscreen): in both views of both pages every text fits
// its control, no label lies over a field or another label, the window keeps the heights of the
// layout scaled to the screen, and every picture brings as many pixels as the screen shows; the
// About box keeps every line of its texts. The Windows build runs it under Wine at 1x with the
// fonts that Wine has (tests/windows).
#include "app/aboutbox.h"
#include "tests/support/mainwindow.h"
#include "ui/window_style.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// A QLineEdit keeps this many pixels between its frame and its text on each side (Qt's own
// horizontal and vertical margins).
constexpr int kFieldTextMarginX = 2;
constexpr int kFieldTextMarginY = 1;
constexpr int kGlyphSize = 16; // pixels of a picture at 1x, square

// The window's client height at each scale factor in device pixels: the layout's outer heights
// (162 and 404 at 96 pixels per inch) scaled, less the scaled frame.
struct ScaledHeights {
    double factor;
    int simple;
    int expert;
};
constexpr ScaledHeights kHeights[] = {
    {1.0, 140, 382}, {1.25, 175, 478}, {1.5, 210, 573}, {2.0, 280, 764}};

enum class Moment { Start, AfterAReading };

struct View {
    bool dewPointPage;
    bool expert;
    Moment moment;
};

QString Describe(const QWidget* widget) {
    const QRect box = widget->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(widget->objectName())
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

// Whether the window shows the widget: it is visible and lies within the window.
bool Shown(const QWidget* widget, const QWidget* window) {
    if (!widget->isVisibleTo(window)) {
        return false;
    }
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return inWindow.intersects(window->rect());
}

// Why a label's text does not fit its box, or an empty string.
QString LabelMisfit(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    QSize needed = metrics.size(Qt::TextShowMnemonic, label->text());
    if (label->wordWrap()) {
        needed = metrics
                     .boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                   Qt::TextWordWrap | Qt::TextShowMnemonic, label->text())
                     .size();
    }
    if (needed.width() <= room.width() && needed.height() <= room.height()) {
        return QString();
    }
    return QStringLiteral("needs %1x%2").arg(needed.width()).arg(needed.height());
}

QString FieldMisfit(const QLineEdit* field) {
    const QFontMetrics metrics(field->font());
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    const int width = metrics.horizontalAdvance(field->text());
    const int room = field->width() - 2 * (frame + kFieldTextMarginX);
    const int roomHigh = field->height() - 2 * (frame + kFieldTextMarginY);
    if (width <= room && metrics.height() <= roomHigh) {
        return QString();
    }
    return QStringLiteral("text %1x%2 in %3x%4")
        .arg(width)
        .arg(metrics.height())
        .arg(room)
        .arg(roomHigh);
}

// The text of a check box or radio button beside its indicator: as wide as its advance, and its
// ink (the box of all drawn pixels) no higher than the room; the layout gives the ice box a
// box one pixel lower than the font's line, which its letters still fit.
QString ButtonMisfit(const QAbstractButton* button) {
    const QFontMetrics metrics(button->font());
    if (qobject_cast<const QToolButton*>(button)) {
        // Picture and text side by side, framed.
        const int high = std::max(button->iconSize().height(), metrics.height());
        if (button->sizeHint().width() <= button->width() && high <= button->height() - 2) {
            return QString();
        }
        return QStringLiteral("needs %1x%2").arg(button->sizeHint().width()).arg(high);
    }
    if (button->text().isEmpty()) {
        return QString(); // a picture button: its picture is checked on its own
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.iconSize = button->iconSize();
    const bool radio = qobject_cast<const QRadioButton*>(button);
    const QRect room = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const QString shown = QString(button->text()).remove(QLatin1Char('&'));
    const int width = metrics.horizontalAdvance(shown);
    const int high = metrics.tightBoundingRect(shown).height();
    if (width <= room.width() && high <= room.height()) {
        return QString();
    }
    return QStringLiteral("text %1x%2 in %3x%4")
        .arg(width)
        .arg(high)
        .arg(room.width())
        .arg(room.height());
}

QString GroupMisfit(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    const int needed =
        QFontMetrics(group->font()).size(Qt::TextShowMnemonic, group->title()).width();
    if (title.width() >= needed && group->rect().contains(title)) {
        return QString();
    }
    return QStringLiteral("title %1 wide needs %2").arg(title.width()).arg(needed);
}

// The captions whose boxes the layout places a pixel or two into their fields. At 1x the window
// is kept exactly as drawn (the field's frame lies over the caption's last column of pixels);
// on a scaled screen these captions stand clear of their fields like every other label.
const QPair<QString, QString> kTouchingAt1x[] = {
    {QStringLiteral("lbDry"), QStringLiteral("DryEdit")},
    {QStringLiteral("lbDewPoint"), QStringLiteral("DewPointEdit")},
    {QStringLiteral("lbRelHum"), QStringLiteral("RelHumEdit")},
};

} // namespace

Q_DECLARE_METATYPE(View)

class HighDpiTest : public QObject {
    Q_OBJECT

    testsupport::TempSettings settings_;
    std::unique_ptr<testsupport::TestWindow> window_;

    // Opens the window on the view, and after a reading when asked: a psychrometer reading
    // (20.0 and 15.0) or, on the dew-point page, a frosty morning whose measures are all shown.
    void Open(const View& view) {
        settings_.Write(QByteArray("[AutoSave]\nExpert=") + (view.expert ? "1" : "0") +
                        "\nHumCalc=" + (view.dewPointPage ? "1" : "0") + "\nVentilation=1\n");
        window_ = testsupport::OpenMainWindow(settings_);
        if (view.moment == Moment::Start) {
            return;
        }
        const calc::Field first =
            view.dewPointPage ? calc::Field::AirTemperature : calc::Field::WetBulb;
        window_->typeText(first, view.dewPointPage ? QStringLiteral("-5") : QStringLiteral("15"));
        window_->leaveField(first);
        if (view.dewPointPage) {
            window_->typeText(calc::Field::RelativeHumidity, QStringLiteral("80"));
            window_->leaveField(calc::Field::RelativeHumidity);
        }
    }

    QWidget* Page() const { return window_->pages->currentWidget(); }

    template <typename Control> QList<Control*> ShownOnPage() const {
        QList<Control*> shown;
        for (Control* control : Page()->findChildren<Control*>()) {
            if (Shown(control, window_.get())) {
                shown << control;
            }
        }
        return shown;
    }

private slots:
    void initTestCase() {
        qInfo(
            "scale factor %g, window font %s", qApp->devicePixelRatio(),
            qPrintable(QFontInfo(ui::windowstyle::Font(ui::windowstyle::kWindowFontPx)).family()));
    }

    void cleanup() { window_.reset(); }

    void views_data() {
        QTest::addColumn<View>("view");
        QTest::newRow("Влажность, simple view") << View{false, false, Moment::Start};
        QTest::newRow("Влажность, after a reading") << View{false, false, Moment::AfterAReading};
        QTest::newRow("Влажность, expert view") << View{false, true, Moment::AfterAReading};
        QTest::newRow("Точка росы, simple view") << View{true, false, Moment::Start};
        QTest::newRow("Точка росы, after a reading") << View{true, false, Moment::AfterAReading};
        QTest::newRow("Точка росы, expert view at start") << View{true, true, Moment::Start};
        QTest::newRow("Точка росы, expert view") << View{true, true, Moment::AfterAReading};
    }

    void everyTextFitsItsControl_data() { views_data(); }
    void everyTextFitsItsControl() {
        QFETCH(View, view);
        Open(view);
        QStringList misfits;
        const auto note = [&misfits](const QWidget* control, const QString& why) {
            if (!why.isEmpty()) {
                misfits << Describe(control) + QStringLiteral(": ") + why;
            }
        };
        for (QLabel* label : ShownOnPage<QLabel>()) {
            note(label, LabelMisfit(label));
        }
        for (QLineEdit* field : ShownOnPage<QLineEdit>()) {
            note(field, FieldMisfit(field));
        }
        for (QAbstractButton* button : ShownOnPage<QAbstractButton>()) {
            note(button, ButtonMisfit(button));
        }
        for (QGroupBox* group : ShownOnPage<QGroupBox>()) {
            note(group, GroupMisfit(group));
        }
        // The tabs keep their texts whole, left of the picture buttons.
        const QTabBar* tabs = window_->pages->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab(tabs->mapTo(window_.get(), tabs->tabRect(i).topLeft()),
                            tabs->tabRect(i).size());
            if (tab.right() >= window_->calculateButton->x() ||
                tab.width() < QFontMetrics(tabs->font()).horizontalAdvance(tabs->tabText(i))) {
                misfits
                    << QStringLiteral("tab %1 at %2..%3").arg(i).arg(tab.left()).arg(tab.right());
            }
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
    }

    // The About box keeps every line of its texts: the maker's name within its two lines, the
    // one-line texts as wide as their boxes (whose heights the layout draws a pixel short of the
    // font's line, which the letters still fit).
    void everyTextOfTheAboutBoxFits() {
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The labels by their object names: the maker, "Возврат" and the two links.
        const auto named = [&box](const char* name) {
            return box.findChild<QLabel*>(QString::fromLatin1(name));
        };
        QStringList misfits;
        const QLabel* maker = named("Label1");
        const QString makerMisfit = LabelMisfit(maker);
        if (!makerMisfit.isEmpty()) {
            misfits << Describe(maker) + QStringLiteral(": ") + makerMisfit;
        }
        for (const QLabel* label : {named("Label2"), named("lbWebLink"), named("lbMailLink")}) {
            const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            if (needed > label->contentsRect().width()) {
                misfits << Describe(label) + QStringLiteral(": needs %1 wide").arg(needed);
            }
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
    }

    // No label's box lies over a field, a button or another label, or reaches past the window.
    void noLabelLiesOverAFieldOrAnotherLabel_data() { views_data(); }
    void noLabelLiesOverAFieldOrAnotherLabel() {
        QFETCH(View, view);
        Open(view);
        const bool atLayoutScale = window_->devicePixelRatioF() == 1.0;
        QList<QWidget*> others;
        for (QLineEdit* field : ShownOnPage<QLineEdit>()) {
            others << field;
        }
        for (QAbstractButton* button : ShownOnPage<QAbstractButton>()) {
            others << button;
        }
        const QList<QLabel*> labels = ShownOnPage<QLabel>();
        for (QLabel* label : labels) {
            others << label;
        }
        QStringList overlaps;
        for (QLabel* label : labels) {
            for (QWidget* other : others) {
                const QPair<QString, QString> pair(label->objectName(), other->objectName());
                if (other == label || !label->geometry().intersects(other->geometry()) ||
                    (atLayoutScale && std::find(std::begin(kTouchingAt1x), std::end(kTouchingAt1x),
                                                pair) != std::end(kTouchingAt1x))) {
                    continue;
                }
                overlaps << Describe(label) + QStringLiteral(" over ") + Describe(other);
            }
            const QRect inWindow(label->mapTo(window_.get(), QPoint(0, 0)), label->size());
            if (!window_->rect().contains(inWindow) ||
                !Page()->rect().contains(label->geometry())) {
                overlaps << Describe(label) + QStringLiteral(" cut off at the edge");
            }
        }
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
    }

    void theWindowHasTheLayoutsHeightsScaled_data() { views_data(); }
    void theWindowHasTheLayoutsHeightsScaled() {
        QFETCH(View, view);
        Open(view);
        const double factor = window_->devicePixelRatioF();
        const ScaledHeights* expected = nullptr;
        for (const ScaledHeights& heights : kHeights) {
            if (std::abs(heights.factor - factor) < 1e-6) {
                expected = &heights;
            }
        }
        QVERIFY2(expected, qPrintable(QStringLiteral("no heights for the factor %1").arg(factor)));
        QCOMPARE(qRound(window_->height() * factor),
                 view.expert ? expected->expert : expected->simple);
        QCOMPARE(window_->width(), MainWindow::kClientWidth);
        // The simple view shows exactly the page control.
        if (!view.expert) {
            QCOMPARE(window_->pages->geometry(), window_->rect());
        }
    }

    // Each picture has as many pixels as the screen gives it, and at 1x it is the glyph drawn
    // for 1x, pixel for pixel.
    void everyPictureIsDrawnForTheScreensPixels_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("strip");
        QTest::newRow("Расчет") << "bnCalc"
                                << ":/tumanika/calc.xpm";
        QTest::newRow("Копировать") << "bnCopy"
                                    << ":/tumanika/copy.xpm";
        QTest::newRow("О программе") << "bnAbout"
                                     << ":/tumanika/about.xpm";
        QTest::newRow("Выход") << "bnExit"
                               << ":/tumanika/exit.xpm";
        QTest::newRow("Вид") << "sbnSimple"
                             << ":/tumanika/view.xpm";
    }
    void everyPictureIsDrawnForTheScreensPixels() {
        QFETCH(QString, button);
        QFETCH(QString, strip);
        Open(View{true, false, Moment::Start});
        auto* control = window_->findChild<QAbstractButton*>(button);
        QVERIFY(control);
        const double factor = control->devicePixelRatioF();
        const QPixmap picture = control->icon().pixmap(control->iconSize(), factor);
        const int pixels = qRound(kGlyphSize * factor);
        QCOMPARE(picture.size(), QSize(pixels, pixels));
        // At 1x and 2x the picture is the glyph drawn for that ratio, pixel for pixel.
        const int drawnRatio = factor == 1.0 ? 1 : factor == 2.0 ? 2 : 0;
        if (drawnRatio != 0) {
            const QString path =
                drawnRatio == 1 ? strip : QString(strip).replace(".xpm", "@2x.xpm");
            const QImage glyph = QPixmap(path).copy(0, 0, pixels, pixels).toImage();
            QCOMPARE(picture.toImage().convertToFormat(glyph.format()), glyph);
        }
    }

    // The window icon offers the desktop its larger drawing on a scaled screen.
    void theWindowIconHasItsDrawingForTheScreen() {
        Open(View{false, false, Moment::Start});
        constexpr int kIconSize = 32; // pixels at 1x
        const double factor = window_->devicePixelRatioF();
        const QList<QSize> sizes = window_->windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(kIconSize, kIconSize)));
        QCOMPARE(sizes.contains(QSize(2 * kIconSize, 2 * kIconSize)), factor > 1.0);
    }
};

TUMANIKA_WIDGET_TEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
