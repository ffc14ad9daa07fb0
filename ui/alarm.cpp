#include "ui/alarm.h"

#include "ui/alarm_sound.h"

#include <cstdint>
#include <span>
#include <vector>

namespace {

using alarmsound::Tone;

// The alarm: a rising pair of tones.
constexpr Tone kAlarmTones[] = {{400, 30}, {800, 40}};

// 18 Hz and below is no tone at all; 19 Hz is the lowest one played.
constexpr int kHighestSilentFrequencyHz = 18;

std::uint64_t alarmCount = 0;

bool IsAudible(const Tone& tone) {
    return tone.frequencyHz > kHighestSilentFrequencyHz && tone.durationMs > 0;
}

// Plays the audible ones of the tones, one after the other; silent ones are left out.
void PlayAudible(std::span<const Tone> tones) {
    std::vector<Tone> audible;
    for (const Tone& tone : tones) {
        if (IsAudible(tone)) {
            audible.push_back(tone);
        }
    }
    alarmsound::PlayTones(audible);
}

} // namespace

AlarmMode AlarmModeFor(bool speaker, bool beepOff) {
    if (beepOff) {
        return AlarmMode::Silent;
    }
    return speaker ? AlarmMode::TwoTones : AlarmMode::DesktopBeep;
}

void Alarm::Sound() const {
    ++alarmCount;
    switch (mode_) {
    case AlarmMode::Silent:
        return;
    case AlarmMode::TwoTones:
        PlayAudible(kAlarmTones);
        return;
    case AlarmMode::DesktopBeep:
        alarmsound::DefaultBeep();
        return;
    }
}

void SpeakerTone(int frequencyHz, int durationMs) {
    const Tone tone{frequencyHz, durationMs};
    PlayAudible({&tone, 1});
}

std::uint64_t AlarmCount() {
    return alarmCount;
}
