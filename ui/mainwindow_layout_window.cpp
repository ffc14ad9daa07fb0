#include "ui/mainwindow.h"
#include "ui/window_style.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace ui::windowstyle;

namespace {

// The picture buttons over the right part of the tab row: square, this many pixels a side.
constexpr int kPictureButtonSize = 19;
constexpr int kPictureButtonTop = 0;
constexpr int kCalcLeft = 206;
constexpr int kCopyLeft = 226;
constexpr int kAboutLeft = 245;
constexpr int kExitLeft = 264;
constexpr int kGlyphIconSize = 16; // pixels, square
// The height of the tab row, in pixels at 96 pixels per inch: the pages lie below it.
constexpr int kTabRowHeight = 24;

// The tab row at the layout's height, whatever the line height of the font that the system
// finds for its captions: a font of other metrics (Windows' own, or whatever stands in where the
// window's families are missing) would otherwise change the row's height and move the pages,
// and every control on them, away from where the layout puts them. The captions, of the
// window's 11 px font, sit in the middle of the row with room to spare.
class TabRow : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(kTabRowHeight);
        return size;
    }
};

// The page control with the tab row of the layout's height, named as Qt names its own.
class PageControl : public QTabWidget {
public:
    explicit PageControl(QWidget* parent) : QTabWidget(parent) {
        auto* row = new TabRow(this);
        row->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
        setTabBar(row);
    }
};

QPushButton* MakePictureButton(QWidget* parent, const char* name, int left, const QString& hint,
                               const QIcon& icon) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, kPictureButtonTop, kPictureButtonSize, kPictureButtonSize);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(kGlyphIconSize, kGlyphIconSize));
    button->setAutoDefault(false);
    return button;
}

} // namespace

void MainWindow::BuildWindow() {
    setFont(Font(kWindowFontPx));
    setToolTip(QString::fromUtf8("Выберите нужную закладку"));
    resize(kClientWidth, kLayoutClientHeight);

    pages_ = new PageControl(this);
    pages_->setObjectName(QStringLiteral("PageControl"));
    pages_->setGeometry(0, 0, kClientWidth, kLayoutClientHeight);
    pages_->setFocusPolicy(Qt::NoFocus);
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The pages keep the desktop's face colour; the window's own colour shows beside the tabs.
    QPalette pagePalette = pages_->palette();
    pagePalette.setColor(QPalette::Window, palette().color(QPalette::Window));
    pages_->setPalette(pagePalette);

    BuildHumidityPage();
    BuildDewPointPage();
    BuildWindowButtons();
}

void MainWindow::BuildWindowButtons() {
    calculateButton_ = MakePictureButton(this, "bnCalc", kCalcLeft, QString::fromUtf8("Расчет"),
                                         GlyphIcon(QStringLiteral(":/tumanika/calc.xpm")));
    copyButton_ =
        MakePictureButton(this, "bnCopy", kCopyLeft, QString::fromUtf8("Копировать как текст"),
                          GlyphIcon(QStringLiteral(":/tumanika/copy.xpm")));
    aboutButton_ =
        MakePictureButton(this, "bnAbout", kAboutLeft, QString::fromUtf8("Выходные данные"),
                          GlyphIcon(QStringLiteral(":/tumanika/about.xpm")));
    QIcon exitPressed;
    const QIcon exitIcon = GlyphIcon(QStringLiteral(":/tumanika/exit.xpm"), &exitPressed);
    exitButton_ =
        MakePictureButton(this, "bnExit", kExitLeft, QString::fromUtf8("До свидания?"), exitIcon);
    // The exit button shows its third glyph while it is held down.
    connect(exitButton_, &QPushButton::pressed, exitButton_,
            [this, exitPressed] { exitButton_->setIcon(exitPressed); });
    connect(exitButton_, &QPushButton::released, exitButton_,
            [this, exitIcon] { exitButton_->setIcon(exitIcon); });

    // The buttons lie over the tab row, above the page control.
    for (QPushButton* button : {calculateButton_, copyButton_, aboutButton_, exitButton_}) {
        button->raise();
    }
    BuildCopyMenu();
}
