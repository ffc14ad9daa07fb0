#include "platform/paths.h"
#include "platform/wide_win32.h"
#include "settings/location.h"
#include "settings/safefile.h"
#include "settings/settings.h"

#include <shlobj.h>
#include <windows.h>

namespace settings {
namespace {

// The file's place below the user's and the computer's application data folders.
constexpr char kFolderName[] = "Tumanika";
constexpr char kFileName[] = "tumanika.INI";

// A known folder of the system (the user's roaming application data, the computer's program
// data) as a UTF-8 path; empty when the system has none.
std::string KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = platform::Narrow(path);
    }
    ::CoTaskMemFree(path);
    return folder;
}

std::string FileBelow(const std::string& folder) {
    if (folder.empty()) {
        return {};
    }
    return platform::Join(platform::Join(folder, kFolderName), kFileName);
}

} // namespace

// A copy in a folder that its user can write (a portable copy, unpacked anywhere) keeps its file
// beside itself. A copy installed under "Program Files", which its users cannot write, keeps
// each user's file in %APPDATA%\Tumanika\tumanika.INI; a user without one yet starts from
// %ProgramData%\Tumanika\tumanika.INI, where an administrator sets the colour or the alarm for
// everybody. Whether a folder can be written is found by creating a file in it: the attributes
// of a folder say nothing about that on Windows.
Location LocateSettings(const std::string& executablePath) {
    const std::string beside = SettingsPathFor(executablePath);
    if (settings::safefile::CanWriteInFolder(platform::FolderOf(beside))) {
        return {beside, {}};
    }
    std::string defaults = FileBelow(KnownFolder(FOLDERID_ProgramData));
    if (!Exists(defaults)) {
        defaults.clear();
    }
    return {FileBelow(KnownFolder(FOLDERID_RoamingAppData)), defaults};
}

} // namespace settings
