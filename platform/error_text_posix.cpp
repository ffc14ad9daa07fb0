/*
 * On Linux errno values are the system's own codes, so numbers pass through unconverted.
 */
#include "platform/error_text.h"

#include <system_error>

namespace platform {

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

int ErrnoFromSystemError(unsigned long systemError) {
    return static_cast<int>(systemError);
}

} // namespace platform
