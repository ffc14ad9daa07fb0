#include "settings/location.h"

#include "settings/safefile.h"
#include "settings/settings.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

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
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

std::string HomeFolder() {
    std::string home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir) {
            home = entry->pw_dir;
        }
    }
    return home;
}

std::string UserConfigFile() {
    std::string configHome = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (configHome.empty()) {
        configHome = HomeFolder() + std::string(kDefaultConfigHome);
    }
    return configHome + std::string(kConfigSubpath);
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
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
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = std::string(folder) + std::string(kConfigSubpath);
            if (Exists(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

Location LocateSettings(const std::string& executablePath) {
    const std::string beside = SettingsPathFor(executablePath);
    if (safefile::CanWriteInFolder(FolderOf(beside))) {
        return {beside, {}};
    }
    return {UserConfigFile(), AdministratorFile()};
}

std::string FileToRead(const Location& location) {
    return Exists(location.file) ? location.file : location.defaults;
}

bool MakeFolderFor(const Location& location) {
    return safefile::MakeFolders(FolderOf(location.file));
}

} // namespace settings
