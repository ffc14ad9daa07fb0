#include "tests/ui/session_invariants.h"

#include "calc/numtext.h"
#include "physics/humidity_measures.h"
#include "physics/wetbulb.h"
#include "settings/settings.h"
#include "tests/support/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace session {

int TagOf(const QObject* control) {
    static const char* const kNames[] = {"DryEdit",    "WetEdit",      "PEdit",
                                         "TAirEdit",   "DewPointEdit", "DewPointDeprEdit",
                                         "RelHumEdit", "PAirEdit"};
    if (!qobject_cast<const QLineEdit*>(control)) {
        return 0;
    }
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
        if (control->objectName() == QLatin1String(kNames[tag - kFirstTag])) {
            return tag;
        }
    }
    return 0;
}

QLineEdit* FieldOfTag(const testsupport::TestWindow& form, int tag) {
    return form.fieldEdit(calc::kAllFields[static_cast<std::size_t>(tag - kFirstTag)]);
}

namespace {

// Slack for comparing numbers that went through text, where no rounding is involved.
constexpr double kExact = 1e-9;
// The dew-point tab resets to saturation below this dew point, degC, so the dew-point field can
// show computed dew points below the lowest one that can be typed, down to this.
constexpr double kLowestShownDewPoint = -150.0;
// The lowest relative humidity that a conversion keeps, percent; the expert view shows it with
// its decimal, below the lowest that can be typed.
constexpr double kLowestKeptRelHum = 0.5;
constexpr double kSaturation = 100.0;
// Half a unit of the last decimal of a field with one decimal.
constexpr double kHalfTenth = 0.05;
// The relative humidity in the simple view can be rounded twice: to a tenth in the expert view,
// then to whole percent when the simple view comes back.
constexpr double kWholePercentSlack = 0.5 + kHalfTenth;
// The dew-point solver stops once its humidity misfits the one asked for by less than this,
// percentage points: a dew point derived from a humidity is that close to it, no closer.
constexpr double kSolverMisfit = 0.1;

// The ice box's limits for readings with one decimal, degC: at or below freezing, no ice above,
// always ice below.
constexpr double kFreezing = 0.05;
constexpr double kNoIceAbove = 5.95;
constexpr double kAlwaysIceBelow = -10.05;
// The wet-bulb reading may exceed the dry-bulb reading by this much at most, degC.
constexpr double kMaxWetAboveDry = 1.0;

// The humidity caption of the humidity tab: whole percent in three characters.
constexpr int kHumidityLabelWidth = 3;
// The measure labels of "%-6.4g" are padded with blanks to this many characters.
constexpr int kMeasurePadWidth = 6;
// Four significant digits: half a unit of the last one, relative to the value.
constexpr double kFourDigits = 5e-4;

const QColor kTeal{0, 128, 128};
const QColor kNavy{0, 0, 128};
const QColor kBlue{0, 0, 255};
const QColor kRed{255, 0, 0};

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

std::optional<double> Parse(const QString& text) {
    return calc::numtext::ParseNumber(text.toStdString());
}

QColor TextColor(const QWidget* control) {
    return control->palette().color(QPalette::Active, control->foregroundRole());
}

void Add(Violations& found, const char* invariant, const QString& detail) {
    found.append({QString::fromLatin1(invariant), detail});
}

// A measure label's number: "%-6.4g" pads with blanks on the right to six characters,
// "%-.3g" adds none; the number never has blanks before it.
std::optional<double> MeasureValue(const QLabel* label, bool padded) {
    const QString text = label->text();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    const QString number = text.left(end);
    const qsizetype expectedSize =
        padded ? std::max<qsizetype>(number.size(), kMeasurePadWidth) : number.size();
    if (number.isEmpty() || number.front() == QLatin1Char(' ') || text.size() != expectedSize) {
        return std::nullopt;
    }
    return Parse(number);
}

} // namespace

TypingRange TypingRangeOf(int tag) {
    static constexpr std::array<TypingRange, kLastTag + 1> kRanges{{
        {0.0f, 0.0f},      // no tag 0
        {-20.0f, 49.9f},   // dry-bulb, degC
        {-40.0f, 55.0f},   // wet-bulb, degC
        {550.0f, 1100.0f}, // pressure, hPa
        {-90.0f, 55.0f},   // air temperature, degC
        {-110.0f, 55.0f},  // dew point, degC
        {0.0f, 100.0f},    // depression, degC
        {1.0f, 100.0f},    // relative humidity, %
        {3.0f, 1100.0f},   // air pressure, hPa
    }};
    return kRanges.at(static_cast<std::size_t>(tag));
}

int TypingLimitOf(int tag) {
    constexpr int kTemperatureLimit = 5;
    constexpr int kPressureLimit = 6;
    return tag == kPressureTag || tag == kAirPressureTag ? kPressureLimit : kTemperatureLimit;
}

int DecimalsOf(int tag, bool expertView) {
    return tag == kRelHumTag && !expertView ? 0 : 1;
}

QString LayoutTextOf(int tag) {
    static const std::array<const char*, kLastTag + 1> kTexts{"",   "20", "20",  "1000",  "20",
                                                              "20", "0",  "100", "1000.0"};
    return QString::fromLatin1(kTexts.at(static_cast<std::size_t>(tag)));
}

bool ExpertView(const testsupport::TestWindow& form) {
    return form.viewButton->isChecked();
}

bool BeingEdited(const QLineEdit* field) {
    // The humidity tab clears the dry-bulb field's mark whenever it computes the field: a mark
    // left without the focus is a reading that waits.
    return field->isModified() &&
           (field->hasFocus() || field->objectName() == QLatin1String("DryEdit"));
}

bool DryBulbWaiting(const testsupport::TestWindow& form) {
    return form.dryBulbEdit->isModified() && !form.dryBulbEdit->hasFocus();
}

bool ShowsPreviousValueBack(const QLineEdit* field) {
    // The sentence writes a negative number with the typographic minus.
    QString kept = field->text();
    kept.replace(QLatin1Char('-'), QChar(0x2212));
    return TextColor(field) == kRed &&
           field->toolTip().endsWith(QString::fromUtf8("оставлено ") + kept);
}

std::optional<double> ValueOf(const QLineEdit* field) {
    return Parse(field->text());
}

QStringList ShownTexts(const testsupport::TestWindow& form) {
    QStringList texts;
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
        texts << FieldOfTag(form, tag)->text();
    }
    texts << form.humidityResult->text() << form.dewPointResult->text();
    for (const QLabel* label : form.measureValues) {
        texts << label->text();
    }
    return texts;
}

void Invariants::Extremes::Add(double value) {
    lowest = seen ? std::min(lowest, value) : value;
    highest = seen ? std::max(highest, value) : value;
    seen = true;
}

Invariants::Invariants(testsupport::TestWindow& form)
    : form_(form), startPage_(form.pages->currentWidget()) {
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
        pristine_[static_cast<std::size_t>(tag)] =
            FieldOfTag(form_, tag)->text() == LayoutTextOf(tag);
    }
}

void Invariants::BeforeAction() {
    wasOnHumidityTab_ = form_.pages->currentWidget() == form_.psychrometerPage;
    airBefore_ = form_.airTemperatureEdit->text();
    relHumBefore_ = form_.relativeHumidityEdit->text();
    humidityLabelBefore_ = form_.humidityResult->text();
}

Violations Invariants::AfterAction() {
    Violations found;
    CheckWindow(found);
    CheckFields(found);
    CheckDewPointTab(found);
    CheckHumidityTab(found);
    CheckHandOver(found);
    CheckView(found);
    CheckMeasures(found);
    return found;
}

void Invariants::CheckWindow(Violations& found) const {
    if (!form_.isVisible()) {
        Add(found, "window visible", QStringLiteral("the window is hidden"));
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        Add(found, "no dialog left open", modal->windowTitle());
    }
    if (QApplication::activeWindow() != &form_) {
        Add(found, "window active", QStringLiteral("another window has the input"));
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form_.isAncestorOf(focus)) {
        Add(found, "focus in the window",
            focus ? focus->objectName() : QStringLiteral("no control has the focus"));
    }
}

void Invariants::CheckFields(Violations& found) {
    const bool expert = ExpertView(form_);
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
        const QLineEdit* field = FieldOfTag(form_, tag);
        const QString text = field->text();
        if (BeingEdited(field)) {
            continue; // what he types is not yet shown by the program
        }
        auto& pristine = pristine_[static_cast<std::size_t>(tag)];
        if (text != LayoutTextOf(tag)) {
            pristine = false;
        }
        // The humidity tab hands its dry-bulb text over as it stands, the layout's too.
        const bool layoutText =
            (pristine && text == LayoutTextOf(tag)) ||
            (tag == kAirTag && pristine_[kDryTag] && text == LayoutTextOf(kDryTag));
        const std::optional<double> value = Parse(text);
        if (!value) {
            Add(found, "field reads as a number",
                field->objectName() + QLatin1Char(' ') + Quoted(text));
            continue;
        }
        const int decimals = DecimalsOf(tag, expert);
        const QString formatted =
            QString::fromStdString(calc::numtext::FormatFixed(*value, 0, decimals));
        if (!layoutText && formatted != text) {
            Add(found, "field in its format",
                field->objectName() + QLatin1Char(' ') + Quoted(text) + QStringLiteral(" is not ") +
                    Quoted(formatted));
        }

        // The program writes computed dew points, depressions and humidities outside the ranges
        // that can be typed; its acceptance test bounds them instead.
        double lowest = TypingRangeOf(tag).lowest;
        double highest = TypingRangeOf(tag).highest;
        switch (tag) {
        case kDewPointTag:
            lowest = kLowestShownDewPoint;
            dewPoint_.Add(*value);
            break;
        case kDepressionTag:
            depression_.Add(*value);
            break;
        case kRelHumTag:
            if (expert) {
                lowest = kLowestKeptRelHum;
                relHumExpert_.Add(*value);
            }
            break;
        case kAirPressureTag:
            airPressure_.Add(*value);
            break;
        default:
            break;
        }
        if (!(*value >= lowest && *value <= highest)) {
            Add(found, "field in its range",
                field->objectName() + QLatin1Char(' ') + Quoted(text) +
                    QStringLiteral(" outside %1..%2").arg(lowest).arg(highest));
        }
    }
}

void Invariants::CheckDewPointTab(Violations& found) {
    const QLineEdit* air = form_.airTemperatureEdit;
    const QLineEdit* dew = form_.dewPointEdit;
    const QLineEdit* depr = form_.depressionEdit;
    const QLineEdit* relHum = form_.relativeHumidityEdit;
    if (BeingEdited(air) || BeingEdited(dew) || BeingEdited(depr)) {
        return;
    }
    const auto t = ValueOf(air);
    const auto td = ValueOf(dew);
    const auto d = ValueOf(depr);
    if (!t || !td || !d) {
        return; // reported by CheckFields
    }
    const QString shown = QStringLiteral("air %1, dew point %2, depression %3")
                              .arg(air->text(), dew->text(), depr->text());
    if (*td > *t + kExact) {
        Add(found, "dew point not above the air temperature", shown);
    }
    if (std::abs(*d - (*t - *td)) > kHalfTenth + kExact) {
        Add(found, "depression is air minus dew point", shown);
    }
    if (BeingEdited(relHum)) {
        return;
    }
    const auto rh = ValueOf(relHum);
    if (!rh) {
        return;
    }
    // The dew point shown is rounded to a tenth: the humidity lies between those of its ends,
    // give or take the rounding of the humidity itself.
    const double slack = (ExpertView(form_) ? kHalfTenth : kWholePercentSlack) + kSolverMisfit;
    const double low = physics::RelHumFromDewPoint(*t, *td - kHalfTenth);
    const double high = physics::RelHumFromDewPoint(*t, *td + kHalfTenth);
    if (*rh < low - slack || *rh > high + slack) {
        Add(found, "humidity is that of the dew point",
            shown + QStringLiteral(", humidity %1 (expected %2..%3)")
                        .arg(relHum->text())
                        .arg(low, 0, 'f', 2)
                        .arg(high, 0, 'f', 2));
    }
}

void Invariants::CheckHumidityTab(Violations& found) const {
    static const QRegularExpression kDewPointPattern(QStringLiteral("^-?[0-9]+\\.[0-9]$"));
    const QString humidity = form_.humidityResult->text();
    bool whole = false;
    const int percent = humidity.trimmed().toInt(&whole);
    if (humidity.size() != kHumidityLabelWidth || !whole || percent < 1 || percent > kSaturation) {
        Add(found, "humidity caption: three characters, 1 to 100", Quoted(humidity));
    }
    const QString dewPoint = form_.dewPointResult->text();
    if (!kDewPointPattern.match(dewPoint).hasMatch()) {
        Add(found, "dew-point caption: one decimal", Quoted(dewPoint));
    }
    const QLineEdit* dryField = form_.dryBulbEdit;
    const QLineEdit* wetField = form_.wetBulbEdit;
    // Saturated air: its dew point is the dry-bulb reading.
    if (humidity == QLatin1String("100") && !BeingEdited(dryField) &&
        dewPoint.toDouble() != dryField->text().toDouble()) {
        Add(found, "dew-point caption at saturation: the dry-bulb reading",
            Quoted(dewPoint) + QStringLiteral(" at ") + Quoted(dryField->text()));
    }
    if (BeingEdited(dryField) || BeingEdited(wetField)) {
        return;
    }
    const auto dry = ValueOf(dryField);
    const auto wet = ValueOf(wetField);
    if (!dry || !wet) {
        return;
    }
    const QString readings =
        QStringLiteral("dry %1, wet %2").arg(dryField->text(), wetField->text());
    if (humidity != QLatin1String("100") && Parse(dewPoint).value_or(0) > *dry + kExact) {
        Add(found, "dew-point caption below the dry-bulb reading",
            readings + QStringLiteral(", dew point ") + dewPoint);
    }
    if (*wet > *dry + kMaxWetAboveDry + kExact) {
        Add(found, "wet bulb at most 1.0 above the dry bulb", readings);
    }

    const bool enabled = form_.iceBox->isEnabled();
    const bool checked = form_.iceBox->isChecked();
    const QString box =
        readings + QStringLiteral(", ice box %1, %2")
                       .arg(enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                       .arg(checked ? QStringLiteral("ticked") : QStringLiteral("not ticked"));
    if (*wet > kFreezing || *dry > kNoIceAbove) {
        if (enabled || checked) {
            Add(found, "ice box: no ice above freezing", box);
        }
    } else if (*dry < kAlwaysIceBelow) {
        if (enabled || !checked) {
            Add(found, "ice box: always ice in hard frost", box);
        }
    } else if (!enabled) {
        Add(found, "ice box: the user's choice near freezing", box);
    }
    // A box the user can tick is bold when ticked, blue at freezing and below, teal above.
    const QColor iceColour = *dry <= kFreezing ? kBlue : kTeal;
    if (enabled &&
        (form_.iceBox->font().bold() != checked || TextColor(form_.iceBox) != iceColour)) {
        Add(found, "ice box look",
            box + QStringLiteral(", bold %1, colour %2")
                      .arg(form_.iceBox->font().bold())
                      .arg(TextColor(form_.iceBox).name()));
    }

    const QColor expected =
        *dry < kAlwaysIceBelow
            ? kTeal
            : QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    if (TextColor(form_.humidityResultCaption) != expected) {
        Add(found, "humidity title teal in hard frost",
            readings + QStringLiteral(", colour ") + TextColor(form_.humidityResultCaption).name());
    }

    const bool station = form_.stationButton->isChecked();
    if (station == form_.aspiratedButton->isChecked() ||
        form_.currentSettings().ventilation !=
            (station ? physics::Ventilation::Station : physics::Ventilation::Aspirated)) {
        Add(found, "one ventilation chosen and used",
            QStringLiteral("0.8 m/s %1, 2 m/s %2, Ventilation %3")
                .arg(station)
                .arg(form_.aspiratedButton->isChecked())
                .arg(static_cast<int>(form_.currentSettings().ventilation)));
    }
}

void Invariants::CheckHandOver(Violations& found) const {
    // From the humidity tab, the dew-point tab changes only by the hand-over of a calculation.
    if (!wasOnHumidityTab_ || (form_.airTemperatureEdit->text() == airBefore_ &&
                               form_.relativeHumidityEdit->text() == relHumBefore_ &&
                               form_.humidityResult->text() == humidityLabelBefore_)) {
        return;
    }
    if (!BeingEdited(form_.dryBulbEdit) &&
        form_.airTemperatureEdit->text() != form_.dryBulbEdit->text()) {
        Add(found, "hand-over: air temperature is the dry-bulb text",
            Quoted(form_.airTemperatureEdit->text()) + QStringLiteral(" after ") +
                Quoted(form_.dryBulbEdit->text()));
    }
    const auto relHum = ValueOf(form_.relativeHumidityEdit);
    const double percent = form_.humidityResult->text().trimmed().toDouble();
    if (!relHum || (*relHum != percent && *relHum != kSaturation)) {
        Add(found, "hand-over: humidity is the caption's (or saturation)",
            Quoted(form_.relativeHumidityEdit->text()) + QStringLiteral(" after ") +
                Quoted(form_.humidityResult->text()));
        return;
    }
    if (*relHum == percent && percent != kSaturation) {
        const auto dewPoint = ValueOf(form_.dewPointEdit);
        const auto caption = Parse(form_.dewPointResult->text());
        if (!dewPoint || !caption || std::abs(*dewPoint - *caption) > kExact) {
            Add(found, "hand-over: both tabs show one dew point",
                Quoted(form_.dewPointEdit->text()) + QStringLiteral(" and ") +
                    Quoted(form_.dewPointResult->text()) + QStringLiteral(" at ") +
                    form_.humidityResult->text() + QStringLiteral(" %"));
        }
    }
}

void Invariants::CheckView(Violations& found) {
    const bool expert = ExpertView(form_);
    if (form_.currentSettings().expertView != expert) {
        Add(found, "view button down in the expert view",
            QStringLiteral("button %1, Expert %2")
                .arg(expert)
                .arg(form_.currentSettings().expertView));
    }
    if (form_.airPressureEdit->isVisibleTo(form_.dewPointPage) != expert ||
        form_.airPressureCaption->isVisibleTo(form_.dewPointPage) != expert) {
        Add(found, "pressure field only in the expert view",
            QStringLiteral("expert %1, field shown %2")
                .arg(expert)
                .arg(form_.airPressureEdit->isVisibleTo(form_.dewPointPage)));
    }
    const bool onDewPointTab = form_.pages->currentWidget() == form_.dewPointPage;
    pageChosen_ = pageChosen_ || form_.pages->currentWidget() != startPage_;
    if (pageChosen_ && form_.currentSettings().dewPointPageLast != onDewPointTab) {
        Add(found, "the page last chosen is remembered",
            QStringLiteral("dew-point tab %1, HumCalc %2")
                .arg(onDewPointTab)
                .arg(form_.currentSettings().dewPointPageLast));
    }
    // The air temperature keeps its own look whatever the calculations do.
    if ((TextColor(form_.airTemperatureEdit) != kNavy &&
         !ShowsPreviousValueBack(form_.airTemperatureEdit)) ||
        !form_.airTemperatureEdit->font().bold()) {
        Add(found, "air temperature navy and bold",
            TextColor(form_.airTemperatureEdit).name() + (form_.airTemperatureEdit->font().bold()
                                                              ? QString()
                                                              : QStringLiteral(", not bold")));
    }

    // One field drives a conversion and turns navy; a computed field is blue again; a refused
    // entry's previous value is red.
    int driving = 0;
    for (const QLineEdit* field :
         {form_.dewPointEdit, form_.depressionEdit, form_.relativeHumidityEdit}) {
        const QColor colour = TextColor(field);
        driving += colour == kNavy ? 1 : 0;
        if (colour != kNavy && colour != kBlue && !ShowsPreviousValueBack(field)) {
            Add(found, "dew-point tab fields navy or blue",
                field->objectName() + QLatin1Char(' ') + colour.name() + QStringLiteral(", ") +
                    Quoted(field->toolTip()));
        }
    }
    if (driving > 1) {
        Add(found, "one driving field at most", QStringLiteral("%1 navy fields").arg(driving));
    }

    int& height = viewHeight_[expert ? 1 : 0];
    if (height == 0) {
        height = form_.height();
    } else if (height != form_.height()) {
        Add(found, "one height for each view",
            QStringLiteral("%1 now, %2 before").arg(form_.height()).arg(height));
    }
    if (viewHeight_[0] != 0 && viewHeight_[1] != 0 && viewHeight_[1] <= viewHeight_[0]) {
        Add(found, "the expert view is taller",
            QStringLiteral("%1 against %2").arg(viewHeight_[1]).arg(viewHeight_[0]));
    }
    // The measure rows lie below the page in the simple view and come into sight in the other.
    // (A page out of view keeps a stale size; the one in view has the size of every page.)
    const int pageHeight = form_.pages->currentWidget()->height();
    const int firstRowTop = form_.measureValue(calc::Measure::VapourPressure)->geometry().top();
    const int lastRowBottom =
        form_.measureCaption(calc::Measure::RelativeHumidityOverIce)->geometry().bottom();
    if (expert ? lastRowBottom >= pageHeight : firstRowTop < pageHeight) {
        Add(found, "measure rows in sight only in the expert view",
            QStringLiteral("expert %1: rows %2..%3, page %4 high")
                .arg(expert)
                .arg(firstRowTop)
                .arg(lastRowBottom)
                .arg(pageHeight));
    }
}

void Invariants::CheckMeasures(Violations& found) const {
    if (!ExpertView(form_)) {
        return;
    }
    for (int tag = kAirTag; tag <= kLastTag; ++tag) {
        if (BeingEdited(FieldOfTag(form_, tag))) {
            return;
        }
    }
    const auto t = ValueOf(form_.airTemperatureEdit);
    const auto rh = ValueOf(form_.relativeHumidityEdit);
    const auto p = ValueOf(form_.airPressureEdit);
    if (!t || !rh || !p) {
        return;
    }
    const auto number = [&found](const QLabel* label, bool padded) {
        const std::optional<double> value = MeasureValue(label, padded);
        if (!value) {
            Add(found, "measure label: a number in its format",
                label->objectName() + QLatin1Char(' ') + Quoted(label->text()));
        }
        return value;
    };
    const auto placeholder = [&found](const QLabel* label, const char* expected) {
        if (label->text() != QLatin1String(expected)) {
            Add(found, "measure label: placeholder",
                label->objectName() + QLatin1Char(' ') + Quoted(label->text()) +
                    QStringLiteral(" is not ") + QLatin1String(expected));
        }
    };

    const auto ew = number(form_.measureValue(calc::Measure::SaturationPressureOverWater), true);
    const auto e = number(form_.measureValue(calc::Measure::VapourPressure), true);
    const auto deficit =
        number(form_.measureValue(calc::Measure::SaturationDeficitOverWater), true);
    number(form_.measureValue(calc::Measure::AbsoluteHumidity), true);
    if (ew && e && deficit) {
        const QString values =
            QStringLiteral("ew %1, e %2, deficit %3 at %4 %")
                .arg(form_.measureValue(calc::Measure::SaturationPressureOverWater)->text(),
                     form_.measureValue(calc::Measure::VapourPressure)->text(),
                     form_.measureValue(calc::Measure::SaturationDeficitOverWater)->text(),
                     form_.relativeHumidityEdit->text());
        // Each label holds four significant digits; e and the deficit are parts of ew.
        const double slack = 2 * kFourDigits * *ew + kExact;
        if (std::abs(*e - *ew * *rh / kSaturation) > slack) {
            Add(found, "vapour pressure is the humidity's share of saturation", values);
        }
        if (std::abs(*deficit - (*ew - *e)) > slack) {
            Add(found, "deficit is saturation less vapour pressure", values);
        }
        // A pressure below the vapour pressure is raised to it, to a tenth.
        if (*p < *e * (1 - kFourDigits) - kHalfTenth) {
            Add(found, "pressure not below the vapour pressure",
                form_.airPressureEdit->text() + QStringLiteral(" hPa, e ") +
                    form_.measureValue(calc::Measure::VapourPressure)->text());
        }
        // Red tells that the program raised the pressure to the vapour pressure; otherwise it
        // is blue.
        const QColor colour = TextColor(form_.airPressureEdit);
        const bool raised = std::abs(*p - *e) <= kHalfTenth + kFourDigits * *e;
        if (colour != kBlue && !(colour == kRed && raised) &&
            !ShowsPreviousValueBack(form_.airPressureEdit)) {
            Add(found, "pressure red only when raised to the vapour pressure",
                form_.airPressureEdit->text() + QStringLiteral(" hPa, e ") +
                    form_.measureValue(calc::Measure::VapourPressure)->text() +
                    QStringLiteral(", colour ") + colour.name());
        }
    }

    if (*t > 0) {
        placeholder(form_.measureValue(calc::Measure::SaturationPressureOverIce), "XXXX");
        placeholder(form_.measureValue(calc::Measure::IceSaturation), "XXX");
        placeholder(form_.measureValue(calc::Measure::RelativeHumidityOverIce), "XXX");
        placeholder(form_.measureValue(calc::Measure::FrostPoint), "XXXX");
        placeholder(form_.measureValue(calc::Measure::SaturationDeficitOverIce), "XXXX");
    } else {
        number(form_.measureValue(calc::Measure::SaturationPressureOverIce), true);
        number(form_.measureValue(calc::Measure::IceSaturation), false);
        number(form_.measureValue(calc::Measure::RelativeHumidityOverIce), false);
        number(form_.measureValue(calc::Measure::SaturationDeficitOverIce), true);
        if (form_.measureValue(calc::Measure::FrostPoint)->text() != QLatin1String("XXXXX")) {
            number(form_.measureValue(calc::Measure::FrostPoint), true);
        }
    }
    for (const QLabel* ratio : {form_.measureValue(calc::Measure::SpecificHumidity),
                                form_.measureValue(calc::Measure::MixingRatio),
                                form_.measureValue(calc::Measure::MolarMixingRatio),
                                form_.measureValue(calc::Measure::MoleFraction)}) {
        if (ratio->text() == QLatin1String("XXXXXXX")) {
            continue;
        }
        const auto value = number(ratio, true);
        if (value && !(*value > 0)) {
            Add(found, "ratio above zero or placeholder",
                ratio->objectName() + QLatin1Char(' ') + Quoted(ratio->text()));
        }
    }
}

QString Invariants::Observations() const {
    const auto range = [](const char* name, const Extremes& extremes) {
        return extremes.seen ? QStringLiteral("%1 %2..%3")
                                   .arg(QLatin1String(name))
                                   .arg(extremes.lowest)
                                   .arg(extremes.highest)
                             : QStringLiteral("%1 not seen").arg(QLatin1String(name));
    };
    return QStringList{range("dew point", dewPoint_), range("depression", depression_),
                       range("relative humidity (expert view)", relHumExpert_),
                       range("air pressure", airPressure_)}
        .join(QStringLiteral("; "));
}

Violations CheckCopiedLine(const testsupport::TestWindow& form) {
    Violations found;
    const QString line = QGuiApplication::clipboard()->text();
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
        Add(found, "copied line: no line end", Quoted(line));
    }
    QStringList expected;
    if (form.pages->currentWidget() == form.dewPointPage) {
        expected << form.airTemperatureEdit->text() << form.relativeHumidityEdit->text()
                 << form.dewPointEdit->text() << form.depressionEdit->text();
        if (ExpertView(form)) {
            expected << form.airPressureEdit->text();
            for (const QLabel* label : form.measureValues) {
                expected << label->text();
            }
        }
    } else {
        expected << form.dryBulbEdit->text() << form.wetBulbEdit->text()
                 << form.pressureEdit->text()
                 << (form.iceBox->isChecked() ? QString::fromUtf8("Лед") : QString())
                 << QString::fromUtf8(form.stationButton->isChecked() ? "0.8 м/с" : "2 м/с")
                 << form.humidityResult->text();
    }
    const QStringList values = line.split(QLatin1Char('\t'));
    if (values.size() != expected.size()) {
        Add(found, "copied line: number of values",
            QStringLiteral("%1 values, %2 expected: ").arg(values.size()).arg(expected.size()) +
                Quoted(line));
    } else if (values != expected) {
        Add(found, "copied line: the values shown",
            Quoted(line) + QStringLiteral(" against ") + Quoted(expected.join(QLatin1Char('\t'))));
    }
    return found;
}

} // namespace session
