#pragma once

#include "cli/pdf/layout.h"
#include "cli/pdf/style.h"
#include "cli/handbook/psychrometric_table.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

// A page of readings: the running header with the page's dry-bulb readings, the columns of
// blocks, and the page number.
namespace cli::pdf {

// The lines and columns a page holds at the handbook's sizes.
PageCapacity TablePageCapacity();

class TablePagePainter {
public:
    TablePagePainter(QPainter& painter, const PsychrometricTable& table, const Typeface& face);

    void Draw(const Page& page, int pageNumber);

private:
    void DrawRunningHeader(const Page& page);
    void DrawFooter(int pageNumber);
    void DrawColumn(const Column& column, double left);
    void DrawDryHeading(const Line& line, const QRectF& rect);
    void DrawColumnHeads(const QRectF& rect);
    void DrawIceHeading(const QRectF& rect);
    // previous: the reading on the line above, when that line is a reading too.
    void DrawReading(const TableReading& reading, const TableReading* previous, const QRectF& rect);
    void DrawSeparators(double left, double top, double bottom);
    void HorizontalRule(double left, double right, double y, const QColor& colour, double mm);
    // The cells of a line, left to right: wet bulb, humidity, dew point, vapour pressure.
    QRectF Cell(const QRectF& line, int index) const;
    void Text(const QRectF& rect, int flags, const QString& text, const QFont& font,
              const QColor& colour);

    QPainter& painter_;
    const PsychrometricTable& table_;
    QString instrumentLine_;
    QFont figure_, wholeDegree_, small_, smallBold_, iceTag_, dryHeading_, continued_;
    QFont runningHeader_, runningTitle_, footer_;
};

} // namespace cli::pdf
