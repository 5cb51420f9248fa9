// Every command of the main window within reach, as a user meets them after the first start:
// each toolbar button shows a picture, each command of a menu or a toolbar does something,
// and each command that does something has a place a user finds it (a menu, a toolbar, a
// context menu or an accelerator).

#include "app/CCalquerixApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CSetupPenBrush.h"
#include "dialogs/CEditionBitmap.h"
#include "logos/window/CDlgNewLogo.h"
#include "platform/settings/Profile.h"
#include "settings/ProgramFolders.h"
#include "tools/ToolMenus.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Commands of a menu or a toolbar that do nothing, as the program is meant to be.
const std::map<int, const char*> WithoutHandler = {
    {33391, "the second button of the logo database bar: the program's command map holds it with no action"},
};

// Commands that do something and have no menu item, button, context menu or key of their
// own, with the reason.
const std::map<int, const char*> WithoutPlace = {
    {33005, "Esc while an embedded object is edited in place: the program edits no object in place, so "
            "that key table is never active"},
    {33310, "the prompt of a camera button that no toolbar holds; the view's entry does nothing"},
    {4852, "the number of the tracing dialog's \"Courbe\" choice; the view's entry does nothing"},
    {33313, "shows the comment toolbar, which the toolbar dialog of the View menu shows as well"},
    {33333, "Clients of the always greyed \"Évaluation\" submenu, which the Édition menu drops when the "
            "first menu opens"},
    {33334, "Produits of the dropped \"Évaluation\" submenu"},
    {33335, "Dossiers of the dropped \"Évaluation\" submenu"},
    {2019, "the tip of the day as the program shows it at start-up; the Help menu's \"Conseil du jour...\" "
           "opens the same tips for the user"},
};

class CommandPlaces : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        plat::Profile::Application().DeleteAll();
        ASSERT_TRUE(TheApp().InitInstance({"calquerix"}));
        ASSERT_NE(TheApp().NewDocument(), nullptr);
    }
    static void TearDownTestSuite()
    {
        TheApp().CloseAllDocuments();
        TheApp().ExitInstance();
    }

    static CMainFrame& Frame() { return *TheApp().MainFrame(); }

    // The targets a command goes along while a drawing is open.
    static std::vector<plat::ui::CommandTarget*> Chain()
    {
        std::vector<plat::ui::CommandTarget*> chain;
        if (SView* view = GetActiveView()) {
            chain.push_back(view);
            if (CChildFrame* child = view->GetParentFrame())
                chain.push_back(child);
        }
        chain.push_back(&Frame());
        chain.push_back(&TheApp());
        return chain;
    }
    static bool Handled(int id)
    {
        for (plat::ui::CommandTarget* target : Chain())
            if (target->HasHandler(id))
                return true;
        return false;
    }

    static void CollectMenu(const QMenu* menu, std::set<int>& ids)
    {
        for (QAction* action : menu->actions()) {
            if (action->menu())
                CollectMenu(action->menu(), ids);
            else if (!action->isSeparator() && action->data().toInt() != 0)
                ids.insert(action->data().toInt());
        }
    }
    static std::set<int> MenuCommands()
    {
        std::set<int> ids;
        // Each menu as the user meets it, opened.
        for (QAction* top : Frame().menuBar()->actions())
            if (top->menu())
                emit top->menu()->aboutToShow();
        for (QAction* top : Frame().menuBar()->actions())
            if (top->menu())
                CollectMenu(top->menu(), ids);
        return ids;
    }
    static std::map<int, std::string> ToolbarCommands()
    {
        std::map<int, std::string> ids; // command, the toolbar it is on
        for (const ToolbarInfo& info : ProgramToolbars()) {
            QToolBar* bar = Frame().ControlBar(info.id);
            EXPECT_NE(bar, nullptr) << info.id;
            if (!bar)
                continue;
            for (QAction* action : bar->actions())
                if (!action->isSeparator())
                    ids.emplace(action->data().toInt(),
                                info.caption.empty() ? std::to_string(info.id) : info.caption);
        }
        return ids;
    }
    static std::set<int> ContextMenuCommands()
    {
        std::set<int> ids;
        for (int menu = 2000; menu < 4000; ++menu)
            for (const ToolMenuItem& item : ToolMenuItems(menu))
                if (item.command != 0)
                    ids.insert(item.command);
        return ids;
    }
    static std::set<int> AcceleratorCommands()
    {
        std::set<int> ids;
        for (const plat::ui::CommandInfo& info : ProgramCommands())
            if (QAction* action = Frame().Action(info.id); action && !action->shortcut().isEmpty())
                ids.insert(info.id);
        return ids;
    }
};

// A picture that shows something: not null and not wholly transparent at toolbar size.
bool ShowsPicture(const QIcon& icon)
{
    if (icon.isNull())
        return false;
    const QImage image = icon.pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST_F(CommandPlaces, EveryToolbarButtonShowsAPictureAndKeepsItsWordsAsTip)
{
    for (const auto& [id, bar] : ToolbarCommands()) {
        SCOPED_TRACE(bar + ": " + std::to_string(id));
        QAction* action = Frame().Action(id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(ShowsPicture(action->icon()));
        EXPECT_FALSE(action->toolTip().isEmpty());
        EXPECT_FALSE(action->toolTip().contains('\t'));
    }
    // The standard actions come from the icon theme, the program's own from its pictures.
    EXPECT_FALSE(QIcon::themeName().isEmpty());
    EXPECT_TRUE(QIcon::hasThemeIcon("document-save"));
    EXPECT_EQ(Frame().Action(33179)->icon().name(), QString()) << "the knife is a picture of our own";
    EXPECT_EQ(Frame().Action(57603)->icon().name(), "document-save");
}

TEST_F(CommandPlaces, EveryCommandOfAMenuOrAToolbarDoesSomething)
{
    std::set<int> shown = MenuCommands();
    for (const auto& [id, bar] : ToolbarCommands())
        shown.insert(id);
    ASSERT_GT(shown.size(), 200u);
    for (int id : shown)
        EXPECT_TRUE(Handled(id) || WithoutHandler.count(id))
            << id << " is offered and does nothing";
    for (const auto& [id, reason] : WithoutHandler) {
        EXPECT_TRUE(shown.count(id)) << id << " is no longer offered";
        EXPECT_FALSE(Handled(id)) << id << " does something now";
    }
}

TEST_F(CommandPlaces, EveryCommandThatDoesSomethingHasAPlace)
{
    std::set<int> placed = MenuCommands();
    for (const auto& [id, bar] : ToolbarCommands())
        placed.insert(id);
    for (int id : ContextMenuCommands())
        placed.insert(id);
    for (int id : AcceleratorCommands())
        placed.insert(id);
    for (const plat::ui::CommandInfo& info : ProgramCommands()) {
        if (!Handled(info.id))
            continue;
        const bool excused = WithoutPlace.count(info.id);
        EXPECT_TRUE(placed.count(info.id) || excused) << info.id << " \"" << info.label << "\" has no place";
    }
    // An excuse that no longer holds is taken off the lists.
    for (const auto& [id, reason] : WithoutPlace)
        EXPECT_FALSE(placed.count(id)) << id << " has a place now";
}

// The context menus of the tools show, after each item's words, the key that runs its command
// in the main window: "Rotation" shows Ctrl+F2, not Ctrl+R, which is Redo's key.
TEST_F(CommandPlaces, TheContextMenusShowTheKeysThatRunTheirCommands)
{
    std::map<QString, int> commandOfKey;
    for (const QAction* action : Frame().actions())
        if (!action->shortcut().isEmpty())
            commandOfKey[action->shortcut().toString(QKeySequence::PortableText)] = action->data().toInt();
    int items = 0;
    for (int menuId = 2000; menuId < 4000; ++menuId) {
        QMenu menu;
        CViewWindow::FillContextMenu(menu, menuId);
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            ++items;
            const QString text = action->text();
            const int tab = text.indexOf('\t');
            const int command = action->data().toInt();
            const QAction* own = Frame().Action(command);
            const QString key = own ? own->shortcut().toString(QKeySequence::PortableText) : QString();
            SCOPED_TRACE(std::to_string(menuId) + " " + text.toStdString());
            EXPECT_EQ(tab < 0 ? QString() : text.mid(tab + 1), key);
            if (tab >= 0) {
                ASSERT_TRUE(commandOfKey.count(key));
                EXPECT_EQ(commandOfKey[key], command) << "the key shown runs another command";
            }
        }
    }
    EXPECT_GT(items, 100);
    QMenu selection;
    CViewWindow::FillContextMenu(selection, 2179);
    QStringList texts;
    for (const QAction* action : selection.actions())
        texts << action->text();
    EXPECT_TRUE(texts.contains("Rotation\tCtrl+F2")) << texts.join(" | ").toStdString();
    EXPECT_EQ(commandOfKey["Ctrl+R"], 33040) << "Ctrl+R is Redo";
}

// The sponsors' button of the logo search bar shows only when their logo file is in the
// program's PIC folder; a new install ships none.
TEST_F(CommandPlaces, TheSponsorsButtonShowsOnlyWithItsFile)
{
    const std::filesystem::path file =
        std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "PIC" / "lunaCom.pic";
    ASSERT_FALSE(std::filesystem::exists(file)) << "a new install ships no sponsors' file";
    QAction* sponsors = Frame().Action(33283);
    ASSERT_NE(sponsors, nullptr);
    Frame().UpdateCommands();
    EXPECT_FALSE(sponsors->isVisible());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    Frame().UpdateCommands();
    EXPECT_TRUE(sponsors->isVisible());
    EXPECT_TRUE(sponsors->isEnabled()) << "with a drawing open";
    std::filesystem::remove(file);
    Frame().UpdateCommands();
    EXPECT_FALSE(sponsors->isVisible());
}

// The buttons and choices of the palette panel, the pen and brush window, the bitmap edit
// palette and the logo library show their pictures, as the toolbar buttons do, with their words as tips.
TEST_F(CommandPlaces, ThePanelsShowPicturesOnTheirButtonsAndChoices)
{
    const auto expectPicture = [](plat::ui::Dialog& dialog, int id) {
        SCOPED_TRACE(id);
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(ShowsPicture(button->icon()));
        EXPECT_TRUE(button->text().isEmpty());
    };
    ASSERT_EQ(ColorPanel, nullptr);
    ASSERT_TRUE(TheApp().router.Execute(33176));
    ASSERT_NE(ColorPanel, nullptr);
    for (int id :
         {CDlgColorSetting::IDC_SAVE, CDlgColorSetting::IDC_LOAD, CDlgColorSetting::IDC_RESET,
          CDlgColorSetting::IDC_DEFAULT, CDlgColorSetting::IDC_ERASE, CDlgColorSetting::IDC_SCREEN_PICK,
          CDlgColorSetting::IDC_GRADIENT, CDlgColorSetting::IDC_TOGGLE_SWATCHES,
          CDlgColorSetting::IDC_TOGGLE_TOOLS, CDlgColorSetting::IDC_PAGE_UP, CDlgColorSetting::IDC_PAGE_DOWN})
        expectPicture(*ColorPanel, id);
    delete ColorPanel;

    ASSERT_TRUE(TheApp().router.Execute(33177));
    ASSERT_NE(PenBrushWindow, nullptr);
    const struct {
        int id;
        const char* tip;
    } choices[] = {{CSetupPenBrush::IDC_CAP_ROUND, "Ronde"},
                   {CSetupPenBrush::IDC_CAP_SQUARE, "Carrée"},
                   {CSetupPenBrush::IDC_CAP_FLAT, "Plate"},
                   {CSetupPenBrush::IDC_JOIN_ROUND, "Ronde"},
                   {CSetupPenBrush::IDC_JOIN_BEVEL, "Biseau"},
                   {CSetupPenBrush::IDC_JOIN_MITER, "Onglet"},
                   {CSetupPenBrush::IDC_HATCH_BDIAGONAL, "D L-R"},
                   {CSetupPenBrush::IDC_HATCH_DIAGCROSS, "Croiser diagonale"},
                   {CSetupPenBrush::IDC_HATCH_VERTICAL, "Verticale"},
                   {CSetupPenBrush::IDC_HATCH_CROSS, "Croiser"},
                   {CSetupPenBrush::IDC_HATCH_FDIAGONAL, "U L-R"}};
    for (const auto& c : choices) {
        expectPicture(*PenBrushWindow, c.id);
        EXPECT_EQ(PenBrushWindow->GetDlgItem(c.id)->toolTip().toStdString(), c.tip);
    }
    TheApp().router.Execute(33177);
    EXPECT_EQ(PenBrushWindow, nullptr);

    ASSERT_TRUE(TheApp().router.Execute(33127));
    ASSERT_NE(BitmapEditWindow, nullptr);
    for (int id : {CEditionBitmap::IDC_FILL, CEditionBitmap::IDC_REPLACE, CEditionBitmap::IDC_TAKE})
        expectPicture(*BitmapEditWindow, id);
    DestroyBitmapEditPalette();

    CDlgNewLogo library(nullptr, GetActiveView(), CurrentProgramFolders().LogoFolder);
    ASSERT_TRUE(library.OnInitDialog());
    for (int id :
         {CDlgNewLogo::IDC_QUIT, CDlgNewLogo::IDC_SEARCH, CDlgNewLogo::IDC_MENU, CDlgNewLogo::IDC_REBUILD,
          CDlgNewLogo::IDC_LOCK, CDlgNewLogo::IDC_DELETE, CDlgNewLogo::IDC_PREVIOUS, CDlgNewLogo::IDC_NEXT,
          CDlgNewLogo::IDC_ZOOM, CDlgNewLogo::IDC_VALIDATION, CDlgNewLogo::IDC_PRESENTATION})
        expectPicture(library, id);
    // A picture button keeps its tip and its mnemonic as its key.
    QAbstractButton* quit = qobject_cast<QAbstractButton*>(library.GetDlgItem(CDlgNewLogo::IDC_QUIT));
    EXPECT_EQ(quit->toolTip().toStdString(), "Retour au Calquerix");
    EXPECT_EQ(quit->shortcut(), QKeySequence::mnemonic("&Quitter"));
    auto* picture = qobject_cast<QLabel*>(library.GetDlgItem(CDlgNewLogo::IDC_COLLECTION_PICTURE));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
}

} // namespace
