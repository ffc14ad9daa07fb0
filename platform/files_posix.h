#pragma once

#include "platform/files.h"

#include <string>
#include <sys/stat.h>

// What the Linux side of platform/ shares between its files.
namespace platform {

// A folder made for the user's own files: nobody else may look in.
inline constexpr mode_t kPrivateFolderMode = 0700;

// The status as FileStatus holds it.
FileStatus FileStatusOf(const struct stat& status);

// The name under /proc by which a descriptor's file is reached again: an unnamed file is given
// a name through it, and a file held without opening it (O_PATH) is opened through it.
std::string DescriptorPath(int fd);

} // namespace platform
