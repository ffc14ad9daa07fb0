#include "platform/links.h"

#include "platform/process.h"

namespace platform {
namespace {

// The user number of root, who owns the system's own folders.
constexpr long long kRootUser = 0;
// A folder's mode bits: files only their owners may remove or rename (sticky), and open to
// the files of the group's members and of everybody.
constexpr unsigned kStickyBit = 01000;
constexpr unsigned kGroupWriteBit = 0020;
constexpr unsigned kOthersWriteBit = 0002;

} // namespace

bool FollowsLink(const FileStatus& link, const FileStatus& folder) {
    const long long user = UserId();
    if (folder.owner == user) {
        const bool openToAll =
            (folder.permissions & kStickyBit) != 0 && (folder.permissions & kOthersWriteBit) != 0;
        return link.owner == user || !openToAll;
    }
    return folder.owner == kRootUser && (folder.permissions & kGroupWriteBit) == 0 &&
           (folder.permissions & kOthersWriteBit) == 0;
}

} // namespace platform
