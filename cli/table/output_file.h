#pragma once

#include "cli/table/file_descriptor.h"

#include <string>

// Where a table is written: standard output, or a file that is replaced as a whole or not at
// all. A file is written into a fresh temporary file beside it, which Commit() flushes to the
// disk and renames over the file; a failure, or an output dropped without Commit(), removes the
// temporary file and leaves the file exactly as it was.
//
//   - A new file gets the permissions any new file of the user gets (0666 less the umask, or
//     what the folder's default ACL says); a replaced file keeps its permission bits, and its
//     owner where the user may set it (root).
//   - A symbolic link is followed, as a shell redirection would: the file it points to is
//     replaced (or created, for a dangling link) and the link stays a link.
//   - A file the user could not overwrite with a shell's ">" is refused, and so is a folder
//     that the user could not create a file in; a file or folder without any write bit counts
//     as read-only, also for root.
//   - A device or a FIFO ("-o /dev/null", a named pipe, "-o /dev/stdout" into a pipe) cannot be
//     replaced and is written directly, like standard output; a folder is refused.
//   - SIGTERM, SIGHUP, SIGINT or SIGXFSZ (on Windows Ctrl+C, Ctrl+Break or the console closed)
//     while the temporary file exists remove it before they end the process as they would have.
namespace table {

class OutputFile {
public:
    // "-" is standard output. Check IsOpen(); when false, Failure() tells why.
    static OutputFile Open(const std::string& path);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile(); // an output not committed is abandoned

    bool IsOpen() const { return fd_.Valid(); }
    int Descriptor() const { return fd_.Get(); }
    // The message of the first failure, naming the file; empty while all is well.
    const std::string& Failure() const { return failure_; }
    // Whether the output goes through a temporary file (not standard output or a device).
    bool IsReplacement() const { return !tempPath_.empty(); }

    // After everything was written (and the writer flushed): puts the new file in place. False,
    // with the former file untouched and the temporary removed, if any step fails. The
    // descriptor is closed either way.
    bool Commit();
    // Drops what was written: removes the temporary file and closes the descriptor.
    void Abandon();
    // A write to the descriptor failed with errno `error`: Failure() names the output, and what
    // was written is dropped.
    void WriteFailed(int error);

private:
    OutputFile() = default;
    void Fail(const std::string& what, int error);

    FileDescriptor fd_;
    std::string name_;     // the output as the user named it
    std::string target_;   // the file replaced: the path, or the file its links lead to
    std::string tempPath_; // empty when written directly
    std::string failure_;
};

} // namespace table
