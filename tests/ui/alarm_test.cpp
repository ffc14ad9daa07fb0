// The alarm is heard through ALSA's default output. Each test points ALSA at a configuration of
// its own in a temporary folder, in which the default output writes the raw samples into a file,
// and then listens to that file.

#include "ui/alarm.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <alsa/asoundlib.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What the configurations below ask of the captured sound: S16_LE mono at the alarm's rate.
constexpr double kSampleRateHz = 48000;
constexpr double kMillisecondsPerSecond = 1000;
// Frequencies and durations are measured from whole half-periods: a few percent is allowed.
constexpr double kTolerance = 0.03;
// A tone that is heard has peaks far above the noise floor of 16-bit samples.
constexpr int kAudiblePeak = 1000;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class AlarmTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        capturePath_ = folder_.filePath("capture.raw").toStdString();
    }

    // Points ALSA at a configuration of this test's own; the next opening of a sound device
    // reads it afresh.
    void UseAlsaConfig(const std::string& text) {
        const std::string path = folder_.filePath("asound.conf").toStdString();
        std::ofstream(path) << text;
        ASSERT_EQ(setenv("ALSA_CONFIG_PATH", path.c_str(), 1), 0);
        snd_config_update_free_global();
    }

    // The default output writes its raw samples into capturePath_ and plays nothing.
    void CaptureDefaultOutput() {
        UseAlsaConfig("pcm.!default {\n"
                      "    type file\n"
                      "    slave.pcm { type null }\n"
                      "    file \"" +
                      capturePath_ +
                      "\"\n"
                      "    format \"raw\"\n"
                      "}\n");
    }

    std::vector<std::int16_t> Captured() const {
        const std::string bytes = ReadWhole(capturePath_);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto low = static_cast<unsigned char>(bytes[2 * i]);
            const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
            samples[i] = static_cast<std::int16_t>(low | (high << 8));
        }
        return samples;
    }

    // Sounds an alarm made in the mode that the settings file's "Speaker" and "Beep" choose.
    void SoundAlarm() const { ui::Alarm(ui::AlarmModeFor(speaker_, beepOff_)).Sound(); }

    QTemporaryDir folder_;
    std::string capturePath_;
    bool speaker_ = true;
    bool beepOff_ = false;
};

struct MeasuredTone {
    double frequencyHz;
    double durationMs;
};

// Splits the capture into tones where the length of the half-periods changes, and measures each
// tone's frequency from its half-periods and its duration from its samples.
std::vector<MeasuredTone> MeasureTones(const std::vector<std::int16_t>& samples) {
    std::vector<std::size_t> crossings{0};
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            crossings.push_back(i);
        }
    }
    crossings.push_back(samples.size());

    constexpr double kSameToneRatio = 1.25; // half-periods of one tone differ far less
    std::vector<MeasuredTone> tones;
    std::size_t toneStart = 0;
    std::vector<std::size_t> halfPeriods;
    auto closeTone = [&](std::size_t end) {
        const double mean =
            std::accumulate(halfPeriods.begin(), halfPeriods.end(), 0.0) / halfPeriods.size();
        tones.push_back({kSampleRateHz / (2 * mean),
                         (end - toneStart) * kMillisecondsPerSecond / kSampleRateHz});
    };
    // The last interval is cut off by the end of the capture: it only counts for the duration.
    for (std::size_t k = 0; k + 2 < crossings.size(); ++k) {
        const std::size_t length = crossings[k + 1] - crossings[k];
        if (!halfPeriods.empty()) {
            const double previous = static_cast<double>(halfPeriods.back());
            if (length > previous * kSameToneRatio || length * kSameToneRatio < previous) {
                closeTone(crossings[k]);
                toneStart = crossings[k];
                halfPeriods.clear();
            }
        }
        halfPeriods.push_back(length);
    }
    if (!halfPeriods.empty()) {
        closeTone(samples.size());
    }
    return tones;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST_F(AlarmTest, SpeakerPlaysTwoRisingTones) {
    CaptureDefaultOutput();
    const std::uint64_t before = ui::AlarmCount();
    SoundAlarm();
    EXPECT_EQ(ui::AlarmCount(), before + 1);

    const std::vector<std::int16_t> samples = Captured();
    ASSERT_GT(Peak(samples), kAudiblePeak);
    const std::vector<MeasuredTone> tones = MeasureTones(samples);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_NEAR(tones[0].frequencyHz, 400, 400 * kTolerance);
    EXPECT_NEAR(tones[0].durationMs, 30, 30 * kTolerance);
    EXPECT_NEAR(tones[1].frequencyHz, 800, 800 * kTolerance);
    EXPECT_NEAR(tones[1].durationMs, 40, 40 * kTolerance);
}

TEST_F(AlarmTest, BeepOffIsSilentButCounted) {
    CaptureDefaultOutput();
    beepOff_ = true;
    const std::uint64_t before = ui::AlarmCount();
    SoundAlarm();
    EXPECT_EQ(ui::AlarmCount(), before + 1);
    EXPECT_TRUE(Captured().empty());
}

TEST_F(AlarmTest, WithoutSpeakerTheDesktopBeeps) {
    CaptureDefaultOutput();
    speaker_ = false;
    const std::uint64_t before = ui::AlarmCount();
    SoundAlarm();
    EXPECT_EQ(ui::AlarmCount(), before + 1);
    EXPECT_TRUE(Captured().empty());
}

// Where the default output cannot be opened (no sound card, a broken configuration), the alarm
// returns and writes nothing on stderr.
class NoSoundDeviceTest : public AlarmTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoSoundDeviceTest, ReturnsQuietly) {
    UseAlsaConfig(GetParam());
    const std::string errorPath = folder_.filePath("stderr.txt").toStdString();
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int errorFile = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(errorFile, 0);
    dup2(errorFile, STDERR_FILENO);
    close(errorFile);

    const std::uint64_t before = ui::AlarmCount();
    SoundAlarm();

    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    EXPECT_EQ(ui::AlarmCount(), before + 1);
    EXPECT_EQ(ReadWhole(errorPath), "");
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, NoSoundDeviceTest,
    ::testing::Values("pcm.!default { type hw card 99 device 0 }\n",
                      "ctl.!default { type hw card 99 }\n"
                      "pcm.!default { type plug slave.pcm { type hw card 99 } }\n",
                      "pcm.!default { type nosuchplugin }\n",
                      "pcm.!default { type file \n", // cut off: not a configuration at all
                      "# no default output\n"));

} // namespace

int main(int argc, char** argv) {
    // The desktop's beep needs a GUI application; no test needs a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
