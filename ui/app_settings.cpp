#include "ui/app_settings.h"

#include "settings/settings.h"
#include "ui/identity.h"
#include "ui/window_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <optional>

namespace appsettings {

namespace {

std::optional<QString>& TitleOverride() {
    static std::optional<QString> title;
    return title;
}

// The settings library takes paths in UTF-8 on every system (what Qt's local encoding is on
// Linux), and in the system's own form: with "\" on Windows, as the messages show them.
std::string LocalPath(const QString& path) {
    return QDir::toNativeSeparators(path).toUtf8().toStdString();
}

QString PathFromLocal(const std::string& path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

} // namespace

QString ProgramTitle() {
    return QString::fromUtf8(identity::kProgramTitle);
}

QString ApplicationTitle() {
    if (TitleOverride()) {
        return *TitleOverride();
    }
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void SetApplicationTitle(const QString& title) {
    TitleOverride() = title;
}

settings::Location Locate() {
    return settings::LocateSettings(LocalPath(QCoreApplication::applicationFilePath()));
}

void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

void LoadSettings(const QString& path) {
    if (!settings::LoadSettingsFrom(LocalPath(path))) {
        ShowMessage(QString::fromUtf8(settings::kReadErrorText) + path);
    }
}

void SaveSettings(const QString& path) {
    if (!settings::SaveSettingsTo(LocalPath(path))) {
        ShowMessage(QString::fromUtf8(settings::kWriteErrorText) + path);
    }
}

calc::StartChoices StartChoices() {
    return {settings::Expert, settings::HumCalc, settings::Ventilation};
}

QColor Background() {
    return windowstyle::ColorFromSetting(settings::FormColor);
}

void KeepChoices(const calc::Calculator& calculator) {
    settings::Expert = calculator.ExpertView();
    settings::HumCalc = calculator.DewPointPageLastChosen();
    settings::Ventilation = calculator.Ventilation();
}

settings::Location Initialize() {
    settings::SetDefaults();
    settings::Location location = Locate();
    const std::string path = settings::FileToRead(location);
    if (!path.empty()) {
        LoadSettings(PathFromLocal(path));
    }
    return location;
}

void Finalize(const settings::Location& location, const std::function<void()>& written) {
    // A folder that cannot be made shows as the file that cannot be written.
    settings::MakeFolderFor(location);
    const bool saved = settings::SaveSettingsTo(location.file);
    if (written) {
        written();
    }
    if (!saved) {
        ShowMessage(QString::fromUtf8(settings::kWriteErrorText) + PathFromLocal(location.file));
    }
}

} // namespace appsettings
