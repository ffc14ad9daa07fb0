#pragma once

// What the tests that hold tumanika-calc against the window share: readings as an observer writes
// them, one run of the program over a table in a folder of its own, and the humidity tab's way
// through one reading, typed and clicked into the real window.
#include "calc/fields.h"
#include "calc/psychrometer.h"
#include "tests/ui/formdriver.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>

namespace agreement {

using namespace formdriver;

// A run of the program that takes longer than this has hung, milliseconds.
constexpr int kToolTimeoutMs = 30000;

// One decimal, as an observer reads a thermometer; whole numbers without their ".0" now and then,
// as some observers type them.
inline QString Reading(int tenths, std::mt19937& random) {
    if (tenths % 10 == 0 && random() % 2 == 0) {
        return QString::number(tenths / 10);
    }
    return QString::number(tenths / 10.0, 'f', 1);
}

inline int Between(std::mt19937& random, int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random);
}

// A table written to a file of a temporary folder (with the other files the run reads beside
// it), run through tumanika-calc, and its output.
struct ToolRun {
    QList<QStringList> rows; // the output's data rows, split at the delimiter
    QStringList header;
    QString standardError;
    int exitCode = -1;
};

using NamedFiles = QList<QPair<QString, QByteArray>>;

inline bool WriteInto(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline ToolRun RunTool(const QStringList& arguments, const QByteArray& table,
                       const NamedFiles& files = {}, QChar delimiter = QLatin1Char(',')) {
    ToolRun run;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qWarning("no temporary folder");
        return run;
    }
    bool written = WriteInto(folder, QStringLiteral("input.csv"), table);
    for (const auto& [name, bytes] : files) {
        written = written && WriteInto(folder, name, bytes);
    }
    if (!written) {
        qWarning("the input files could not be written");
        return run;
    }
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.start(QStringLiteral(TUMANIKA_CALC_PATH), arguments + QStringList{"input.csv"});
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit) {
        tool.kill();
        tool.waitForFinished();
        qWarning("tumanika-calc did not finish: %s", qPrintable(tool.errorString()));
        return run;
    }
    run.exitCode = tool.exitCode();
    run.standardError = QString::fromUtf8(tool.readAllStandardError());
    QStringList lines =
        QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The comment lines above the header come back as they were.
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1Char('#'))) {
        lines.removeFirst();
    }
    if (lines.isEmpty()) {
        return run;
    }
    run.header = lines.first().split(delimiter);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        run.rows.append(lines[i].split(delimiter));
    }
    return run;
}

// The humidity label's text as a table cell: no padding.
inline QString Cell(const QString& text) {
    return text.trimmed();
}

struct PsychrometerReading {
    QString dry, wet, pressure;
    bool station = false;
    bool wantIce = false; // the observer's choice, where the readings leave one
};

// The groups of the synoptic telegram, as the copy button's menu copies them.
inline QString CopiedSynopGroups(testsupport::TestWindow& form) {
    auto* copy = form.findChild<QAction*>(QStringLiteral("copySynopGroups"));
    if (!copy) {
        return QStringLiteral("(no copy of the groups)");
    }
    copy->trigger();
    return QGuiApplication::clipboard()->text();
}

// What the window showed after the reading was typed.
struct HumidityTabShown {
    QString humidity, dewPoint, synop;
    bool refused = false; // the alarm sounded as the wet-bulb field was left
    bool wetRed = false;
    bool iceChosen = false;       // the readings left the choice of ice to the observer
    bool iceChecked = false;      // the ice box as the last calculation found it
    bool instrumentWarned = true; // a change of instrument brought its warning
};

// Whether temperatures that the fields take leave the ice to the observer (the box is enabled
// for them).
inline bool IceIsChosen(double dry, double wet) {
    if (!calc::InRange(calc::Field::WetBulb, wet)) {
        return false;
    }
    return calc::IceAvailability(dry, std::min(wet, dry + calc::kMaxWetAboveDry), {}).enabled;
}

// The observer's way through one reading: the instrument, the pressure, the dry bulb, the wet
// bulb; where the ice box offers the other choice (iceChosen, as the temperatures computed with
// leave it), it is clicked and the wet bulb typed again.
inline HumidityTabShown TypeReading(testsupport::TestWindow& form,
                                    const PsychrometerReading& reading, bool iceChosen) {
    HumidityTabShown shown;
    QRadioButton* instrument = reading.station ? form.stationButton : form.aspiratedButton;
    if (!instrument->isChecked()) {
        shown.instrumentWarned = !ChooseVentilation(instrument).isEmpty();
    }
    if (form.pressureEdit->text() != reading.pressure) {
        TypeAndTab(form.pressureEdit, reading.pressure);
    }
    TypeAndTab(form.dryBulbEdit, reading.dry);

    shown.iceChosen = iceChosen;
    Type(form.wetBulbEdit, reading.wet);
    bool iceBefore = form.iceBox->isChecked();
    auto heard = std::make_unique<Alarms>();
    LeaveField(form, form.wetBulbEdit, Leave::Tab);
    if (shown.iceChosen && form.iceBox->isEnabled() &&
        form.iceBox->isChecked() != reading.wantIce) {
        QTest::mouseClick(form.iceBox, Qt::LeftButton);
        Type(form.wetBulbEdit, reading.wet);
        iceBefore = form.iceBox->isChecked();
        heard = std::make_unique<Alarms>();
        LeaveField(form, form.wetBulbEdit, Leave::Enter);
    }
    shown.humidity = Cell(form.humidityResult->text());
    shown.dewPoint = form.dewPointResult->text();
    shown.synop = CopiedSynopGroups(form);
    shown.refused = heard->Count() > 0;
    shown.wetRed = TextColor(form.wetBulbEdit) == kRed;
    shown.iceChecked = iceBefore;
    return shown;
}

} // namespace agreement
