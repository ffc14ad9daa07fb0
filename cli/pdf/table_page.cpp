#include "cli/pdf/table_page.h"

#include "cli/pdf/wording.h"

#include <QPen>
#include <array>
#include <cmath>

namespace cli::pdf {

namespace {

constexpr double kBodyTopMm = kTopMarginMm + kHeaderHeightMm + kBodyGapMm;
constexpr double kBodyBottomMm = kPageHeightMm - kBottomMarginMm - kFooterHeightMm - kBodyGapMm;
constexpr double kColumnWidthMm =
    (kPageWidthMm - 2 * kSideMarginMm - (kColumnsPerPage - 1) * kGutterMm) / kColumnsPerPage;
constexpr std::array<double, 4> kCellShares = {kWetShare, kHumidityShare, kDewPointShare,
                                               kVapourShare};
constexpr int kCellCount = static_cast<int>(kCellShares.size());

// The part of a reading before its point: readings that share it belong to one whole degree
// ("19.9" to "19.0", "-1.0" to "-1.9"), and a darker rule sets each degree apart.
std::string_view WholeDegree(const std::string& text) {
    return std::string_view(text).substr(0, text.find('.'));
}

QFont Face(const Typeface& face, double points, bool bold, bool italic = false) {
    QFont font(face.family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // Exact outlines in the PDF: no hinting towards the writer's grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

PageCapacity TablePageCapacity() {
    return {static_cast<std::size_t>(std::floor((kBodyBottomMm - kBodyTopMm) / kLineHeightMm)),
            static_cast<std::size_t>(kColumnsPerPage)};
}

TablePagePainter::TablePagePainter(QPainter& painter, const PsychrometricTable& table,
                                   const Typeface& face)
    : painter_(painter), table_(table), instrumentLine_(RunningTitle(table)),
      figure_(Face(face, kFigurePt, false)), wholeDegree_(Face(face, kFigurePt, true)),
      small_(Face(face, kSmallPt, false)), smallBold_(Face(face, kSmallPt, true)),
      iceTag_(Face(face, kSmallPt, false, true)), dryHeading_(Face(face, kDryHeadingPt, true)),
      continued_(Face(face, kSmallPt, false, true)),
      runningHeader_(Face(face, kRunningHeaderPt, true)),
      runningTitle_(Face(face, kRunningTitlePt, false)), footer_(Face(face, kFooterPt, false)) {}

void TablePagePainter::Draw(const Page& page, int pageNumber) {
    DrawRunningHeader(page);
    for (std::size_t c = 0; c < page.columns.size(); ++c) {
        DrawColumn(page.columns[c],
                   Mm(kSideMarginMm + static_cast<double>(c) * (kColumnWidthMm + kGutterMm)));
    }
    DrawFooter(pageNumber);
}

void TablePagePainter::DrawRunningHeader(const Page& page) {
    const QRectF band(Mm(kSideMarginMm), Mm(kTopMarginMm), Mm(kPageWidthMm - 2 * kSideMarginMm),
                      Mm(kHeaderHeightMm));
    Text(band, Qt::AlignLeft | Qt::AlignBottom, instrumentLine_, runningTitle_, kInk);
    Text(band, Qt::AlignRight | Qt::AlignBottom,
         DryRangeHeader(page.firstDryTenths, page.lastDryTenths), runningHeader_, kInk);
    HorizontalRule(band.left(), band.right(), band.bottom() + Mm(kRuleMm), kInk, kRuleMm);
}

void TablePagePainter::DrawFooter(int pageNumber) {
    const QRectF band(Mm(kSideMarginMm), Mm(kPageHeightMm - kBottomMarginMm - kFooterHeightMm),
                      Mm(kPageWidthMm - 2 * kSideMarginMm), Mm(kFooterHeightMm));
    Text(band, Qt::AlignHCenter | Qt::AlignBottom, PageNumberText(pageNumber), footer_, kInk);
}

void TablePagePainter::DrawColumn(const Column& column, double left) {
    const double width = Mm(kColumnWidthMm);
    const double top = Mm(kBodyTopMm);
    const double lineHeight = Mm(kLineHeightMm);
    // The stretch of lines with cells (the heads and the readings under them), for the rules
    // between the cells.
    double gridTop = -1;
    for (std::size_t k = 0; k < column.size(); ++k) {
        const Line& line = column[k];
        const QRectF rect(left, top + static_cast<double>(k) * lineHeight, width, lineHeight);
        const bool gridded = line.kind == LineKind::ColumnHeads || line.kind == LineKind::Reading;
        if (gridded && gridTop < 0) {
            gridTop = rect.top();
        }
        if (!gridded && gridTop >= 0) {
            DrawSeparators(left, gridTop, rect.top());
            gridTop = -1;
        }
        switch (line.kind) {
        case LineKind::DryHeading:
            DrawDryHeading(line, rect);
            break;
        case LineKind::ColumnHeads:
            DrawColumnHeads(rect);
            break;
        case LineKind::IceHeading:
            DrawIceHeading(rect);
            break;
        case LineKind::Reading: {
            const bool afterReading = k > 0 && column[k - 1].kind == LineKind::Reading;
            DrawReading(table_.readings[line.reading],
                        afterReading ? &table_.readings[column[k - 1].reading] : nullptr, rect);
            break;
        }
        }
    }
    const double bottom = top + static_cast<double>(column.size()) * lineHeight;
    if (gridTop >= 0) {
        DrawSeparators(left, gridTop, bottom);
    }
    painter_.setPen(QPen(kFrame, Mm(kFrameMm)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(left, top, width, bottom - top));
}

void TablePagePainter::DrawDryHeading(const Line& line, const QRectF& rect) {
    painter_.fillRect(rect, kDryHeadingFill);
    const QRectF inner = rect.adjusted(Mm(kCellPaddingMm), 0, -Mm(kCellPaddingMm), 0);
    Text(inner, Qt::AlignLeft | Qt::AlignVCenter,
         DryHeadingText(table_.readings[line.reading].dryTenths), dryHeading_, kDryHeadingInk);
    if (line.continued) {
        Text(inner, Qt::AlignRight | Qt::AlignVCenter, ContinuedText(), continued_, kDryHeadingInk);
    }
}

void TablePagePainter::DrawColumnHeads(const QRectF& rect) {
    painter_.fillRect(rect, kHeadsFill);
    const std::array<QString, kCellCount> heads = ColumnHeads();
    for (int i = 0; i < kCellCount; ++i) {
        Text(Cell(rect, i), Qt::AlignCenter, heads[static_cast<std::size_t>(i)], smallBold_, kInk);
    }
}

void TablePagePainter::DrawIceHeading(const QRectF& rect) {
    painter_.fillRect(rect, kIceHeadingFill);
    Text(rect, Qt::AlignCenter, IceHeadingText(), smallBold_, kIceInk);
}

void TablePagePainter::DrawReading(const TableReading& reading, const TableReading* previous,
                                   const QRectF& rect) {
    const std::string wet = TenthsText(reading.wetTenths);
    if (reading.ice) {
        painter_.fillRect(rect, kIceFill);
    }
    if (previous) {
        const bool newDegree = WholeDegree(TenthsText(previous->wetTenths)) != WholeDegree(wet);
        HorizontalRule(rect.left(), rect.right(), rect.top(), newDegree ? kDegreeRule : kHairline,
                       newDegree ? kRuleMm : kHairlineMm);
    }
    const double padding = Mm(kCellPaddingMm);
    const QRectF wetCell = Cell(rect, 0).adjusted(padding, 0, -padding, 0);
    if (reading.ice) {
        Text(wetCell, Qt::AlignLeft | Qt::AlignVCenter, IceMark(), iceTag_, kIceInk);
    }
    const bool whole = reading.wetTenths % 10 == 0;
    Text(wetCell, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(wet),
         whole ? wholeDegree_ : figure_, kInk);
    const std::array<const std::string*, 3> figures = {&reading.humidity, &reading.dewPoint,
                                                       &reading.vapourPressure};
    for (int i = 1; i < kCellCount; ++i) {
        Text(Cell(rect, i).adjusted(padding, 0, -padding, 0), Qt::AlignRight | Qt::AlignVCenter,
             QString::fromStdString(*figures[static_cast<std::size_t>(i - 1)]), figure_, kInk);
    }
}

void TablePagePainter::DrawSeparators(double left, double top, double bottom) {
    painter_.setPen(QPen(kFrame, Mm(kHairlineMm * 2)));
    const QRectF line(left, top, Mm(kColumnWidthMm), bottom - top);
    for (int i = 1; i < kCellCount; ++i) {
        const double x = Cell(line, i).left();
        painter_.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
}

void TablePagePainter::HorizontalRule(double left, double right, double y, const QColor& colour,
                                      double mm) {
    painter_.setPen(QPen(colour, Mm(mm)));
    painter_.drawLine(QPointF(left, y), QPointF(right, y));
}

QRectF TablePagePainter::Cell(const QRectF& line, int index) const {
    double left = line.left();
    for (int i = 0; i < index; ++i) {
        left += line.width() * kCellShares[static_cast<std::size_t>(i)];
    }
    return QRectF(left, line.top(), line.width() * kCellShares[static_cast<std::size_t>(index)],
                  line.height());
}

void TablePagePainter::Text(const QRectF& rect, int flags, const QString& text, const QFont& font,
                            const QColor& colour) {
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(rect, flags, Printed(text, table_.settings.handbookMark));
}

} // namespace cli::pdf
