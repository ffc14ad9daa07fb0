#include "ui/app_settings.h"

#include "ui/identity.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace appsettings {

namespace {

std::optional<QString>& TitleOverride() {
    static std::optional<QString> title;
    return title;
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

} // namespace appsettings
