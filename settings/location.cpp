#include "settings/location.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "settings/safefile.h"

#include <optional>

namespace settings {

bool Exists(const std::string& path) {
    const std::optional<platform::FileStatus> status =
        platform::StatusOf(path, platform::Links::Report);
    return status && status->kind != platform::FileKind::Missing;
}

std::string FileToRead(const Location& location) {
    return Exists(location.file) ? location.file : location.defaults;
}

bool MakeFolderFor(const Location& location) {
    return safefile::MakeFolders(platform::FolderOf(location.file));
}

} // namespace settings
