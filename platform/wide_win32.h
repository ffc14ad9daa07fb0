#pragma once

#include <string>
#include <string_view>

// The system's UTF-16 texts and the program's UTF-8 ones (Windows only).
namespace platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace platform
