/*
 * Builds one shared action per command and hangs it in menus and toolbars, so a state set once
 * shows everywhere. A triggered action goes through Execute to the router; a successful command,
 * like a newly active child window, queues one UpdateCommands, which asks the router for the state
 * of every action. Actions, bars and panes are found by number in maps, and an unknown number is
 * ignored or gives an empty answer. Menus and bars can only hold actions the constructor has
 * already made.
 */
#include "platform/ui/MainFrame.h"

#include "platform/settings/Profile.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace plat::ui {

namespace {

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

Qt::ToolBarArea ToArea(MainFrame::Dock dock)
{
    switch (dock) {
    case MainFrame::Dock::Bottom:
        return Qt::BottomToolBarArea;
    case MainFrame::Dock::Left:
        return Qt::LeftToolBarArea;
    case MainFrame::Dock::Right:
        return Qt::RightToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

// A picture file (a resource or an absolute path) or a name of the icon theme.
QIcon CommandPicture(const std::string& picture)
{
    // The caller makes sure the name is not empty, since front() needs a character. ":/open.png"
    // and "/usr/x.png" are read as files, "document-open" as a theme name.
    if (picture.front() == ':' || picture.front() == '/')
        return QIcon(ToQ(picture));
    return QIcon::fromTheme(ToQ(picture));
}

// Bar 5 with "Dock" gives "Bar5-Dock". Saving and loading both build their keys here, so a change
// of form loses the saved layouts.
std::string BarKey(int barId, const char* what)
{
    return "Bar" + std::to_string(barId) + "-" + what;
}

} // namespace

// The router is kept by reference and must outlive the frame. The actions are made from the table
// once, here, so commands added to it later get none.
MainFrame::MainFrame(const CommandTable& commands, CommandRouter& router, QWidget* parent)
    : QMainWindow(parent), commands_(commands), router_(router)
{
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    // The handler runs before the update is queued, so the commands' state is asked for after the
    // handler has taken note of the new child. The child is null when no window is active.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
        if (onActivate_)
            onActivate_(child);
        RequestUpdate();
    });
    for (const CommandInfo& info : commands_) {
        auto* action = new QAction(ToQ(info.label), this);
        if (!info.accelerator.empty())
            action->setShortcut(QKeySequence(ToQ(info.accelerator)));
        if (!info.icon.empty())
            action->setIcon(CommandPicture(info.icon));
        // Without a tooltip the label serves. The text is captured by value below, so the fixed
        // tip can come back after the provider has replaced it.
        const QString fixedTip = ToQ(info.tooltip.empty() ? info.label : info.tooltip);
        action->setToolTip(fixedTip);
        action->setStatusTip(ToQ(info.status));
        action->setData(info.id);
        const int id = info.id;
        connect(action, &QAction::hovered, this, [this, action, id, fixedTip] {
            std::string text;
            action->setToolTip(tipProvider_ && tipProvider_(id, text) ? ToQ(text) : fixedTip);
        });
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        addAction(action); // its accelerator works with the menus closed
        actions_[id] = action;
    }
}

MainFrame::~MainFrame() = default;

QAction* MainFrame::Action(int id) const
{
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::SetMenus(const std::vector<MenuItem>& menus)
{
    menuBar()->clear();
    for (const MenuItem& popup : menus) {
        QMenu* menu = menuBar()->addMenu(ToQ(popup.text));
        FillMenu(menu, popup.items);
    }
}

QMenu* MainFrame::MakePopupMenu(const MenuItem& popup, QWidget* parent)
{
    auto* menu = new QMenu(ToQ(popup.text), parent);
    FillMenu(menu, popup.items);
    return menu;
}

// Each popup, nested ones included, gets its own connection, so opening a submenu refreshes the
// commands again. Items whose number has no action are left out.
void MainFrame::FillMenu(QMenu* menu, const std::vector<MenuItem>& items)
{
    // The menu's commands take their state just before it shows.
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
    for (const MenuItem& item : items) {
        // Items are tested before the number: a popup counts as one whatever its id, while an
        // entry with id 0 and no items becomes a separator even if it has a text.
        if (item.IsPopup()) {
            FillMenu(menu->addMenu(ToQ(item.text)), item.items);
        } else if (item.id == 0) {
            menu->addSeparator();
        } else if (QAction* action = Action(item.id)) {
            // The action is shared, so this text replaces the label in every menu and toolbar that
            // holds the command.
            if (!item.text.empty())
                action->setText(ToQ(item.text));
            menu->addAction(action);
        }
    }
}

void MainFrame::UpdateCommands()
{
    // Cleared before the handlers run: a request made by one of them then queues a fresh update
    // instead of being dropped.
    updatePending_ = false;
    for (const auto& [id, action] : actions_) {
        const CommandUI ui = router_.Update(id);
        action->setEnabled(ui.enabled);
        // Once checkable, an action stays so; a command that reports 0 after having been checked
        // is shown unchecked rather than turned back into a plain item.
        action->setCheckable(ui.checked != 0 || action->isCheckable());
        // Setting the check emits toggled but not triggered, so refreshing the state never
        // executes the command.
        action->setChecked(ui.checked != 0);
        if (ui.text)
            action->setText(ToQ(*ui.text));
        if (ui.visible)
            action->setVisible(*ui.visible);
    }
}

// Merges requests: ten calls before the event loop comes round cause one update.
void MainFrame::RequestUpdate()
{
    if (updatePending_)
        return;
    updatePending_ = true;
    // A zero delay runs this after the current event is done. If a menu has opened meanwhile,
    // UpdateCommands has already cleared the flag and the timer has nothing to do. With the frame
    // as context, the call is dropped when the frame is destroyed.
    QTimer::singleShot(0, this, [this] {
        if (updatePending_)
            UpdateCommands();
    });
}

bool MainFrame::Execute(int id)
{
    const bool done = router_.Execute(id);
    if (done)
        RequestUpdate();
    return done;
}

// The window deletes itself and its view when closed, so callers must not keep the pointer beyond
// that. Making it active reaches the activation handler through the MDI area's signal.
QMdiSubWindow* MainFrame::AddChild(QWidget* view, const std::string& title)
{
    QMdiSubWindow* child = mdi_->addSubWindow(view);
    child->setWindowTitle(ToQ(title));
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    mdi_->setActiveSubWindow(child);
    return child;
}

QMdiSubWindow* MainFrame::ActiveChild() const
{
    return mdi_->activeSubWindow();
}

QToolBar* MainFrame::AddControlBar(int barId, const std::string& title, const std::vector<int>& commandIds)
{
    auto* bar = new QToolBar(ToQ(title), this);
    // The object name, such as "bar5", lets the toolbar be found by number among the frame's
    // children.
    bar->setObjectName(QString("bar%1").arg(barId));
    for (int id : commandIds) {
        if (id == 0)
            bar->addSeparator();
        else if (QAction* action = Action(id))
            bar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, bar);
    bars_[barId] = bar;
    return bar;
}

QToolBar* MainFrame::ControlBar(int barId) const
{
    const auto it = bars_.find(barId);
    return it == bars_.end() ? nullptr : it->second;
}

void MainFrame::ShowControlBar(int barId, bool show)
{
    if (QToolBar* bar = ControlBar(barId))
        bar->setHidden(!show);
}

bool MainFrame::IsControlBarShown(int barId) const
{
    QToolBar* bar = ControlBar(barId);
    return bar && !bar->isHidden();
}

// Moves a bar without changing whether it is shown.
void MainFrame::DockControlBar(int barId, Dock dock)
{
    QToolBar* bar = ControlBar(barId);
    if (!bar)
        return;
    // Read first, because setWindowFlags hides the widget; the last line puts the earlier state
    // back.
    const bool hidden = bar->isHidden();
    if (dock == Dock::Floating) {
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar->setProperty("floating", true);
    } else {
        // A floating bar is a window of its own and has to become a plain child widget again
        // before the frame can lay it out.
        if (bar->property("floating").toBool()) {
            bar->setProperty("floating", false);
            bar->setWindowFlags(Qt::Widget);
        }
        addToolBar(ToArea(dock), bar);
    }
    bar->setHidden(hidden);
}

MainFrame::Dock MainFrame::DockOf(int barId) const
{
    QToolBar* bar = ControlBar(barId);
    if (!bar)
        return Dock::Top;
    // The property is asked first, since toolBarArea has no value that means floating.
    if (bar->property("floating").toBool())
        return Dock::Floating;
    switch (toolBarArea(bar)) {
    case Qt::BottomToolBarArea:
        return Dock::Bottom;
    case Qt::LeftToolBarArea:
        return Dock::Left;
    case Qt::RightToolBarArea:
        return Dock::Right;
    default:
        return Dock::Top;
    }
}

// The dock is stored as its number in the enum, Top 0 to Floating 4, so reordering Dock would
// change the meaning of saved profiles.
void MainFrame::SaveBarState(Profile& profile, const std::string& section) const
{
    for (const auto& [barId, bar] : bars_) {
        profile.WriteInt(section, BarKey(barId, "Visible"), IsControlBarShown(barId) ? 1 : 0);
        profile.WriteInt(section, BarKey(barId, "Dock"), static_cast<int>(DockOf(barId)));
    }
}

void MainFrame::LoadBarState(const Profile& profile, const std::string& section)
{
    for (const auto& [barId, bar] : bars_) {
        // The default -1 lies outside both accepted ranges, so a missing entry and a damaged one
        // alike leave the bar as it is. A stored 2 docks it at the left, a stored 9 is ignored.
        const int dock = profile.GetInt(section, BarKey(barId, "Dock"), -1);
        if (dock >= static_cast<int>(Dock::Top) && dock <= static_cast<int>(Dock::Floating))
            DockControlBar(barId, static_cast<Dock>(dock));
        const int visible = profile.GetInt(section, BarKey(barId, "Visible"), -1);
        if (visible == 0 || visible == 1)
            ShowControlBar(barId, visible == 1);
    }
}

// Replaces all panes; their texts, colours and enabled states are lost. Deleting a label also
// takes it out of the status bar.
void MainFrame::SetIndicators(const std::vector<int>& paneIds)
{
    for (auto& [id, pane] : panes_)
        delete pane.label;
    panes_.clear();
    bool first = true;
    for (int id : paneIds) {
        auto* label = new QLabel(statusBar());
        label->setObjectName(QString("pane%1").arg(id));
        label->setAutoFillBackground(true);
        if (first)
            statusBar()->addWidget(label, 1);
        else
            statusBar()->addPermanentWidget(label);
        first = false;
        panes_[id].label = label;
    }
}

void MainFrame::ShowPane(Pane& pane)
{
    pane.label->setText(pane.enabled ? ToQ(pane.text) : QString());
}

void MainFrame::SetPaneText(int paneId, const std::string& text)
{
    const auto it = panes_.find(paneId);
    if (it == panes_.end())
        return;
    // The text is kept even while the pane is disabled, and appears when EnablePane turns it on.
    it->second.text = text;
    ShowPane(it->second);
}

// Gives what the label shows, so a disabled pane reads as empty although its text is still stored.
std::string MainFrame::GetPaneText(int paneId) const
{
    const auto it = panes_.find(paneId);
    return it == panes_.end() ? std::string() : it->second.label->text().toStdString();
}

void MainFrame::EnablePane(int paneId, bool enabled)
{
    const auto it = panes_.find(paneId);
    if (it == panes_.end())
        return;
    it->second.enabled = enabled;
    ShowPane(it->second);
}

bool MainFrame::IsPaneEnabled(int paneId) const
{
    const auto it = panes_.find(paneId);
    return it != panes_.end() && it->second.enabled;
}

void MainFrame::SetPaneBackground(int paneId, gdi::Color color)
{
    const auto it = panes_.find(paneId);
    if (it == panes_.end())
        return;
    QPalette palette = it->second.label->palette();
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. The colour is
    // visible because SetIndicators makes the labels fill their background.
    palette.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    it->second.label->setPalette(palette);
}

void MainFrame::ClearPaneBackground(int paneId)
{
    const auto it = panes_.find(paneId);
    if (it != panes_.end())
        it->second.label->setPalette(statusBar()->palette());
}

} // namespace plat::ui
