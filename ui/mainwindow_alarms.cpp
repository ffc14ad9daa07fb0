#include "calc/reason_sentences.h"
#include "ui/alarm_balloon.h"
#include "ui/alarm_flash.h"
#include "ui/mainwindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

// The alarm seen as well as heard: the control concerned flashes, a balloon beside the window
// says why, and a control shown in red or teal keeps the reason as its tooltip; a thermometer's
// field in purple tells the reading and the correction behind its temperature.

namespace {

// The hint a control had before a reason took the place of its tooltip.
constexpr char kHintProperty[] = "tumanikaHint";

// Shows the sentence as the control's tooltip and description, or, for an empty sentence, the
// control's own hint again.
void SetExplanation(QWidget* control, const QString& sentence) {
    QVariant hint = control->property(kHintProperty);
    if (!hint.isValid()) {
        if (sentence.isEmpty()) {
            return; // the control shows its own hint
        }
        hint = control->toolTip();
        control->setProperty(kHintProperty, hint);
    }
    const QString shown = sentence.isEmpty() ? hint.toString() : sentence;
    if (control->toolTip() != shown) {
        control->setToolTip(shown);
        control->setAccessibleDescription(shown.simplified());
    }
}

// The sentences in Russian, through Qt's translation: a translator installed into the program for
// their context changes them.
std::string Translated(const char* text) {
    return QCoreApplication::translate(calc::sentences::kTranslationContext, text).toStdString();
}

QString Told(const calc::Notice& notice, const calc::sentences::Situation& situation) {
    return QString::fromStdString(calc::sentences::SentenceOf(
        notice, situation, calc::sentences::Language::Russian, Translated));
}

} // namespace

calc::sentences::Situation MainWindow::CurrentSituation(const QString& key) const {
    return calc::sentences::SituationOf(calculator_, iceClickTicked_, key.toStdString());
}

QWidget* MainWindow::ControlOf(const calc::Notice& notice) const {
    QWidget* control = notice.field ? static_cast<QWidget*>(FieldEdit(*notice.field)) : iceBox_;
    return control->isVisible() ? control : const_cast<MainWindow*>(this);
}

void MainWindow::ShowAlarms(const calc::Effects& effects, const QString& key) {
    // Kept for the tooltips of the fields that a reason turned red.
    for (const calc::Notice& notice : effects.notices) {
        if (notice.field && calc::LeavesFieldRed(notice.reason)) {
            standingSentences_[calc::IndexOf(*notice.field)] = Told(notice, CurrentSituation(key));
        }
    }
    ExplainColours();
    // At start-up the window is not shown yet: a stored choice's alarm is only heard.
    if (effects.alarms == 0 || !isVisible()) {
        return;
    }
    QStringList sentences;
    QList<QWidget*> concerned;
    // A refused ice box says why it went back, not the warning that came with it.
    const bool iceRefused = effects.reasons.Has(calc::Reason::IceChoiceRefused);
    for (const calc::Notice& notice : effects.notices) {
        const bool told = notice.alarm || notice.reason == calc::Reason::IceChoiceRefused;
        if (!told || (iceRefused && notice.reason == calc::Reason::IceChoiceWarned)) {
            continue;
        }
        QWidget* control = ControlOf(notice);
        FlashControl(control);
        if (!concerned.contains(control)) {
            concerned << control;
        }
        const QString sentence = Told(notice, CurrentSituation(key));
        if (!sentences.contains(sentence)) {
            sentences << sentence;
        }
    }
    if (concerned.isEmpty()) {
        FlashControl(this); // an alarm that concerns no control (the ventilation's)
        return;
    }
    if (!balloon_) {
        static const bool accessible = (QAccessible::installFactory(&AlarmBalloonAccessible), true);
        Q_UNUSED(accessible);
        balloon_ = new AlarmBalloon(this);
    }
    balloon_->ShowBeside(concerned, sentences.join(QLatin1Char('\n')));
}

void MainWindow::FlashControl(QWidget* control) {
    if (!startSettings_.alarmFlashes) {
        return;
    }
    if (!flash_) {
        flash_ = new ui::AlarmFlash(this);
    }
    flash_->Flash(control);
}

void MainWindow::ExplainColours() {
    for (calc::Field field : calc::kAllFields) {
        QString& sentence = standingSentences_[calc::IndexOf(field)];
        const calc::Ink ink = calculator_.FieldOf(field).ink;
        if (ink != calc::Ink::Red) {
            sentence.clear();
        }
        SetExplanation(FieldEdit(field),
                       ink == calc::Ink::Purple ? CorrectionExplanation(field) : sentence);
    }
    const calc::sentences::Situation situation = CurrentSituation({});
    constexpr calc::sentences::Language kRussian = calc::sentences::Language::Russian;
    const bool deepFrost = calculator_.HumidityCaptionInk() == calc::Ink::Teal;
    SetExplanation(humidityResultCaption_,
                   deepFrost ? QString::fromStdString(calc::sentences::DeepFrostSentence(
                                   situation, kRussian, Translated))
                             : QString());
    const calc::IceBoxState& ice = calculator_.IceBox();
    const bool thawZone = ice.enabled && ice.ink == calc::Ink::Teal;
    SetExplanation(iceBox_, thawZone ? QString::fromStdString(calc::sentences::ThawZoneSentence(
                                           situation, kRussian, Translated))
                                     : QString());
}

QString MainWindow::CorrectionExplanation(calc::Field field) const {
    const std::optional<calc::CorrectedReading>& corrected = calculator_.CorrectionOf(field);
    if (!corrected) {
        return {};
    }
    QString explanation = QString::fromStdString(calc::sentences::CorrectionSentence(
        *corrected, calc::sentences::Language::Russian, Translated));
    // The certificate's own words, the thermometer's and the certificate's numbers.
    if (const calc::CorrectionTable* certificate = calculator_.CertificateOf(field);
        certificate && !certificate->description.empty()) {
        explanation += QLatin1Char('\n') + QString::fromStdString(certificate->description);
    }
    return explanation;
}

void MainWindow::ForgetAlarmOf(calc::Field field) {
    if (balloon_) {
        balloon_->ControlEdited(FieldEdit(field));
    }
    ForgetStandingSentence(field);
}

void MainWindow::ForgetStandingSentence(calc::Field field) {
    QString& sentence = standingSentences_[calc::IndexOf(field)];
    if (!sentence.isEmpty()) {
        sentence.clear();
        SetExplanation(FieldEdit(field), sentence);
    }
}
