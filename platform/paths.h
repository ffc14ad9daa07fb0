#pragma once

#include <string>
#include <string_view>

// Paths as the system writes them. On Linux "/" is the only separator; on Windows both "\" and
// "/" separate, and a path may begin with a drive ("C:") or a share ("\\server\share").
namespace platform {

// The separator the system shows in the paths it makes ("/" or "\").
char PreferredSeparator();

bool IsSeparator(char c);

// Whether the path names a place independently of the current folder.
bool IsAbsolute(std::string_view path);

// The folder that holds the last part of the path: "." for a bare name, the root for a file at
// the root ("/", "C:\"), a drive's current folder for "C:name" ("C:").
std::string FolderOf(const std::string& path);

// The last part of the path, after the last separator (and after a drive's colon).
std::string NameOf(const std::string& path);

// folder and name with one separator between them (none added after a root or a drive).
std::string Join(const std::string& folder, std::string_view name);

} // namespace platform
