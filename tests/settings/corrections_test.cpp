// The thermometers' correction files that the settings file names: where a path leads (beside
// the file that holds the key, the user's or the administrator's), that the program never writes
// the keys, and what start-up makes of the files: their tables, or the message that names a file
// with its line and reason. Each test has folders of its own.
#include "settings/certificates.h"
#include "settings/location.h"
#include "temp_folder.h"

#include <cstdlib>

namespace settings_test {
namespace {

const std::string kCertificate = "# Термометр ТМ-4 № 1234\nот;до;поправка\n-20,0;-0,1;0,0\n"
                                 "0,0;10,0;0,0\n10,1;15,0;+0,1\n15,1;20,0;+0,2\n";

settings::Settings LoadedFrom(const std::string& path,
                              const settings::DefaultsFile* defaults = nullptr) {
    const std::optional<settings::Settings> values = settings::LoadSettingsFrom(path, defaults);
    EXPECT_TRUE(values.has_value()) << path;
    return values.value_or(settings::Settings{});
}

TEST(CorrectionSettings, WithoutTheSectionNoThermometerHasAFile) {
    TempFolder folder;
    WriteBytes(folder / "tumanika.INI", "[Opts]\nBeep=0\n[Corrections]\nDry=\n");
    const settings::Settings values = LoadedFrom(folder / "tumanika.INI");
    EXPECT_EQ(values.dryCorrections, "");
    EXPECT_EQ(values.wetCorrections, "");
    EXPECT_TRUE(settings::ReadCertificates(values).failures.empty());
}

TEST(CorrectionSettings, ARelativePathLiesBesideTheSettingsFileAnAbsoluteOneAsItStands) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "ini");
    WriteBytes(folder / "ini/tumanika.INI",
               "[corrections]\ndry = поверка/сухой.csv\nWet=" + (folder / "смоченный.csv") + "\n");
    const settings::Settings values = LoadedFrom(folder / "ini/tumanika.INI");
    EXPECT_EQ(values.dryCorrections, folder / "ini/поверка/сухой.csv");
    EXPECT_EQ(values.wetCorrections, folder / "смоченный.csv");
}

TEST(CorrectionSettings, APathInWindows1251IsOpenedByItsLetters) {
    TempFolder folder;
    // "Dry=сухой.csv" as an older Windows editor saves it.
    WriteBytes(folder / "tumanika.INI", "[Corrections]\r\nDry=\xF1\xF3\xF5\xEE\xE9.csv\r\n");
    EXPECT_EQ(LoadedFrom(folder / "tumanika.INI").dryCorrections, folder / "сухой.csv");
}

TEST(CorrectionSettings, APathInAUtf16FileIsOpenedByItsLetters) {
    TempFolder folder;
    // "[Corrections]\r\nWet=смоченный.csv\r\n" as Notepad saves "Unicode".
    std::string utf16 = "\xFF\xFE";
    for (const char16_t unit : std::u16string(u"[Corrections]\r\nWet=смоченный.csv\r\n")) {
        utf16 += static_cast<char>(unit & 0xFFU);
        utf16 += static_cast<char>(unit >> 8U);
    }
    WriteBytes(folder / "tumanika.INI", utf16);
    EXPECT_EQ(LoadedFrom(folder / "tumanika.INI").wetCorrections, folder / "смоченный.csv");
}

TEST(CorrectionSettings, AKeyOfTheAdministratorsFileLiesBesideThatFile) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "etc");
    fs::create_directory(folder.Path() / "user");
    WriteBytes(folder / "user/tumanika.INI", "[Corrections]\nWet=мой-смоченный.csv\n");
    const settings::DefaultsFile defaults{
        settings::ini::IniFile::Parse("[Corrections]\nDry=сухой.csv\nWet=смоченный.csv\n"),
        folder / "etc/tumanika.INI"};
    const settings::Settings values = LoadedFrom(folder / "user/tumanika.INI", &defaults);
    EXPECT_EQ(values.dryCorrections, folder / "etc/сухой.csv");
    EXPECT_EQ(values.wetCorrections, folder / "user/мой-смоченный.csv");
    // Without a file of the user's own the administrator's keys hold alone.
    EXPECT_EQ(LoadedFrom(folder / "user/missing.INI", &defaults).wetCorrections,
              folder / "etc/смоченный.csv");
}

TEST(CorrectionSettings, TheProgramWritesNoneOfTheKeys) {
    TempFolder folder;
    const std::string path = folder / "tumanika.INI";
    settings::Settings values;
    values.dryCorrections = folder / "сухой.csv";
    ASSERT_TRUE(settings::SaveSettingsTo(path, values));
    EXPECT_EQ(ReadBytes(path), "[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=1\n");
    // Keys the user added stay exactly as they were.
    const std::string own = "[Corrections]\nDry = ../сухой.csv ; ТМ-4\n[AutoSave]\nExpert=1\n";
    WriteBytes(path, own);
    ASSERT_TRUE(settings::SaveSettingsTo(path, LoadedFrom(path)));
    EXPECT_EQ(ReadBytes(path), "[Corrections]\nDry = ../сухой.csv ; ТМ-4\n[AutoSave]\nExpert=1\n"
                               "HumCalc=0\nVentilation=1\n");
}

TEST(Certificates, TheFilesNamedGiveTheirTables) {
    TempFolder folder;
    WriteBytes(folder / "сухой.csv", kCertificate);
    settings::Settings values;
    values.dryCorrections = folder / "сухой.csv";
    const settings::Certificates certificates = settings::ReadCertificates(values);
    ASSERT_TRUE(certificates.tables.dryBulb.has_value());
    EXPECT_EQ(certificates.tables.dryBulb->intervals.size(), 4U);
    EXPECT_EQ(certificates.tables.dryBulb->description, "Термометр ТМ-4 № 1234");
    EXPECT_FALSE(certificates.tables.wetBulb.has_value());
    EXPECT_TRUE(certificates.failures.empty());
}

TEST(Certificates, AFileNotTakenIsNamedWithItsLineAndReasonAndLeavesItsThermometerWithout) {
    TempFolder folder;
    WriteBytes(folder / "сухой.csv", "от;до;поправка\n0;10;0\n10,2;15;0,1\n");
    fs::create_directory(folder.Path() / "папка.csv");
    settings::Settings values;
    values.dryCorrections = folder / "сухой.csv";
    values.wetCorrections = folder / "смоченный.csv";
    settings::Certificates certificates = settings::ReadCertificates(values);
    EXPECT_FALSE(certificates.tables.dryBulb.has_value());
    EXPECT_FALSE(certificates.tables.wetBulb.has_value());
    ASSERT_EQ(certificates.failures.size(), 2U);
    EXPECT_EQ(settings::CertificateMessage(certificates.failures[0]),
              "Ошибка чтения " + (folder / "сухой.csv") +
                  "\nстрока 3: между интервалом строки 2 (от 0,0 до 10,0) и интервалом от 10,2 до "
                  "15,0 пропуск: он должен начинаться с 10,1\n"
                  "Сухой термометр считается без поправок.");
    EXPECT_EQ(settings::CertificateMessage(certificates.failures[1]),
              "Ошибка чтения " + (folder / "смоченный.csv") +
                  "\nфайла нет\nСмоченный термометр считается без поправок.");
    values.wetCorrections = folder / "папка.csv";
    certificates = settings::ReadCertificates(values);
    ASSERT_EQ(certificates.failures.size(), 2U);
    EXPECT_EQ(certificates.failures[1].reason, "файл не удаётся прочитать");
}

} // namespace
} // namespace settings_test
