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

    pages_ = new QTabWidget(this);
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
}
