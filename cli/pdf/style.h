#pragma once

#include <QColor>
#include <QString>

// The handbook's page: its sizes, type and colours, chosen for print on A4 and for quick
// looking up: the running header names the dry-bulb readings of the page in large type, every
// block starts with a dark bar, and the readings sit in a ruled grid.
namespace cli::pdf {

// Device units of the PDF writer: fine enough that rounding to a dot never shows.
inline constexpr int kDotsPerInch = 600;
inline constexpr double kMillimetresPerInch = 25.4;

// Millimetres as the writer's device units.
constexpr double Mm(double millimetres) {
    return millimetres * kDotsPerInch / kMillimetresPerInch;
}

// A4 portrait, mm.
inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
// Margins wide enough for any office printer, mm.
inline constexpr double kSideMarginMm = 12.0;
inline constexpr double kTopMarginMm = 10.0;
inline constexpr double kBottomMarginMm = 10.0;
// The running header and the footer with the page number, mm.
inline constexpr double kHeaderHeightMm = 8.0;
inline constexpr double kFooterHeightMm = 6.0;
// Space between the header's rule and the first line, and between the last line and the footer.
inline constexpr double kBodyGapMm = 2.0;

// The columns of lines on a table page, mm.
inline constexpr int kColumnsPerPage = 4;
inline constexpr double kGutterMm = 3.0;
// One line of the table: 9 pt, room for 7.5 pt figures and the rules between them.
inline constexpr double kLineHeightMm = 3.2;
// Text keeps this far from the side of its cell, mm.
inline constexpr double kCellPaddingMm = 1.2;
// The share of a column's width for the wet bulb, humidity, dew point and vapour pressure.
inline constexpr double kWetShare = 0.33;
inline constexpr double kHumidityShare = 0.19;
inline constexpr double kDewPointShare = 0.24;
inline constexpr double kVapourShare = 0.24;

// Type sizes, pt: nothing smaller than 7 pt, which prints legibly.
inline constexpr double kFigurePt = 7.5;
inline constexpr double kSmallPt = 7.0;
inline constexpr double kDryHeadingPt = 8.5;
inline constexpr double kRunningHeaderPt = 11.0;
inline constexpr double kRunningTitlePt = 7.5;
inline constexpr double kFooterPt = 8.0;

// Rules, mm.
inline constexpr double kHairlineMm = 0.08;
inline constexpr double kRuleMm = 0.2;
inline constexpr double kFrameMm = 0.3;

// Colours that stay distinct on a grey-scale printer.
inline constexpr QColor kInk(0x1a, 0x1a, 0x1a);
inline constexpr QColor kDryHeadingFill(0x33, 0x4d, 0x66);
inline constexpr QColor kDryHeadingInk(0xff, 0xff, 0xff);
inline constexpr QColor kHeadsFill(0xe4, 0xe4, 0xe4);
inline constexpr QColor kIceHeadingFill(0xc9, 0xdd, 0xf0);
inline constexpr QColor kIceFill(0xec, 0xf3, 0xfa);
inline constexpr QColor kIceInk(0x1f, 0x4e, 0x79);
inline constexpr QColor kHairline(0xc8, 0xc8, 0xc8);
inline constexpr QColor kDegreeRule(0x70, 0x70, 0x70);
inline constexpr QColor kFrame(0x40, 0x40, 0x40);

// The faces of the embedded font, as the font database knows them after loading.
struct Typeface {
    QString family;
};

} // namespace cli::pdf
