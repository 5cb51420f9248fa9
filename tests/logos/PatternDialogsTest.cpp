// The pattern data dialog and the pattern list with its search, duplicates, deletion and export.

#include "logos/window/CDlgListLogo.h"
#include "logos/window/CMyListCtrl.h"
#include "logos/window/GlazoroData.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using plat::ui::Answer;
using Strings = std::vector<std::string>;

namespace {

// Fixture giving each test its own temporary folder with three stored patterns and their files.
// The "Glazoro" profile section belongs to the whole application and outlives a test, so it is
// cleared on both sides of one.
class PatternDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash matters: the tests build full paths by plain concatenation, as in
        // folder + "p1.pic".
        folder = dir.path().toStdString() + "/";
        // Saved choices left in this section would preselect a vehicle when a dialog starts.
        plat::Profile::Application().DeleteSection("Glazoro");
        GlazoroDataBase base(folder);
        // The types are the codes TypeCode gives for the two modes: 2003 for "Glazoro", 2005 for
        // "User". Uno is thus the one user pattern and the sole vehicle of 2002, which is what
        // separates the modes in the tests below.
        const struct {
            const char *year, *make, *model, *file;
            int32_t type;
        } rows[] = {
            {"2001", "Ford", "Focus", "p1.pic", 2003},
            {"2001", "Ford", "Ka", "p2.pic", 2003},
            {"2002", "Fiat", "Uno", "u1.pic", 2005},
        };
        for (const auto& row : rows) {
            // The temporary stream is closed at the end of the statement, so the file is complete
            // on disk before its row is added.
            std::ofstream(folder + row.file) << "pattern";
            ASSERT_TRUE(
                base.AddPattern(row.year, row.make, row.model, folder + row.file, 0, 0, "r", row.type));
        }
    }
    void TearDown() override { plat::Profile::Application().DeleteSection("Glazoro"); }

    static plat::ui::ComboBox* Box(const plat::ui::Dialog& dialog, int id)
    {
        return dialog.Item<plat::ui::ComboBox>(id);
    }
    // Keeps the order of the box, so a comparison with the result checks the sorting as well as
    // the contents.
    static Strings Entries(const plat::ui::Dialog& dialog, int id)
    {
        Strings entries;
        for (int i = 0; i < Box(dialog, id)->GetCount(); ++i)
            entries.push_back(Box(dialog, id)->GetText(i));
        return entries;
    }
    // Selects an existing entry and fails the test if the text is not offered. The assertion
    // leaves just this helper, not the calling test.
    static void Choose(const plat::ui::Dialog& dialog, int id, const std::string& text)
    {
        plat::ui::ComboBox* box = Box(dialog, id);
        box->SetCurSel(box->FindStringExact(-1, text));
        ASSERT_GE(box->GetCurSel(), 0) << text;
    }
    // Opens the data dialog on a chosen vehicle.
    void ChooseVehicle(GlazoroData& dialog, const char* year, const char* make, const char* model)
    {
        // The order is fixed: the model list is filled from the year and make, so their handler
        // has to run before a model can be chosen. The handlers are called by hand after the
        // choices they react to.
        Choose(dialog, GlazoroData::IDC_YEAR, year);
        Choose(dialog, GlazoroData::IDC_MAKE, make);
        dialog.OnYearOrMakeChange();
        Choose(dialog, GlazoroData::IDC_MODEL, model);
        dialog.OnModelChange();
    }
    // Opens the database anew on each call, so the result is what is stored and not what an open
    // dialog still shows.
    Strings Models()
    {
        GlazoroDataBase base(folder);
        Strings models;
        for (const auto& row : base.Rows({}, GlazoroDataBase::SortColumn::Model))
            models.push_back(row.model);
        return models;
    }

    // Removes the folder and what is in it when the fixture is destroyed.
    QTemporaryDir dir;
    std::string folder;
};

// The mode narrows the years but not the makes: in "Glazoro" mode 2002 is absent because its one
// pattern has type 2005, yet Fiat is still offered. In "User" mode both types are listed, but the
// box is disabled and shows no text.
TEST_F(PatternDialogs, ModesOfferTheirYearsAndTypes)
{
    struct Case {
        const char* word;
        Strings years;
        Strings types;
        bool typeEnabled;
        const char* typeShown;
    };
    const Case cases[] = {
        {"Glazoro", {"2001"}, {"Glazoro"}, true, "Glazoro"},
        {"User", {"2001", "2002"}, {"Glazoro", "User"}, false, ""},
    };
    for (const Case& c : cases) {
        GlazoroData dialog(folder);
        // Has to be set before OnInitDialog, which fills the lists according to the mode.
        dialog.typeWord = c.word;
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(Entries(dialog, GlazoroData::IDC_YEAR), c.years) << c.word;
        EXPECT_EQ(Entries(dialog, GlazoroData::IDC_MAKE), (Strings{"Fiat", "Ford"})) << c.word;
        EXPECT_EQ(Entries(dialog, GlazoroData::IDC_TYPE), c.types) << c.word;
        EXPECT_EQ(dialog.IsItemEnabled(GlazoroData::IDC_TYPE), c.typeEnabled) << c.word;
        EXPECT_EQ(Box(dialog, GlazoroData::IDC_TYPE)->currentText().toStdString(), c.typeShown) << c.word;
    }
    EXPECT_EQ(GlazoroData::TypeCode("Glazoro"), 2003);
    EXPECT_EQ(GlazoroData::TypeCode("User"), 2005);
    // The word is compared with its case, and an unknown word gives -1.
    EXPECT_EQ(GlazoroData::TypeCode("glazoro"), -1);
}

TEST_F(PatternDialogs, SavedChoicesComeBackAndAModelShowsItsPattern)
{
    // The saved text is not a full name: "fo" has to select "Ford", so a prefix in another case is
    // enough.
    plat::Profile::Application().WriteString("Glazoro", "Make", "fo");
    {
        GlazoroData dialog(folder);
        ASSERT_TRUE(dialog.OnInitDialog());
        // A make without a year: the make only, no models.
        EXPECT_EQ(Box(dialog, GlazoroData::IDC_MAKE)->currentText().toStdString(), "Ford");
        EXPECT_EQ(Box(dialog, GlazoroData::IDC_MODEL)->GetCount(), 0);
    }
    // With both year and make saved, the models are loaded at start: 2001 and Ford give Focus and
    // Ka, while Uno belongs to 2002 and Fiat.
    plat::Profile::Application().WriteString("Glazoro", "Year", "2001");
    GlazoroData dialog(folder);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(Entries(dialog, GlazoroData::IDC_MODEL), (Strings{"Focus", "Ka"}));
    Choose(dialog, GlazoroData::IDC_MODEL, "Ka");
    dialog.OnModelChange();
    EXPECT_EQ(dialog.GetDlgItemText(GlazoroData::IDC_FILE), folder + "p2.pic");
    EXPECT_EQ(dialog.GetDlgItemText(GlazoroData::IDC_REMARK), "r");
    // SetUp stores zeros with each row, so the expected text is whatever DateText makes of 0, not
    // a literal that could depend on the time zone.
    EXPECT_EQ(dialog.GetDlgItemText(GlazoroData::IDC_DATE), GlazoroDataBase::DateText(0));
}

// With emptySelection set, adding is refused even for a complete stored vehicle, while Select
// still works because it just returns the vehicle.
TEST_F(PatternDialogs, NothingSelectedRefusesAddButNotSelect)
{
    plat::ui::ScriptedResponder responder;
    GlazoroData dialog(folder);
    dialog.emptySelection = true;
    ASSERT_TRUE(dialog.OnInitDialog());
    ChooseVehicle(dialog, "2001", "Ford", "Focus");
    EXPECT_FALSE(dialog.OnOK());
    // A result of 0 shows the dialog has not ended, so the same object can go on to the Select
    // step with its choice intact.
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_EQ(responder.Texts(), Strings{"Aucun élément en sélection!"});

    dialog.ClickButton(GlazoroData::IDC_SELECT);
    EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
    // This flag lets the caller tell Select from OK, since both can end with a filled year, make
    // and model.
    EXPECT_TRUE(dialog.selectFlag);
    EXPECT_EQ((Strings{dialog.year, dialog.make, dialog.model}), (Strings{"2001", "Ford", "Focus"}));
}

TEST_F(PatternDialogs, SelectAndAddNeedTheirFields)
{
    plat::ui::ScriptedResponder responder;
    GlazoroData dialog(folder);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.ClickButton(GlazoroData::IDC_SELECT);
    EXPECT_EQ(responder.Texts(), Strings{"Please select Year Make Model"});
    // Just the year is filled. Make and model stay empty, so OK must refuse.
    Box(dialog, GlazoroData::IDC_YEAR)->setEditText("2010");
    EXPECT_FALSE(dialog.OnOK());
    // The message from Select is still recorded in front of this one, hence the last entry.
    EXPECT_EQ(responder.Texts().back(), "One field is empty ");
    EXPECT_EQ(dialog.GetResult(), 0);
}

// A vehicle that is not stored can be typed into the boxes. No row matches it, so nothing is asked
// and replacedFile stays empty, and the year, make and model are not remembered. The type still
// is.
TEST_F(PatternDialogs, TypedVehicleReturnsWithoutTouchingTheProfile)
{
    plat::ui::ScriptedResponder responder;
    GlazoroData dialog(folder);
    ASSERT_TRUE(dialog.OnInitDialog());
    Box(dialog, GlazoroData::IDC_YEAR)->setEditText("2010");
    Box(dialog, GlazoroData::IDC_MAKE)->setEditText("Seat");
    Box(dialog, GlazoroData::IDC_MODEL)->setEditText("Ibiza");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ((Strings{dialog.year, dialog.make, dialog.model}), (Strings{"2010", "Seat", "Ibiza"}));
    EXPECT_FALSE(dialog.selectFlag);
    EXPECT_TRUE(dialog.replacedFile.empty());
    const plat::Profile& profile = plat::Profile::Application();
    // Find tells a key that was never written from one that holds an empty text.
    for (const char* key : {"Year", "Make", "Model"})
        EXPECT_FALSE(profile.Find("Glazoro", key)) << key;
    EXPECT_EQ(profile.GetString("Glazoro", "Type"), "Glazoro");
}

// OK on a stored vehicle asks before replacing. The dialog then reports the old file in
// replacedFile and leaves row and file alone, so removing them is up to the caller.
TEST_F(PatternDialogs, ReplacingKeepsTheStoredPatternForTheCaller)
{
    plat::ui::ScriptedResponder responder({Answer::Ok});
    GlazoroData dialog(folder);
    ASSERT_TRUE(dialog.OnInitDialog());
    ChooseVehicle(dialog, "2001", "Ford", "Ka");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(responder.Texts(), Strings{"Replace the original file "});
    EXPECT_EQ(dialog.replacedFile, folder + "p2.pic");
    // Nothing is gone until the caller has stored the new pattern.
    EXPECT_TRUE(fs::exists(folder + "p2.pic"));
    EXPECT_EQ(Models(), (Strings{"Focus", "Ka", "Uno"}));
    // Unlike a typed vehicle, a stored one does end up in the saved choices.
    EXPECT_EQ(plat::Profile::Application().GetString("Glazoro", "Model"), "Ka");
}

// Focus has type 2003, so "User" mode may neither replace nor erase it, even though the answers
// agree to everything.
TEST_F(PatternDialogs, UserModeCannotReplaceOrErasePartnerPatterns)
{
    plat::ui::ScriptedResponder responder({Answer::Ok, Answer::Ok, Answer::Ok});
    GlazoroData dialog(folder);
    dialog.typeWord = "User";
    ASSERT_TRUE(dialog.OnInitDialog());
    ChooseVehicle(dialog, "2001", "Ford", "Focus");
    EXPECT_FALSE(dialog.OnOK());
    dialog.OnErase();
    // The order shows that erasing asks for confirmation first and checks the type of the pattern
    // afterwards.
    EXPECT_EQ(responder.Texts(),
              (Strings{"Yon can't replace the Glazoro original file please use another name",
                       "Erase this file ", "Can't erase the glazoro logo"}));
    EXPECT_TRUE(fs::exists(folder + "p1.pic"));
    EXPECT_EQ(Models(), (Strings{"Focus", "Ka", "Uno"}));
}

TEST_F(PatternDialogs, EraseRemovesRowsAndTheFileOnlyWhenNoRowNamesIt)
{
    GlazoroDataBase base(folder);
    // A second vehicle cut from the same group file.
    ASSERT_TRUE(base.AddPattern("2001", "Ford", "Fiesta", folder + "p1.pic", 0, 0, "", 2003));
    // The test's own connection is closed before the dialog starts to change the same database.
    base.Close();
    plat::ui::ScriptedResponder responder({Answer::Ok, Answer::Ok});
    GlazoroData dialog(folder);
    ASSERT_TRUE(dialog.OnInitDialog());
    ChooseVehicle(dialog, "2001", "Ford", "Focus");
    dialog.OnErase();
    // Fiesta still names p1.pic, so erasing Focus removes a row but no file. Erasing Fiesta below
    // removes the last row naming it, and the file goes too.
    EXPECT_TRUE(fs::exists(folder + "p1.pic"));
    EXPECT_EQ(Models(), (Strings{"Fiesta", "Ka", "Uno"}));
    EXPECT_EQ(Entries(dialog, GlazoroData::IDC_YEAR), (Strings{"2001", "2002"}));

    ChooseVehicle(dialog, "2001", "Ford", "Fiesta");
    dialog.OnErase();
    EXPECT_FALSE(fs::exists(folder + "p1.pic"));
    EXPECT_EQ(Models(), (Strings{"Ka", "Uno"}));
    // The saved make is present but empty: a missing key would have returned the default "unset".
    EXPECT_EQ(plat::Profile::Application().GetString("Glazoro", "Make", "unset"), "");
}

// Stored paths are reduced to their last part, with either slash as separator, and placed in the
// pattern folder. A name that is empty, is ".." or leads to a link gives no path.
TEST_F(PatternDialogs, FilesNamedByRowsStayInsideThePatternFolder)
{
    GlazoroDataBase base(folder);
    // Lies beside the temporary folder, not in it, so the test has to remove it itself at the end.
    const std::string outside = dir.path().toStdString() + "-outside.pic";
    std::ofstream(outside) << "keep";
    fs::create_directory(folder + "sub");
    std::ofstream(folder + "sub/deep.pic") << "keep";
    fs::create_symlink(outside, folder + "link.pic");
    struct Case {
        std::string stored;
        std::optional<std::string> resolved;
    };
    // TSPic1.pic was not created here, so resolving a name does not require the file to exist.
    const Case cases[] = {
        {"C:\\PIC\\Glazoro\\TSPic1.pic", folder + "TSPic1.pic"},
        {"/elsewhere/u1.pic", folder + "u1.pic"},
        {"..", std::nullopt},
        {"sub/..", std::nullopt},
        {"", std::nullopt},
        {"link.pic", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.FileInFolder(c.stored), c.resolved) << c.stored;
    // No row names either path, so being unused is not enough: the file must also resolve to a
    // place in the folder, and a link there must not lead to its target.
    EXPECT_FALSE(base.RemoveUnusedFile(outside));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(base.RemoveUnusedFile(folder + "link.pic"));
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);
}

class PatternList : public PatternDialogs {
protected:
    // Follows the order of the list, so it checks sorting and filter together.
    Strings Listed(const CDlgListLogo& list)
    {
        Strings models;
        for (const auto& row : list.ListedRows())
            models.push_back(row.model);
        return models;
    }
};

TEST_F(PatternList, SearchesBuildOnTheCurrentFilter)
{
    CDlgListLogo list(folder);
    ASSERT_TRUE(list.OnInitDialog());
    EXPECT_EQ(Listed(list), (Strings{"Focus", "Ka", "Uno"}));
    EXPECT_EQ(list.GetDlgItemText(CDlgListLogo::IDC_COUNT), "3");
    EXPECT_EQ(list.List()->topLevelItemCount(), 3);
    // The first column counts the rows from 1, so the item at index 2 shows "3".
    EXPECT_EQ(list.List()->topLevelItem(2)->text(0).toStdString(), "3");

    struct Step {
        const char *year, *make, *model;
        Strings models;
    };
    // Each step starts from the filter the previous one left, so their order matters. In the
    // patterns "%" stands for any run of characters and "_" for exactly one: "K_" finds Ka.
    const Step steps[] = {
        {"", "", "", {"Focus", "Ka", "Uno"}}, // nothing to search: the list stays
        {"2001", "", "", {"Focus", "Ka"}},
        {"", "F%", "", {"Focus", "Ka"}}, // the year still applies
        {"", "", "K_", {"Ka"}},
        {"2002", "", "", {"Uno"}}, // a year starts afresh
    };
    for (const Step& s : steps) {
        // All three boxes are set in each step, so what carries over is the list's own filter and
        // not text left in a box.
        Box(list, CDlgListLogo::IDC_YEAR)->setEditText(s.year);
        Box(list, CDlgListLogo::IDC_MAKE)->setEditText(s.make);
        Box(list, CDlgListLogo::IDC_MODEL)->setEditText(s.model);
        list.ClickButton(CDlgListLogo::IDC_SEARCH);
        EXPECT_EQ(Listed(list), s.models) << s.year << s.make << s.model;
    }
    list.ClickButton(CDlgListLogo::IDC_REFRESH);
    EXPECT_EQ(Listed(list), (Strings{"Focus", "Ka", "Uno"}));

    // Sorting by make puts Fiat before Ford, so Uno moves to the front. The choice takes effect
    // with RefreshList.
    Choose(list, CDlgListLogo::IDC_SORT, "Make");
    list.RefreshList();
    EXPECT_EQ(Listed(list), (Strings{"Uno", "Focus", "Ka"}));

    // None of the three patterns counts as a double, so the list becomes empty instead of keeping
    // its former rows.
    list.ClickButton(CDlgListLogo::IDC_DOUBLES);
    EXPECT_TRUE(Listed(list).empty());
    EXPECT_EQ(list.GetDlgItemText(CDlgListLogo::IDC_COUNT), "0");
}

TEST_F(PatternList, DeletingARowTakesItsFileOnlyWithTheLastRow)
{
    {
        // The inner block destroys this database object before the list dialog opens its own.
        GlazoroDataBase base(folder);
        ASSERT_TRUE(base.AddPattern("2003", "Audi", "A3", folder + "p1.pic", 0, 0, "", 2003));
    }
    CDlgListLogo list(folder);
    ASSERT_TRUE(list.OnInitDialog());
    // One answer for each click on Delete: the first refuses and must leave all four rows, the
    // other two agree.
    plat::ui::ScriptedResponder responder({Answer::No, Answer::Yes, Answer::Yes});
    // Sorted by year: Focus (p1.pic), Ka, Uno, A3 (p1.pic).
    list.List()->SelectRow(0);
    list.ClickButton(CDlgListLogo::IDC_DELETE);
    EXPECT_EQ(Listed(list).size(), 4u);
    list.List()->SelectRow(0);
    list.ClickButton(CDlgListLogo::IDC_DELETE);
    EXPECT_EQ(Listed(list).size(), 3u);
    EXPECT_TRUE(fs::exists(folder + "p1.pic"));
    // Rows move up after a deletion, so the index is looked up again from the model. A model that
    // is not listed would give the number of rows, one past the last index.
    const auto at = [&](const char* model) {
        const Strings models = Listed(list);
        return static_cast<int>(std::find(models.begin(), models.end(), model) - models.begin());
    };
    list.List()->SelectRow(at("A3"));
    list.ClickButton(CDlgListLogo::IDC_DELETE);
    EXPECT_FALSE(fs::exists(folder + "p1.pic"));
    EXPECT_EQ(Listed(list), (Strings{"Ka", "Uno"}));
    // The refused deletion asked too, so three clicks give three questions.
    EXPECT_EQ(responder.Texts(), Strings(3, "Do you want to delete the selected Logo"));
}

// Answers save dialogs with a fixed path while it is in scope. The constructor installs it and
// keeps the former responder, which the destructor puts back, so each use sits in a block around a
// single click.
class SavePath : public plat::ui::FileDialogResponder {
public:
    explicit SavePath(std::string path) : path_(std::move(path))
    {
        previous_ = plat::ui::SetFileDialogResponder(this);
    }
    ~SavePath() override { plat::ui::SetFileDialogResponder(previous_); }
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest& request) override
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(request.saving);
        EXPECT_EQ(request.defaultExtension, "txt");
        return path_;
    }

private:
    std::string path_;
    plat::ui::FileDialogResponder* previous_ = nullptr;
};

TEST_F(PatternList, ExportWritesFixedColumnsAndReportsFailures)
{
    GlazoroDataBase::Row row{"2001", "Citroën", "C3", "f", 0, 2003, "", "rem"};
    // The columns are 7, 35, 30 and 50 wide: "Make" has 31 blanks after it, "Citroën" 28. The "ë"
    // is written as the one byte EB and counts as one place. A line is 122 + 2 bytes and the rule
    // 53 + 2, so the first row starts at offset 179, which the check below uses.
    const std::string expected = std::string("Year   Make") + std::string(31, ' ') + "Model" +
                                 std::string(25, ' ') + "Notice" + std::string(44, ' ') + "\r\n" +
                                 std::string(53, '-') + "\r\n" + "2001   Citro\xEB" "n" + std::string(28, ' ') +
                                 "C3" + std::string(28, ' ') + "rem" + std::string(47, ' ') + "\r\n";
    EXPECT_EQ(CDlgListLogo::ExportText({row}), expected);
    // A value longer than its column is written whole.
    EXPECT_EQ(CDlgListLogo::ExportText({{"12345678", "", "", "", 0, 0, "", ""}}).substr(179, 10),
              std::string("12345678") + "  ");

    CDlgListLogo list(folder);
    ASSERT_TRUE(list.OnInitDialog());
    {
        SavePath answer(folder + "list.txt");
        list.ClickButton(CDlgListLogo::IDC_SAVE);
    }
    // Binary mode keeps the line ends as they were written.
    std::ifstream in(folder + "list.txt", std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, CDlgListLogo::ExportText(list.ListedRows()));

    plat::ui::ScriptedResponder responder;
    {
        // The subfolder does not exist, so the file cannot be created and the user gets one
        // message.
        SavePath answer(folder + "missing/list.txt");
        list.ClickButton(CDlgListLogo::IDC_SAVE);
    }
    EXPECT_EQ(responder.Texts().size(), 1u);

    // No vehicle has this year, so the list is empty. Saving it must create no file, although the
    // path offered is in an existing folder.
    Box(list, CDlgListLogo::IDC_YEAR)->setEditText("1900");
    list.ClickButton(CDlgListLogo::IDC_SEARCH);
    {
        SavePath answer(folder + "empty.txt");
        list.ClickButton(CDlgListLogo::IDC_SAVE);
    }
    EXPECT_FALSE(fs::exists(folder + "empty.txt"));
}

// A text fits when its width plus the margin is at most the column width. Otherwise it is
// shortened until it fits with the dots, or until one character is left.
TEST(PatternListControl, LongTextsEndInDotsAndKeepOneCharacter)
{
    // Every character is 10 pixels wide.
    const auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    struct Case {
        const char* text;
        int column, margin;
        const char* fitted;
    };
    // "abcd" needs 40 + 12 = 52, so 52 fits and 51 does not. At 71, "ab..." takes 50 + 12 = 62,
    // while "abc..." would take 72. At 51 and at 10 even "a..." is too wide, but it is the
    // shortest form. An empty text gets no dots.
    const Case cases[] = {
        {"", 5, 12, ""},           {"abcd", 52, 12, "abcd"},
        {"abcd", 51, 12, "a..."},  {"abcdef", 71, 12, "ab..."},
        {"abcdef", 10, 4, "a..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMyListCtrl::FitTextToColumn(c.text, c.column, c.margin, width), c.fitted)
            << c.text << c.column;
    // Characters of several bytes are cut whole.
    EXPECT_EQ(CMyListCtrl::FitTextToColumn("aéé", 25, 0,
                                           [](const std::string& t) {
                                               // Measures characters, not bytes: "aéé" is 30 wide
                                               // here, although it has five bytes in UTF-8.
                                               return static_cast<int>(QString::fromStdString(t).size()) * 10;
                                           }),
              "a...");
}

} // namespace
