#pragma once

#include "calc/fields.h"
#include "ui/window_font.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Fonts, colours, pictures and the small construction helpers shared by the files that build the
// main window.
namespace windowstyle {

// Character heights of the layout's fonts, in pixels at 96 pixels per inch.
constexpr int kWindowFontPx = 11;
constexpr int kRowFontPx = 12;
constexpr int kPageFontPx = 15;
constexpr int kTitleFontPx = 16;

inline const QColor kNavy{0, 0, 128};
inline const QColor kBlue{0, 0, 255};
inline const QColor kBlack{0, 0, 0};
// Background of the humidity tab's two result labels.
inline const QColor kResultBackground{163, 205, 172};

QFont Font(int pixelSize, bool bold = false, bool underline = false);

// A colour of the settings file, 0x00BBGGRR with red in the lowest byte.
QColor ColorFromSetting(std::int32_t bgr);

// Sets the colour in which a control draws its text (labels, fields, buttons alike).
void SetTextColor(QWidget* control, const QColor& color);

// Sets the colour with which a control fills its background.
void SetBackground(QWidget* control, const QColor& color);

// A picture of the program's own (an XPM of its resources), read as XPM without asking Qt's
// image plugins which of them can read it: asking loads every plugin, a cost at every start.
// Null when there is no picture at the path.
QPixmap Picture(const QString& path);

// An icon of one picture, as QIcon(path) makes it: on a scaled screen the picture's 2x drawing
// ("name@2x.xpm") is added when there is one.
QIcon PictureIcon(const QString& path);

// An icon from a strip of 16x16 glyphs: normal, disabled, then optionally pressed and down.
// The pressed glyph is returned through `pressed` when the strip has one. On a scaled screen the
// icon also holds the glyphs of the strip drawn for 2x ("name@2x.xpm"), when there is one.
QIcon GlyphIcon(const QString& stripPath, QIcon* pressed = nullptr);

// How a label draws its text. An invalid colour keeps the window-text colour.
struct LabelLook {
    QFont font;
    QColor color;
    bool rightAligned = false;
    bool wordWrap = false;
};

// A label as the layout places it. A label sizes itself to its text: where the text needs more
// room than the layout's box, a plain label grows to the right (a right-aligned one to the left,
// keeping its right edge) and a word-wrapped label grows downwards, keeping its width unless a
// single word is wider.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& box, const QString& text,
                  const LabelLook& look);

// Applies the sizing rule of MakeLabel to a label whose caption has changed.
void SetCaption(QLabel* label, const QString& text);

// On a scaled screen, moves each caption of the page whose box reaches into a field beside it
// (the layout places some right against their fields' frames) left until it is clear of the
// field, where there is room. On a screen of ratio 1 the layout stays exactly as drawn.
void KeepCaptionsClearOfFields(QWidget* page);

// An entry field with the text and typing limit with which the calculator starts it; every field
// but the air temperature selects its text when it receives the focus (EntryField).
QLineEdit* MakeField(QWidget* parent, const char* name, const QRect& box, calc::Field field);

// A page of the tabs, added as the last tab with its title and its hint.
QWidget* MakePage(QTabWidget* tabs, const char* name, const QString& title, const QString& hint);
// The sunken panel that frames a page's controls.
QFrame* MakeSunkenFrame(QWidget* page, const char* name, const QRect& box);

} // namespace windowstyle
