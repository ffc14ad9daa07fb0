#pragma once

#include <cstdint>

// The short audible signal for rejected input. What is heard depends on the settings:
// settings::BeepOff silences it, settings::Speaker chooses two rising tones over the desktop's beep.
void Alarm();

// One tone of the alarm: frequencyHz for durationMs, returning when it is over.
// Frequencies of 18 Hz or less are silent and return at once.
void SpeakerTone(int frequencyHz, int durationMs);

// How often Alarm has been called in this process, heard or not; lets the tests count alarms.
std::uint64_t AlarmCount();
