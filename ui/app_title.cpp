#include "ui/app_title.h"

#include "ui/identity.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace ui::apptitle {

namespace {

std::optional<QString>& TitleOverride() {
    static std::optional<QString> title;
    return title;
}

} // namespace

QString ProgramTitle() {
    return QString::fromUtf8(ui::identity::kProgramTitle);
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

} // namespace ui::apptitle
