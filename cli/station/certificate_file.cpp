#include "cli/station/certificate_file.h"

#include "platform/error_text.h"
#include "platform/files.h"

#include <cerrno>
#include <optional>

namespace cli {

std::variant<calc::CorrectionTable, std::string> ReadCertificate(const std::string& option,
                                                                 const std::string& path) {
    const std::string named = option + " " + path;
    // Never blocking, so that a FIFO in the file's place cannot stall the run.
    const int opened = platform::OpenForReading(path, platform::Blocking::Never);
    const int openError = errno;
    const platform::FileDescriptor fd = platform::FileDescriptor::Owned(opened);
    if (!fd.Valid()) {
        return "cannot open " + named + ": " + platform::ErrorText(openError);
    }
    const std::optional<platform::FileStatus> status = platform::StatusOf(fd.Get());
    if (!status || status->kind != platform::FileKind::Regular) {
        return named + ": not a file of a thermometer's corrections";
    }
    std::string bytes;
    if (!platform::ReadAll(fd.Get(), bytes, kMostCertificateBytes)) {
        if (errno == EFBIG) {
            return named + ": larger than a megabyte, which no certificate is";
        }
        return "cannot read " + named + ": " + platform::ErrorText(errno);
    }
    calc::CorrectionFileResult parsed = calc::ParseCorrectionFile(bytes);
    if (const auto* error = std::get_if<calc::CorrectionFileError>(&parsed)) {
        return named + ": " + calc::EnglishReason(*error);
    }
    return std::move(std::get<calc::CorrectionTable>(parsed));
}

} // namespace cli
