#pragma once

#include "cli/pdf/layout.h"
#include "cli/pdf/style.h"
#include "cli/handbook/psychrometric_table.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <vector>

// The handbook's first page: what the tables are for (pressure, instrument, readings), how to
// find a value with an example, the index of the dry-bulb readings' pages, what the columns mean,
// the formulas behind them and the program that computed them.
namespace cli::pdf {

// The number the first table page carries: the title page is page 1.
inline constexpr int kFirstTablePageNumber = 2;

// pages: the table pages as laid out, for the index and the example.
void DrawTitlePage(QPainter& painter, QPagedPaintDevice& device, const PsychrometricTable& table,
                   const std::vector<Page>& pages, const Typeface& face);

} // namespace cli::pdf
