#include "ui/window_style.h"

#include "calc/fields.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace windowstyle {

namespace {

constexpr int kGlyphSize = 16; // pixels, square
// Room kept beside the widest word of a wrapped label, in pixels, so that the label's own
// wrapping (which measures a little differently) keeps the word on one line.
constexpr int kWrapSlack = 2;
constexpr int kNormalGlyph = 0;
constexpr int kDisabledGlyph = 1;
constexpr int kPressedGlyph = 2;
constexpr int kDownGlyph = 3;

QPixmap Glyph(const QPixmap& strip, int index) {
    return strip.copy(index * kGlyphSize, 0, kGlyphSize, kGlyphSize);
}

// The box a label needs for its text, from the layout's box.
QRect FittedBox(const QLabel* label, const QRect& box) {
    if (label->wordWrap()) {
        // A word is never broken: a word wider than the box widens it.
        int widest = box.width();
        const QFontMetrics metrics(label->font());
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            widest = std::max(widest, metrics.horizontalAdvance(word) + kWrapSlack);
        }
        const int needed = label->heightForWidth(widest);
        return QRect(box.topLeft(), QSize(widest, std::max(box.height(), needed)));
    }
    const QSize hint = label->sizeHint();
    const int width = std::max(box.width(), hint.width());
    const int height = std::max(box.height(), hint.height());
    if (label->alignment() & Qt::AlignRight) {
        return QRect(box.right() + 1 - width, box.top(), width, height);
    }
    return QRect(box.topLeft(), QSize(width, height));
}

const char* kLayoutBoxProperty = "layoutBox";

} // namespace

QFont Font(int pixelSize, bool bold, bool underline) {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QColor ColorFromSetting(std::int32_t bgr) {
    const auto value = static_cast<std::uint32_t>(bgr);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void SetTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    control->setPalette(palette);
}

void SetBackground(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QIcon GlyphIcon(const QString& stripPath, QIcon* pressed) {
    const QPixmap strip(stripPath);
    const int glyphs = strip.width() / kGlyphSize;
    QIcon icon;
    icon.addPixmap(Glyph(strip, kNormalGlyph), QIcon::Normal, QIcon::Off);
    icon.addPixmap(Glyph(strip, kDisabledGlyph), QIcon::Disabled, QIcon::Off);
    if (glyphs > kPressedGlyph && pressed) {
        pressed->addPixmap(Glyph(strip, kPressedGlyph), QIcon::Normal, QIcon::Off);
    }
    if (glyphs > kDownGlyph) {
        icon.addPixmap(Glyph(strip, kDownGlyph), QIcon::Normal, QIcon::On);
        icon.addPixmap(Glyph(strip, kDisabledGlyph), QIcon::Disabled, QIcon::On);
    }
    return icon;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& box, const QString& text,
                  const LabelLook& look) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty(kLayoutBoxProperty, box);
    label->setFont(look.font);
    if (look.color.isValid()) {
        SetTextColor(label, look.color);
    }
    label->setAlignment((look.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(look.wordWrap);
    SetCaption(label, text);
    return label;
}

void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    const QVariant box = label->property(kLayoutBoxProperty);
    label->setGeometry(FittedBox(label, box.isValid() ? box.toRect() : label->geometry()));
}

QLineEdit* MakeField(QWidget* parent, const char* name, const QRect& box, calc::Field field) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(box);
    edit->setMaxLength(calc::RuleOf(field).typingLimit);
    edit->setText(QString::fromLatin1(calc::RuleOf(field).initialText));
    return edit;
}

} // namespace windowstyle
