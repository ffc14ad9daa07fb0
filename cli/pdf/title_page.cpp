#include "cli/pdf/title_page.h"

#include "calc/instrument_words.h"
#include "calc/psychrometer.h"
#include "cli/pdf/wording.h"
#include "physics/goff_gratch.h"
#include "physics/units.h"
#include "physics/wetbulb.h"
#include "version.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <cmath>
#include <cstdlib>

namespace cli::pdf {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTenthsPerDegree = 10;
// The example looks up the wet bulb this far below the dry bulb, tenths of a degree.
constexpr int kExampleDepressionTenths = 50;
// The index runs down this many pairs of columns (reading, page).
constexpr int kIndexColumns = 6;
// The title page's text block, mm.
constexpr double kTitleSideMarginMm = 18.0;
constexpr double kTitleTopMarginMm = 16.0;
constexpr double kTitleBottomMarginMm = 12.0;
// Type sizes of the title page, pt.
constexpr double kBodyPt = 9.5;
constexpr double kProgramLinePt = 8.0;
// Significant digits of the coefficient A as written ("0.0007947").
constexpr int kCoefficientDigits = 7;

QString Reading(int tenths) {
    return QString::fromStdString(TenthsText(tenths));
}

// The ice rules of the humidity tab as readings: the highest dry-bulb reading where ice may be
// chosen, the highest wet-bulb reading with ice, the reading below which ice is always taken.
struct IceReadings {
    QString highestDry =
        Reading(static_cast<int>(std::floor(calc::kNoIceAbove * kTenthsPerDegree)));
    QString highestWet = Reading(static_cast<int>(std::floor(calc::kFreezing * kTenthsPerDegree)));
    QString alwaysBelow =
        Reading(static_cast<int>(std::ceil(calc::kAlwaysIceBelow * kTenthsPerDegree)));
};

QString Capitalised(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

QString Coefficient(physics::Ventilation ventilation) {
    return QString::number(physics::CoefficientFor(ventilation), 'g', kCoefficientDigits);
}

QString PageNumber(std::size_t pageIndex) {
    return QString::number(static_cast<qulonglong>(pageIndex) + kFirstTablePageNumber);
}

QString Parameters(const PsychrometricTable& table) {
    const DryRange& dry = table.settings.dry;
    return uR"(
<table cellspacing="0" cellpadding="3" style="font-size:12pt; margin-top:10pt">
<tr><td>Давление воздуха</td><td><b><i>P</i>&nbsp;=&nbsp;%1&nbsp;гПа</b></td></tr>
<tr><td>Психрометр</td><td><b>%2</b>, скорость обдува %3,
  <i>A</i>&nbsp;=&nbsp;%4&nbsp;°C<sup>−1</sup></td></tr>
<tr><td>Сухой термометр&nbsp;&nbsp;</td><td>от&nbsp;%5 до&nbsp;%6&nbsp;°C через 0.1&nbsp;°C</td></tr>
<tr><td>Смоченный</td><td>вниз через 0.1&nbsp;°C до влажности 1&nbsp;%: с&nbsp;водой — от
  показания сухого, со&nbsp;льдом — от наибольшего показания, при котором влажность не выше
  100&nbsp;%</td></tr>
</table>)"_s.arg(PressureWords(table), Capitalised(InstrumentWords(table)), SpeedWords(table),
                 Coefficient(table.settings.ventilation), Reading(dry.fromTenths),
                 Reading(dry.toTenths));
}

// A lookup carried out: a reading in the middle of the range, a few degrees of depression.
QString Example(const PsychrometricTable& table, const std::vector<Page>& pages) {
    const DryRange& dry = table.settings.dry;
    const int middle = (dry.fromTenths + dry.toTenths) / 2;
    const int wholeMiddle =
        static_cast<int>(std::lround(static_cast<double>(middle) / kTenthsPerDegree)) *
        kTenthsPerDegree;
    const int exampleDry =
        wholeMiddle >= dry.fromTenths && wholeMiddle <= dry.toTenths ? wholeMiddle : middle;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < table.readings.size(); ++i) {
        const TableReading& reading = table.readings[i];
        const int miss = std::abs(reading.wetTenths - (exampleDry - kExampleDepressionTenths));
        if (reading.dryTenths == exampleDry &&
            (!chosen || miss < std::abs(table.readings[*chosen].wetTenths -
                                        (exampleDry - kExampleDepressionTenths)))) {
            chosen = i;
        }
    }
    const std::optional<std::size_t> page = chosen ? PageOf(pages, *chosen) : std::nullopt;
    if (!page) {
        return {};
    }
    const TableReading& reading = table.readings[*chosen];
    return uR"(<p><b>Пример.</b> <i>t</i>&nbsp;=&nbsp;%1&nbsp;°C,
<i>t</i>′&nbsp;=&nbsp;%2&nbsp;°C%3: стр.&nbsp;%4, блок «Сухой&nbsp;t&nbsp;=&nbsp;%1&nbsp;°C»,
строка %2 — <i>f</i>&nbsp;=&nbsp;%5&nbsp;%, <i>t</i><sub>d</sub>&nbsp;=&nbsp;%6&nbsp;°C,
<i>e</i>&nbsp;=&nbsp;%7&nbsp;гПа.</p>)"_s.arg(
        Reading(reading.dryTenths), Reading(reading.wetTenths),
        reading.ice ? u", лёд"_s : QString(), PageNumber(*page),
        QString::fromStdString(reading.humidity), QString::fromStdString(reading.dewPoint),
        QString::fromStdString(reading.vapourPressure));
}

// The page of every whole degree of the dry bulb, down the columns.
QString Index(const PsychrometricTable& table, const std::vector<Page>& pages) {
    const std::vector<IndexEntry> entries = DryIndex(pages, table.readings);
    const std::size_t rows = (entries.size() + kIndexColumns - 1) / kIndexColumns;
    QString html = uR"(<h2 style="font-size:12pt; margin-top:12pt">Указатель: сухой термометр,
°C — страница</h2><table cellspacing="0" cellpadding="1" width="100%">)"_s;
    for (std::size_t row = 0; row < rows; ++row) {
        html += u"<tr>"_s;
        for (std::size_t column = 0; column < kIndexColumns; ++column) {
            const std::size_t i = column * rows + row;
            if (i < entries.size()) {
                html += uR"(<td align="right">%1</td><td>&nbsp;—&nbsp;<b>%2</b></td>)"_s.arg(
                    Reading(entries[i].dryTenths), PageNumber(entries[i].page));
            } else {
                html += u"<td></td><td></td>"_s;
            }
        }
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

QString HowToRead(const PsychrometricTable& table, const std::vector<Page>& pages) {
    const IceReadings ice;
    return uR"(
<h2 style="font-size:12pt; margin-top:14pt">Как найти значение</h2>
<p>Страницы идут по возрастанию показания сухого термометра <i>t</i>; его показания на странице
названы в заголовке: «Сухой термометр: от&nbsp;…&nbsp;до&nbsp;…&nbsp;°C». На странице найдите блок
«Сухой&nbsp;t&nbsp;=&nbsp;…» и в нём строку с показанием смоченного термометра <i>t</i>′: в ней
относительная влажность <i>f</i>, %, точка росы <i>t</i><sub>d</sub> (td), °C, и парциальное
давление водяного пара <i>e</i>, гПа. Черта отделяет целые градусы <i>t</i>′.</p>
<p>Строки <b>«Лёд»</b> (на голубом фоне) — для смоченного термометра, покрытого льдом. Они даны при
<i>t</i> не выше %1&nbsp;°C и <i>t</i>′ не выше %2&nbsp;°C, после строк для воды; при <i>t</i>
ниже %3&nbsp;°C смоченный термометр всегда считается покрытым льдом, и в блоке только строки
«Лёд». Лёд на смоченном термометре может показывать больше сухого (в почти насыщенном воздухе:
туман, дымка): такие строки стоят в начале блока «Лёд», от наибольшего показания, которое
программа принимает без сброса к насыщению.</p>
<p>Числа те же, что показывает окно программы Tumanika для этих показаний, давления и психрометра.
В таблицах нет: показаний смоченного термометра с водой выше показания сухого; показаний, которые
программа сбросила бы к насыщению; показаний с влажностью ниже 1&nbsp;%; показаний, для которых
программа не находит точку росы; воды или льда там, где программа их не допускает.</p>)"_s.arg(
               ice.highestDry, ice.highestWet, ice.alwaysBelow) +
           Example(table, pages);
}

// A constant of the formulas as the handbook writes it: so many decimals, the typeset minus.
QString Constant(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(u'-', u'−');
}

// The same written as a mantissa times a power of ten.
QString Scaled(double value, int exponent, int decimals) {
    return Constant(value / std::pow(10.0, exponent), decimals) + u"·10<sup>"_s +
           Constant(exponent, 0) + u"</sup>"_s;
}

// The formulas with the constants the program computes with.
QString Formulas() {
    using namespace physics::goff_gratch;
    const physics::Instrument& aspirated = physics::InstrumentOf(physics::Ventilation::Aspirated);
    const physics::Instrument& station = physics::InstrumentOf(physics::Ventilation::Station);
    return uR"(
<h2 style="font-size:12pt; margin-top:14pt">Формулы</h2>
<p>Давление насыщенного пара над водой <i>E</i><sub>w</sub> и надо льдом <i>E</i><sub>i</sub>, гПа
(Гофф — Гратч, в форме, принятой ВМО); <i>T</i>&nbsp;=&nbsp;<i>t</i>&nbsp;+&nbsp;%1&nbsp;K,
<i>T</i><sub>1</sub>&nbsp;=&nbsp;%2&nbsp;K:</p>
<p style="margin-left:14pt">lg&nbsp;<i>E</i><sub>w</sub> = %3&nbsp;(1 − <i>T</i><sub>1</sub>/<i>T</i>)
− %4&nbsp;lg(<i>T</i>/<i>T</i><sub>1</sub>)
+ %5&nbsp;[1 − 10<sup>%6&nbsp;(<i>T</i>/<i>T</i><sub>1</sub>&nbsp;−&nbsp;1)</sup>]<br>
&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;+ %7&nbsp;[10<sup>%8&nbsp;(1&nbsp;−&nbsp;<i>T</i><sub>1</sub>/<i>T</i>)</sup> − 1]
+ %9<br>
lg&nbsp;<i>E</i><sub>i</sub> = %10&nbsp;(<i>T</i><sub>1</sub>/<i>T</i> − 1)
− %11&nbsp;lg(<i>T</i><sub>1</sub>/<i>T</i>) + %12&nbsp;(1 − <i>T</i>/<i>T</i><sub>1</sub>)
+ %9</p>
<p>Психрометрическая формула; <i>A</i>&nbsp;=&nbsp;%13&nbsp;°C<sup>−1</sup> при %14&nbsp;м/с
(%15 психрометр), <i>A</i>&nbsp;=&nbsp;%16&nbsp;°C<sup>−1</sup> при %17&nbsp;м/с
(%18):</p>
<p style="margin-left:14pt">вода: <i>e</i> = <i>E</i><sub>w</sub>(<i>t</i>′)
− <i>A</i>·<i>P</i>·(<i>t</i> − <i>t</i>′)(1 + %19·<i>t</i>′)<br>
лёд: &nbsp;&nbsp;<i>e</i> = <i>E</i><sub>i</sub>(<i>t</i>′) − %20·<i>A</i>·<i>P</i>·(<i>t</i> − <i>t</i>′)</p>
<p><i>f</i> = 100·<i>e</i>/<i>E</i><sub>w</sub>(<i>t</i>), округлённая до целого процента;
<i>t</i><sub>d</sub> — решение уравнения <i>E</i><sub>w</sub>(<i>t</i><sub>d</sub>) =
<i>f</i>·<i>E</i><sub>w</sub>(<i>t</i>)/100 при этой <i>f</i>. Столбец <i>e</i> — давление пара при
показанной влажности, <i>f</i>·<i>E</i><sub>w</sub>(<i>t</i>)/100, как в расширенном режиме
программы, с округлением до 0.1&nbsp;гПа; от <i>e</i> психрометрической формулы он отличается
не больше чем на 0.005·<i>E</i><sub>w</sub>(<i>t</i>)&nbsp;+&nbsp;0.05&nbsp;гПа.</p>)"_s.arg(
        Constant(physics::kCelsiusToKelvin, 2), Constant(kTriplePoint, 2), Constant(kWaterA, 5),
        Constant(kWaterB, 5), Scaled(kWaterC, -4, 5), Constant(kWaterCExp, 4),
        Scaled(kWaterD, -3, 5), Constant(kWaterDExp, 5), Constant(kLog10PressureAtT1, 5),
        Constant(kIceA, 5), Constant(kIceB, 5), Constant(kIceC, 5),
        Coefficient(aspirated.ventilation), FromView(aspirated.speedText),
        FromView(calc::WordsFor(aspirated.ventilation).russianName),
        Coefficient(station.ventilation), FromView(station.speedText),
        FromView(calc::WordsFor(station.ventilation).russianName),
        Constant(physics::kWetBulbTempFactor, 5), Constant(physics::kIceCoefFactor, 5));
}

// The program and the command that made the tables, so that they can be made again.
QString ProgramLine(const PsychrometricTable& table) {
    return u"Рассчитано программой Tumanika %1: tumanika-calc table --pressure %2 "
           u"--ventilation %3 --dry %4:%5"_s.arg(
               QStringLiteral(TUMANIKA_VERSION), QString::fromStdString(table.settings.pressure),
               SpeedText(table.settings.ventilation), Reading(table.settings.dry.fromTenths),
               Reading(table.settings.dry.toTenths));
}

} // namespace

void DrawTitlePage(QPainter& painter, QPagedPaintDevice& device, const PsychrometricTable& table,
                   const std::vector<Page>& pages, const Typeface& face) {
    QTextDocument document;
    // Laid out for the PDF's own resolution, so that point sizes are points on paper.
    document.documentLayout()->setPaintDevice(&device);
    QFont body(face.family);
    body.setPointSizeF(kBodyPt);
    // Exact outlines, as on the table pages: the same lines on every system, whose font engines
    // would each hint towards the writer's grid in their own way.
    body.setHintingPreference(QFont::PreferNoHinting);
    document.setDefaultFont(body);
    document.setTextWidth(Mm(kPageWidthMm - 2 * kTitleSideMarginMm));
    // Every number in the handbook's mark; the line of the program below keeps the command's.
    document.setHtml(Printed(uR"(<h1 style="font-size:22pt">Психрометрические таблицы</h1>)"_s +
                                 Parameters(table) + HowToRead(table, pages) + Index(table, pages) +
                                 Formulas(),
                             table.settings.handbookMark));
    painter.save();
    painter.translate(Mm(kTitleSideMarginMm), Mm(kTitleTopMarginMm));
    document.drawContents(&painter);
    painter.restore();

    QFont small(face.family);
    small.setPointSizeF(kProgramLinePt);
    small.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(small);
    painter.setPen(kInk);
    painter.drawText(QRectF(Mm(kTitleSideMarginMm), 0, Mm(kPageWidthMm - 2 * kTitleSideMarginMm),
                            Mm(kPageHeightMm - kTitleBottomMarginMm)),
                     Qt::AlignLeft | Qt::AlignBottom, ProgramLine(table));
}

} // namespace cli::pdf
