#pragma once

#include <cstdint>

// The short audible signal for rejected input. What is heard depends on the settings:
// settings::BeepOff silences it; otherwise settings::Speaker chooses two rising tones, 400 Hz for
// 30 ms then 800 Hz for 40 ms with no gap, returning when both are over, and without it the
// desktop's beep sounds and Alarm returns at once. Counted first, whatever is heard.
void Alarm();

// One tone of the alarm: frequencyHz for durationMs, returning when it is over.
// Frequencies of 18 Hz or less, and durations of 0 ms or less, are silent and return at once.
// The tone goes to the sound system's default output; where there is none (no sound card),
// nothing is heard, nothing is reported, and it returns at once.
void SpeakerTone(int frequencyHz, int durationMs);

// How often Alarm has been called in this process, heard or not; lets the tests count alarms.
std::uint64_t AlarmCount();
