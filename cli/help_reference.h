#pragma once

// Where the help sends its reader: the manual page on Linux; on Windows, which has no manual
// pages, the user's guide that the packages put beside the program.
namespace tool {

// What the help's "(see ...)" names for the names of the columns.
extern const char* const kColumnNamesReference;
// The help's last sentence, with its line end.
extern const char* const kFurtherReading;

} // namespace tool
