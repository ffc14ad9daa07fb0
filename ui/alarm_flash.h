#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <vector>

class QWidget;

namespace ui {

// The visible alarm: the background of a control (an entry field, the ice box, or the whole
// window) changes twice, briefly, within about half a second. Only a colour changes: no control
// moves or changes its size. The colours the window sets meanwhile (a field turning red) stay.
class AlarmFlash : public QObject {
    Q_OBJECT

public:
    // The background while it is changed, and how long each change and each pause between
    // them lasts, in milliseconds: on, off, on, off.
    static const QColor kColor;
    static constexpr int kPhaseMs = 120;
    static constexpr int kChanges = 2;

    explicit AlarmFlash(QObject* parent = nullptr);
    ~AlarmFlash() override;

    // Flashes the control, together with those flashing already; a control flashing already
    // starts again.
    void Flash(QWidget* control);

private:
    struct Flashing {
        QPointer<QWidget> control;
        QPalette::ColorRole role; // the role that fills the control's background
        QPalette former;          // the palette before the flash
        bool formerAutoFill;
    };
    void Step();
    void SetChanged(Flashing& flashing, bool changed);
    void Restore(Flashing& flashing);

    QTimer timer_;
    std::vector<Flashing> flashing_;
    int phase_ = 0;
};

} // namespace ui
