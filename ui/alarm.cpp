#include "ui/alarm.h"

#include "ui/alarm_sound.h"

#include <cstdint>

namespace ui {

namespace {

using ui::alarmsound::Tone;

// The alarm: a rising pair of tones (Hz, ms).
constexpr Tone kAlarmTones[] = {{400, 30}, {800, 40}};

std::uint64_t alarmCount = 0;

} // namespace

AlarmMode AlarmModeFor(bool twoTones, bool silenced) {
    if (silenced) {
        return AlarmMode::Silent;
    }
    return twoTones ? AlarmMode::TwoTones : AlarmMode::DesktopBeep;
}

void Alarm::Sound() const {
    ++alarmCount;
    switch (mode_) {
    case AlarmMode::Silent:
        return;
    case AlarmMode::TwoTones:
        ui::alarmsound::PlayTones(kAlarmTones);
        return;
    case AlarmMode::DesktopBeep:
        ui::alarmsound::DefaultBeep();
        return;
    }
}

std::uint64_t AlarmCount() {
    return alarmCount;
}

} // namespace ui
