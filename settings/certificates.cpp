#include "settings/certificates.h"

#include "settings/safefile.h"

#include <variant>

namespace settings {

namespace {

constexpr const char* kMissingText = "файла нет";
constexpr const char* kUnreadableText = "файл не удаётся прочитать";
constexpr const char* kDryBulbWithoutText = "Сухой термометр считается без поправок.";
constexpr const char* kWetBulbWithoutText = "Смоченный термометр считается без поправок.";

// A certificate is a few dozen lines; a file this large is none.
constexpr std::size_t kMostCertificateBytes = 1024 * 1024;

// The table of the file at path, or why there is none.
std::variant<calc::CorrectionTable, std::string> ReadCertificate(const std::string& path) {
    std::string bytes;
    switch (safefile::ReadWholeFile(path, bytes)) {
    case safefile::ReadStatus::Missing:
        return std::string(kMissingText);
    case safefile::ReadStatus::Failed:
        return std::string(kUnreadableText);
    case safefile::ReadStatus::Read:
        break;
    }
    if (bytes.size() > kMostCertificateBytes) {
        return std::string(kUnreadableText);
    }
    calc::CorrectionFileResult parsed = calc::ParseCorrectionFile(bytes);
    if (const auto* error = std::get_if<calc::CorrectionFileError>(&parsed)) {
        return calc::RussianReason(*error);
    }
    return std::move(std::get<calc::CorrectionTable>(parsed));
}

void Take(Thermometer thermometer, const std::string& path,
          std::optional<calc::CorrectionTable>& table, Certificates& certificates) {
    if (path.empty()) {
        return;
    }
    std::variant<calc::CorrectionTable, std::string> read = ReadCertificate(path);
    if (auto* reason = std::get_if<std::string>(&read)) {
        certificates.failures.push_back({thermometer, path, std::move(*reason)});
        return;
    }
    table = std::move(std::get<calc::CorrectionTable>(read));
}

} // namespace

Certificates ReadCertificates(const Settings& values) {
    Certificates certificates;
    Take(Thermometer::DryBulb, values.dryCorrections, certificates.tables.dryBulb, certificates);
    Take(Thermometer::WetBulb, values.wetCorrections, certificates.tables.wetBulb, certificates);
    return certificates;
}

std::string CertificateMessage(const CertificateFailure& failure) {
    return std::string(kReadErrorText) + failure.path + "\n" + failure.reason + "\n" +
           (failure.thermometer == Thermometer::DryBulb ? kDryBulbWithoutText
                                                        : kWetBulbWithoutText);
}

} // namespace settings
