#include "platform/error_text.h"

#include <cerrno>
#include <cstring>
#include <windows.h>

namespace platform {
namespace {

struct ErrorPair {
    unsigned long system;
    int errnoValue;
};

// The system's file errors that a user meets, as the C library names them.
constexpr ErrorPair kFileErrors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_WRITE_PROTECT, EACCES},
    {ERROR_NETWORK_ACCESS_DENIED, EACCES},
    {ERROR_CANNOT_MAKE, EACCES},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_BUFFER_OVERFLOW, ENAMETOOLONG},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_UNABLE_TO_REMOVE_REPLACED, EACCES},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
};

// Errors of the input and output themselves, when nothing more precise is known.
constexpr int kGenericError = EIO;

} // namespace

std::string ErrorText(int error) {
    // The C runtime's own table: "Permission denied", "No such file or directory", as on Linux.
    return std::strerror(error);
}

int ErrnoFromSystemError(unsigned long systemError) {
    for (const ErrorPair& pair : kFileErrors) {
        if (pair.system == systemError) {
            return pair.errnoValue;
        }
    }
    return kGenericError;
}

} // namespace platform
