#pragma once

#include "platform/files.h"
#include "platform/replace.h"

#include <string>

// Where a table is written: standard output, or a file that is replaced as a whole or not at
// all (platform::Replacement, as the settings file is). A file is written into a fresh temporary
// file beside it (one without a name where the file system allows, else a hidden one), which
// Commit() flushes to the disk and renames over the file; a failure, or an output dropped
// without Commit(), removes the temporary file and leaves the file exactly as it was.
//
//   - A new file gets the permissions any new file of the user gets (0666 less the umask, or
//     what the folder's default ACL says); a replaced file keeps its permission bits, and its
//     owner where the user may set it (root).
//   - A symbolic link stays a link and the file it points to is replaced (or created, for a
//     dangling link), where the link is one that only the user (or root) can have made:
//     platform::FollowsLink. A link that another user planted, say in a shared temporary
//     folder, is refused and the file it leads to is not touched.
//   - A file the user could not overwrite with a shell's ">" is refused, and so is a folder
//     that the user could not create a file in; a file or folder without any write bit counts
//     as read-only, also for root.
//   - A device or a FIFO ("-o /dev/null", a named pipe, "-o /dev/stdout" into a pipe) cannot be
//     replaced and is written directly, like standard output; a folder is refused.
//   - No signal leaves a temporary visible: an unnamed one has nothing to leave, and a named
//     one is removed by any signal that ends the process (on Windows Ctrl+C, Ctrl+Break or the
//     console closed) before it ends it.
namespace cli::table {

class OutputFile {
public:
    // "-" is standard output. Check IsOpen(); when false, Failure() tells why.
    static OutputFile Open(const std::string& path);

    OutputFile(OutputFile&& other) noexcept = default;
    OutputFile& operator=(OutputFile&& other) noexcept = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile(); // an output not committed is abandoned

    bool IsOpen() const { return fd_.Valid(); }
    int Descriptor() const { return fd_.Get(); }
    // The message of the first failure, naming the file; empty while all is well.
    const std::string& Failure() const { return failure_; }
    // Whether the output goes through a temporary file (not standard output or a device).
    bool IsReplacement() const { return replacement_.Started(); }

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
    void FailLink(const std::string& path, const platform::LinkResolution& resolution);
    void FailReplacement();

    platform::FileDescriptor fd_;       // borrowed from the replacement, or the stream's own
    platform::Replacement replacement_; // not started when written directly
    std::string name_;                  // the output as the user named it
    std::string target_;                // the file written: the path, or where its links lead
    std::string failure_;
};

} // namespace cli::table
