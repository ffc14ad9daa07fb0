#include "platform/paths.h"

namespace platform {
namespace {

constexpr char kSeparator = '/';

} // namespace

char PreferredSeparator() {
    return kSeparator;
}

bool IsSeparator(char c) {
    return c == kSeparator;
}

bool IsAbsolute(std::string_view path) {
    return !path.empty() && path.front() == kSeparator;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind(kSeparator);
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string(1, kSeparator) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind(kSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string joined = folder;
    if (joined.empty() || joined.back() != kSeparator) {
        joined.push_back(kSeparator);
    }
    joined.append(name);
    return joined;
}

} // namespace platform
