#pragma once
// The application's main window: child document windows in an MDI area, a menu bar and
// toolbars built from the command table, a status bar of panes addressed by number, and the
// command router behind all of them. It works unshown as well (offscreen tests drive it by
// triggering its actions and reading their state).

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/CommandRouter.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace plat {
class Profile;
}

namespace plat::ui {

// One command of the table: its number, menu text ("&" before the mnemonic), accelerator
// ("Ctrl+Z"), picture file for toolbars, tooltip and status-bar text.
struct CommandInfo {
    int id = 0;
    std::string label{};
    std::string accelerator{};
    std::string icon{};
    std::string tooltip{};
    std::string status{};
};

using CommandTable = std::vector<CommandInfo>;

// A menu: a command (by number), a separator (id 0 without items) or a popup with items.
struct MenuItem {
    int id = 0;
    std::string text{}; // a popup's title; for a command, replaces the table's label
    std::vector<MenuItem> items{};
    bool IsPopup() const { return !items.empty(); }
};

class MainFrame : public QMainWindow {
public:
    MainFrame(const CommandTable& commands, CommandRouter& router, QWidget* parent = nullptr);
    ~MainFrame() override;

    CommandRouter& Router() { return router_; }

    // ---- menus and commands ---------------------------------------------------------
    void SetMenus(const std::vector<MenuItem>& menus);
    // A popup menu of the same kind (context menus), run by the caller.
    QMenu* MakePopupMenu(const MenuItem& popup, QWidget* parent);
    // The action of a command (one per command, shared by menus and toolbars); null for a
    // number not in the table.
    QAction* Action(int id) const;
    // Runs the update handlers of every command and sets the actions' state; done when a
    // menu is about to show, and once after a child window becomes active or the caller
    // says the selection or document changed (RequestUpdate).
    void UpdateCommands();
    void RequestUpdate();
    // As a click of the menu item or toolbar button.
    bool Execute(int id);

    // ---- child windows ---------------------------------------------------------------
    QMdiArea* MdiArea() const { return mdi_; }
    QMdiSubWindow* AddChild(QWidget* view, const std::string& title);
    QMdiSubWindow* ActiveChild() const;
    // Told when another child window (or none) becomes active.
    void SetActivationHandler(std::function<void(QMdiSubWindow*)> handler)
    {
        onActivate_ = std::move(handler);
    }
    // Asked for a command's tip each time the pointer comes over its button or item: true with
    // the text in place of the fixed tip; false keeps the fixed one.
    using ToolTipProvider = std::function<bool(int id, std::string& text)>;
    void SetToolTipProvider(ToolTipProvider provider) { tipProvider_ = std::move(provider); }

    // ---- toolbars --------------------------------------------------------------------
    enum class Dock { Top, Bottom, Left, Right, Floating };
    // Command 0 is a separator.
    QToolBar* AddControlBar(int barId, const std::string& title, const std::vector<int>& commandIds);
    QToolBar* ControlBar(int barId) const;
    void ShowControlBar(int barId, bool show);
    bool IsControlBarShown(int barId) const;
    void DockControlBar(int barId, Dock dock);
    Dock DockOf(int barId) const;
    // Keeps which bars are shown and where they are docked in the profile section, and puts
    // them back. A bar the profile does not know keeps its place.
    void SaveBarState(Profile& profile, const std::string& section) const;
    void LoadBarState(const Profile& profile, const std::string& section);

    // ---- status bar ------------------------------------------------------------------
    // Panes from left to right; the first takes the width left over (id 0: the message pane).
    void SetIndicators(const std::vector<int>& paneIds);
    void SetPaneText(int paneId, const std::string& text);
    std::string GetPaneText(int paneId) const;
    // A disabled pane shows no text.
    void EnablePane(int paneId, bool enabled);
    bool IsPaneEnabled(int paneId) const;
    void SetPaneBackground(int paneId, gdi::Color color);
    void ClearPaneBackground(int paneId);

private:
    struct Pane {
        QLabel* label = nullptr;
        std::string text;
        bool enabled = true;
    };
    void FillMenu(QMenu* menu, const std::vector<MenuItem>& items);
    void ShowPane(Pane& pane);

    const CommandTable& commands_;
    CommandRouter& router_;
    QMdiArea* mdi_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, QToolBar*> bars_;
    std::map<int, Pane> panes_;
    std::function<void(QMdiSubWindow*)> onActivate_;
    ToolTipProvider tipProvider_;
    bool updatePending_ = false;
};

} // namespace plat::ui
