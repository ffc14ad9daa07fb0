#pragma once

#include "physics/wetbulb.h"
#include "settings/settings.h"
#include "utf16_text.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace settings_test {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with everything in it afterwards (also when a test has
// taken the write permission away from something inside).
class TempFolder {
public:
    TempFolder() {
        // A name nobody else uses: created, not merely checked, so that two tests never share.
        std::random_device random;
        for (;;) {
            path_ = fs::temp_directory_path() / ("tumanika-settings-" + std::to_string(random()));
            if (fs::create_directory(path_)) {
                break;
            }
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code error;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
        for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
            if (!entry.is_symlink()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
            }
        }
        fs::remove_all(path_, error);
    }

    const fs::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // The names in the folder, to see that no temporary file was left behind.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    fs::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The six settings, for comparing as a whole and printing readably.
struct Snapshot {
    bool expert = false;
    bool humCalc = false;
    int ventilation = 1;
    std::int32_t formColor = settings::kDefaultFormColor;
    bool speaker = false;
    bool beepOff = false;

    static Snapshot Of(const settings::Settings& values) {
        return {values.expertView,  values.dewPointPageLast, static_cast<int>(values.ventilation),
                values.windowColor, values.twoToneAlarm,     values.alarmSilenced};
    }
    settings::Settings Values() const {
        return {expert,    humCalc, static_cast<physics::Ventilation>(ventilation),
                formColor, speaker, beepOff};
    }
    bool operator==(const Snapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "{Expert=" << s.expert << " HumCalc=" << s.humCalc
               << " Ventilation=" << s.ventilation << " Color=" << s.formColor
               << " Speaker=" << s.speaker << " BeepOff=" << s.beepOff << "}";
}

// What a file that exists but holds none of the keys gives: "Speaker" defaults to true there.
constexpr Snapshot kFileDefaults{false, false, 1, settings::kDefaultFormColor, true, false};
// What Settings{} gives, and so what holds when there is no file at all.
constexpr Snapshot kNoFileDefaults{false, false, 1, settings::kDefaultFormColor, false, false};

} // namespace settings_test
