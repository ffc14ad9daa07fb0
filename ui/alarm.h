#pragma once

#include <cstdint>

namespace ui {

// What the alarm sounds like, as the settings file chooses it.
enum class AlarmMode {
    Silent,      // "Beep" is 0: nothing is heard
    DesktopBeep, // the desktop's beep; the alarm returns at once
    TwoTones,    // "Speaker": 400 Hz for 30 ms then 800 Hz for 40 ms with no gap, returning when
                 // both are over
};

// The mode that the settings file's "Speaker" (twoTones) and "Beep" (0: silenced) choose: a
// silenced alarm stays silent whatever "Speaker" says.
AlarmMode AlarmModeFor(bool twoTones, bool silenced);

// The short audible signal for rejected input, in the mode it is made with.
class Alarm {
public:
    explicit Alarm(AlarmMode mode) : mode_(mode) {}

    // Sounds the alarm once. Counted first, whatever is heard (AlarmCount).
    void Sound() const;

    AlarmMode Mode() const { return mode_; }

private:
    AlarmMode mode_;
};

// How often an alarm has sounded in this process, heard or not; lets the tests count alarms.
std::uint64_t AlarmCount();

} // namespace ui
