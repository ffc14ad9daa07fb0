#pragma once

#include "platform/held_folder.h"

#include <string>

// A temporary file that must not outlive a run ended part way: on Linux by any signal that a
// handler can catch and whose default action ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGPIPE, SIGUSR1, SIGUSR2, the timers' SIGALRM, SIGVTALRM and SIGPROF, the limits' SIGXCPU and
// SIGXFSZ, a fault's SIGSEGV or SIGABRT, the real-time signals, ...); on Windows by Ctrl+C,
// Ctrl+Break or the console window closed. The file is removed and the run then ends as it would
// have (on Linux by the same signal, so that its caller sees the usual status). One such file at
// a time per process.
namespace platform {

// Creates a file that must not exist yet in the folder, as HeldFolder::CreateNewFile does, and
// has it removed if the run is ended from outside before ForgetOnEnd. No moment passes between
// the creation and the note of its name in which an ending could leave it behind. The folder
// must stay held until then.
int CreateRemovedOnEnd(const HeldFolder& folder, const std::string& name, unsigned permissions);

// The file of that name is in place or removed already: an ending leaves it alone again.
void ForgetOnEnd(const HeldFolder& folder, const std::string& name);

// Better still, a file that has no name at all until it is put in place, so that nothing can
// leave it behind, not even SIGKILL or a power cut (Linux: O_TMPFILE): a new file in the
// folder, open for writing; -1 with errno set where the system or the folder's file system has
// no such files (then CreateRemovedOnEnd is the way).
int CreateUnnamed(const HeldFolder& folder, unsigned permissions);

// Puts the unnamed file open as fd in the place of target in the folder in one step, as
// HeldFolder::MoveIntoPlace does, by way of the fresh name tempName: the ending signals are
// held back meanwhile, so that the name never outlives the call. fd stays open. False, with
// nothing named left, on failure.
bool PutUnnamedInPlace(int fd, const HeldFolder& folder, const std::string& tempName,
                       const std::string& target);

} // namespace platform
