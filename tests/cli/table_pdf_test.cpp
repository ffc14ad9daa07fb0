// `tumanika-calc table --format pdf`, read back as a reader's tools read it: the page count from
// pdfinfo, the words from pdftotext (which finds them only when the PDF holds real text).
#include "tests/cli/process.h"
#include "tests/cli/table_text.h"
#include "tests/cli/table/table_files.h"
#include "version.h"

#include <algorithm>
#include <set>

namespace table_test {
namespace {

constexpr const char* kCalc = TUMANIKA_CALC;
constexpr const char* kPdfInfo = PDFINFO;
constexpr const char* kPdfToText = PDFTOTEXT;
// Of the default table's rows, this many of each kind are looked for in the PDF.
constexpr std::size_t kSampledRows = 12;
constexpr char kFormFeed = '\f';

bool IsDigit(const std::string& text, std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// An entry of the title page's index: a whole degree ("-10,0") and the page its block starts on.
struct IndexEntry {
    std::string degree;
    std::size_t page;
};

// Every "DEGREE — PAGE" of the text, DEGREE being whole degrees with a decimal comma.
std::vector<IndexEntry> IndexEntries(const std::string& text) {
    const std::string dash = " — ";
    std::vector<IndexEntry> entries;
    for (std::size_t at = text.find(dash); at != std::string::npos;
         at = text.find(dash, at + dash.size())) {
        std::size_t start = at;
        while (start > 0 && (IsDigit(text, start - 1) || text[start - 1] == ',')) {
            --start;
        }
        if (start > 0 && text[start - 1] == '-') {
            --start;
        }
        const std::string degree = text.substr(start, at - start);
        const std::size_t digits = degree.starts_with('-') ? 1 : 0;
        const bool whole = degree.size() > digits + 2 && degree.ends_with(",0") &&
                           degree.find(',') == degree.size() - 2;
        const std::size_t pageAt = at + dash.size();
        if (whole && IsDigit(text, pageAt)) {
            entries.push_back({degree, std::stoul(text.substr(pageAt))});
        }
    }
    return entries;
}

class Handbook : public TableFiles {
protected:
    void SetUp() override {
        if (std::string(kPdfInfo).empty() || std::string(kPdfToText).empty()) {
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) were not found: "
                            "run scripts/install-deps.sh";
        }
    }

    ProcessResult Run(std::vector<std::string> arguments,
                      const EnvironmentChanges& changes = {}) const {
        return RunProcess(Folder(), arguments, changes);
    }

    // Writes the handbook for these options into handbook.pdf (a PDF for its name alone) and
    // the CSV of the same table into table.csv.
    void Make(const std::vector<std::string>& options) const {
        std::vector<std::string> pdf = {kCalc, "table", "-o", Path("handbook.pdf")};
        pdf.insert(pdf.end(), options.begin(), options.end());
        const ProcessResult drawn = Run(pdf);
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
        std::vector<std::string> csv = {kCalc, "table", "-o", Path("table.csv")};
        csv.insert(csv.end(), options.begin(), options.end());
        const ProcessResult written = Run(csv);
        ASSERT_EQ(written.exitCode, 0) << written.err;
    }

    int PageCount() const {
        const ProcessResult info = Run({kPdfInfo, Path("handbook.pdf")});
        EXPECT_EQ(info.exitCode, 0) << info.err;
        const std::string label = "Pages:";
        const std::size_t at = info.out.find(label);
        if (at == std::string::npos) {
            return -1;
        }
        const std::size_t digits = info.out.find_first_not_of(" \t", at + label.size());
        return IsDigit(info.out, digits) ? std::stoi(info.out.substr(digits)) : -1;
    }

    // The text of every page, in the layout of the page.
    std::vector<std::string> PageTexts() const {
        const ProcessResult text =
            Run({kPdfToText, "-layout", "-enc", "UTF-8", Path("handbook.pdf"), Path("text.txt")});
        EXPECT_EQ(text.exitCode, 0) << text.err;
        std::vector<std::string> pages = Split(Read("text.txt"), kFormFeed);
        if (!pages.empty() && pages.back().empty()) {
            pages.pop_back(); // after the last page's form feed
        }
        return pages;
    }
};

bool Contains(const std::string& text, const std::string& words) {
    return text.find(words) != std::string::npos;
}

// A number of the CSV as the handbook prints it by default, with a decimal comma.
std::string Comma(std::string number) {
    std::replace(number.begin(), number.end(), '.', ',');
    return number;
}

// The words of a table row as the page shows them.
std::vector<std::string> RowWords(const std::vector<std::string>& row, bool comma = true) {
    std::vector<std::string> words;
    if (row[2] == "1") {
        words.emplace_back("Лёд");
    }
    for (const std::size_t column : {1, 4, 5, 3}) {
        words.push_back(comma ? Comma(row[column]) : row[column]);
    }
    return words;
}

TEST_F(Handbook, DefaultTableHasItsTitleHeadingsIndexAndRows) {
    Make({});
    const int pageCount = PageCount();
    const std::vector<std::string> pages = PageTexts();
    ASSERT_GT(pageCount, 2);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(pageCount));

    const std::string& title = pages[0];
    for (const char* words :
         {"Психрометрические таблицы", "P = 1000 гПа", "Аспирационный психрометр",
          "скорость обдува 2 м/с", "A = 0,000662", "Гофф", "ВМО", "0,00115", "0,88229", "10,79574",
          "9,09685", "от -10,0 до 40,0 °C", "Указатель", "Tumanika " TUMANIKA_VERSION,
          "--dry -10.0:40.0"}) {
        EXPECT_TRUE(Contains(title, words)) << words;
    }
    // Every table page: the running header, the page number, the heads of the columns.
    for (std::size_t p = 1; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_TRUE(Contains(pages[p], "Сухой термометр: "));
        EXPECT_TRUE(Contains(pages[p], "стр. " + std::to_string(p + 1)));
        EXPECT_TRUE(Contains(pages[p], "t′, °C"));
        EXPECT_TRUE(Contains(pages[p], "e, гПа"));
    }
    EXPECT_TRUE(Contains(pages[1], "Сухой термометр: от -10,0 до"));
    EXPECT_TRUE(Contains(pages[1], "Сухой t = -10,0 °C"));
    EXPECT_TRUE(Contains(pages[1], "Лёд на смоченном термометре"));
    EXPECT_TRUE(Contains(pages.back(), "Сухой термометр: 40,0 °C") ||
                Contains(pages.back(), "до 40,0 °C"));

    // The index sends every whole degree to the page where its block starts.
    std::size_t entries = 0;
    for (const IndexEntry& entry : IndexEntries(title)) {
        ++entries;
        ASSERT_GE(entry.page, 2u);
        ASSERT_LE(entry.page, pages.size());
        EXPECT_TRUE(Contains(pages[entry.page - 1], "Сухой t = " + entry.degree + " °C"))
            << entry.degree << " — " << entry.page;
    }
    EXPECT_EQ(entries, 51u); // -10 to 40

    // Rows of the CSV, with water and with ice, are rows of the pages.
    const CsvTable table = ParseCsv(Read("table.csv"));
    std::vector<const std::vector<std::string>*> water, ice;
    for (const std::vector<std::string>& row : table.rows) {
        (row[2] == "1" ? ice : water).push_back(&row);
    }
    const auto allWords = WordLines(Read("text.txt"));
    for (const auto* rows : {&water, &ice}) {
        ASSERT_GE(rows->size(), kSampledRows);
        for (std::size_t n = 0; n < kSampledRows; ++n) {
            const std::vector<std::string>& row = *(*rows)[n * (rows->size() / kSampledRows)];
            EXPECT_TRUE(HasWordRun(allWords, RowWords(row))) << testing::PrintToString(row);
        }
    }
    EXPECT_TRUE(HasWordRun(allWords, {"15,0", "59", "11,8"})); // dry 20.0 at 2 m/s
}

// A station instrument at another pressure: one block fits one page after the title.
TEST_F(Handbook, StationInstrumentAtAnotherPressure) {
    // The decimal point kept, as --decimal-mark asks.
    Make({"--ventilation", "0.8", "--pressure", "850", "--dry", "20:20", "--decimal-mark", "."});
    EXPECT_EQ(PageCount(), 2);
    const std::vector<std::string> pages = PageTexts();
    ASSERT_EQ(pages.size(), 2u);
    for (const char* words :
         {"P = 850 гПа", "Станционный психрометр", "скорость обдува 0.8 м/с", "A = 0.0007947"}) {
        EXPECT_TRUE(Contains(pages[0], words)) << words;
    }
    EXPECT_TRUE(Contains(pages[1], "Сухой термометр: 20.0 °C"));
    EXPECT_TRUE(Contains(pages[1], "стр. 2"));
    const CsvTable table = ParseCsv(Read("table.csv"));
    const auto words = WordLines(pages[1]);
    for (const std::vector<std::string>& row : table.rows) {
        EXPECT_TRUE(HasWordRun(words, RowWords(row, false))) << testing::PrintToString(row);
    }
}

// The PDF is drawn on Qt's offscreen platform, whatever the session says.
TEST_F(Handbook, NeedsNoWindowSystem) {
    const ProcessResult drawn = Run(
        {kCalc, "table", "--format", "pdf", "--dry", "0:0", "-o", Path("handbook.pdf")},
        {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(PageCount(), 2);
    EXPECT_EQ(Names(), std::set<std::string>{"handbook.pdf"}); // no temporary file left
}

} // namespace
} // namespace table_test
