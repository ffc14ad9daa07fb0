#include "platform/links.h"
#include "platform/paths.h"

namespace platform {

// No link is judged here: the system follows every reparse point on the way by itself (see
// platform/held_folder.h), and the file is the one the path names.
LinkResolution ResolveLinks(const std::string& path, LinkToNothing) {
    LinkResolution resolution;
    resolution.target = path;
    resolution.folder = HeldFolder::Open(FolderOf(path));
    resolution.name = NameOf(path);
    return resolution;
}

std::optional<FileStatus> StatusOf(const LinkResolution& resolution) {
    if (!resolution.target) {
        return std::nullopt;
    }
    return StatusOf(*resolution.target);
}

int OpenForWriting(const LinkResolution& resolution) {
    return resolution.target ? OpenForWriting(*resolution.target) : -1;
}

HeldFolder ReachFolder(const std::string& path) {
    return HeldFolder::Open(path);
}

} // namespace platform
