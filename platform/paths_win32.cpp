#include "platform/paths.h"

#include <cctype>

namespace platform {
namespace {

constexpr char kBackslash = '\\';
constexpr char kSlash = '/';
constexpr char kDriveColon = ':';
// "C:" is a drive letter and its colon.
constexpr std::size_t kDrivePrefixLength = 2;

bool HasDrive(std::string_view path) {
    return path.size() >= kDrivePrefixLength &&
           std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == kDriveColon;
}

// How many leading characters name the root that the path starts from: "C:\", "\", "C:",
// "\\server\share\"; zero for a path relative to the current folder.
std::size_t RootLength(std::string_view path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // \\server\share\ : the server's and the share's names belong to the root.
        std::size_t end = 2;
        for (int part = 0; part < 2 && end < path.size(); ++part) {
            while (end < path.size() && !IsSeparator(path[end])) {
                ++end;
            }
            if (end < path.size()) {
                ++end;
            }
        }
        return end;
    }
    std::size_t length = HasDrive(path) ? kDrivePrefixLength : 0;
    if (length < path.size() && IsSeparator(path[length])) {
        ++length;
    }
    return length;
}

std::size_t LastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

} // namespace

char PreferredSeparator() {
    return kBackslash;
}

bool IsSeparator(char c) {
    return c == kBackslash || c == kSlash;
}

bool IsAbsolute(std::string_view path) {
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        return true;
    }
    return HasDrive(path) && path.size() > kDrivePrefixLength &&
           IsSeparator(path[kDrivePrefixLength]);
}

std::string FolderOf(const std::string& path) {
    const std::size_t root = RootLength(path);
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string::npos || separator < root) {
        return root > 0 ? path.substr(0, root) : std::string(".");
    }
    return separator + 1 == root ? path.substr(0, root) : path.substr(0, separator);
}

std::string NameOf(const std::string& path) {
    const std::size_t root = RootLength(path);
    const std::size_t separator = LastSeparator(path);
    const std::size_t start =
        separator == std::string::npos || separator < root ? root : separator + 1;
    return path.substr(start);
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string joined = folder;
    if (!joined.empty() && !IsSeparator(joined.back()) &&
        !(joined.size() == kDrivePrefixLength && HasDrive(joined))) {
        joined.push_back(kBackslash);
    }
    joined.append(name);
    return joined;
}

} // namespace platform
