#pragma once

#include <string>

// A temporary file that must not outlive a run ended part way: on Linux by any signal that a
// handler can catch and whose default action ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGPIPE, SIGUSR1, SIGUSR2, the timers' SIGALRM, SIGVTALRM and SIGPROF, the limits' SIGXCPU and
// SIGXFSZ, a fault's SIGSEGV or SIGABRT, the real-time signals, ...); on Windows by Ctrl+C,
// Ctrl+Break or the console window closed. The file is removed and the run then ends as it would
// have (on Linux by the same signal, so that its caller sees the usual status). One such file at
// a time per process.
namespace platform {

// Creates a file that must not exist yet, as CreateNewFile does, and has it removed if the run
// is ended from outside before ForgetOnEnd. No moment passes between the creation and the note
// of its path in which an ending could leave it behind.
int CreateRemovedOnEnd(const std::string& path, unsigned permissions);

// The file at path is in place or removed already: an ending leaves it alone again.
void ForgetOnEnd(const std::string& path);

// Better still, a file that has no name at all until it is put in place, so that nothing can
// leave it behind, not even SIGKILL or a power cut (Linux: O_TMPFILE): a new file in folder,
// open for writing; -1 with errno set where the system or the folder's file system has no
// such files (then CreateRemovedOnEnd is the way).
int CreateUnnamed(const std::string& folder, unsigned permissions);

// Puts the unnamed file open as fd in the place of target in one step, as MoveIntoPlace does,
// by way of the fresh name tempPath: the ending signals are held back meanwhile, so that the
// name never outlives the call. fd stays open. False, with nothing named left, on failure.
bool PutUnnamedInPlace(int fd, const std::string& tempPath, const std::string& target);

} // namespace platform
