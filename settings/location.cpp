#include "settings/location.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "settings/inifile.h"
#include "settings/safefile.h"

#include <optional>

namespace settings {

bool Exists(const std::string& path) {
    const std::optional<platform::FileStatus> status =
        platform::StatusOf(path, platform::Links::Report);
    return status && status->kind != platform::FileKind::Missing;
}

LoadedSettings LoadSettingsAt(const Location& location) {
    LoadedSettings loaded;
    std::optional<DefaultsFile> defaults;
    if (!location.defaults.empty()) {
        std::string bytes;
        switch (settings::safefile::ReadWholeFile(location.defaults, bytes)) {
        case settings::safefile::ReadStatus::Read:
            defaults = DefaultsFile{settings::ini::IniFile::Parse(bytes), location.defaults};
            if (defaults->ini.Encoding() == settings::ini::TextEncoding::Utf32) {
                // Read as LoadSettingsFrom reads: UTF-32 is a file that cannot be read.
                defaults.reset();
                loaded.unreadable = location.defaults;
            }
            break;
        case settings::safefile::ReadStatus::Failed:
            loaded.unreadable = location.defaults;
            break;
        case settings::safefile::ReadStatus::Missing:
            break;
        }
    }
    if (const std::optional<Settings> values =
            LoadSettingsFrom(location.file, defaults ? &*defaults : nullptr)) {
        loaded.values = *values;
    } else {
        loaded.unreadable = location.file;
    }
    return loaded;
}

bool MakeFolderFor(const Location& location) {
    return settings::safefile::MakeFolders(platform::FolderOf(location.file));
}

} // namespace settings
