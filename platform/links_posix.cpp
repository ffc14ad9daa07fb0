#include "platform/files_posix.h"
#include "platform/links.h"
#include "platform/paths.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// The kernel's own limit on links followed in one path lookup.
constexpr int kMaxLinksFollowed = 40;
constexpr char kSeparator = '/';
constexpr const char* kRoot = "/";
// The name by which a folder is looked up in itself: the last name of a path that ends with "/".
constexpr const char* kItself = ".";
// The current folder, where a relative path starts.
constexpr const char* kCurrentFolder = ".";

// The names of a path, the first to walk last, so that the next one is always at the back.
std::vector<std::string> NamesOf(std::string_view path) {
    std::vector<std::string> names;
    if (!path.empty() && path.back() == kSeparator) {
        names.emplace_back(kItself);
    }
    std::size_t end = path.size();
    while (end > 0) {
        const std::size_t slash = path.rfind(kSeparator, end - 1);
        const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
        if (end > begin) {
            names.emplace_back(path.substr(begin, end - begin));
        }
        if (slash == std::string_view::npos) {
            break;
        }
        end = slash;
    }
    return names;
}

int OpenHeld(int folder, const char* name, int flags = O_NOFOLLOW) {
    return ::openat(folder, name, O_PATH | O_CLOEXEC | flags);
}

std::optional<std::string> LinkText(int link) {
    std::vector<char> text(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
    if (length < 0) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(length) >= text.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return std::string(text.data(), static_cast<std::size_t>(length));
}

// Whether the folder lies in /proc, whose links to pipes and sockets name no file.
bool InSystemsOwnFolder(int folder) {
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

LinkResolution Failed(int error) {
    LinkResolution result;
    result.error = error;
    return result;
}

// One walk of a path, name by name, from the folder it holds.
class Walk {
public:
    Walk(const std::string& path, LinkToNothing linkToNothing)
        : path_(path), linkToNothing_(linkToNothing) {}
    LinkResolution Run();

private:
    bool Start(const char* folder, std::string folderPath);
    std::optional<LinkResolution> Follow(const FileDescriptor& link, const std::string& name,
                                         const FileStatus& status);
    LinkResolution Missing(const std::string& name, bool last, const FileDescriptor& systemLink);
    LinkResolution Reached(std::string name, FileDescriptor entry);
    // The path of a name in the folder walked, for messages.
    std::string PathIn(const std::string& name) const;

    const std::string& path_;
    const LinkToNothing linkToNothing_;
    FileDescriptor folder_;
    std::string folderPath_; // as walked; empty for the current folder
    std::vector<std::string> names_;
    int linksFollowed_ = 0;
    // The last link followed that lies in /proc, which the system follows by itself where its
    // text names no file: its folder, name and path, and how many names were left to walk
    // behind its text (so that the name looked up then is its text's last).
    FileDescriptor systemLinkFolder_;
    std::string systemLinkName_;
    std::string systemLinkPath_;
    std::size_t namesBehindSystemLink_ = 0;
};

LinkResolution Walk::Run() {
    if (path_.empty()) {
        return Failed(ENOENT);
    }
    names_ = NamesOf(path_);
    const bool absolute = IsAbsolute(path_);
    if (!Start(absolute ? kRoot : kCurrentFolder, absolute ? kRoot : "")) {
        return Failed(errno);
    }
    for (;;) {
        const std::string name = std::move(names_.back());
        names_.pop_back();
        const bool last = names_.empty();
        // The name that a link of the system's own names by the last name of its text.
        FileDescriptor systemLink;
        if (systemLinkFolder_.Valid() && names_.size() == namesBehindSystemLink_) {
            systemLink = std::move(systemLinkFolder_);
        }
        FileDescriptor entry = FileDescriptor::Owned(OpenHeld(folder_.Get(), name.c_str()));
        if (!entry.Valid()) {
            if (errno != ENOENT) {
                return Failed(errno);
            }
            return Missing(name, last, systemLink);
        }
        const std::optional<FileStatus> status = StatusOf(entry.Get());
        if (!status) {
            return Failed(errno);
        }
        if (status->kind == FileKind::Link) {
            if (std::optional<LinkResolution> refused = Follow(entry, name, *status)) {
                return std::move(*refused);
            }
            continue;
        }
        if (last) {
            return Reached(name, std::move(entry));
        }
        if (status->kind != FileKind::Folder) {
            return Failed(ENOTDIR);
        }
        folderPath_ = PathIn(name);
        folder_ = std::move(entry);
    }
}

bool Walk::Start(const char* folder, std::string folderPath) {
    folder_ = FileDescriptor::Owned(::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC));
    folderPath_ = std::move(folderPath);
    return folder_.Valid();
}

// Judges the link in the folder walked and goes on along its text; the resolution when the walk
// ends here.
std::optional<LinkResolution> Walk::Follow(const FileDescriptor& link, const std::string& name,
                                           const FileStatus& status) {
    const std::optional<FileStatus> folder = StatusOf(folder_.Get());
    if (!folder) {
        return Failed(errno);
    }
    if (!FollowsLink(status, *folder)) {
        LinkResolution refused = Failed(EACCES);
        refused.refusedLink = PathIn(name);
        return refused;
    }
    if (++linksFollowed_ > kMaxLinksFollowed) {
        return Failed(ELOOP);
    }
    const std::optional<std::string> text = LinkText(link.Get());
    if (!text || text->empty()) {
        return Failed(text ? ENOENT : errno);
    }
    systemLinkFolder_ = FileDescriptor();
    if (InSystemsOwnFolder(folder_.Get())) {
        systemLinkFolder_ = FileDescriptor::Owned(OpenHeld(folder_.Get(), kItself, O_DIRECTORY));
        systemLinkName_ = name;
        systemLinkPath_ = PathIn(name);
        namesBehindSystemLink_ = names_.size();
    }
    const std::vector<std::string> textNames = NamesOf(*text);
    names_.insert(names_.end(), textNames.begin(), textNames.end());
    if (IsAbsolute(*text) && !Start(kRoot, kRoot)) {
        return Failed(errno);
    }
    return std::nullopt;
}

LinkResolution Walk::Missing(const std::string& name, bool last, const FileDescriptor& systemLink) {
    // A link of the system's own whose text names no file (/proc/self/fd/1 to a pipe, or to a
    // file since removed) leads where the system follows it by itself: it was judged as any
    // link is, and the system goes on from it alone, without another name of the path.
    if (systemLink.Valid()) {
        FileDescriptor reached =
            FileDescriptor::Owned(OpenHeld(systemLink.Get(), systemLinkName_.c_str(), 0));
        if (reached.Valid()) {
            LinkResolution resolution;
            resolution.target = systemLinkPath_;
            resolution.reached = std::move(reached);
            return resolution;
        }
    }
    if (linksFollowed_ > 0 && linkToNothing_ == LinkToNothing::Refused) {
        return Failed(ENOENT);
    }
    if (last) {
        return Reached(name, FileDescriptor());
    }
    // A folder on the way is missing: no file can be made there.
    std::string rest = name;
    for (auto next = names_.rbegin(); next != names_.rend(); ++next) {
        rest = Join(rest, *next);
    }
    LinkResolution resolution = Failed(ENOENT);
    resolution.target = linksFollowed_ == 0 ? path_ : PathIn(rest);
    return resolution;
}

LinkResolution Walk::Reached(std::string name, FileDescriptor entry) {
    LinkResolution resolution;
    resolution.target = linksFollowed_ == 0 ? path_ : PathIn(name);
    resolution.folder =
        HeldFolder(std::move(folder_), folderPath_.empty() ? kCurrentFolder : folderPath_);
    resolution.name = std::move(name);
    resolution.reached = std::move(entry);
    return resolution;
}

std::string Walk::PathIn(const std::string& name) const {
    return folderPath_.empty() ? name : Join(folderPath_, name);
}

bool SameFile(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

LinkResolution ResolveLinks(const std::string& path, LinkToNothing linkToNothing) {
    return Walk(path, linkToNothing).Run();
}

std::optional<FileStatus> StatusOf(const LinkResolution& resolution) {
    if (!resolution.target) {
        errno = resolution.error;
        return std::nullopt;
    }
    if (resolution.reached.Valid()) {
        return StatusOf(resolution.reached.Get());
    }
    errno = ENOENT;
    return FileStatus{};
}

int OpenForWriting(const LinkResolution& resolution) {
    if (!resolution.reached.Valid()) {
        errno = ENOENT;
        return -1;
    }
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(DescriptorPath(resolution.reached.Get()).c_str(), kFlags);
    if (fd >= 0 || errno != ENOENT || !resolution.folder.Valid()) {
        return fd;
    }
    // Without /proc: the name opened once more, and kept only while it is the file reached.
    const int again =
        ::openat(resolution.folder.Descriptor(), resolution.name.c_str(), kFlags | O_NOFOLLOW);
    if (again >= 0 && !SameFile(again, resolution.reached.Get())) {
        ::close(again);
        errno = EAGAIN;
        return -1;
    }
    return again;
}

HeldFolder ReachFolder(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return HeldFolder();
    }
    LinkResolution resolution = ResolveLinks(Join(path, kItself), LinkToNothing::Refused);
    const std::optional<FileStatus> status = StatusOf(resolution);
    if (!status || status->kind != FileKind::Folder) {
        if (status) {
            errno = status->kind == FileKind::Missing ? ENOENT : ENOTDIR;
        } else if (!resolution.refusedLink.empty()) {
            errno = EACCES;
        }
        return HeldFolder();
    }
    return HeldFolder(std::move(resolution.reached), path);
}

} // namespace platform
