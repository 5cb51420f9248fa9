// The font dialog: which stroke fonts it lists and what each row selects, the height it
// returns, the TrueType families and styles, the other stroke-font folders and the font disc,
// the sample keys.

#include "StrokeFontFixture.h"

#include "app/CCalquerixApp.h"
#include "dialogs/CWorkingWindow.h"
#include "fonts/window/CDlgPolice.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"

#include <QApplication>
#include <QListWidget>
#include <QWidget>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The length is bounded by the array, because a face name that fills it completely has no
// terminating zero.
std::string FaceOf(const plat::gdi::FontRecord& font)
{
    return std::string(font.faceName, strnlen(font.faceName, sizeof font.faceName));
}

// Answers any file request with `path`, which has to be set before the dialog asks. Left unset, it
// answers with an empty string and not with the nullopt of no answer.
struct ChosenFile : plat::ui::FileDialogResponder {
    std::string path;
    std::optional<std::string> Respond(const plat::ui::FileDialogRequest&) override { return path; }
};

// Opens the font dialog without running it modally: tests call its handlers directly and read the
// outcome through GetSelectedFont. It builds on a folder of made-up stroke fonts, and looks after
// the settings and responders that are shared beyond one test.
class FontDialog : public SyntheticStrokeFont {
protected:
    void SetUp() override
    {
        // The list belongs to the application object and outlives the test, so the fonts are
        // enumerated only when nothing has filled it yet.
        if (TheApp().installedFonts.empty())
            TheApp().EnumerateFonts(1);
        // The fast display button changes this flag in the shared settings, so TearDown writes the
        // saved value back whatever the test did.
        savedFlag = CurrentSettings().AntialiasFlag;
    }
    void TearDown() override
    {
        EditSettings().AntialiasFlag = savedFlag;
        // The responder a test registers is one of its local objects, so the registration is taken
        // back here.
        plat::ui::SetFileDialogResponder(nullptr);
    }

    // A font and its index in the folder, named in the folder's name file when a name is given.
    void AddFont(const std::string& folderPath, const std::string& file, const std::string& display = {})
    {
        // The pair holds the bytes of the font first and those of its index second.
        const auto files = MakeFont(33, 154);
        const std::string path = folderPath + "/" + file;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(files.first.data()),
                   static_cast<std::streamsize>(files.first.size()));
        // The index takes the font's name with the last four characters replaced: "CAT.VEX" gives
        // "CATIND.VEX". The file name therefore needs a three-letter extension.
        std::ofstream(folderPath + "/" + file.substr(0, file.size() - 4) + "IND.VEX", std::ios::binary)
            .write(reinterpret_cast<const char*>(files.second.data()),
                   static_cast<std::streamsize>(files.second.size()));
        // The name file maps the file name to the name shown. Without an entry the list shows the
        // file name itself, as "A.VEX" does in the tests below.
        if (!display.empty())
            plat::IniFile(folderPath + "/WinFile.NAM").WriteString("FILE", file, display);
    }
    // Sets the initial font before OnInitDialog, which fills the lists and selects from it. The 0
    // asks for a stroke font, where the TrueType test passes 1. The height is in inches whatever
    // the display unit.
    void OpenStroke(CDlgPolice& dialog, const std::string& fontPath, double height = 1.0, int unit = 1)
    {
        dialog.SetInitialFont(height, 0, "Abc", fontPath, folder.path, unit);
        dialog.OnInitDialog();
    }
    static std::vector<std::string> Rows(CDlgPolice& dialog)
    {
        std::vector<std::string> rows;
        auto* list = dialog.Item<QListWidget>(CDlgPolice::IDC_FONT_LIST);
        for (int r = 0; r < list->count(); ++r)
            rows.push_back(list->item(r)->text().toStdString());
        return rows;
    }
    // Asks only for the name and drops the height, kind and record. For a stroke font the name is
    // the full path of its file.
    static std::string Result(CDlgPolice& dialog)
    {
        double height = 0;
        int32_t trueType = -1;
        std::string name;
        plat::gdi::FontRecord font{};
        dialog.GetSelectedFont(height, trueType, name, font);
        return name;
    }

    // Being a member, this responder is in force from before SetUp to the end of the test, and
    // records the messages that the dialog shows.
    plat::ui::ScriptedResponder messages;
    bool savedFlag = true;
};

// Three files, two rows: B.VEX has no index and is left out, and C.VEX has a name of 70
// characters, of which 59 are kept.
TEST_F(FontDialog, ListsFontsWithAnIndexUnderTheirNamesCutTo59Characters)
{
    AddFont(folder.path, "A.VEX");
    const auto files = MakeFont(33, 154);
    std::ofstream(folder.path + "/B.VEX", std::ios::binary)
        .write(reinterpret_cast<const char*>(files.first.data()),
               static_cast<std::streamsize>(files.first.size()));
    AddFont(folder.path, "C.VEX", std::string(70, 'x'));

    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");

    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"A.VEX", std::string(59, 'x')}));
    EXPECT_EQ(dialog.fontKind, 1);
    EXPECT_TRUE(messages.Texts().empty());
}

// Both rows show the same text, so a row has to lead to its file by something other than its name.
TEST_F(FontDialog, TwoFontsOfOneDisplayNameEachSelectTheirOwnFile)
{
    AddFont(folder.path, "ONE.VEX", "Bâton");
    AddFont(folder.path, "TWO.VEX", "Bâton");
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/TWO.VEX");
    ASSERT_EQ(Rows(dialog).size(), 2u);

    // Opening on the second file keeps it, not whichever file the scan met last.
    EXPECT_EQ(Result(dialog), folder.path + "/TWO.VEX");
    // The set makes the check independent of row order, and it would hold a single path if both
    // rows led to the same file.
    std::set<std::string> chosen;
    for (int row : {0, 1}) {
        dialog.OnFontSelected(row);
        chosen.insert(Result(dialog));
    }
    EXPECT_EQ(chosen, (std::set<std::string>{folder.path + "/ONE.VEX", folder.path + "/TWO.VEX"}));
}

TEST_F(FontDialog, AFontPathOutsideTheFolderSelectsTheFirstFont)
{
    AddFont(folder.path, "M.VEX");
    AddFont(folder.path, "K.VEX");
    CDlgPolice dialog;
    // The folder does hold an M.VEX, but the path names another directory, so it does not count as
    // a match. K.VEX comes first in the list although it was added second.
    OpenStroke(dialog, "/elsewhere/M.VEX");
    EXPECT_EQ(Result(dialog), folder.path + "/K.VEX");
}

TEST_F(FontDialog, ReturnsTheOpeningHeightUnlessEdited)
{
    AddFont(folder.path, "A.VEX");
    // The typed cases work out as 25.4 / 25.4 = 1 inch for unit 5 and 36 / 72 = 0.5 inch for unit
    // 2. For unit 0 a typed "0" becomes 0.1, and 0.1 / 2.54 is about 0.0394 inch.
    const struct {
        int unit;
        double opening;
        const char* typed; // nullptr: not edited
        double inches;
    } cases[] = {
        {0, 0.123456789012, nullptr, 0.123456789012}, // shown rounded, returned bit for bit
        {5, 2.0, "25.4", 1.0},
        {2, 1.0, "36", 0.5},
        {0, 1.0, "0", 0.1 / 2.54}, // nothing or less becomes a tenth of the unit
        {1, 1.0, "-3", 0.1},
    };
    // A new dialog for each case, so that an edit made in one cannot count as an edit in the next.
    for (const auto& c : cases) {
        CDlgPolice dialog;
        OpenStroke(dialog, folder.path + "/A.VEX", c.opening, c.unit);
        if (c.typed)
            dialog.SetDlgItemText(CDlgPolice::IDC_HEIGHT, c.typed);
        ASSERT_TRUE(dialog.OnOK());
        double height = 0;
        int32_t trueType = -1;
        std::string name;
        plat::gdi::FontRecord font{};
        dialog.GetSelectedFont(height, trueType, name, font);
        // A typed height goes through a conversion and is compared with a tolerance. An untouched
        // one must be exactly equal, which a value read back from the rounded text on screen would
        // not be.
        if (c.typed)
            EXPECT_NEAR(height, c.inches, 1e-12) << c.typed;
        else
            EXPECT_EQ(height, c.inches);
    }
}

TEST_F(FontDialog, AHeightThatIsNoNumberKeepsTheDialogOpen)
{
    AddFont(folder.path, "A.VEX");
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    dialog.SetDlgItemText(CDlgPolice::IDC_HEIGHT, "abc");
    // OnOK returns false and the result stays 0, so the dialog has not ended and the user can
    // correct the field.
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(dialog.GetResult(), 0);
}

TEST_F(FontDialog, AStrokeFontSetsOnlyTheDecorationsOfTheCallersRecord)
{
    AddFont(folder.path, "A.VEX");
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    // One click sets underline, and two clicks on strike-out set it and clear it again.
    dialog.OnUnderline();
    dialog.OnStrikeOut();
    dialog.OnStrikeOut();
    ASSERT_TRUE(dialog.OnOK());
    double height = 0;
    int32_t trueType = -1;
    std::string name;
    plat::gdi::FontRecord font{};
    // The record starts with values the dialog does not know. Weight and face must come back
    // unchanged, while strikeOut starts at 1 so that the 0 expected below can only have been
    // written by the call.
    font.weight = 700;
    std::strcpy(font.faceName, "Kept");
    font.strikeOut = 1;
    dialog.GetSelectedFont(height, trueType, name, font);
    EXPECT_EQ(trueType, 0);
    EXPECT_EQ(name, folder.path + "/A.VEX");
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(FaceOf(font), "Kept");
    EXPECT_EQ(font.underline, 1);
    EXPECT_EQ(font.strikeOut, 0);
}

TEST_F(FontDialog, TrueTypeChoosesTheStyleOfTheFullNameAndSwitchingBackTakesTheFirstStyle)
{
    CDlgPolice dialog;
    std::strcpy(dialog.logFont.faceName, "Liberation Sans");
    // The face name gives the family and the full name "Liberation Sans Bold" picks the style
    // within it, which is why both are set before the dialog opens.
    dialog.SetInitialFont(1.0, 1, "Abc", "Liberation Sans Bold", folder.path, 1);
    AddFont(folder.path, "A.VEX");
    dialog.OnInitDialog();
    // More than one style is needed for the choice of Bold to mean anything.
    ASSERT_GT(dialog.styles.size(), 1u);
    EXPECT_EQ(dialog.selectedName, "Liberation Sans Bold");
    EXPECT_EQ(dialog.logFont.weight, 700);

    // A.VEX was added so that the stroke list has something to show, since a folder without fonts
    // would send the dialog back to TrueType.
    dialog.OnStrokeKind();
    EXPECT_EQ(dialog.fontKind, 1);
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{"A.VEX"});
    dialog.OnTrueTypeKind();
    EXPECT_EQ(dialog.fontKind, 0);
    EXPECT_EQ(FaceOf(dialog.logFont), "Liberation Sans");
    // Going to stroke fonts and back keeps the family but not the style: the selection is the
    // first style of the list, not the Bold it opened with.
    EXPECT_EQ(dialog.selectedName, std::string(dialog.styles.front().fullName));

    dialog.OnUnderline();
    ASSERT_TRUE(dialog.OnOK());
    double height = 0;
    // Starts at 0 so that the 1 checked below must come from the call.
    int32_t trueType = 0;
    std::string name;
    plat::gdi::FontRecord font{};
    dialog.GetSelectedFont(height, trueType, name, font);
    EXPECT_EQ(trueType, 1);
    // For a TrueType font the name returned is the full name of the style, where a stroke font
    // returns a path.
    EXPECT_EQ(name, std::string(dialog.styles.front().fullName));
    EXPECT_EQ(FaceOf(font), "Liberation Sans");
    EXPECT_EQ(font.underline, 1);
}

TEST_F(FontDialog, AFolderWithoutStrokeFontsFallsBackToTrueType)
{
    // No font was added, so the list finds nothing: the dialog warns once and opens on the
    // TrueType side.
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    EXPECT_EQ(dialog.fontKind, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Répertoire des polices de découpe introuvable."});
}

TEST_F(FontDialog, AnotherFolderStaysTheStrokeFontFolderAfterCancel)
{
    AddFont(folder.path, "A.VEX");
    const std::string other = folder.path + "/other";
    fs::create_directories(other);
    AddFont(other, "Z.VEX");
    ChosenFile chooser;
    chooser.path = other + "/Z.VEX";
    plat::ui::SetFileDialogResponder(&chooser);

    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    dialog.OnSearchFolder();
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{"Z.VEX"});
    // The dialog returns the folder with a closing slash, while the program's own setting, checked
    // after the cancel, has none.
    EXPECT_EQ(dialog.GetFontFolder(), other + "/");
    dialog.OnCancel();
    EXPECT_EQ(CurrentProgramFolders().StrokeFontFolder, other);
}

// A folder beside the stroke-font folder plays the font disc, with its fonts in a VEX subfolder.
// It lies outside the stroke-font folder, so the local list does not pick up its files.
class FontDisc : public FontDialog {
protected:
    void SetUp() override
    {
        FontDialog::SetUp();
        disc = folder.path + "-disc";
        fs::create_directories(disc + "/VEX");
        strokefont::LoadedFont::Instance().discFolders = {disc};
        AddFont(folder.path, "A.VEX");
        AddFont(disc + "/VEX", "CAT.VEX", "Catalogue");
    }
    void TearDown() override
    {
        // The disc list sits in the shared LoadedFont instance and would otherwise name a removed
        // folder in the tests that follow.
        strokefont::LoadedFont::Instance().discFolders.clear();
        fs::remove_all(disc);
        FontDialog::TearDown();
    }
    std::string disc;
};

TEST_F(FontDisc, CancelPutsTheStrokeFontFolderBack)
{
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    dialog.OnCatalogue();
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{"Catalogue"});
    // Unlike a folder found by searching, which stays after a cancel, the disc is only visited:
    // the setting returns to the folder in force before.
    dialog.OnCancel();
    EXPECT_EQ(CurrentProgramFolders().StrokeFontFolder, folder.path);
}

TEST_F(FontDisc, AcceptingCopiesTheFontItsIndexAndItsName)
{
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    dialog.OnCatalogue();
    ASSERT_TRUE(dialog.OnOK());
    // The result names the local copy and not the file on the disc, so the font can still be
    // reached without the disc.
    EXPECT_EQ(Result(dialog), folder.path + "/CAT.VEX");
    EXPECT_TRUE(fs::exists(folder.path + "/CAT.VEX"));
    EXPECT_TRUE(fs::exists(folder.path + "/CATIND.VEX"));
    EXPECT_EQ(plat::IniFile(folder.path + "/WinFile.NAM").GetString("FILE", "CAT.VEX", ""), "Catalogue");
    EXPECT_EQ(CurrentProgramFolders().StrokeFontFolder, folder.path);
}

TEST_F(FontDisc, AFontAlreadyHereIsLeftAloneAndTheResultNamesTheDisc)
{
    // Five bytes under the same file name stand for a font already present. The size checked below
    // shows that they were not overwritten, and the missing index that nothing was copied.
    std::ofstream(folder.path + "/CAT.VEX") << "local";
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    dialog.OnCatalogue();
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(Result(dialog), disc + "/VEX/CAT.VEX");
    EXPECT_EQ(fs::file_size(folder.path + "/CAT.VEX"), 5u);
    EXPECT_FALSE(fs::exists(folder.path + "/CATIND.VEX"));
}

TEST_F(FontDialog, NoDiscAsksForIt)
{
    strokefont::LoadedFont::Instance().discFolders = {folder.path + "/no-disc"};
    AddFont(folder.path, "A.VEX");
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    dialog.OnCatalogue();
    // This test uses the plain fixture, whose TearDown does not clear the disc list, so it does so
    // itself.
    strokefont::LoadedFont::Instance().discFolders.clear();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Veuillez mettre votre CD de polices dans le lecteur."});
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{"A.VEX"});
}

TEST_F(FontDialog, CtrlWithALetterMakesItTheSampleCharacter)
{
    AddFont(folder.path, "A.VEX");
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    EXPECT_TRUE(dialog.OnCtrlKey('B'));
    EXPECT_EQ(dialog.GetSampleText(), "B");
    // A digit is not taken: the call returns false and the sample keeps the "B" set just before.
    EXPECT_FALSE(dialog.OnCtrlKey('1'));
    EXPECT_EQ(dialog.GetSampleText(), "B");
}

TEST_F(FontDialog, TheFastDisplayPreferenceComesBackWhenTheDialogCloses)
{
    AddFont(folder.path, "A.VEX");
    // Runs through both ways of closing, with the flag set to true before each opening so that the
    // two rounds start alike.
    for (bool accept : {true, false}) {
        EditSettings().AntialiasFlag = true;
        CDlgPolice dialog;
        OpenStroke(dialog, folder.path + "/A.VEX");
        dialog.OnFastDisplay();
        EXPECT_FALSE(CurrentSettings().AntialiasFlag);
        if (accept)
            dialog.OnOK();
        else
            dialog.OnCancel();
        EXPECT_TRUE(CurrentSettings().AntialiasFlag);
    }
}

// A message asked while the lists are filled finds the "En travail" window already down.
class WorkingWindowWatch : public plat::ui::ScriptedResponder {
public:
    // Counts at the moment of the message, when the dialog is still filling its lists; looking
    // afterwards would miss a window closed in between. The request then goes to the base class,
    // which records and answers it.
    plat::ui::Answer Respond(const plat::ui::MessageRequest& request) override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QString::number(CWorkingWindow::IDD) && widget->isVisible())
                ++upDuringMessage;
        return ScriptedResponder::Respond(request);
    }
    int upDuringMessage = 0;
};

TEST_F(FontDialog, TheWorkingWindowIsDownBeforeAMessageAndOnceTheListsAreFilled)
{
    // Made after the fixture's `messages` and before the dialog opens, so it is the responder that
    // receives the message. The empty folder is what brings the message about.
    WorkingWindowWatch watch;
    CDlgPolice dialog;
    OpenStroke(dialog, folder.path + "/A.VEX");
    EXPECT_EQ(watch.Texts(), std::vector<std::string>{"Répertoire des polices de découpe introuvable."});
    EXPECT_EQ(watch.upDuringMessage, 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == QString::number(CWorkingWindow::IDD) && widget->isVisible());
}

} // namespace
