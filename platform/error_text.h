#pragma once

#include <string>

namespace platform {

// The system's words for an errno value ("Permission denied" for EACCES), as the C library
// states it. On Windows errno values are the C library's, not the system's error codes, so
// they are never read through the system's message table.
std::string ErrorText(int error);

// errno for a Windows error code (GetLastError()); on Linux the value itself.
int ErrnoFromSystemError(unsigned long systemError);

} // namespace platform
