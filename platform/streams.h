#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

// The descriptors of standard input, output and error, the same on every system.
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Standard input, output and error pass every byte as it is: on Windows they start in text mode,
// which would turn "\n" into "\r\n" on the way out and end the input at a byte 0x1A.
void UseBinaryStandardStreams();

// A stream that reads the bytes given (a table held in memory, read like a file) with fread();
// close it with fclose(). The bytes must outlive the stream. Null, errno set, when it cannot be
// made.
std::FILE* OpenBytesForReading(std::string_view bytes);

// Whether the descriptor is a terminal someone types into (on Windows a console, not the NUL
// device, which also counts as a character device there).
bool IsTerminal(int fd);

// Writes the program's own text (UTF-8: messages, the help) to standard output or error as the
// user reads it: on a Windows console as characters, whatever the console's code page; into a
// file or a pipe as the UTF-8 bytes they are. False when it could not be written.
bool WriteText(std::FILE* stream, std::string_view utf8);

// The keys that end what is typed into the terminal.
std::string_view EndOfInputKeys();

} // namespace platform
