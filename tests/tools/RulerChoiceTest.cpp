// The ruler choice: the installed rulers from the ruler list file, installing ruler files,
// removing rulers, the custom length, and the bytes of both files.

#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/FileDialog.h"
#include "settings/ProgramFolders.h"
#include "tools/CDlgGaugelet.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the ruler dialog together with the two files it uses: the list file, which is a count
// followed by records, and a ruler file, which is a single record without a count. Bytes and
// RecordBytes build their contents in memory with the program's own writers, and the fixture puts
// them in a temporary program folder where the dialog finds its list. Tests then install, remove
// or choose rulers and compare the rows shown with the bytes on disk. Damaged input is made by
// cutting or overwriting good bytes.
std::vector<uint8_t> Bytes(const std::vector<SGaugelet>& rulers, const SGaugelet* extra = nullptr)
{
    plat::MemoryFile file;
    {
        plat::Archive archive(file, plat::Archive::Mode::Store);
        WriteRulerList(archive, rulers, extra);
        archive.Close();
    }
    return file.Detach();
}

std::vector<uint8_t> RecordBytes(const SGaugelet& ruler)
{
    plat::MemoryFile file;
    {
        // The archive is closed and destroyed in the inner block before Detach takes the bytes, so
        // none can still be waiting in it.
        plat::Archive archive(file, plat::Archive::Mode::Store);
        WriteRulerRecord(archive, ruler);
        archive.Close();
    }
    return file.Detach();
}

// Every test works in a program folder of its own.
class RulerChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X characters, so it needs a string it may
        // change, not a constant.
        std::string pattern = (fs::temp_directory_path() / "calquerix-rulers-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The dialog looks for its list in this folder, so the folder must be set before a dialog
        // is opened.
        EditProgramFolders().ProgramFolder = folder_.string();
    }
    void TearDown() override
    {
        fs::remove_all(folder_);
    }

    fs::path ListFile() const { return folder_ / "sysgl.drv"; }
    void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that does not exist reads as an empty vector, so a missing list compares equal to no
    // bytes.
    std::vector<uint8_t> ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Returns the full path, as the file choice or InstallRulerFile takes it.
    std::string WriteRulerFile(const std::string& name, const SGaugelet& ruler)
    {
        const fs::path path = folder_ / name;
        WriteFile(path, RecordBytes(ruler));
        return path.string();
    }
    std::vector<std::string> Rows(CDlgGaugelet& dialog)
    {
        std::vector<std::string> rows;
        auto* list = dialog.Item<QListWidget>(CDlgGaugelet::IDC_LIST);
        for (int i = 0; list && i < list->count(); ++i)
            rows.push_back(list->item(i)->text().toStdString());
        return rows;
    }
    std::vector<SGaugelet> StoredList()
    {
        plat::MemoryFile file(ReadFile(ListFile()));
        plat::Archive archive(file, plat::Archive::Mode::Load);
        std::vector<SGaugelet> rulers;
        EXPECT_TRUE(ReadRulerList(archive, rulers));
        return rulers;
    }

    fs::path folder_;
    ScopedProgramFolders folders_;
};

// Name, length in inches, unit and kind. The length is in inches whatever the unit: the metre is
// 39.37 with unit 3, the yard 36 with unit 1.
const SGaugelet Metre{"Mètre pliant", 39.37007874015748, 3, 0};
const SGaugelet Yard{"Verge", 36.0, 1, 0};

} // namespace

TEST(RulerFiles, ListBytesAreTheArchiveLayoutAndRecordsOfOtherKindsAreNotWritten)
{
    // The second ruler has kind 7, so it is skipped and the count written is 1, not 2: the count
    // covers the records that follow, not the rulers passed in.
    const std::vector<uint8_t> bytes = Bytes({{"Ab", 1.5, 2, 0}, {"", 0.0, 0, 7}});
    // count 1; kind 0; name "Ab"; 1.5; unit 2.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 0, 0,    0,    0, 2, 'A', 'b', 0,
                                           0, 0, 0, 0, 0, 0xF8, 0x3F, 2, 0, 0,   0};
    EXPECT_EQ(bytes, expected);
}

TEST(RulerFiles, ReadingKeepsTheRecordsBeforeADamagedOne)
{
    std::vector<uint8_t> bytes = Bytes({Metre, Yard});
    const auto read = [](std::vector<uint8_t> data, std::vector<SGaugelet>& rulers) {
        plat::MemoryFile file(std::move(data));
        plat::Archive archive(file, plat::Archive::Mode::Load);
        return ReadRulerList(archive, rulers);
    };
    std::vector<SGaugelet> whole;
    EXPECT_TRUE(read(bytes, whole));
    EXPECT_EQ(whole, (std::vector<SGaugelet>{Metre, Yard}));

    // Reading returns false for each of these, yet the records completed before the damage stay in
    // the vector; kept is their number.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::size_t kept;
    } cases[] = {
        {"cut inside the second record", {bytes.begin(), bytes.end() - 3}, 1},
        {"count far beyond the records",
         [&] {
             std::vector<uint8_t> b = bytes;
             // Raises the top byte of the count. Both records are read, then the data ends; the
             // count must not be trusted to size anything in advance.
             b[3] = 0x7F;
             return b;
         }(),
         2},
        {"name longer than the file",
         [&] {
             // The first name's length follows four bytes of count and four of kind. Made longer
             // than the data, it spoils the first record, so nothing is kept.
             std::vector<uint8_t> b = bytes;
             b[8] = 0xFF;
             b[9] = 0xF0;
             b[10] = 0xFF;
             return b;
         }(),
         0},
        {"empty file", {}, 0},
    };
    for (const auto& c : cases) {
        std::vector<SGaugelet> rulers;
        EXPECT_FALSE(read(c.bytes, rulers)) << c.what;
        EXPECT_EQ(rulers.size(), c.kept) << c.what;
    }

    // A record of another kind has nothing after its kind and reads as an empty row.
    std::vector<SGaugelet> mixed;
    // After kind 5 exactly one full record of zeros is left. If a name, length and unit were read
    // for kind 5 too, the second record would find no bytes and the call would fail.
    EXPECT_TRUE(read({2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, mixed));
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0], (SGaugelet{"", 0.0, 0, 5}));
    EXPECT_EQ(mixed[1], (SGaugelet{"", 0.0, 0, 0}));
}

TEST_F(RulerChoice, WithoutAListFileTheTwoDefaultsAreOfferedAndNothingIsWritten)
{
    // No list file at all, then a list file holding no rulers: both offer the defaults.
    for (const std::vector<uint8_t>& stored : {std::vector<uint8_t>{}, Bytes({})}) {
        if (!stored.empty())
            WriteFile(ListFile(), stored);
        CDlgGaugelet dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Gaugelet Bleu défaut", "Gaugelet Rouge Défaut"}));
        EXPECT_EQ(dialog.chosenIndex, 0);
        EXPECT_FALSE(dialog.IsItemEnabled(CDlgGaugelet::IDC_LENGTH));
        EXPECT_FALSE(dialog.IsItemEnabled(CDlgGaugelet::IDC_UNIT));
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_DOUBLE_EQ(dialog.GetChosenLength(), 24.0);
        EXPECT_EQ(dialog.GetChosenUnit(), 0);
        // Pressing OK without a change must neither create the file nor rewrite it.
        EXPECT_EQ(ReadFile(ListFile()), stored);
    }
}

TEST_F(RulerChoice, InstallingTheSameRulerFileTwiceAddsOneRow)
{
    const std::string file = WriteRulerFile("METRE.DGL", Metre);
    CDlgGaugelet dialog;
    dialog.OnInitDialog();
    dialog.InstallRulerFile(file);
    // The second call finds an equal ruler in the list and adds nothing.
    dialog.InstallRulerFile(file);
    EXPECT_EQ(Rows(dialog),
              (std::vector<std::string>{"Gaugelet Bleu défaut", "Gaugelet Rouge Défaut", "Mètre pliant"}));
    // The defaults reached the file with the installed ruler.
    EXPECT_EQ(StoredList(), dialog.rulers);

    // The same name with another length is another ruler.
    dialog.InstallRulerFile(WriteRulerFile("autre.dgl", {Metre.name, 40.0, 3, 0}));
    EXPECT_EQ(Rows(dialog).size(), 4u);
    EXPECT_EQ(Rows(dialog).back(), Metre.name);

    CDlgGaugelet reopened;
    reopened.OnInitDialog();
    EXPECT_EQ(Rows(reopened), Rows(dialog));
}

TEST_F(RulerChoice, RulerFilesThatAreDamagedOfAnotherKindOrMissingInstallNothing)
{
    WriteFile(ListFile(), Bytes({Yard}));
    const std::vector<uint8_t> stored = ReadFile(ListFile());
    std::vector<uint8_t> cut = RecordBytes(Metre);
    // One byte less cuts into the last field of the record, which has to be enough to refuse the
    // file.
    cut.resize(cut.size() - 1);
    const fs::path damaged = folder_ / "cut.dgl";
    WriteFile(damaged, cut);

    CDlgGaugelet dialog;
    dialog.OnInitDialog();
    // A cut record, a record of kind 3, a path with no file and a folder. None may add a row or
    // touch the list file.
    for (const std::string& path : {damaged.string(), WriteRulerFile("other.dgl", {"", 0.0, 0, 3}),
                                    (folder_ / "absent.dgl").string(), folder_.string()})
        dialog.InstallRulerFile(path);
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{Yard.name});
    EXPECT_EQ(ReadFile(ListFile()), stored);
}

TEST_F(RulerChoice, InstallationGoesThroughTheFileChoice)
{
    struct Chooser : plat::ui::FileDialogResponder {
        // Left empty for the first click, which stands for a cancelled choice and installs
        // nothing; the two rows are the defaults.
        std::optional<std::string> answer;
        plat::ui::FileDialogRequest seen;
        std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
        {
            seen = request;
            return answer;
        }
    } chooser;
    plat::ui::FileDialogResponder* previous = plat::ui::SetFileDialogResponder(&chooser);
    CDlgGaugelet dialog;
    dialog.OnInitDialog();
    dialog.ClickButton(CDlgGaugelet::IDC_INSTALL);
    EXPECT_EQ(Rows(dialog).size(), 2u);
    chooser.answer = WriteRulerFile("verge.dgl", Yard);
    dialog.ClickButton(CDlgGaugelet::IDC_INSTALL);
    // The chooser is local to this test, so the former responder is put back before it goes.
    plat::ui::SetFileDialogResponder(previous);
    EXPECT_EQ(Rows(dialog).back(), Yard.name);
    EXPECT_EQ(chooser.seen.defaultExtension, "dgl");
    EXPECT_NE(chooser.seen.filter.find("*.DGL"), std::string::npos);
}

TEST_F(RulerChoice, RemovingTheOnlyRowWritesTheFileAndLeavesNoChoice)
{
    // A stored list with a ruler is shown as it is, without the defaults, so one removal empties
    // it.
    WriteFile(ListFile(), Bytes({Yard}));
    CDlgGaugelet dialog;
    dialog.OnInitDialog();
    dialog.ClickButton(CDlgGaugelet::IDC_REMOVE);
    EXPECT_TRUE(Rows(dialog).empty());
    // The file now holds an empty list, for which the next opening offers the two defaults again.
    EXPECT_TRUE(StoredList().empty());
    ASSERT_TRUE(dialog.OnOK());
    // OK is accepted with nothing left to choose and gives length 0 in unit 0.
    EXPECT_EQ(dialog.GetChosenLength(), 0.0);
    EXPECT_EQ(dialog.GetChosenUnit(), 0);
}

TEST_F(RulerChoice, CustomLengthIsConvertedToInchesInItsUnit)
{
    // Units are inch, foot, centimetre and metre: 2 feet are 2 x 12 = 24 inches, and 100 cm are
    // 100 / 2.54.
    const struct {
        int unit;
        const char* typed;
        double inches;
    } cases[] = {
        {0, "5", 5.0},
        {1, "2", 24.0},
        {2, "100", 39.370078740157477},
        {3, "2", 78.74015748031496},
    };
    for (const auto& c : cases) {
        CDlgGaugelet dialog;
        dialog.OnInitDialog();
        dialog.CheckDlgButton(CDlgGaugelet::IDC_CUSTOM, true);
        dialog.ClickButton(CDlgGaugelet::IDC_CUSTOM);
        EXPECT_TRUE(dialog.IsItemEnabled(CDlgGaugelet::IDC_LENGTH));
        EXPECT_TRUE(dialog.IsItemEnabled(CDlgGaugelet::IDC_UNIT));
        dialog.Item<QComboBox>(CDlgGaugelet::IDC_UNIT)->setCurrentIndex(c.unit);
        dialog.SetDlgItemText(CDlgGaugelet::IDC_LENGTH, c.typed);
        ASSERT_TRUE(dialog.OnOK());
        // Compared exactly, so another order of multiplying and dividing may fail in the last
        // digit.
        EXPECT_EQ(dialog.GetChosenLength(), c.inches) << c.unit;
        EXPECT_EQ(dialog.GetChosenUnit(), c.unit);
        // An index of -1 tells a typed length from a ruler of the list.
        EXPECT_EQ(dialog.chosenIndex, -1);
    }
}

TEST_F(RulerChoice, UnwritableListFileKeepsTheChangeInTheOpenDialogOnly)
{
    // A folder where the list file belongs can be neither read nor replaced.
    fs::create_directory(ListFile());
    CDlgGaugelet dialog;
    dialog.OnInitDialog();
    // A list that cannot be read counts as no list: the defaults are offered.
    EXPECT_EQ(Rows(dialog).size(), 2u);
    dialog.InstallRulerFile(WriteRulerFile("m.dgl", Metre));
    EXPECT_EQ(Rows(dialog).back(), Metre.name);
    // The first default was still the chosen row after the installation, so it is the one removed.
    dialog.ClickButton(CDlgGaugelet::IDC_REMOVE);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Gaugelet Rouge Défaut", Metre.name}));
    // The failed writes must not have replaced the folder with a file.
    EXPECT_TRUE(fs::is_directory(ListFile()));
}
