#pragma once

// The running program and the others on the computer.
namespace platform {

// The running program's process number.
long long ProcessId();

// Whether no process of that number runs (any more). A process that runs but belongs to
// somebody else counts as running.
bool ProcessGone(long long pid);

// The user the program runs as, as FileStatus::owner gives it; on Windows, where files are not
// told apart by an owner number, every file's owner and the user are the same (-1).
long long UserId();

} // namespace platform
