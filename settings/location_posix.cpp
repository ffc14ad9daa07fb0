#include "platform/files.h"
#include "platform/paths.h"
#include "settings/location.h"
#include "settings/safefile.h"
#include "settings/settings.h"

#include <cstdlib>
#include <string_view>

namespace settings {
namespace {

// The file's place below a configuration folder.
constexpr std::string_view kConfigSubpath = "/tumanika/tumanika.INI";
// The user's configuration folder below the home folder when XDG_CONFIG_HOME is unset.
constexpr std::string_view kDefaultConfigHome = "/.config";
// The system's configuration folders when XDG_CONFIG_DIRS is unset.
constexpr std::string_view kDefaultConfigDirs = "/etc/xdg";
constexpr char kPathListSeparator = ':';

// A variable of the environment that holds an absolute path; empty otherwise.
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || !platform::IsAbsolute(value)) {
        return {};
    }
    return value;
}

std::string UserConfigFile() {
    std::string configHome = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (configHome.empty()) {
        configHome = platform::HomeFolder() + std::string(kDefaultConfigHome);
    }
    return configHome + std::string(kConfigSubpath);
}

// The first folder of XDG_CONFIG_DIRS (in order) that holds the file.
std::string AdministratorFile() {
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    const std::string_view folders =
        value != nullptr && value[0] != '\0' ? std::string_view(value) : kDefaultConfigDirs;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(kPathListSeparator, start);
        if (end == std::string_view::npos) {
            end = folders.size();
        }
        const std::string_view folder = folders.substr(start, end - start);
        if (platform::IsAbsolute(folder)) {
            const std::string candidate = std::string(folder) + std::string(kConfigSubpath);
            if (Exists(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

} // namespace

Location LocateSettings(const std::string& executablePath) {
    const std::string beside = SettingsPathFor(executablePath);
    if (settings::safefile::CanWriteInFolder(platform::FolderOf(beside))) {
        return {beside, {}};
    }
    return {UserConfigFile(), AdministratorFile()};
}

} // namespace settings
