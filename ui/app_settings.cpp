#include "ui/app_settings.h"

#include "settings/settings.h"
#include "ui/window_style.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <optional>

namespace appsettings {

namespace {

std::optional<QString>& TitleOverride() {
    static std::optional<QString> title;
    return title;
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

QString ProgramTitle() {
    return QString::fromUtf8("Туманика");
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

QString SettingsPath() {
    const std::string executable = LocalPath(QCoreApplication::applicationFilePath());
    return QFile::decodeName(QByteArray::fromStdString(settings::SettingsPathFor(executable)));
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

void Initialize() {
    settings::SetDefaults();
    LoadSettings(SettingsPath());
}

void Finalize() {
    SaveSettings(SettingsPath());
}

} // namespace appsettings
