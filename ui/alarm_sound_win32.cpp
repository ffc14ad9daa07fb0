#include "ui/alarm_sound.h"

#include <windows.h>

namespace ui::alarmsound {

void PlayTones(std::span<const Tone> tones) {
    // Beep plays each tone synchronously, through the sound card on every Windows since Vista.
    for (const Tone& tone : tones) {
        ::Beep(static_cast<DWORD>(tone.frequencyHz), static_cast<DWORD>(tone.durationMs));
    }
}

void DefaultBeep() {
    ::MessageBeep(MB_OK); // the system's default sound, "type 0"
}

} // namespace ui::alarmsound
