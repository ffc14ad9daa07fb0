#include "app/settingsfile.h"

#include "settings/certificates.h"
#include "ui/app_title.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <optional>

namespace app::settingsfile {

namespace {

// The settings library takes paths in UTF-8 on every system (what Qt's local encoding is on
// Linux), and in the system's own form: with "\" on Windows, as the messages show them.
std::string LocalPath(const QString& path) {
    return QDir::toNativeSeparators(path).toUtf8().toStdString();
}

QString PathFromLocal(const std::string& path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

// A simple message: the text, one OK button, the application title of the moment as caption.
void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ui::apptitle::ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

settings::Location Locate() {
    return settings::LocateSettings(LocalPath(QCoreApplication::applicationFilePath()));
}

settings::Settings Load(const QString& path) {
    const std::optional<settings::Settings> values = settings::LoadSettingsFrom(LocalPath(path));
    if (!values) {
        ShowMessage(QString::fromUtf8(settings::kReadErrorText) + path);
        return settings::Settings{};
    }
    return *values;
}

void Save(const QString& path, const settings::Settings& values) {
    if (!settings::SaveSettingsTo(LocalPath(path), values)) {
        ShowMessage(QString::fromUtf8(settings::kWriteErrorText) + path);
    }
}

calc::ThermometerCertificates LoadCertificates(const settings::Settings& values) {
    settings::Certificates read = settings::ReadCertificates(values);
    for (const settings::CertificateFailure& failure : read.failures) {
        ShowMessage(PathFromLocal(settings::CertificateMessage(failure)));
    }
    return std::move(read.tables);
}

Start Initialize() {
    Start start{Locate(), settings::Settings{}, {}};
    const settings::LoadedSettings loaded = settings::LoadSettingsAt(start.location);
    start.values = loaded.values;
    if (!loaded.unreadable.empty()) {
        ShowMessage(QString::fromUtf8(settings::kReadErrorText) + PathFromLocal(loaded.unreadable));
    }
    start.certificates = LoadCertificates(start.values);
    return start;
}

void Finalize(const settings::Location& location, const settings::Settings& values,
              const std::function<void()>& written) {
    // A folder that cannot be made shows as the file that cannot be written.
    settings::MakeFolderFor(location);
    const bool saved = settings::SaveSettingsTo(location.file, values);
    if (written) {
        written();
    }
    if (!saved) {
        ShowMessage(QString::fromUtf8(settings::kWriteErrorText) + PathFromLocal(location.file));
    }
}

} // namespace app::settingsfile
