#include "ui/settings.h"
#include "ui/zorvaform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

void TZorvaForm::ApplyViewMode() {
    const auto relHum = static_cast<std::size_t>(editfields::kRelHumTag);
    if (settings::Expert) {
        EditFormat.Width[relHum] = editfields::kRelHumExpertWidth;
        EditFormat.Decimals[relHum] = editfields::kRelHumExpertDecimals;
        SetViewHeight(true);
        lbPAir->setVisible(true);
        PAirEdit->setVisible(true);
    } else {
        EditFormat.Width[relHum] = editfields::kRelHumSimpleWidth;
        EditFormat.Decimals[relHum] = editfields::kRelHumSimpleDecimals;
        SetViewHeight(false);
        lbPAir->setVisible(false);
        // Whole percent from now on, in the field and in its slot; the colour stays.
        ShowValue(RelHumEdit, FRelHum, false, QColor());
        PAirEdit->setVisible(false);
    }
}

void TZorvaForm::SetViewMode() {
    ApplyViewMode();
    if (settings::Expert) {
        // The air temperature drives: the dew point stays, the humidity gets its decimal and
        // every measure is filled.
        TAirEdit->setModified(true);
        CalcDewPoint();
    }
    sbnSimple->setChecked(settings::Expert);
}

void TZorvaForm::sbnModeClick() {
    // The view button takes no focus: the field being edited is left here, its calculation
    // (with the alarm for a bad entry) done before the view changes.
    if (QLineEdit* field = FocusedField()) {
        EditExit(field);
    }
    settings::Expert = !settings::Expert;
    SetViewMode();
    TAirEdit->setFocus(Qt::OtherFocusReason);
}

void TZorvaForm::PageControlChange() {
    settings::HumCalc = PageControl->currentWidget() == tsHum;
}

bool TZorvaForm::PageEvent(QObject* watched, QEvent* event) {
    QTabBar* tabBar = PageControl->tabBar();
    if (watched == tabBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // The tab bar would change the page before the focus leaves the field being edited,
            // which would then be computed on the wrong page.
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            const int index = tabBar->tabAt(mouse->position().toPoint());
            if (mouse->button() != Qt::LeftButton || index < 0 ||
                index == PageControl->currentIndex()) {
                return false;
            }
            SelectPageByUser(index);
            return true;
        }
        case QEvent::Wheel:
            return true; // the wheel does not turn the pages
        default:
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // Ctrl+Tab and Ctrl+Shift+Tab from a control of the page in view.
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool pageKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (pageKey && (key->modifiers() & Qt::ControlModifier)) {
            const int backwards =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            const int count = PageControl->count();
            SelectPageByUser((PageControl->currentIndex() + (backwards ? count - 1 : 1)) % count);
            return true;
        }
    }
    return false;
}

void TZorvaForm::SelectPageByUser(int index) {
    // Leave the control of the old page first: a changed field is computed on its own page.
    // Without a focus on the old page, the page control moves none to the new one either.
    if (QLineEdit* field = FocusedField()) {
        EditExit(field);
    }
    if (QWidget* focused = focusWidget(); focused && PageControl->isAncestorOf(focused)) {
        focused->clearFocus();
    }
    PageControl->setCurrentIndex(index);
    PageControlChange();
    // The first field of the page: the air temperature is not selected when it takes the focus,
    // the dry-bulb reading is, as Tab selects it.
    if (PageControl->currentWidget() == tsHum) {
        TAirEdit->setFocus(Qt::OtherFocusReason);
    } else {
        DryEdit->setFocus(Qt::TabFocusReason);
    }
}
