// The logo library window on a real collection folder: group files written to a scratch
// folder, listed and opened through the window, paged with its buttons, picked with the mouse
// and the keys, and closed with and without a cart.

#include "LogoTestSupport.h"

#include "document/SDoc.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/window/CDlgTraduction.h"
#include "logos/window/CModeAchat.h"
#include "logos/CRSDict.h"
#include "logos/CRSKeyWord.h"
#include "logos/CRSLogoDef.h"
#include "logos/LogoKeywordDatabase.h"
#include "logos/LogoRecordset.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/db/Database.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"
#include "support/TestFolder.h"
#include "view/SView.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::ui::Dialog;

// Members are built in declaration order, and logoFolder takes its path from folder, so folder
// must stay declared first. Each test gets its own fixture, hence its own scratch folder and an
// empty doc.
class LogoLibraryWindow : public ::testing::Test {
protected:
    TestFolder folder{"logo-library"};
    LogoFolderScope logoFolder{folder.Path().string()};
    plat::ui::ScriptedResponder messages;
    SDoc doc;

    // A group file of `logos` logos named L1, L2, ... with one keyword each.
    std::string WriteGroup(const std::string& name, int logos, bool priced = false)
    {
        CLogo group(&doc);
        // One keyword per logo: the counts tell FillGroup how to share out the flat keyword list,
        // so "Mot6" belongs to logo 6. With 0 logos both lists stay empty and the group is written
        // as a header alone.
        std::vector<int32_t> counts(static_cast<std::size_t>(logos), 1);
        std::vector<std::string> keywords;
        for (int i = 1; i <= logos; ++i)
            keywords.push_back("Mot" + std::to_string(i));
        FillGroup(group, logos, counts, keywords);
        group.m_priced = priced;
        // Logo n costs n, so no logo of a priced group has a price of zero.
        if (priced)
            for (int n = 1; n <= logos; ++n)
                logo::SetPrice(*group.GetLogo(n), n);
        // As the group files the library makes: a 48 x 48 picture, 24 bits a pixel.
        return WriteGroupFile(group, folder / name, doc);
    }

    // The group must already be on disk when this is called. It leaves the dialog in the group
    // view; tests that need the logos themselves, for a click on a logo for example, call
    // ReadOpenGroup as well.
    void OpenOn(CDlgNewLogo& dialog, const std::string& name) { OpenListedGroup(dialog, name); }
};

TEST_F(LogoLibraryWindow, ListsTheGroupsWithTheirThumbnails)
{
    // The files are written in the order b, a, so finding a.pic first below shows that the list is
    // sorted and does not follow the order of writing.
    WriteGroup("b.pic", 2);
    WriteGroup("a.pic", 9);
    folder.Write("empty.pic", "");
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    ASSERT_TRUE(dialog.OnInitDialog());
    // OnInitDialog marks the list as still to be filled; LoadThumbnails does that work and clears
    // the mark. A test that reads the list without calling it would look too early.
    EXPECT_EQ(dialog.listPending, 1);
    dialog.LoadThumbnails();
    EXPECT_EQ(dialog.listPending, 0);
    // Three files are in the folder but two are listed: the zero-byte empty.pic has no header to
    // read and is left out.
    ASSERT_EQ(dialog.GroupListCount(), 2);
    EXPECT_EQ(dialog.GroupListText(0), "a.pic");
    EXPECT_EQ(dialog.GroupListText(1), "b.pic");
    for (const auto& entry : dialog.groups) {
        ASSERT_TRUE(entry.thumbnail);
        EXPECT_TRUE(plat::imaging::IsAllocated(*entry.thumbnail));
    }
    // Picking an item makes it current and tells its logo count in the caption.
    dialog.SelectGroupListItem(1);
    EXPECT_EQ(dialog.currentGroupFile, "b.pic");
    EXPECT_EQ(dialog.currentGroupIndex, 1);
    EXPECT_NE(dialog.Window()->windowTitle().toStdString().find("--> 2 logo(s)"), std::string::npos);
    EXPECT_EQ(dialog.GetButtonIcon(CDlgNewLogo::IDC_LOCK), CDlgNewLogo::IconUnlocked);
}

TEST_F(LogoLibraryWindow, NineLogosMakeThreePagesAndThePageButtonsStepToTheNeighbouringGroups)
{
    // A page holds four logos, so 9 logos make pages of 4, 4 and 1, while the groups of 2 and 3
    // logos have one page each. The three names fix the order in which Next and Previous walk the
    // groups.
    WriteGroup("a.pic", 9);
    WriteGroup("b.pic", 2);
    WriteGroup("c.pic", 3);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    EXPECT_EQ(dialog.logoCount, 9);
    EXPECT_EQ(dialog.pageCount, 3);
    EXPECT_EQ(dialog.currentPage, 1);
    EXPECT_EQ(dialog.groupViewReady, 1);
    EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_GROUP_LIST));
    EXPECT_TRUE(dialog.IsItemEnabled(CDlgNewLogo::IDC_NEXT));
    // Page 1 of the first group has nothing before it, neither a page nor a group.
    EXPECT_FALSE(dialog.IsItemEnabled(CDlgNewLogo::IDC_PREVIOUS));

    // Previous on page 1 of the first group refuses.
    dialog.ClickButton(CDlgNewLogo::IDC_PREVIOUS);
    EXPECT_EQ(dialog.currentPage, 1);
    EXPECT_FALSE(dialog.IsItemEnabled(CDlgNewLogo::IDC_PREVIOUS));

    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    EXPECT_EQ(dialog.currentPage, 3);
    // Arriving on the last page does not yet change the icon. It takes one more press to announce
    // the next group and another to open it, so nobody leaves a group of several pages by pressing
    // once too often.
    EXPECT_EQ(dialog.GetButtonIcon(CDlgNewLogo::IDC_NEXT), CDlgNewLogo::IconNextPage);
    // Past the last page: the page stays and the button announces the next group.
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    EXPECT_EQ(dialog.currentPage, 3);
    EXPECT_EQ(dialog.currentGroupFile, "a.pic");
    EXPECT_EQ(dialog.GetButtonIcon(CDlgNewLogo::IDC_NEXT), CDlgNewLogo::IconNextGroup);
    // The next press opens the next group at its first page.
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    EXPECT_EQ(dialog.currentGroupFile, "b.pic");
    EXPECT_EQ(dialog.currentGroupIndex, 1);
    EXPECT_EQ(dialog.currentPage, 1);
    EXPECT_EQ(dialog.logoCount, 2);
    EXPECT_EQ(dialog.GetButtonIcon(CDlgNewLogo::IDC_NEXT), CDlgNewLogo::IconNextPage);

    // A one-page group: next goes on to the last group, where next is refused.
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    // b.pic has a single page, so one press is enough here, where a.pic needed a press to announce
    // the change and a second to make it.
    EXPECT_EQ(dialog.currentGroupFile, "c.pic");
    EXPECT_EQ(dialog.logoCount, 3);
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    EXPECT_EQ(dialog.currentGroupFile, "c.pic");
    EXPECT_FALSE(dialog.IsItemEnabled(CDlgNewLogo::IDC_NEXT));

    // Previous on the first page announces the previous group, then goes to it.
    dialog.ClickButton(CDlgNewLogo::IDC_PREVIOUS);
    EXPECT_EQ(dialog.currentGroupFile, "c.pic");
    EXPECT_EQ(dialog.GetButtonIcon(CDlgNewLogo::IDC_PREVIOUS), CDlgNewLogo::IconPreviousGroup);
    dialog.ClickButton(CDlgNewLogo::IDC_PREVIOUS);
    EXPECT_EQ(dialog.currentGroupFile, "b.pic");
    EXPECT_EQ(dialog.currentPage, 1);
}

TEST_F(LogoLibraryWindow, OpeningAGroupWithoutLogosKeepsTheCollectionView)
{
    // A group file of a header with no logos.
    WriteGroup("vide.pic", 0);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.LoadThumbnails();
    // A group with a header but no logos is still listed, unlike a zero-byte file. The refusal
    // therefore has to come from OpenGroup, which must leave the list on screen.
    ASSERT_EQ(dialog.GroupListCount(), 1);
    dialog.SelectGroupListItem(0);
    EXPECT_FALSE(dialog.OpenGroup());
    EXPECT_EQ(dialog.groupViewReady, 0);
    EXPECT_EQ(dialog.pageCount, 0);
    EXPECT_TRUE(dialog.IsItemVisible(CDlgNewLogo::IDC_GROUP_LIST));
}

TEST_F(LogoLibraryWindow, PageButtonsFollowThePageAndTheZoomedLogo)
{
    // In zoom mode the buttons follow the zoomed logo's number, in page mode the page number. The
    // page is filled in for both: logo 5 lies on page (5 - 1) / 4 + 1 = 2.
    struct Case {
        const char* name;
        int logos;
        int32_t zoom; // 0: page mode on page `page`
        int32_t page;
        bool next;
        bool previous;
    };
    const Case cases[] = {
        {"first of three pages", 9, 0, 1, true, false},
        {"middle page", 9, 0, 2, true, true},
        {"last page", 9, 0, 3, false, true},
        {"zoom on the only logo", 1, 1, 1, false, false},
        {"zoom on the first of several", 5, 1, 1, true, false},
        {"zoom on the last", 5, 5, 2, false, true},
        {"zoom in the middle", 5, 3, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same g.pic, so the folder holds one group. Next and Previous then
        // have no neighbouring group to step to and depend on the page or the zoomed logo alone.
        WriteGroup("g.pic", c.logos);
        CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
        OpenOn(dialog, "g.pic");
        // The state is set straight into the fields and UpdatePageButtons is called by hand, so a
        // case can start on any page or logo without the clicks that would lead there.
        dialog.zoomMode = c.zoom ? 1 : 0;
        dialog.zoomLogo = c.zoom ? c.zoom : 1;
        dialog.currentPage = c.page;
        dialog.UpdatePageButtons();
        EXPECT_EQ(dialog.IsItemEnabled(CDlgNewLogo::IDC_NEXT), c.next);
        EXPECT_EQ(dialog.IsItemEnabled(CDlgNewLogo::IDC_PREVIOUS), c.previous);
    }
}

TEST_F(LogoLibraryWindow, OnlyPageOfAGroupInTheMiddleStepsBothWays)
{
    WriteGroup("a.pic", 2);
    // Four logos exactly fill one page, so the page count must be 1 and not 2: a second, empty
    // page would make Next turn a page where it should change group.
    WriteGroup("b.pic", 4);
    WriteGroup("c.pic", 2);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "b.pic");
    EXPECT_EQ(dialog.pageCount, 1);
    EXPECT_TRUE(dialog.IsItemEnabled(CDlgNewLogo::IDC_NEXT));
    EXPECT_TRUE(dialog.IsItemEnabled(CDlgNewLogo::IDC_PREVIOUS));
    EXPECT_EQ(dialog.GetButtonIcon(CDlgNewLogo::IDC_NEXT), CDlgNewLogo::IconNextGroup);
    EXPECT_EQ(dialog.GetButtonIcon(CDlgNewLogo::IDC_PREVIOUS), CDlgNewLogo::IconPreviousGroup);
    // These flags go with the icons: on the only page of a group the very next press changes
    // group, in either direction, without a press to announce it.
    EXPECT_EQ(dialog.nextJumpsGroup, 1);
    EXPECT_EQ(dialog.previousJumpsGroup, 1);
}

TEST_F(LogoLibraryWindow, MenuGoesBackToTheCollectionView)
{
    WriteGroup("a.pic", 5);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    // The logos are read first so that the menu button has an open group to let go of; otherwise
    // the check that openGroup is null would prove nothing.
    ASSERT_TRUE(dialog.ReadOpenGroup());
    dialog.ClickButton(CDlgNewLogo::IDC_MENU);
    EXPECT_FALSE(dialog.openGroup);
    EXPECT_EQ(dialog.groupViewReady, 0);
    // A selected position counts from 1 to 4 on the page, and -1 stands for no logo selected.
    EXPECT_EQ(dialog.selectedPosition, -1);
    EXPECT_TRUE(dialog.IsItemVisible(CDlgNewLogo::IDC_GROUP_LIST));
    EXPECT_TRUE(dialog.IsItemEnabled(CDlgNewLogo::IDC_GROUP_LIST));
    EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_NEXT));
    EXPECT_FALSE(dialog.IsItemVisible(CDlgNewLogo::IDC_MENU));
}

TEST_F(LogoLibraryWindow, GroupFilePathJoinsTheCollectionFolderAndTheFileName)
{
    // collectionAfter is the program's logo folder after the call: looking up a path can change
    // that setting when the collection is found again on the disc.
    struct Case {
        const char* name;
        const char* collection;
        const char* groupFile;
        bool dvdRemembered;
        const char* dvdFolder;
        const char* expected;
        const char* collectionAfter;
    };
    // No group file is written for these cases; the paths are put together as text. A stored
    // Windows path is cut down to its last part, so C:\X\Autre\Spic4.pic becomes Spic4.pic in the
    // present collection. For a remembered disc, the last folder of the old collection is looked
    // for under the disc folder, and that becomes the new logo folder.
    const Case cases[] = {
        {"no group", "/x/PIC", "", false, "", "", "/x/PIC"},
        {"file name", "/x/PIC", "Spic4.pic", false, "", "/x/PIC/Spic4.pic", "/x/PIC"},
        {"stored path", "/x/PIC", "C:\\X\\Autre\\Spic4.pic", false, "", "/x/PIC/Spic4.pic", "/x/PIC"},
        {"disc folder found again", "/old/Brandvault B", "Spic4.pic", true, "/media/disc",
         "/media/disc/Brandvault B/Spic4.pic", "/media/disc/Brandvault B"},
        {"disc folder not remembered", "/old/Brandvault B", "Spic4.pic", false, "/media/disc",
         "/old/Brandvault B/Spic4.pic", "/old/Brandvault B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder setting is shared by the whole program, so each case sets its own before the
        // dialog is built. A change made by the disc case cannot then reach the next one.
        LogoFolderScope scope(c.collection);
        CDlgNewLogo dialog(nullptr, nullptr, c.collection);
        dialog.currentGroupFile = c.groupFile;
        dialog.dvdFolderRemembered = c.dvdRemembered;
        dialog.dvdCollectionFolder = c.dvdFolder;
        EXPECT_EQ(dialog.GetGroupFilePath(), c.expected);
        EXPECT_EQ(CurrentProgramFolders().LogoFolder, c.collectionAfter);
    }
}

TEST_F(LogoLibraryWindow, CancelWithAnEmptyCartClosesAndKeepsTheCollectionFolder)
{
    WriteGroup("a.pic", 3);
    int orderDialogs = 0;
    // The runner stands in for showing a modal dialog and counts the order dialogs. It refers to a
    // local variable of this test, so the previous runner must be put back before the test ends.
    const auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<CModeAchat>([&](CModeAchat&) {
        ++orderDialogs;
        return Dialog::IDOK;
    }));
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    // The root differs from the collection folder on purpose: a close with OK copies it into the
    // program's logo folder, and Cancel must not.
    dialog.collectionRoot = "/elsewhere";
    dialog.ClickButton(CDlgNewLogo::IDC_QUIT);
    Dialog::SetModalRunner(previous);
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
    EXPECT_EQ(orderDialogs, 0);
    EXPECT_EQ(CurrentProgramFolders().LogoFolder, folder.Path().string());
    // Closing empties both the group records and the list that shows them, so neither is left
    // describing the other's missing entries.
    EXPECT_TRUE(dialog.groups.empty());
    EXPECT_EQ(dialog.GroupListCount(), 0);
}

TEST_F(LogoLibraryWindow, OkWithACartAsksTheOrderModeFirst)
{
    struct Case {
        const char* name;
        int orderAnswer;
        int result; // 0: the library stays open
        bool cartKept;
    };
    // The outcome may surprise: answering the order empties the cart and brings the user back to
    // the collection view with the library still open, while cancelling the order closes the
    // library with OK and keeps the cart for the caller.
    const Case cases[] = {
        {"order answered", Dialog::IDOK, 0, false},
        {"order cancelled", Dialog::IDCANCEL, Dialog::IDOK, true},
    };
    WriteGroup("a.pic", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int orderDialogs = 0;
        const auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<CModeAchat>([&](CModeAchat&) {
            ++orderDialogs;
            return c.orderAnswer;
        }));
        CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
        OpenOn(dialog, "a.pic");
        dialog.collectionRoot = (folder / "autre").string();
        SAchatLogo entry;
        entry.logoNumber = 2;
        entry.groupFilePath = (folder / "a.pic").string();
        // The entry goes straight into the cart, as the order question depends on the cart not
        // being empty and not on how the logo got there.
        dialog.cart.push_back(entry);
        dialog.OnOK();
        Dialog::SetModalRunner(previous);
        EXPECT_EQ(orderDialogs, 1);
        EXPECT_EQ(dialog.GetResult(), c.result);
        EXPECT_EQ(dialog.cart.empty(), !c.cartKept);
        if (c.result == 0) {
            EXPECT_EQ(dialog.groupViewReady, 0);
            EXPECT_TRUE(dialog.IsItemVisible(CDlgNewLogo::IDC_GROUP_LIST));
            EXPECT_EQ(CurrentProgramFolders().LogoFolder, folder.Path().string());
        } else {
            // The library really closes in this case, so the collection root takes over as the
            // collection folder, both in the dialog and in the program's settings.
            EXPECT_EQ(CurrentProgramFolders().LogoFolder, (folder / "autre").string());
            EXPECT_EQ(dialog.collectionFolder, (folder / "autre").string());
            // The close has changed a setting of the whole program, so the scratch folder is put
            // back for whatever runs next.
            EditProgramFolders().LogoFolder = folder.Path().string();
        }
    }
}

TEST_F(LogoLibraryWindow, LettersPickAPositionOfThePageAndCloseWithOk)
{
    struct Case {
        const char* name;
        int key;
        int result;
        int32_t position;
    };
    // Page 2 starts after the first 4 logos, so the third letter gives 4 + 3 = logo 7. Four
    // letters, A to D, cover the four positions of a page; E selects nothing and leaves the dialog
    // open.
    const Case cases[] = {
        {"C on page 2 is logo 7", 'C', Dialog::IDOK, 3},
        {"D on page 2 is logo 8", 'D', Dialog::IDOK, 4},
        {"E names no position", 'E', 0, -1},
    };
    WriteGroup("a.pic", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
        OpenOn(dialog, "a.pic");
        dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
        ASSERT_EQ(dialog.currentPage, 2);
        // True means the key is used up, and that holds even for E, which has no position.
        EXPECT_TRUE(dialog.PreTranslateKey(c.key));
        EXPECT_EQ(dialog.GetResult(), c.result);
        EXPECT_EQ(dialog.selectedPosition, c.position);
    }
}

TEST_F(LogoLibraryWindow, LettersBeyondTheLastLogoDoNothing)
{
    // Pages 1 and 2 take logos 1 to 8, so page 3 has logos 9 and 10 at positions 1 and 2 and
    // nothing at positions 3 and 4.
    WriteGroup("a.pic", 10);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    ASSERT_EQ(dialog.currentPage, 3);
    // C is tried before B because B closes the dialog with a result, after which a wrong answer to
    // C could no longer be told apart.
    dialog.PreTranslateKey('C'); // logo 11
    EXPECT_EQ(dialog.GetResult(), 0);
    dialog.PreTranslateKey('B'); // logo 10
    EXPECT_EQ(dialog.GetResult(), Dialog::IDOK);
    EXPECT_EQ(dialog.selectedPosition, 2);
}

TEST_F(LogoLibraryWindow, PageKeysTurnThePages)
{
    WriteGroup("a.pic", 9);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    // The page turns but the key is not used up, unlike the letters, which return true.
    EXPECT_FALSE(dialog.PreTranslateKey(34)); // Page Down
    EXPECT_EQ(dialog.currentPage, 2);
    // From page 2 this goes to page 3, so the Page Up that follows has to come back to 2.
    dialog.PreTranslateKey(34);
    dialog.PreTranslateKey(33); // Page Up
    EXPECT_EQ(dialog.currentPage, 2);
}

TEST_F(LogoLibraryWindow, AStartGroupSwallowsEveryKeyButEscape)
{
    WriteGroup("a.pic", 3);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    // The fields are set by hand and OnInitDialog is not called, so no group is open and the test
    // sees the key handling alone.
    dialog.startGroup = 1;
    dialog.currentGroupFile = "a.pic";
    // Outside a start group a letter would pick a logo and 34 would turn the page; here both are
    // used up without any effect.
    for (int key : {int{'A'}, 34, 0xBB}) {
        EXPECT_TRUE(dialog.PreTranslateKey(key));
        EXPECT_EQ(dialog.GetResult(), 0);
    }
    EXPECT_TRUE(dialog.PreTranslateKey(27));
    EXPECT_EQ(dialog.GetResult(), Dialog::IDCANCEL);
    EXPECT_FALSE(dialog.openGroup);
}

TEST_F(LogoLibraryWindow, StartGroupOpensZoomedInThePresentation)
{
    WriteGroup("a.pic", 3);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    // The start group must be given before OnInitDialog, which is where it gets opened.
    dialog.SetStartGroup("a.pic");
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.zoomMode, 1);
    EXPECT_EQ(dialog.zoomLogo, 1);
    EXPECT_EQ(dialog.logoCount, 3);
    ASSERT_TRUE(dialog.openGroup);
    EXPECT_EQ(dialog.groupViewReady, 1);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgNewLogo::IDC_PRESENTATION));
    // There is no presentation file beside a.pic, so each of the three logos gets the default of
    // 4000.
    EXPECT_EQ(dialog.durations, (std::vector<int32_t>{4000, 4000, 4000}));

    // A start group that cannot be read leaves the collection view.
    CDlgNewLogo missing(nullptr, nullptr, folder.Path().string());
    missing.SetStartGroup("absent.pic");
    ASSERT_TRUE(missing.OnInitDialog());
    // The start group has to be dropped when its file cannot be read: while it is set,
    // PreTranslateKey swallows every key but Escape, and the collection view would not answer the
    // keyboard.
    EXPECT_EQ(missing.startGroup, 0);
    EXPECT_FALSE(missing.openGroup);
}

TEST_F(LogoLibraryWindow, LeftClickPlacesTheLogoUnderThePointer)
{
    // With 6 logos, page 2 shows logos 5 and 6 at positions 1 and 2; positions 3 and 4 are empty.
    WriteGroup("a.pic", 6);
    SDoc drawing;
    SView view(&drawing);
    struct Case {
        const char* name;
        int position;
        std::vector<std::string> placed;
    };
    const Case cases[] = {
        {"position 2 of page 2 is logo 6", 2, {"L6"}},
        {"position 3 of page 2 has no logo", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawing is shared by the cases. Without this the L6 placed by the first case would
        // still be there in the second, which expects nothing.
        drawing.elements.clear();
        CDlgNewLogo dialog(nullptr, &view, folder.Path().string());
        OpenOn(dialog, "a.pic");
        ASSERT_TRUE(dialog.ReadOpenGroup());
        dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
        ASSERT_EQ(dialog.currentPage, 2);
        const plat::Rect area = dialog.PageAreaRect();
        // The page is two logos wide and two high, so the middles of its cells lie at 1 and 3
        // quarters of each side. Position 2 gives x at 3 quarters and y at 1 quarter; position 3
        // gives x at 1 quarter and y at 3.
        const int32_t quarterX = (area.right - area.left) / 4;
        const int32_t quarterY = (area.bottom - area.top) / 4;
        const plat::Point at{area.left + (c.position % 2 == 0 ? 3 : 1) * quarterX,
                             area.top + (c.position > 2 ? 3 : 1) * quarterY};
        dialog.OnLButtonDown(at);
        std::vector<std::string> names;
        for (const auto& element : drawing.elements)
            names.push_back(logo::Name(*element));
        EXPECT_EQ(names, c.placed);
        // Placing a logo leaves the library on the group, ready for another click.
        EXPECT_EQ(dialog.groupViewReady, 1);
        EXPECT_EQ(dialog.selectedPosition, c.placed.empty() ? -1 : c.position);
    }
}

TEST_F(LogoLibraryWindow, RightClickZoomsOnTheLogoAndBack)
{
    WriteGroup("a.pic", 6);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    ASSERT_TRUE(dialog.ReadOpenGroup());
    dialog.ClickButton(CDlgNewLogo::IDC_NEXT);
    const plat::Rect area = dialog.PageAreaRect();
    // Three quarters across and 10 below the top falls in the top right cell, position 2, which on
    // page 2 is logo 4 + 2 = 6.
    const plat::Point topRight{area.left + 3 * (area.right - area.left) / 4, area.top + 10};
    dialog.OnRButtonDown(topRight);
    EXPECT_EQ(dialog.zoomMode, 1);
    EXPECT_EQ(dialog.zoomLogo, 6);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgNewLogo::IDC_ZOOM));
    auto* keywords = dialog.Item<plat::ui::ListBox>(CDlgNewLogo::IDC_KEYWORD_LINE);
    ASSERT_TRUE(keywords);
    // The keyword is shown with spaces added after it, so the comparison includes them.
    EXPECT_EQ(keywords->GetText(0), "Mot6       ");
    // Logo 6 is the last one of the only group, so the zoom has nowhere further to go.
    EXPECT_FALSE(dialog.IsItemEnabled(CDlgNewLogo::IDC_NEXT));

    // While zoomed, a right click leaves the zoom wherever it falls on the logo. The zoomed logo
    // goes back to 1 but the page stays at 2, so the user returns to where the zoom began.
    dialog.OnRButtonDown(topRight);
    EXPECT_EQ(dialog.zoomMode, 0);
    EXPECT_EQ(dialog.zoomLogo, 1);
    EXPECT_EQ(dialog.currentPage, 2);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(CDlgNewLogo::IDC_ZOOM));
}

TEST_F(LogoLibraryWindow, ZoomBoxAsksTheLogoNumberWithinTheGroup)
{
    struct Case {
        const char* name;
        int answer; // 0: Cancel
        int32_t zoomMode;
        int32_t zoomLogo;
    };
    // A number outside the group is brought back to the nearest logo rather than refused: among 5
    // logos, 40 gives 5 and -3 gives 1.
    const Case cases[] = {
        {"a logo of the group", 4, 1, 4},
        {"beyond the group", 40, 1, 5},
        {"below 1", -3, 1, 1},
        {"cancelled", 0, 0, 1},
    };
    WriteGroup("a.pic", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner plays the user: it types the number into the question's field and presses OK,
        // so the dialog's own reading of the field is tested too.
        const auto previous = Dialog::SetModalRunner([&](Dialog& asked) {
            if (c.answer == 0)
                return Dialog::IDCANCEL;
            asked.SetDlgItemText(3222, std::to_string(c.answer));
            return asked.OnOK() ? Dialog::IDOK : Dialog::IDCANCEL;
        });
        CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
        OpenOn(dialog, "a.pic");
        // The box is checked before the click so that the handler finds it in its new state. When
        // the question is cancelled the handler has to uncheck it again, or the box would claim a
        // zoom that is not there.
        dialog.CheckDlgButton(CDlgNewLogo::IDC_ZOOM, true);
        dialog.ClickButton(CDlgNewLogo::IDC_ZOOM);
        Dialog::SetModalRunner(previous);
        EXPECT_EQ(dialog.zoomMode, c.zoomMode);
        EXPECT_EQ(dialog.zoomLogo, c.zoomLogo);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CDlgNewLogo::IDC_ZOOM), c.zoomMode == 1);
    }
}

TEST_F(LogoLibraryWindow, TimersAdvanceTheSlideShowAndShowTheShopHintFifteenTimes)
{
    WriteGroup("a.pic", 5);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    // Starting on the last of 5 logos shows the wrap: one tick goes from 5 to 1, the next from 1
    // to 2.
    dialog.zoomLogo = 5;
    dialog.OnTimer(CDlgNewLogo::PresentationTimerId);
    EXPECT_EQ(dialog.zoomLogo, 1);
    dialog.OnTimer(CDlgNewLogo::PresentationTimerId);
    EXPECT_EQ(dialog.zoomLogo, 2);

    plat::Profile& profile = plat::Profile::Application();
    // The count of hints shown is kept in the profile and stops at 15. Starting from 13, three
    // ticks must leave 15 and not 16.
    profile.WriteInt("Startup", "IndiqueBoutique", 13);
    const std::string hint = "Double cliquer sur une image pour visualiser les logos";
    dialog.blinkPhase = 1;
    dialog.OnTimer(CDlgNewLogo::BlinkTimerId);
    EXPECT_EQ(dialog.Window()->windowTitle().toStdString(), hint);
    dialog.OnTimer(CDlgNewLogo::BlinkTimerId);
    EXPECT_EQ(dialog.Window()->windowTitle().toStdString(), hint + "?????");
    dialog.OnTimer(CDlgNewLogo::BlinkTimerId);
    EXPECT_EQ(profile.GetInt("Startup", "IndiqueBoutique", 0), 15);
}

// The shop hint of the blink timer on a shown window is written by the window's paint: no
// painter is ever opened on the window outside it (Qt refuses it and says so on stderr).
TEST_F(LogoLibraryWindow, TheShopHintIsWrittenByThePaint)
{
    WriteGroup("a.pic", 5);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    dialog.Window()->show();
    plat::Profile& profile = plat::Profile::Application();
    const int saved = profile.GetInt("Startup", "IndiqueBoutique", 0);
    // The count starts again from 0 because at 15 the hint is no longer shown, and the timer test
    // leaves it at 15. The saved value is written back at the end.
    profile.WriteInt("Startup", "IndiqueBoutique", 0);
    // Qt takes a plain function pointer as its message handler, so the lambda cannot capture
    // anything. A static list can be used without a capture, but it outlives the test and has to
    // be cleared first.
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings.push_back(text.toStdString()); });
    dialog.OnTimer(CDlgNewLogo::BlinkTimerId);
    // The timer just leaves a mark that the hint is due; OnPaint then writes it on the context it
    // was given and clears the mark.
    EXPECT_TRUE(dialog.shopHintPending);
    plat::gdi::RecordingDC dc(800, 600);
    dialog.OnPaint(dc);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(dialog.shopHintPending);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    bool written = false;
    for (const auto& call : dc.CallsNamed("TextOut"))
        written = written || call.arguments.find("Boutique") != std::string::npos;
    EXPECT_TRUE(written);
    profile.WriteInt("Startup", "IndiqueBoutique", saved);
    dialog.Window()->hide();
}

TEST_F(LogoLibraryWindow, PresentationFileGivesEachLogoItsDurationSoundAndBackground)
{
    WriteGroup("a.pic", 5);
    const std::string presentation = (folder / "a.msc").string();
    const auto write = [&](const std::function<void(plat::Archive&)>& body) {
        // The archive is closed before the file it writes to, so that whatever it still holds
        // reaches the disk before the dialog reads the file.
        plat::DiskFile file(presentation, plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store);
        body(archive);
        archive.Close();
        file.Close();
    };
    struct Case {
        const char* name;
        std::function<void(plat::Archive&)> body; // null: no file
        std::vector<int32_t> durations;
        std::vector<std::string> sounds;
        int32_t soundFlag;
        std::string sound;
        int32_t secondBackgroundFirst;
    };
    const std::vector<int32_t> fourSeconds(5, 4000);
    const std::vector<std::string> noSounds(5);
    // Each version adds to the one before. Sounds are stored as a count followed by pairs of a
    // logo index from 0 and a path, so index 2 is the third logo. Version 2 adds the durations and
    // version 3 puts backgrounds before the sounds. Whatever a file does not give keeps its
    // default.
    const Case cases[] = {
        {"no file", nullptr, fourSeconds, noSounds, 0, "", 0},
        {"version 0 without a group sound",
         [](plat::Archive& a) { a << int32_t{0} << int32_t{0} << int32_t{1} << int32_t{2} << std::string("/s/c.wav"); },
         fourSeconds, {"", "", "/s/c.wav", "", ""}, 0, "", 0},
        {"version 1",
         [](plat::Archive& a) { a << int32_t{1} << int32_t{1} << std::string("/s/all.wav") << int32_t{0}; },
         fourSeconds, noSounds, 1, "/s/all.wav", 0},
        {"version 2 with three durations",
         [](plat::Archive& a) {
             // In order: version, group sound flag, an empty group sound name, then one sound for
             // index 4, the fifth logo. Three durations follow for five logos, so the last two
             // keep 4000.
             a << int32_t{2} << int32_t{0} << std::string() << int32_t{1} << int32_t{4} << std::string("/s/e.wav");
             a.WriteCount(3);
             a << int32_t{1000} << int32_t{2000} << int32_t{3000};
         },
         {1000, 2000, 3000, 4000, 4000}, {"", "", "", "", "/s/e.wav"}, 0, "", 0},
        {"version 3 with two backgrounds",
         [](plat::Archive& a) {
             // Two backgrounds of 15 values each. The first holds 1 to 15 and the second 101 to
             // 115, so reading 101 at the start of the second shows that exactly 15 values were
             // taken for the first.
             a << int32_t{3} << int32_t{2};
             for (int b = 0; b < 2; ++b)
                 for (int v = 0; v < 15; ++v)
                     a << int32_t{b * 100 + v + 1};
             a << int32_t{0} << std::string() << int32_t{0};
             // Seven durations for five logos: the first five are used, 500 to 2500, and the two
             // left over must not lengthen the list.
             a.WriteCount(7);
             for (int d = 1; d <= 7; ++d)
                 a << int32_t{d * 500};
         },
         {500, 1000, 1500, 2000, 2500}, noSounds, 0, "", 101},
        {"damaged after the version",
         [](plat::Archive& a) { a << int32_t{2} << int32_t{0}; }, fourSeconds, noSounds, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's file has to go, or a case without a file would read it.
        std::filesystem::remove(presentation);
        if (c.body)
            write(c.body);
        CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
        dialog.OpenPresentation((folder / "a.pic").string());
        EXPECT_EQ(dialog.durations, c.durations);
        EXPECT_EQ(dialog.soundNames, c.sounds);
        EXPECT_EQ(dialog.presentationSoundFlag, c.soundFlag);
        EXPECT_EQ(dialog.presentationSound, c.sound);
        // The lists always match the group's 5 logos, however many entries the file gives. The
        // check stops the test here because the lines below index the list.
        ASSERT_EQ(dialog.backgrounds.size(), 5u);
        EXPECT_EQ(dialog.backgrounds[1].values[0], c.secondBackgroundFirst);
        // No case stores a fifth background, so this value is the default one and must survive
        // every version, including the damaged file.
        EXPECT_EQ(dialog.backgrounds[4].values[1], 1002);
    }
}

TEST_F(LogoLibraryWindow, StoredThumbnailAndKindAreReadFromTheGroupHeader)
{
    WriteGroup("a.pic", 2);
    folder.Write("empty.pic", "");
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    plat::imaging::Bitmap picture;
    ASSERT_TRUE(dialog.ReadGroupThumbnail("a.pic", picture));
    EXPECT_EQ(picture.width, 48);
    EXPECT_EQ(picture.height, 48);
    // A zero-byte file and a missing one both give a plain false, so a bad file in the collection
    // costs its own picture and not the whole list.
    EXPECT_FALSE(dialog.ReadGroupThumbnail("empty.pic", picture));
    EXPECT_FALSE(dialog.ReadGroupThumbnail("absent.pic", picture));

    EXPECT_FALSE(dialog.IsGroupKind3((folder / "a.pic").string()));
    CLogo writer;
    // The kind is written into the header of the existing file, so the same path must then answer
    // differently.
    ASSERT_TRUE(writer.WriteGroupKind((folder / "a.pic").string(), 3, true));
    EXPECT_TRUE(dialog.IsGroupKind3((folder / "a.pic").string()));
    EXPECT_FALSE(dialog.IsGroupKind3((folder / "empty.pic").string()));
}

TEST_F(LogoLibraryWindow, RenamingAGroupWritesItsDescriptionAndSortsTheList)
{
    WriteGroup("a.pic", 2);
    WriteGroup("b.pic", 2);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.LoadThumbnails();
    // OnEndLabelEdit is not told which item it ends; it relies on the index given here, so the two
    // calls go in pairs.
    dialog.OnBeginLabelEdit(0);
    dialog.OnEndLabelEdit("", false);
    EXPECT_EQ(dialog.GroupListText(0), "a.pic");
    // An empty label counts as no change: the old text stays and no description file is created.
    EXPECT_FALSE(std::filesystem::exists(folder / "NomLogo.ini"));

    dialog.OnBeginLabelEdit(0);
    dialog.OnEndLabelEdit("zèbres", false);
    EXPECT_EQ(dialog.GroupListText(0), "b.pic");
    EXPECT_EQ(dialog.GroupListText(1), "zèbres");
    // Renaming changes the description and not the file. The record moves to index 1 along with
    // its list item, and still points to a.pic; if the two orders drifted apart, picking an item
    // would open another group.
    EXPECT_EQ(dialog.groups[1].fileName, "a.pic");
    EXPECT_EQ(plat::IniFile(folder / "NomLogo.ini").GetString("Description", "a.pic", ""), "zèbres");
}

} // namespace

namespace {

TEST_F(LogoLibraryWindow, APresentationIsNeverSizedBeyondWhatTheGroupFileCanHold)
{
    // A header claiming a billion logos in a file of 16 bytes.
    const std::string path = (folder / "menteur.pic").string();
    {
        plat::DiskFile file(path, plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store);
        // Four values of 4 bytes make the 16 bytes of the file; the third is the number of logos
        // it claims.
        archive << int32_t{4} << int32_t{0} << int32_t{1000000000} << int32_t{0};
        archive.Close();
        file.Close();
    }
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    dialog.OpenPresentation(path);
    // Even at 4 bytes a logo, 16 bytes could hold no more than 4. The size must come from that
    // bound and not from the claimed number, which would ask for lists of a billion entries.
    EXPECT_LE(dialog.durations.size(), 4u);
    EXPECT_EQ(dialog.durations.size(), dialog.soundNames.size());
    EXPECT_EQ(dialog.durations.size(), dialog.backgrounds.size());
}

// What the user sees of the window in its present view: every shown control inside the window,
// clear of the others, within a frame or clear of it, with its text whole on one line.
void ExpectReadable(CDlgNewLogo& dialog)
{
    QDialog* window = dialog.Window();
    ASSERT_TRUE(window);
    const QRect inside(QPoint(0, 0), window->size());
    std::vector<QWidget*> shown;
    std::vector<QWidget*> frames;
    // The geometry of a widget is relative to its parent, so only direct children can be compared
    // with each other and with the window. isHidden is used rather than isVisible because the
    // window is never shown here, and isVisible would then be false for all of them.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden())
            (qobject_cast<QGroupBox*>(control) ? frames : shown).push_back(control);
    for (QWidget* control : shown) {
        for (QWidget* frame : frames) {
            const QRect within = frame->geometry();
            const QRect place = control->geometry();
            // A control may lie wholly inside a group box or wholly outside it; one that crosses
            // its border fails.
            EXPECT_TRUE(within.contains(place) || !within.intersects(place))
                << control->metaObject()->className() << " across frame "
                << qobject_cast<QGroupBox*>(frame)->title().toStdString();
        }
    }
    for (QWidget* control : shown) {
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const QString text = button ? button->text() : QString();
        SCOPED_TRACE(text.toStdString() + " " + control->metaObject()->className());
        EXPECT_TRUE(inside.contains(control->geometry()));
        if (!text.isEmpty()) {
            // A push button's text inside its frame; a check box's mark and text as it asks.
            int needed = control->sizeHint().width();
            if (qobject_cast<QPushButton*>(control)) {
                // The size hint of a push button includes margins that it can do without, so the
                // text's own width plus the frame on both sides is what must fit. TextShowMnemonic
                // keeps the & of a shortcut from being measured as a letter.
                needed = control->fontMetrics().size(Qt::TextShowMnemonic, text).width() +
                         2 * control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
            }
            EXPECT_LE(needed, control->width());
        }
        for (QWidget* other : shown) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry())) << other->metaObject()->className();
            }
        }
    }
}

TEST_F(LogoLibraryWindow, EveryViewShowsItsTextsWholeAndItsControlsApart)
{
    WriteGroup("a.pic", 5);
    WriteGroup("b.pic", 2);
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    OpenOn(dialog, "a.pic");
    ASSERT_TRUE(dialog.ReadOpenGroup());
    {
        SCOPED_TRACE("group view");
        ExpectReadable(dialog);
    }
    dialog.CheckDlgButton(CDlgNewLogo::IDC_VALIDATION, true);
    dialog.ClickButton(CDlgNewLogo::IDC_VALIDATION);
    {
        SCOPED_TRACE("validation");
        ExpectReadable(dialog);
    }
    // The validation view is left the same way it was entered, so that the menu button is pressed
    // from the ordinary group view.
    dialog.CheckDlgButton(CDlgNewLogo::IDC_VALIDATION, false);
    dialog.ClickButton(CDlgNewLogo::IDC_VALIDATION);
    dialog.ClickButton(CDlgNewLogo::IDC_MENU);
    {
        SCOPED_TRACE("collection view");
        ExpectReadable(dialog);
    }

    // A priced group's page.
    WriteGroup("c.pic", 6, true);
    CDlgNewLogo shop(nullptr, nullptr, folder.Path().string());
    OpenOn(shop, "c.pic");
    ASSERT_TRUE(shop.ReadOpenGroup());
    // Without this check a group read as unpriced would pass the layout test without its priced
    // controls ever being looked at.
    ASSERT_EQ(shop.pricedGroup, 1);
    SCOPED_TRACE("priced group view");
    ExpectReadable(shop);
}

} // namespace

namespace {

// "TRADUCTION" is offered where the collection folder holds a translation dictionary, and
// opens the translation of the collection's keywords into a keyword database of its own.
TEST_F(LogoLibraryWindow, TranslationButtonComesWithTheDictionaryAndOpensTheTranslation)
{
    // The window is not shown in this test, so isVisible would be false in both cases. isVisibleTo
    // tells whether the button would appear once the window does.
    const auto shown = [](CDlgNewLogo& dialog) {
        return dialog.GetDlgItem(CDlgNewLogo::IDC_TRANSLATION)->isVisibleTo(dialog.Window());
    };
    {
        CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_FALSE(shown(dialog));
    }
    {
        // The block ends the life of this database object before the record sets below open the
        // same file. The tables must exist by then, as both record sets work on them.
        plat::db::Database database;
        database.Open(LogoDatabasePath(folder.Path().string()), true);
        CreateLogoKeywordTables(database);
    }
    CRSLogoDef logos(folder.Path().string());
    CRSKeyWord keys(folder.Path().string());
    logos.Open();
    keys.Open();
    std::vector<std::string> words{"ROUGE"};
    // The value returned for logo 1 of a.pic ties the keyword to it. No a.pic is written to the
    // folder: the translation works from the keyword database alone.
    keys.SyncLogoKeywords(words, logos.AddOrUpdateLogo("a.pic", 1, 0, CRSLogoDef::Add), false);
    CRSDict dictionary((folder / CDlgNewLogo::TranslationDictionaryName).string());
    dictionary.Open();
    // The entry is in small letters while the keyword is ROUGE, so the offered pair also shows
    // that the look-up ignores case.
    dictionary.SetTranslation("rouge", "red", CRSDict::French, CRSDict::English);

    // This dialog is built once the dictionary is in the folder, since the button is shown or
    // hidden during OnInitDialog.
    CDlgNewLogo dialog(nullptr, nullptr, folder.Path().string());
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_TRUE(shown(dialog));
    std::vector<std::string> offered;
    const auto previous = Dialog::SetModalRunner(Dialog::RunnerFor<CDlgTraduction>([&](CDlgTraduction& translation) {
        offered = {translation.french, translation.english};
        return int(Dialog::IDCANCEL);
    }));
    dialog.ClickButton(CDlgNewLogo::IDC_TRANSLATION);
    Dialog::SetModalRunner(previous);
    EXPECT_EQ(offered, (std::vector<std::string>{"ROUGE", "red"}));
    // The target database is there although the translation was cancelled: it is created before
    // the first word is offered.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        LogoDatabasePath((folder / CDlgNewLogo::TranslationTargetFolder).string())));
}

} // namespace
