#include "ui/alarm_sound.h"

#include <QApplication>
#include <algorithm>
#include <alsa/asoundlib.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <dlfcn.h>
#include <limits>
#include <numbers>
#include <vector>

namespace ui::alarmsound {
namespace {

constexpr const char* kPcmName = "default";
constexpr unsigned kSampleRateHz = 48000;
constexpr unsigned kChannels = 1;
constexpr int kMillisecondsPerSecond = 1000;
// How much sound the device may hold ahead of what is heard, in microseconds.
constexpr unsigned kDeviceLatencyUs = 50'000;
// Let ALSA convert the rate when the device cannot play kSampleRateHz itself.
constexpr int kAllowResampling = 1;
// The tone's peak as a fraction of full scale: clearly heard, never harsh.
constexpr double kToneAmplitude = 0.3;
// Underruns (and suspends) that one tone may recover from before it is given up.
constexpr int kMaxRecoveries = 3;

// ALSA reports errors on stderr unless told otherwise. A computer without a sound card is an
// ordinary place for this program: no tone is heard there and nothing is reported.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA is loaded with the first tone instead of at every start: most runs never sound the alarm,
// and the library with its own dependencies costs the start-up time. Where it cannot be loaded
// the alarm is silent, as without a sound card.
constexpr const char* kAlsaLibrary = "libasound.so.2";

struct AlsaFunctions {
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_close) close = nullptr;

    bool Complete() const { return open && setParams && writei && recover && drain && close; }
};

template <typename Function> void Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
}

// The functions, loaded once and kept for the life of the process; null when ALSA is missing.
const AlsaFunctions* Alsa() {
    static const AlsaFunctions functions = [] {
        AlsaFunctions found;
        void* library = ::dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return found;
        }
        decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
        Find(library, "snd_lib_error_set_handler", setErrorHandler);
        if (setErrorHandler) {
            setErrorHandler(&IgnoreAlsaError);
        }
        Find(library, "snd_pcm_open", found.open);
        Find(library, "snd_pcm_set_params", found.setParams);
        Find(library, "snd_pcm_writei", found.writei);
        Find(library, "snd_pcm_recover", found.recover);
        Find(library, "snd_pcm_drain", found.drain);
        Find(library, "snd_pcm_close", found.close);
        return found;
    }();
    return functions.Complete() ? &functions : nullptr;
}

// The tone is computed a block at a time, so that a long tone needs no more memory than a short.
constexpr std::size_t kBlockFrames = 1024;

// Writes the frames of one sine tone; false when the device has failed.
bool WriteTone(const AlsaFunctions& alsa, snd_pcm_t* pcm, const Tone& tone) {
    const long long frameCount =
        static_cast<long long>(kSampleRateHz) * tone.durationMs / kMillisecondsPerSecond;
    const double peak = kToneAmplitude * std::numeric_limits<std::int16_t>::max();
    const double radiansPerFrame = 2 * std::numbers::pi * tone.frequencyHz / kSampleRateHz;
    std::vector<std::int16_t> block(kBlockFrames);
    int recoveries = 0;
    for (long long first = 0; first < frameCount;) {
        const auto count =
            static_cast<std::size_t>(std::min<long long>(kBlockFrames, frameCount - first));
        for (std::size_t i = 0; i < count; ++i) {
            const double phase = radiansPerFrame * static_cast<double>(first + i);
            block[i] = static_cast<std::int16_t>(std::lround(peak * std::sin(phase)));
        }
        std::size_t written = 0;
        while (written < count) {
            const snd_pcm_sframes_t frames =
                alsa.writei(pcm, block.data() + written, count - written);
            if (frames >= 0) {
                written += static_cast<std::size_t>(frames);
                continue;
            }
            if (frames == -EAGAIN) {
                continue;
            }
            const int kSilentRecovery = 1;
            if (++recoveries > kMaxRecoveries ||
                alsa.recover(pcm, static_cast<int>(frames), kSilentRecovery) < 0) {
                return false;
            }
        }
        first += static_cast<long long>(count);
    }
    return true;
}

} // namespace

void PlayTones(std::span<const Tone> audible) {
    if (audible.empty()) {
        return;
    }
    const AlsaFunctions* alsa = Alsa();
    if (alsa == nullptr) {
        return;
    }
    snd_pcm_t* pcm = nullptr;
    const int kBlocking = 0;
    if (alsa->open(&pcm, kPcmName, SND_PCM_STREAM_PLAYBACK, kBlocking) < 0) {
        return;
    }
    if (alsa->setParams(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels,
                        kSampleRateHz, kAllowResampling, kDeviceLatencyUs) >= 0) {
        bool ok = true;
        for (const Tone& tone : audible) {
            ok = ok && WriteTone(*alsa, pcm, tone);
        }
        if (ok) {
            alsa->drain(pcm); // waits until the device has played everything
        }
    }
    alsa->close(pcm);
}

void DefaultBeep() {
    // The desktop's beep needs the GUI application; without one there is nobody to hear it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

} // namespace ui::alarmsound
