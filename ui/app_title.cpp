#include "ui/app_title.h"

#include "ui/identity.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace apptitle {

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

} // namespace apptitle
