// The partner toolbar's pattern commands: the index rebuilt from the group files, a pattern
// stored from the selection and placed back, and the partner's files imported under new numbers.

#include "elements/EPicture.h"
#include "logos/CLogo.h"
#include "logos/GlazoroDataBase.h"
#include "logos/window/GlazoroData.h"
#include "logos/window/PartnerPatternCommand.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/PathBuilders.h"
#include "view/TwoRectangles.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using plat::ui::Dialog;
using Strings = std::vector<std::string>;

namespace {

// Answers file dialogs for as long as it is in scope, returning the same path for each request. An
// empty optional plays the user who leaves the dialog without choosing a file. Give it its own
// block around the command, so the former responder is back before the next step.
class PickFile : public plat::ui::FileDialogResponder {
public:
    explicit PickFile(std::optional<std::string> path) : path_(std::move(path))
    {
        // The former responder is kept so that the destructor can put it back, which lets these
        // objects nest as long as they end in reverse order.
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~PickFile() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return path_; }

private:
    std::optional<std::string> path_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

// Gives each test its own temporary logo folder, so the commands read and write real group files
// there. Tests put files in with WriteGroup, run a command through the view or by a direct call,
// and check the result through Index and the recorded message texts.
class PartnerPatterns : public TwoRectangles {
protected:
    void SetUp() override
    {
        TwoRectangles::SetUp();
        EditProgramFolders().LogoFolder = dir.path().toStdString() + "/PIC";
        // The trailing slash matters: the tests append bare file names to this string, and the
        // expected paths in the index are built the same way.
        folder = CurrentProgramFolders().LogoFolder + "/Glazoro/";
        fs::create_directories(folder);
        // The temporary stream creates an empty file and closes it at the end of the statement, so
        // the mount table exists but lists nothing. The rebuild then ends with its "No CD-ROM"
        // message on any machine.
        std::ofstream(dir.path().toStdString() + "/mounts"); // no disc drive
        SetPatternDiscMountTable(dir.path().toStdString() + "/mounts");
    }
    void TearDown() override
    {
        // The modal runner and the mount table are set through free or static functions and
        // outlive the fixture object, so both are reset here to keep them out of the next test.
        Dialog::SetModalRunner(nullptr);
        SetPatternDiscMountTable("/proc/mounts");
        TwoRectangles::TearDown();
    }

    // A group file of one square logo with these keyword counts and keywords.
    void WriteGroup(const std::string& path, std::vector<int32_t> counts, Strings keywords)
    {
        CLogo group(&doc);
        auto logo = std::make_unique<EPicture>();
        logo->AddChildCopy(*MakeRect(0, 0, 500, 500), nullptr);
        logo->Recalc(0);
        group.m_logos.push_back(std::move(logo));
        // The counts split the flat keyword list among logos. {4} gives the four words to the
        // first logo, while {2, 2} gives it two and leaves the other two to a second entry,
        // although the group holds one logo.
        group.m_keywordCounts = std::move(counts);
        group.m_keywords = std::move(keywords);
        plat::DiskFile file(path, plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        group.WriteGroup(archive, false);
        // The archive is closed while the file it writes to is still open; the file follows.
        archive.Close();
        file.Close();
    }

    // Opens the database anew on each call, so the rows show what the last command left on disk.
    // They come sorted by year, which decides what rows[0] and rows[1] mean in a test.
    std::vector<GlazoroDataBase::Row> Index()
    {
        GlazoroDataBase base(folder);
        return base.Rows({}, GlazoroDataBase::SortColumn::Year);
    }

    QTemporaryDir dir;
    std::string folder;
    ScopedProgramFolders folders_;
};

// Seven .pic files go in and two rows come out. The fourth keyword decides acceptance and type:
// "Glazoro" gives 2003, "User" gives 2005, and another word leaves the file out.
TEST_F(PartnerPatterns, RebuildIndexesAcceptedGroupFilesInFileOrder)
{
    // The keyword order is year, make, model and then the word that marks the source.
    WriteGroup(folder + "a.pic", {4}, {"2001", "Ford", "Focus", "Glazoro"});
    WriteGroup(folder + "b.pic", {4}, {"2002", "Fiat", "Uno", "User"});
    WriteGroup(folder + "c.pic", {4}, {"2003", "Audi", "A3", "Other"});         // foreign word
    WriteGroup(folder + "d.pic", {3}, {"2003", "Audi", "A4"});                  // three keywords
    WriteGroup(folder + "e.pic", {2, 2}, {"2004", "Seat", "Ibiza", "Glazoro"}); // first logo short
    std::ofstream(folder + "f.pic");                                            // empty
    std::ofstream(folder + "g.pic") << "damaged";
    std::ofstream(folder + "notes.txt") << "x";

    plat::ui::ScriptedResponder responder;
    view.Handle(33393);
    const auto rows = Index();
    ASSERT_EQ(rows.size(), 2u);
    // The remark "Bidon" comes from the rebuild: the four keywords in the file hold no remark.
    EXPECT_EQ((Strings{rows[0].year, rows[0].make, rows[0].model, rows[0].file, rows[0].remark}),
              (Strings{"2001", "Ford", "Focus", folder + "a.pic", "Bidon"}));
    EXPECT_EQ(rows[0].type, 2003);
    EXPECT_EQ(rows[1].type, 2005);
    EXPECT_EQ(rows[1].position, 0);
    // The missing index is reported first, then the file whose first logo has too few keywords,
    // then the missing disc. The foreign word, the three-keyword file, the empty file and the
    // damaged one are passed over without a message.
    EXPECT_EQ(responder.Texts(), (Strings{"Can't find Glazoro Database please Reinstall the program",
                                          "Error in file" + folder + "e.pic", "No CD-ROM"}));

    // The next rebuild starts afresh from the files.
    fs::remove(folder + "a.pic");
    responder.Clear();
    view.Handle(33393);
    // One row shows that the old ones were dropped: appending to the former index would leave
    // more. The message about a missing database is gone too, because the first rebuild created
    // it.
    ASSERT_EQ(Index().size(), 1u);
    EXPECT_EQ(responder.Texts(), (Strings{"Error in file" + folder + "e.pic", "No CD-ROM"}));
}

// Runs the same command three times: to store a new vehicle, to replace it, and to place the
// stored pattern on the page. What the dialog runner does decides which of these happens.
TEST_F(PartnerPatterns, SelectionIsStoredAsAPatternAndPlacedBack)
{
    SelectFirst();
    Dialog::SetModalRunner(Dialog::RunnerFor<GlazoroData>([](GlazoroData& dialog) {
        // The index is still empty, so the texts are typed into the combo boxes instead of being
        // picked from their lists.
        dialog.Item<plat::ui::ComboBox>(GlazoroData::IDC_YEAR)->setEditText("2005");
        dialog.Item<plat::ui::ComboBox>(GlazoroData::IDC_MAKE)->setEditText("Ford");
        dialog.Item<plat::ui::ComboBox>(GlazoroData::IDC_MODEL)->setEditText("Focus");
        dialog.SetDlgItemText(GlazoroData::IDC_REMARK, "side windows");
        dialog.OnOK();
        return dialog.GetResult();
    }));
    plat::ui::ScriptedResponder responder;
    view.Handle(33390);
    EXPECT_TRUE(responder.Texts().empty());
    auto rows = Index();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file, folder + "TSPic1.pic");
    EXPECT_EQ(rows[0].type, 2003);
    EXPECT_EQ(rows[0].remark, "side windows");
    // The stored group carries the keywords the rebuild reads.
    std::vector<int32_t> counts;
    Strings keywords;
    int32_t kind = 0;
    CLogo reader;
    ASSERT_TRUE(reader.ReadGroupHeader(folder + "TSPic1.pic", counts, keywords, kind, false));
    // The remark typed in the dialog is not among the keywords, so it is found in the index row
    // but not here.
    EXPECT_EQ(keywords, (Strings{"2005", "Ford", "Focus", "Glazoro"}));
    EXPECT_EQ(kind, 2003);

    // Replacing the vehicle stores the new file first, then drops the old one.
    responder.Script({plat::ui::Answer::Ok});
    // The same runner types the same year, make and model again, so the command asks before
    // replacing, and the scripted Ok agrees. The new file gets number 2 because number 1 is still
    // on disk while it is being stored.
    view.Handle(33390);
    rows = Index();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file, folder + "TSPic2.pic");
    EXPECT_FALSE(fs::exists(folder + "TSPic1.pic"));
    EXPECT_EQ(responder.Texts(), Strings{"Replace the original file "});

    Dialog::SetModalRunner(Dialog::RunnerFor<GlazoroData>([](GlazoroData& dialog) {
        for (const auto& [id, text] :
             {std::pair{GlazoroData::IDC_YEAR, "2005"}, {GlazoroData::IDC_MAKE, "Ford"}}) {
            auto* box = dialog.Item<plat::ui::ComboBox>(id);
            // This time an existing entry is picked: the search from -1 covers the list from its
            // start and yields the index to select.
            box->SetCurSel(box->FindStringExact(-1, text));
        }
        // The change handler is called by hand after year and make are set, so that the model list
        // matches them before its first entry is taken.
        dialog.OnYearOrMakeChange();
        dialog.Item<plat::ui::ComboBox>(GlazoroData::IDC_MODEL)->SetCurSel(0);
        // Leaving through the select button instead of OnOK places the stored pattern, so the
        // document gains one picture element.
        dialog.ClickButton(GlazoroData::IDC_SELECT);
        return dialog.GetResult();
    }));
    const std::size_t before = doc.elements.size();
    view.Handle(33390);
    ASSERT_EQ(doc.elements.size(), before + 1);
    EXPECT_NE(dynamic_cast<EPicture*>(doc.elements.back().get()), nullptr);
}

TEST_F(PartnerPatterns, UserPatternsGoToTheirOwnGroupsAndNothingSelectedAddsNothing)
{
    SelectFirst();
    Dialog::SetModalRunner(Dialog::RunnerFor<GlazoroData>([](GlazoroData& dialog) {
        dialog.Item<plat::ui::ComboBox>(GlazoroData::IDC_YEAR)->setEditText("2006");
        dialog.Item<plat::ui::ComboBox>(GlazoroData::IDC_MAKE)->setEditText("Seat");
        dialog.Item<plat::ui::ComboBox>(GlazoroData::IDC_MODEL)->setEditText("Ibiza");
        dialog.OnOK();
        return dialog.GetResult();
    }));
    plat::ui::ScriptedResponder responder;
    // The source word is passed directly here. "User" leads to the USpic file prefix and type
    // 2005, where the toolbar command above gave TSPic and 2003.
    AddPartnerPattern(view, "User");
    auto rows = Index();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file, folder + "USpic1.pic");
    EXPECT_EQ(rows[0].type, 2005);

    SelectFirst(false);
    // The dialog runner is still installed and would fill in a vehicle, yet with nothing selected
    // the command reports it and the index keeps its one row.
    AddPartnerPattern(view, "User");
    EXPECT_EQ(Index().size(), 1u);
    EXPECT_EQ(responder.Texts(), Strings{"Aucun élément en sélection!"});
}

TEST_F(PartnerPatterns, ImportNumbersAfterTheHighestPartnerFile)
{
    // Twelve files make number order differ from name order. By name, "TSPIC9" sorts after
    // "TSPIC12", and counting on from it would give 10, which is taken; the highest number is 12,
    // so the import must start at 13.
    for (int number = 1; number <= 12; ++number)
        WriteGroup(folder + "TSPIC" + std::to_string(number) + ".Pic", {4},
                   {std::to_string(1990 + number), "Ford", "Focus", "Glazoro"});
    const std::string source = dir.path().toStdString() + "/disc/";
    fs::create_directories(source);
    WriteGroup(source + "TSpicA.pic", {4}, {"2020", "Kia", "Rio", "Glazoro"});
    WriteGroup(source + "TSpicB.pic", {4}, {"2021", "Kia", "Ceed", "Glazoro"});
    std::ofstream(source + "other.pic") << "not a partner file";

    plat::ui::ScriptedResponder responder;
    {
        // One file is picked, but both TSpic files of its folder are imported, as TSPIC13 and
        // TSPIC14. The file other.pic does not match and gets no number.
        PickFile pick(source + "TSpicA.pic");
        view.Handle(33397);
    }
    EXPECT_TRUE(fs::exists(folder + "TSPIC13.Pic"));
    EXPECT_TRUE(fs::exists(folder + "TSPIC14.Pic"));
    EXPECT_FALSE(fs::exists(folder + "TSPIC15.Pic"));
    // The twelve files written beforehand are in the index as well, although no rebuild command
    // was run: 12 + 2 = 14.
    EXPECT_EQ(Index().size(), 14u);
    EXPECT_EQ(responder.Texts().back(), "2 files updates");

    responder.Clear();
    {
        PickFile pick(std::nullopt);
        view.Handle(33397);
    }
    // Leaving the file dialog without a choice still ends with the count message, now for zero
    // files, and the index stays at 14 rows.
    EXPECT_EQ(responder.Texts().back(), "0 files updates");
    EXPECT_EQ(Index().size(), 14u);
}

} // namespace
