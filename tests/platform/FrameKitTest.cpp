// The frame kit, unshown: command routing with update handlers along the chain, menus and
// toolbars built from the command table, toolbar state kept in the profile, child windows
// and the status bar panes.

#include "platform/settings/Profile.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the command router and the main frame by calling them directly, with lists and locals
// recording what ran. Tests hang command and update handlers on five targets, and the router tries
// these in order for both running a command and asking its state. The frame uses the same router:
// its menus and bars share one action per command, take their state from the update handlers and
// send triggers back along the chain. The handlers append names to one shared list, so its
// contents show who ran and in what order.
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_VIEW_GRID = 32790;
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_NOBODY = 40000;
// Both ends belong to the range, which gives ten commands, 33000 to 33009.
constexpr int ID_TOOL_FIRST = 33000;
constexpr int ID_TOOL_LAST = 33009;

// The chain a command goes along: view, document, child frame, main frame, application.
struct Chain {
    plat::ui::CommandTarget view, document, child, frame, application;
    std::vector<std::string> calls;
    // Declared after the targets it points to, so it is destroyed before them.
    plat::ui::CommandRouter router;

    // The order of this list is the precedence: the view is asked first and the application last.
    // The router is given addresses of members, so a Chain must stay where it was built.
    Chain() { router.SetChain({&view, &document, &child, &frame, &application}); }
    // Adds a handler that only notes its name. The name is copied into the handler, but the list
    // is reached through this object, which must outlive any call.
    void Record(plat::ui::CommandTarget& target, int id, const std::string& who)
    {
        target.On(id, [this, who] { calls.push_back(who); });
    }
};

TEST(CommandRouting, TheFirstHandlerAlongTheChainRunsTheCommand)
{
    Chain chain;
    chain.Record(chain.document, ID_EDIT_COPY, "document");
    chain.Record(chain.application, ID_EDIT_COPY, "application");
    chain.Record(chain.application, ID_FILE_NEW, "application");
    // One handler serves the whole range and is told which command came: 33003 - 33000 gives "tool
    // 3".
    chain.view.OnRange(ID_TOOL_FIRST, ID_TOOL_LAST,
                       [&](int id) { chain.calls.push_back("tool " + std::to_string(id - ID_TOOL_FIRST)); });

    EXPECT_TRUE(chain.router.Execute(ID_EDIT_COPY));
    EXPECT_TRUE(chain.router.Execute(ID_FILE_NEW));
    EXPECT_TRUE(chain.router.Execute(ID_TOOL_FIRST + 3));
    EXPECT_FALSE(chain.router.Execute(ID_NOBODY));
    // The application also handles the copy command, but its name is missing for it: the document
    // comes earlier in the chain and the search ends there.
    EXPECT_EQ(chain.calls, (std::vector<std::string>{"document", "application", "tool 3"}));

    // A command nobody handles is disabled; one handled without an update handler is enabled.
    EXPECT_FALSE(chain.router.Update(ID_NOBODY).enabled);
    EXPECT_TRUE(chain.router.Update(ID_FILE_NEW).enabled);
}

TEST(CommandRouting, AnUpdateHandlerThatDisablesStopsTheCommand)
{
    Chain chain;
    bool canUndo = false;
    chain.Record(chain.document, ID_EDIT_UNDO, "undo");
    // The flag is captured by reference and read again at each update, so changing it later
    // changes the command's state without a new registration.
    chain.document.OnUpdate(ID_EDIT_UNDO, [&](plat::ui::CommandUI& ui) {
        ui.Enable(canUndo);
        ui.SetText(canUndo ? "&Annuler Déplacer" : "&Annuler");
    });
    // The view's update handler comes first and hides the document's.
    bool gridShown = true;
    chain.Record(chain.frame, ID_VIEW_GRID, "grid");
    chain.view.OnUpdate(ID_VIEW_GRID, [&](plat::ui::CommandUI& ui) { ui.SetCheck(gridShown ? 1 : 0); });
    chain.frame.OnUpdate(ID_VIEW_GRID, [](plat::ui::CommandUI& ui) { ui.Enable(false); });

    EXPECT_FALSE(chain.router.Update(ID_EDIT_UNDO).enabled);
    EXPECT_EQ(chain.router.Update(ID_EDIT_UNDO).text, "&Annuler");
    // Running a command asks its update handler first. The document does have a handler for it,
    // yet the list stays empty while the flag is off.
    EXPECT_FALSE(chain.router.Execute(ID_EDIT_UNDO));
    EXPECT_TRUE(chain.calls.empty());
    canUndo = true;
    EXPECT_TRUE(chain.router.Execute(ID_EDIT_UNDO));
    EXPECT_EQ(chain.router.Update(ID_EDIT_UNDO).text, "&Annuler Déplacer");

    // The update handler and the command handler are looked up separately. The view only answers
    // for the state and the frame runs the command; the frame's own update handler, which would
    // disable it, is never reached.
    const plat::ui::CommandUI grid = chain.router.Update(ID_VIEW_GRID);
    EXPECT_TRUE(grid.enabled);
    EXPECT_EQ(grid.checked, 1);
    EXPECT_TRUE(chain.router.Execute(ID_VIEW_GRID));
    EXPECT_EQ(chain.calls, (std::vector<std::string>{"undo", "grid"}));
}

class FrameKit : public ::testing::Test {
protected:
    // In the menu lists a bare 0 is a separator, while a 0 with a title and entries is a popup,
    // which may sit inside another.
    FrameKit() : frame(commands, chain.router)
    {
        frame.SetMenus({
            {0, "&Fichier", {{ID_FILE_NEW}, {0}, {ID_NOBODY}}},
            {0, "&Edition", {{ID_EDIT_UNDO}, {ID_EDIT_COPY}, {0, "Affichage", {{ID_VIEW_GRID}}}}},
        });
    }

    // The member order matters: the frame is constructed from this table and the chain's router,
    // so both must come before it and are destroyed after it.
    const plat::ui::CommandTable commands = {
        {ID_FILE_NEW, "&Nouveau", "Ctrl+N", "", "Nouveau document", "Crée un document"},
        {ID_EDIT_UNDO, "&Annuler", "Ctrl+Z", "", "", ""},
        {ID_EDIT_COPY, "&Copier", "Ctrl+C", "", "", ""},
        {ID_VIEW_GRID, "&Grille", "", "", "", ""},
        {ID_NOBODY, "Rien", "", "", "", ""},
    };
    Chain chain;
    plat::ui::MainFrame frame;
};

TEST_F(FrameKit, MenusComeFromTheCommandTableAndTakeTheirStateBeforeShowing)
{
    const QList<QAction*> menus = frame.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text().toStdString(), "&Fichier");
    QMenu* file = menus[0]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 3);
    // The menu holds the very action that the frame returns for the command, so one change of
    // state shows wherever the command appears.
    EXPECT_EQ(file->actions()[0], frame.Action(ID_FILE_NEW));
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    EXPECT_EQ(frame.Action(ID_FILE_NEW)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(frame.Action(ID_FILE_NEW)->toolTip().toStdString(), "Nouveau document");
    QMenu* edit = menus[1]->menu();
    ASSERT_EQ(edit->actions().size(), 3);
    ASSERT_NE(edit->actions()[2]->menu(), nullptr) << "a popup inside a popup";

    bool canUndo = false;
    chain.Record(chain.document, ID_EDIT_UNDO, "undo");
    chain.Record(chain.application, ID_FILE_NEW, "new");
    chain.document.OnUpdate(ID_EDIT_UNDO, [&](plat::ui::CommandUI& ui) {
        ui.Enable(canUndo);
        ui.SetText("&Annuler Couleur");
    });
    chain.Record(chain.frame, ID_VIEW_GRID, "grid");
    chain.frame.OnUpdate(ID_VIEW_GRID, [](plat::ui::CommandUI& ui) { ui.SetCheck(); });
    // No menu is opened here, so the signal Qt sends before showing one is sent by hand; it makes
    // the frame fetch fresh states. The grid command is updated too, although it sits in the popup
    // inside this menu.
    emit edit->aboutToShow();
    EXPECT_FALSE(frame.Action(ID_EDIT_UNDO)->isEnabled());
    EXPECT_EQ(frame.Action(ID_EDIT_UNDO)->text().toStdString(), "&Annuler Couleur");
    EXPECT_FALSE(frame.Action(ID_NOBODY)->isEnabled());
    EXPECT_TRUE(frame.Action(ID_VIEW_GRID)->isChecked());

    // A disabled command does not run, whatever triggers it.
    frame.Action(ID_EDIT_UNDO)->trigger();
    // Calling the frame directly goes round the disabled action, so this checks that the router
    // refuses as well.
    EXPECT_FALSE(frame.Execute(ID_EDIT_UNDO));
    canUndo = true;
    // Changing the flag does not touch the action, which stays disabled until the states are
    // fetched again, and Qt ignores a trigger on a disabled action.
    frame.UpdateCommands();
    frame.Action(ID_EDIT_UNDO)->trigger();
    frame.Action(ID_FILE_NEW)->trigger();
    EXPECT_EQ(chain.calls, (std::vector<std::string>{"undo", "new"}));
}

TEST_F(FrameKit, ATipProviderSpeaksForTheCommandsItKnowsWhenThePointerComesOver)
{
    std::string font = "Police TrueType : Arial";
    // Returning false declines the command and leaves it its fixed tip. The text is captured by
    // reference, so emptying it later makes the provider decline the copy command as well.
    frame.SetToolTipProvider([&font](int id, std::string& text) {
        if (id != ID_EDIT_COPY || font.empty())
            return false;
        text = font;
        return true;
    });
    QAction* copy = frame.Action(ID_EDIT_COPY);
    // Sends the hovered signal without a pointer; the tip is worked out at that moment and not
    // when the provider is set.
    copy->hover();
    EXPECT_EQ(copy->toolTip().toStdString(), "Police TrueType : Arial");
    font.clear();
    copy->hover();
    // The table gives this command no tip of its own, so its menu text stands in, with the
    // ampersand kept.
    EXPECT_EQ(copy->toolTip().toStdString(), "&Copier") << "back to the fixed tip";
    frame.Action(ID_FILE_NEW)->hover();
    EXPECT_EQ(frame.Action(ID_FILE_NEW)->toolTip().toStdString(), "Nouveau document");
}

TEST_F(FrameKit, ToolbarsShowHideDockAndKeepTheirStateInTheProfile)
{
    // The 0 becomes a separator and counts as an action, which makes three for two commands.
    frame.AddControlBar(1, "Standard", {ID_FILE_NEW, 0, ID_EDIT_COPY});
    frame.AddControlBar(2, "Affichage", {ID_VIEW_GRID});
    ASSERT_NE(frame.ControlBar(1), nullptr);
    EXPECT_EQ(frame.ControlBar(1)->actions().size(), 3);
    EXPECT_EQ(frame.ControlBar(1)->actions()[0], frame.Action(ID_FILE_NEW))
        << "menus and bars share the action";
    EXPECT_TRUE(frame.IsControlBarShown(1));
    frame.ShowControlBar(2, false);
    frame.DockControlBar(1, plat::ui::MainFrame::Dock::Left);
    EXPECT_FALSE(frame.IsControlBarShown(2));
    EXPECT_EQ(frame.DockOf(1), plat::ui::MainFrame::Dock::Left);

    const auto file = std::filesystem::temp_directory_path() / "calquerix-bars.ini";
    // Clears what an interrupted earlier run may have left, so the state read below can only come
    // from this test.
    std::filesystem::remove(file);
    {
        // This object is gone at the end of the block and another one reads the file, so the state
        // has to pass through the disk.
        plat::Profile profile(file);
        frame.SaveBarState(profile, "CALQUERIX");
    }
    // A second frame with its own chain stands for the next start of the program. Its bars begin
    // in their default places, so a bar 1 docked left and a hidden bar 2 can only come from the
    // profile.
    Chain otherChain;
    plat::ui::MainFrame other(commands, otherChain.router);
    other.AddControlBar(1, "Standard", {ID_FILE_NEW});
    other.AddControlBar(2, "Affichage", {ID_VIEW_GRID});
    other.AddControlBar(3, "Nouvelle", {ID_EDIT_COPY});
    other.DockControlBar(3, plat::ui::MainFrame::Dock::Bottom);
    other.LoadBarState(plat::Profile(file), "CALQUERIX");
    EXPECT_EQ(other.DockOf(1), plat::ui::MainFrame::Dock::Left);
    EXPECT_TRUE(other.IsControlBarShown(1));
    EXPECT_FALSE(other.IsControlBarShown(2));
    EXPECT_TRUE(other.IsControlBarShown(3)) << "a bar the profile does not know keeps its state";
    EXPECT_EQ(other.DockOf(3), plat::ui::MainFrame::Dock::Bottom);
    std::filesystem::remove(file);
}

TEST_F(FrameKit, ChildWindowsActivateAndTheCommandsFollow)
{
    std::vector<QMdiSubWindow*> activated;
    frame.SetActivationHandler([&](QMdiSubWindow* child) { activated.push_back(child); });
    frame.show();
    QMdiSubWindow* first = frame.AddChild(new QLabel("un"), "Dessin1");
    QMdiSubWindow* second = frame.AddChild(new QLabel("deux"), "Dessin2");
    EXPECT_EQ(frame.ActiveChild(), second);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
    // The child added last was the active one, so this is a real change and must reach the
    // handler.
    frame.MdiArea()->setActiveSubWindow(first);
    ASSERT_FALSE(activated.empty());
    // Only the last entry is compared, because adding the two children may already have reported
    // activations of its own.
    EXPECT_EQ(activated.back(), first);
    EXPECT_EQ(first->windowTitle().toStdString(), "Dessin1");
    frame.hide();
}

TEST_F(FrameKit, StatusBarPanesByNumber)
{
    constexpr int Message = 0, Position = 59142, Memory = 59143;
    frame.SetIndicators({Message, Position, Memory});
    frame.SetPaneText(Position, "X: 1.000  Y: 2.000");
    EXPECT_EQ(frame.GetPaneText(Position), "X: 1.000  Y: 2.000");
    frame.EnablePane(Position, false);
    // Disabling hides the text but keeps it: once enabled again, the pane shows it without a new
    // SetPaneText.
    EXPECT_EQ(frame.GetPaneText(Position), "") << "a disabled pane shows nothing";
    EXPECT_FALSE(frame.IsPaneEnabled(Position));
    frame.EnablePane(Position, true);
    EXPECT_EQ(frame.GetPaneText(Position), "X: 1.000  Y: 2.000");
    frame.SetPaneBackground(Memory, plat::gdi::MakeColor(255, 0, 0));
    // The label is found by its object name, "pane" and the number, here "pane59143"; renaming the
    // labels in the frame would break this lookup.
    auto* pane = frame.findChild<QLabel*>(QString("pane%1").arg(Memory));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->palette().color(QPalette::Window), QColor(255, 0, 0));
    // A number that was not among the indicators is ignored when written and reads back as empty
    // text.
    frame.SetPaneText(12345, "nowhere");
    EXPECT_EQ(frame.GetPaneText(12345), "");
}

} // namespace
