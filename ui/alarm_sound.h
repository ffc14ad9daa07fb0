#pragma once

#include <span>

// How the alarm is heard on this system: the tones through the sound output (ALSA on Linux, the
// Beep service on Windows) and the desktop's own warning sound. ui/alarm.cpp decides what is
// played; these only play it.
namespace ui::alarmsound {

struct Tone {
    int frequencyHz;
    int durationMs;
};

// Plays the tones one after the other, without a gap between them, and returns when the last
// one is over. Every tone given is audible (above 18 Hz, longer than 0 ms). Where there is no
// sound output nothing is heard, nothing is reported, and it returns at once.
void PlayTones(std::span<const Tone> tones);

// The desktop's default warning sound; returns at once while it plays.
void DefaultBeep();

} // namespace ui::alarmsound
