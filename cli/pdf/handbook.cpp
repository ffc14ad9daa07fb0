#include "cli/pdf/handbook.h"

#include "cli/pdf/layout.h"
#include "cli/pdf/table_page.h"
#include "cli/pdf/title_page.h"
#include "cli/pdf/wording.h"
#include "version.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

// The font resources live in this static library; the program registers them before use.
static void RegisterFontResources() {
    Q_INIT_RESOURCE(handbook_fonts);
}

namespace cli::pdf {

namespace {

// The handbook's font, Liberation Sans (SIL Open Font License, fonts/OFL.txt), compiled into the
// program from fonts/ and embedded in the PDF, so that the Cyrillic headings print the same
// everywhere: every face the pages use, so that none is ever borrowed from the system's fonts
// (or, where the system has none, drawn in another face).
constexpr std::array<const char*, 4> kFontFiles = {
    ":/handbook/fonts/LiberationSans-Regular.ttf",
    ":/handbook/fonts/LiberationSans-Bold.ttf",
    ":/handbook/fonts/LiberationSans-Italic.ttf",
    ":/handbook/fonts/LiberationSans-BoldItalic.ttf",
};
constexpr char kProgramName[] = "tumanika-calc";
// The drawing needs no display: Qt's platform without a window system.
constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* kOffscreenPlatform = "offscreen";
// Qt's note that it made up a runtime folder for itself, which a drawing tool never uses: the
// user of a command-line program has nothing to do about it.
constexpr const char* kRuntimeFolderNote = "QStandardPaths: XDG_RUNTIME_DIR not set";
// Qt's note, on Windows, that the offscreen platform has no font folder of its own: the handbook
// uses only its own font, so the system's fonts are never needed.
constexpr const char* kFontFolderNote = "QFontDatabase: Cannot find font directory";
constexpr std::array<const char*, 2> kIgnoredNotes = {kRuntimeFolderNote, kFontFolderNote};

// Passes Qt's messages on to standard error, less the notes above.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        std::any_of(kIgnoredNotes.begin(), kIgnoredNotes.end(), [&message](const char* note) {
            return message.startsWith(QLatin1String(note));
        })) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Loads the font files; the family they share, or nothing when one is missing.
std::optional<Typeface> LoadTypeface(std::string& failure) {
    RegisterFontResources();
    Typeface face;
    for (const char* file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            failure = std::string("cannot load the font ") + file;
            return std::nullopt;
        }
        face.family = families.front();
    }
    return face;
}

std::optional<std::string> Draw(const PsychrometricTable& table, QBuffer& buffer) {
    std::string failure;
    const std::optional<Typeface> face = LoadTypeface(failure);
    if (!face) {
        return failure;
    }
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));
    writer.setTitle(RunningTitle(table));
    writer.setCreator(QStringLiteral("Tumanika " TUMANIKA_VERSION));

    QPainter painter;
    if (!painter.begin(&writer)) {
        return "the PDF writer refused to draw";
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<Page> pages = LayOut(table.readings, TablePageCapacity());
    DrawTitlePage(painter, writer, table, pages, *face);
    TablePagePainter pagePainter(painter, table, *face);
    int number = kFirstTablePageNumber;
    for (const Page& page : pages) {
        writer.newPage();
        pagePainter.Draw(page, number++);
    }
    if (!painter.end()) {
        return "the PDF could not be finished";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> DrawHandbook(const PsychrometricTable& table, std::string& pdf) {
    // Qt's fonts and painter need a GUI application. This process only draws, so it takes the
    // offscreen platform for itself alone (the variable is not passed on to anybody).
    std::unique_ptr<QGuiApplication> application;
    int argc = 1;
    std::array<char, sizeof(kProgramName)> name{};
    std::copy_n(kProgramName, name.size(), name.data());
    std::array<char*, 2> argv = {name.data(), nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qInstallMessageHandler(QuietMessages);
        qputenv(kPlatformVariable, kOffscreenPlatform);
        application = std::make_unique<QGuiApplication>(argc, argv.data());
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const std::optional<std::string> failure = Draw(table, buffer)) {
        return failure;
    }
    pdf.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
    return std::nullopt;
}

} // namespace cli::pdf
