#include "ui/mainwindow.h"
#include "ui/window_style.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace ui::windowstyle;

namespace {

constexpr int kGlyphIconSize = 16; // pixels, square

// One row of the expert view: a name on the left and a value on the right, at the same top.
struct ExpertRow {
    int top;
    const char* nameLabel;
    const char* caption;
    const char* captionHint;
    int nameWidth;
    int nameHeight;
    const char* valueLabel;
    const char* placeholder;
    const char* valueHint;
    int valueWidth;
};

constexpr int kRowNameLeft = 10;
constexpr int kRowValueLeft = 270;
constexpr int kRowValueHeight = 13;
// A name of two lines is wrapped; this is the height of one line of the rows' font, in pixels.
constexpr int kRowLineHeight = 13;

// The last row's name is two lines in a box 140 wide in the original font; the replacement font
// needs four lines there, which would hang below the expert view's window. The name gets the
// room up to the value column instead, where its two lines fit.
constexpr int kLastRowNameWidth = 255;

// Top to bottom, as on the screen.
const ExpertRow kExpertRows[] = {
    {116, "Label7", "Давление водяного пара, гПа", "Парциальное давление водяного пара", 153, 13,
     "lbE", "XXXXXXXX", "Давление водяного пара", 56},
    {132, "Label13", "Давление насыщения,гПа",
     "Давление насыщеного водяного пара над поверхностью воды", 135, 13, "lbEw", "XXXXXXXX",
     "Давление насыщения", 56},
    {149, "Label1", "Дефицит насыщения,гПа",
     "Разность давления насыщения и действительного давления ", 130, 13, "lbDEw", "XXXXXXXX",
     "Дефицит насыщения", 56},
    {166, "label11", "Абсолютная влажность*1000,кг/м3", "Плотность водяного пара", 181, 13, "lbAH",
     "XXXXXXXX", "Абсолютная влажность", 56},
    {181, "Label4", "Удельная влажность,‰", "Массовая доля водяного пара", 122, 13, "lbSH",
     "XXXXXXXX", "Удельная влажность", 56},
    {197, "Label3", "Молярная доля,‰", "Молярная доля водяного пара", 92, 13, "lbMolR", "XXXXXXXX",
     "Молярная доля", 56},
    {214, "Label10", "Отношение смеси,‰", "Отношение массы водяного пара к массе сухого воздуха",
     106, 13, "lbMR", "XXXXXXXX", "Отношение смеси", 56},
    {231, "Label5", "Молярное отношение смеси,‰",
     "Отношение давления водяного пара к давлению сухого воздуха", 158, 13, "lbMRM", "XXXXXXXX",
     "Молярное отношение смеси", 56},
    {246, "Label15", "Давление насыщения надо льдом, гПа",
     "Давление насыщеного водяного пара над поверхностью льда", 200, 13, "lbEi", "XXXXXXXX",
     "Давление насыщения надо льдом", 56},
    {262, "Label14", "Дефицит насыщения надо льдом,гПа",
     "Разность давления насыщения надо льдом и действительного давления ", 192, 13, "lbDEi", "XXXX",
     "Дефицит насыщения надо льдом", 28},
    {279, "Label8", "Насыщение надо льдом,%",
     "Относительная влажность, соответствующая  насыщению надо льдом", 134, 13, "lbIceSaturation",
     "XXX", "Насыщение надо льдом", 21},
    {296, "Label6", "Точка инея,°C",
     "Температура, при которой давление водяного пара соответствует насыщению надо льдом", 71, 13,
     "lbFrostPoint", "XXXXX", "Точка инея", 35},
    {311, "Label12", "Влажность по отношению к насыщению надо льдом,%",
     "Отношение давления водяного пара к давлению насыщения надо льдом", kLastRowNameWidth, 26,
     "lbRelHumIce", "XXXX", "Влажность по отношению к насыщению надо льдом", 28},
};

// "Вид": the speed button that shows and hides the expert view.
QToolButton* MakeViewButton(QWidget* page) {
    auto* button = new QToolButton(page);
    button->setObjectName(QStringLiteral("sbnSimple"));
    button->setGeometry(5, 83, 160, 20);
    button->setText(QString::fromUtf8("&Вид"));
    button->setFont(Font(kPageFontPx));
    SetTextColor(button, kNavy);
    button->setToolTip(QString::fromUtf8("Показать/спрятать дополнительные характеристики"));
    button->setIcon(GlyphIcon(QStringLiteral(":/tumanika/view.xpm")));
    button->setIconSize(QSize(kGlyphIconSize, kGlyphIconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    // A speed button never takes the focus: a field being edited stays the active control.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void MainWindow::BuildDewPointPage() {
    dewPointPage_ =
        MakePage(pages_, "tsHum", QString::fromUtf8("Точка росы"),
                 QString::fromUtf8("Определение точки росы и других характеристик влажности"));
    dewPointFrame_ = MakeSunkenFrame(dewPointPage_, "Bevel1", {0, 0, 330, 112});

    const LabelLook navyText{Font(kPageFontPx), kNavy};
    const LabelLook navyWrapped{Font(kPageFontPx), kNavy, false, true};

    airTemperatureCaption_ = MakeLabel(dewPointPage_, "lbTAir", {5, 7, 89, 32},
                                       QString::fromUtf8("Температура воздуха,°С"), navyWrapped);
    airTemperatureEdit_ =
        MakeField(dewPointPage_, "TAirEdit", {113, 11, 51, 24}, calc::Field::AirTemperature);
    airTemperatureEdit_->setFont(Font(kPageFontPx, true));
    SetTextColor(airTemperatureEdit_, kNavy);
    airTemperatureEdit_->setToolTip(QString::fromUtf8("Основная исходная величина"));

    dewPointCaption_ = MakeLabel(dewPointPage_, "lbDewPoint", {172, 12, 91, 16},
                                 QString::fromUtf8("Точка росы,°С"), navyText);
    dewPointEdit_ =
        MakeField(dewPointPage_, "DewPointEdit", {270, 11, 52, 24}, calc::Field::DewPoint);
    dewPointEdit_->setToolTip(QString::fromUtf8(
        "Температура, при которой давление водяного пара соответствует насыщению над водой"));

    depressionCaption_ = MakeLabel(dewPointPage_, "lbDewPointDepr", {172, 32, 62, 48},
                                   QString::fromUtf8("Дефицит точки росы,°С"), navyWrapped);
    relativeHumidityCaption_ =
        MakeLabel(dewPointPage_, "lbRelHum", {5, 42, 104, 32},
                  QString::fromUtf8("Относительная влажность,%"), navyWrapped);
    relativeHumidityEdit_ =
        MakeField(dewPointPage_, "RelHumEdit", {113, 46, 51, 24}, calc::Field::RelativeHumidity);
    relativeHumidityEdit_->setToolTip(
        QString::fromUtf8("Отношение давления водяного пара к давлению насыщения над водой"));
    depressionEdit_ =
        MakeField(dewPointPage_, "DewPointDeprEdit", {270, 46, 52, 24}, calc::Field::Depression);
    depressionEdit_->setToolTip(QString::fromUtf8("Разность температуры и точки росы"));

    viewButton_ = MakeViewButton(dewPointPage_);

    airPressureCaption_ = MakeLabel(dewPointPage_, "lbPAir", {172, 85, 92, 16},
                                    QString::fromUtf8("Давление,гПа"), navyText);
    airPressureCaption_->setVisible(false);
    airPressureEdit_ =
        MakeField(dewPointPage_, "PAirEdit", {270, 81, 52, 24}, calc::Field::AirPressure);
    airPressureEdit_->setToolTip(QString::fromUtf8("Определяет параметры концентрации"));
    airPressureEdit_->setVisible(false);

    for (QLineEdit* field : {airTemperatureEdit_, dewPointEdit_, relativeHumidityEdit_,
                             depressionEdit_, airPressureEdit_}) {
        if (field != airTemperatureEdit_) {
            SetTextColor(field, kBlue);
        }
        field->setFont(Font(kPageFontPx, field == airTemperatureEdit_));
    }

    BuildExpertRows();
    KeepCaptionsClearOfFields(dewPointPage_);
}

void MainWindow::BuildExpertRows() {
    const LabelLook nameLook{Font(kRowFontPx), QColor()};
    const LabelLook wrappedNameLook{Font(kRowFontPx), QColor(), false, true};
    const LabelLook valueLook{Font(kRowFontPx), kNavy};
    for (const ExpertRow& row : kExpertRows) {
        const bool twoLines = row.nameHeight > kRowLineHeight;
        QLabel* name = MakeLabel(
            dewPointPage_, row.nameLabel, {kRowNameLeft, row.top, row.nameWidth, row.nameHeight},
            QString::fromUtf8(row.caption), twoLines ? wrappedNameLook : nameLook);
        name->setToolTip(QString::fromUtf8(row.captionHint));
        QLabel* value = MakeLabel(dewPointPage_, row.valueLabel,
                                  {kRowValueLeft, row.top, row.valueWidth, kRowValueHeight},
                                  QString::fromUtf8(row.placeholder), valueLook);
        value->setToolTip(QString::fromUtf8(row.valueHint));
    }
    // The rows stand in the order of the measures, so a row's place names its measure.
    static_assert(std::size(kExpertRows) == calc::kMeasureCount);
    for (std::size_t i = 0; i < calc::kMeasureCount; ++i) {
        const auto find = [this](const char* name) {
            return dewPointPage_->findChild<QLabel*>(QString::fromLatin1(name),
                                                     Qt::FindDirectChildrenOnly);
        };
        measureCaptions_[i] = find(kExpertRows[i].nameLabel);
        measureValues_[i] = find(kExpertRows[i].valueLabel);
    }
}
