#include "platform/settings/IniFile.h"

#include "InterruptedWrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using plat::IniFile;

namespace {

class IniFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ =
            fs::temp_directory_path() / ("calquerix-ini-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ / "config.cfg";
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Bytes() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    fs::path path_;
};

// A cutter file as it comes from Windows: CR LF, comments, Windows-1252 text.
const std::string kCutterFile = "; cutters\r\n"
                                "[Cutter]\r\n"
                                "Name = Vinyle Pro 60 \r\n"
                                "Quoted=\"  spaced  \"\r\n"
                                "Model=Sch\xE9ma\r\n"
                                "\r\n"
                                "[PORT]\r\n"
                                "Baud=9600\r\n";

} // namespace

TEST_F(IniFiles, ReadsValuesWithoutRegardToCase)
{
    Write(kCutterFile);
    const IniFile ini(path_);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Cutter", "Name", "Vinyle Pro 60"},
        {"CUTTER", "name", "Vinyle Pro 60"},
        {"cutter", "QUOTED", "  spaced  "},
        {"Cutter", "Model", "Schéma"},
        {"port", "BAUD", "9600"},
        {"Port", "Missing", "default"},
        {"Nowhere", "Name", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.GetString(c.section, c.key, "default"), c.value);
    }
    EXPECT_EQ(ini.GetSections(), (std::vector<std::string>{"Cutter", "PORT"}));
    EXPECT_EQ(ini.GetKeys("cutter"), (std::vector<std::string>{"Name", "Quoted", "Model"}));
    EXPECT_TRUE(ini.HasKey("PORT", "baud"));
    EXPECT_FALSE(ini.HasKey("PORT", "Parity"));
}

TEST_F(IniFiles, MissingFileGivesDefaults)
{
    const IniFile ini(folder_ / "WinFile.NAM");
    EXPECT_EQ(ini.GetString("FILE", "HELVE.VEX", "HELVE.VEX"), "HELVE.VEX");
    EXPECT_EQ(ini.GetInt("FILE", "Count", 7), 7);
    EXPECT_TRUE(ini.GetSections().empty());
}

TEST_F(IniFiles, CutsValuesToTheBufferSize)
{
    const std::string longValue(300, 'a');
    IniFile ini(path_);
    ASSERT_TRUE(ini.WriteString("FILE", "Long", longValue));
    EXPECT_EQ(ini.GetString("FILE", "Long", "", 256), std::string(255, 'a'));
    EXPECT_EQ(ini.GetString("FILE", "Long", "", 255), std::string(254, 'a'));
    EXPECT_EQ(ini.GetString("FILE", "Long", "", 1), "");
    EXPECT_EQ(ini.GetString("FILE", "Long", "", 0), "");
    // Counted in 8-bit characters: each "é" is one.
    ASSERT_TRUE(ini.WriteString("FILE", "Accents", std::string("ééééé")));
    EXPECT_EQ(ini.GetString("FILE", "Accents", "", 4), "ééé");
    EXPECT_EQ(ini.GetString("FILE", "Missing", std::string(10, 'd'), 5), "dddd");
}

TEST_F(IniFiles, ReadsIntegers)
{
    Write("[S]\r\na=12\r\nb=-3\r\nc= 40 units\r\nd=abc\r\ne=\r\n");
    const IniFile ini(path_);
    struct Case {
        const char* key;
        int32_t value;
    };
    const Case cases[] = {{"a", 12}, {"b", -3}, {"c", 40}, {"d", 0}, {"e", 0}, {"f", 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.GetInt("s", c.key, 99), c.value);
    }
}

TEST_F(IniFiles, RewritesKeepLineEndsAndOtherLines)
{
    Write(kCutterFile);
    IniFile ini(path_);
    ASSERT_TRUE(ini.WriteString("cutter", "MODEL", "Modèle 2"));
    ASSERT_TRUE(ini.WriteString("PORT", "Parity", "N"));
    ASSERT_TRUE(ini.WriteString("Cutter", "Speed", "40"));
    ASSERT_TRUE(ini.WriteString("New", "Key", "v"));
    EXPECT_EQ(Bytes(), "; cutters\r\n"
                       "[Cutter]\r\n"
                       "Name = Vinyle Pro 60 \r\n"
                       "Quoted=\"  spaced  \"\r\n"
                       "Model=Mod\xE8le 2\r\n"
                       "Speed=40\r\n"
                       "\r\n"
                       "[PORT]\r\n"
                       "Baud=9600\r\n"
                       "Parity=N\r\n"
                       "[New]\r\n"
                       "Key=v\r\n");
}

TEST_F(IniFiles, UnixFilesStayUnixAndNewFilesGetCrLf)
{
    Write("[A]\nx=1");
    IniFile unixFile(path_);
    ASSERT_TRUE(unixFile.WriteString("A", "y", "2"));
    EXPECT_EQ(Bytes(), "[A]\nx=1\ny=2\n");

    IniFile fresh(folder_ / "fresh.cfg");
    ASSERT_TRUE(fresh.WriteString("FILE", "HELVE.VEX", "Helvetica"));
    std::ifstream in(folder_ / "fresh.cfg", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[FILE]\r\nHELVE.VEX=Helvetica\r\n");
}

TEST_F(IniFiles, DeletesKeysAndSections)
{
    Write(kCutterFile);
    IniFile ini(path_);
    EXPECT_TRUE(ini.DeleteKey("CUTTER", "quoted"));
    EXPECT_TRUE(ini.DeleteSection("port"));
    EXPECT_TRUE(ini.DeleteSection("absent"));
    EXPECT_EQ(Bytes(), "; cutters\r\n[Cutter]\r\nName = Vinyle Pro 60 \r\nModel=Sch\xE9ma\r\n\r\n");
    EXPECT_EQ(ini.GetString("PORT", "Baud", "gone"), "gone");
}

TEST_F(IniFiles, RefusesWhatWouldCorruptTheFile)
{
    Write(kCutterFile);
    IniFile ini(path_);
    EXPECT_FALSE(ini.WriteString("Cutter", "Name", "two\r\nlines"));
    EXPECT_FALSE(ini.WriteString("Cut]ter", "Name", "x"));
    EXPECT_FALSE(ini.WriteString("Cutter", "Na=me", "x"));
    EXPECT_FALSE(ini.WriteString("Cutter", " ", "x"));
    EXPECT_EQ(Bytes(), kCutterFile);
    // An unwritable place leaves the caller told.
    EXPECT_FALSE(IniFile(folder_ / "missing" / "x.cfg").WriteString("A", "b", "c"));
}

TEST_F(IniFiles, CrashDuringWriteLeavesTheOldFile)
{
    Write(kCutterFile);
    DieWhileReplacing(path_, "[Cutter]\r\nNa");
    EXPECT_EQ(Bytes(), kCutterFile);
    EXPECT_EQ(IniFile(path_).GetString("Cutter", "Name", ""), "Vinyle Pro 60");
}
