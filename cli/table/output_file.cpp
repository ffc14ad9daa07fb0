#include "cli/table/output_file.h"

#include "platform/error_text.h"
#include "platform/streams.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace cli::table {
namespace {

// Permission bits of a new file before the umask, as any program creates one.
constexpr unsigned kNewFileMode = 0666;
// How standard output is named in messages.
constexpr std::string_view kStandardOutputName = "standard output";

} // namespace

OutputFile OutputFile::Open(const std::string& path) {
    OutputFile out;
    if (path == "-") {
        out.fd_ = platform::FileDescriptor::Borrowed(platform::kStandardOutput);
        out.name_ = kStandardOutputName;
        return out;
    }
    out.name_ = path;
    // A device or a pipe is written directly, reached as the kernel reaches it ("/dev/stdout"
    // leads through /proc to a pipe that has no name), but only through links that a
    // replacement would follow too.
    const platform::LinkResolution reached =
        platform::ResolveLinks(path, platform::LinkToNothing::Created);
    if (!reached.target) {
        out.FailLink(path, reached);
        return out;
    }
    const std::optional<platform::FileStatus> status = platform::StatusOf(reached);
    if (status && status->kind != platform::FileKind::Missing &&
        status->kind != platform::FileKind::Regular) {
        if (status->kind == platform::FileKind::Folder) {
            out.Fail("cannot write " + path, EISDIR);
            return out;
        }
        const int fd = platform::OpenForWriting(reached);
        if (fd < 0) {
            out.Fail("cannot write " + path, errno);
        }
        out.fd_ = platform::FileDescriptor::Owned(fd);
        out.target_ = *reached.target;
        return out;
    }
    out.replacement_ =
        platform::Replacement::Begin(path, {kNewFileMode, platform::LinkToNothing::Created});
    if (!out.replacement_.Started()) {
        out.FailReplacement();
        return out;
    }
    out.fd_ = platform::FileDescriptor::Borrowed(out.replacement_.Descriptor());
    out.target_ = out.replacement_.Target();
    return out;
}

void OutputFile::FailLink(const std::string& path, const platform::LinkResolution& resolution) {
    if (resolution.refusedLink.empty()) {
        Fail("cannot write " + path, resolution.error);
    } else {
        failure_ = "cannot write " + path + ": the symbolic link " + resolution.refusedLink +
                   " is not followed: another user could have made it";
    }
}

void OutputFile::FailReplacement() {
    const std::string& where = replacement_.FailedPath();
    const int error = replacement_.Error();
    switch (replacement_.FailedStep()) {
    case platform::ReplaceStep::Link:
        FailLink(name_, {std::nullopt, where, error});
        return;
    case platform::ReplaceStep::Folder:
        Fail("cannot create a file in " + where, error);
        return;
    case platform::ReplaceStep::Permissions:
        Fail("cannot set the permissions of " + where, error);
        return;
    case platform::ReplaceStep::Move:
        Fail("cannot replace " + where, error);
        return;
    case platform::ReplaceStep::None:
    case platform::ReplaceStep::Path:
    case platform::ReplaceStep::Write:
        Fail("cannot write " + where, error);
        return;
    }
}

OutputFile::~OutputFile() {
    Abandon();
}

void OutputFile::Fail(const std::string& what, int error) {
    if (failure_.empty()) {
        failure_ = what + ": " + platform::ErrorText(error);
    }
}

void OutputFile::WriteFailed(int error) {
    Fail("cannot write " + name_, error);
    Abandon();
}

bool OutputFile::Commit() {
    if (!failure_.empty() || !fd_.Valid()) {
        Abandon();
        return false;
    }
    if (!IsReplacement()) {
        // Standard output or a device: nothing to put in place. Closing tells of a late error
        // of a device we opened; standard output belongs to the process and stays open.
        if (!fd_.Close()) {
            Fail("cannot write " + target_, errno);
            return false;
        }
        return true;
    }
    fd_.Close();
    if (!replacement_.Commit()) {
        FailReplacement();
        return false;
    }
    return true;
}

void OutputFile::Abandon() {
    fd_.Close();
    replacement_.Abandon();
}

} // namespace cli::table
