#include "app/commandline.h"

#include "app/help_reference.h"
#include "version.h"

#include <QCommandLineParser>
#include <cstdio>

namespace commandline {
namespace {

constexpr const char* kHelp =
    "Usage: tumanika [OPTION]...\n"
    "Humidity calculator for meteorological observers: relative humidity and dew point from\n"
    "psychrometer readings, and conversions among air temperature, dew point, dew-point\n"
    "depression and relative humidity.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Qt's standard options (-platform, -display, -style, ...) are accepted. Only one copy runs\n"
    "on a desktop: starting it again brings the running window to the front. ";

// Qt's own options, as QGuiApplication and QApplication document them: those that take a value,
// then those that do not. Qt reads them itself once it starts.
constexpr const char* kQtValueOptions[] = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "display",
    "geometry",      "title",
    "name",          "style",
    "stylesheet",
};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

int UsageError(const QString& message) {
    std::fprintf(stderr, "tumanika: %s\nTry 'tumanika --help'.\n", qPrintable(message));
    return kExitUsage;
}

} // namespace

std::optional<int> HandleArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are written with one dash ("-platform xcb"), as are ours in short form.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        return UsageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        std::fputs(kHelpReference, stdout);
        return kExitOk;
    }
    if (parser.isSet(version)) {
        std::printf("tumanika %s\n", TUMANIKA_VERSION);
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError(QStringLiteral("unexpected argument '%1'")
                              .arg(parser.positionalArguments().constFirst()));
    }
    return std::nullopt;
}

} // namespace commandline
