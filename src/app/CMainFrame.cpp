// The main window of the program.

#include "app/CMainFrame.h"

#include "generated/CommandIds.h"
#include "logos/GlazoroDataBase.h"
#include "tools/Bridge.h"

#include "app/CommandTable.h"
#include "app/MemoryStatus.h"
#include "app/ProgramDocuments.h"
#include "app/ProgramFolders.h"
#include "app/ProgramIcons.h"
#include "app/ToolBarManagement.h"
#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CSeeCmyk.h"
#include "colours/window/CSetupPenBrush.h"
#include "colours/window/SSeeDataDlg.h"
#include "dialogs/CDlgShadowTrans.h"
#include "dialogs/CEditionBitmap.h"
#include "dialogs/MagicContour.h"
#include "pathops/view/CSoudureDlg.h"
#include "platform/settings/Profile.h"
#include "platform/system/Memory.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/MakerServers.h"
#include "tools/CurrentTool.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/STransformDlg.h"
#include "view/SView.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>

namespace {

// Wires the main window's commands to toolbars, status panes, tool windows and open documents. The
// constructor registers a handler, and often an update callback, per command; OnCreate then makes
// and docks the bars, applies the saved or first-run layout and starts a one-second timer. OnClose
// reverses this once the documents agree to close. Pointers such as ColorPanel and PenBrushWindow
// are shared state: handlers, check marks and OnClose take a non-null one to mean an open window.
// The profile carries the bar layout and two window flags from one run to the next.
CMainFrame* mainFrame = nullptr;

// OnClose writes the toolbar layout to this section and OnCreate reads it back, so both need the
// same name. An empty section is taken for a first run.
constexpr const char* BarStateSection = "CALQUERIX";
// The Window menu's document items (cmd::Window1 on) and the File menu's recent files
// (cmd::RecentFile1 on).
constexpr int DocumentWindowCommands = 9;
constexpr int RecentFileCommands = 5;

// Kept as 1 or 0. OnClose does not call this, so a window still open when the program ends keeps
// its 1.
void StoreWindowShown(const char* key, bool shown)
{
    plat::Profile::Application().WriteInt("Preference", key, shown ? 1 : 0);
}

// A new colour window stays above the main frame; the main frame stays active and the keys go
// to the new window. A window the user closes is gone: the next command makes a new one.
template <typename Window>
void OpenColourWindow(Window*& pointer, CMainFrame* frame, std::function<void()> whenClosed)
{
    auto* window = new Window;
    pointer = window;
    // The handler holds its own copy of whenClosed because it outlives this call. An empty
    // function, as OnColorReadout passes, is tested for first, since calling one would throw.
    window->SetClosedHandler([whenClosed](plat::ui::ToolWindow& closed) {
        if (whenClosed)
            whenClosed();
        delete &closed;
    });
    if (!window->CreatePanel(frame)) {
        delete window;
        return;
    }
    frame->activateWindow();
    if (window->HasWindow())
        window->Window()->setFocus(Qt::OtherFocusReason);
}
// Below this much free physical memory the undo history is given up.
constexpr uint64_t LowMemoryBytes = 64ull * 1024 * 1024;

// The command table, once the standard pictures have a theme to come from: the frame makes
// every command's action, with its picture, before its own body runs.
const plat::ui::CommandTable& CommandsWithPictures()
{
    InstallIconTheme();
    return ProgramCommands();
}

} // namespace

CMainFrame* TheMainFrame()
{
    return mainFrame;
}

CMainFrame::CMainFrame(plat::ui::CommandRouter& router) : plat::ui::MainFrame(CommandsWithPictures(), router)
{
    // Set before the rest of the body, so that TheMainFrame already answers while the commands are
    // being registered.
    mainFrame = this;
    SetViewHost(this);
    setWindowTitle("Calquerix");
    SetMenus(ProgramMenus());
    On(cmd::ShowStatusBar, [this] {
        // Hiding the bar also clears clockShown, so UpdateClockPane returns at once on later
        // ticks. Showing the bar again does not bring the clock back; that takes the ShowClock
        // command.
        statusBarShown = statusBarShown ? 0 : 1;
        statusBar()->setVisible(statusBarShown != 0);
        if (!statusBarShown)
            clockShown = 0;
    });
    OnUpdate(cmd::ShowStatusBar, [this](plat::ui::CommandUI& ui) { ui.SetCheck(statusBarShown); });
    On(cmd::ShowClock, [this] {
        clockShown = clockShown ? 0 : 1;
        EnablePane(PaneClock, clockShown != 0);
        // Fills the pane now instead of leaving it until the next timer tick, up to a second away.
        UpdateClockPane();
    });
    OnUpdate(cmd::ShowClock, [this](plat::ui::CommandUI& ui) { ui.SetCheck(clockShown); });
    // Commands that show or hide a toolbar, and those that only show one.
    const std::pair<int, int> toggles[] = {{cmd::ShowStandardBar, cmd::StandardBar},
                                           {cmd::ShowToolsBar, cmd::ToolsBar},
                                           {cmd::ShowSelectionBar, cmd::SelectionBar},
                                           {cmd::ShowManipulateBar, cmd::ManipulateBar},
                                           {cmd::ShowTextBar, cmd::TextBar},
                                           {cmd::ShowSegmentBar, cmd::SegmentBar},
                                           {cmd::ShowArcBar, cmd::ArcBar},
                                           {cmd::ShowBezierBar, cmd::BezierBar},
                                           {cmd::ShowCircleBar, cmd::CircleBar},
                                           {cmd::ShowPolygonBar, cmd::PolygonBar},
                                           {cmd::ShowEraseBar, cmd::EraseBar},
                                           {cmd::ShowColourBar, cmd::ColourBar},
                                           {cmd::ShowJustifyBar, cmd::JustificationBar},
                                           {cmd::ShowBitmapToolsBar, cmd::BitmapToolsBar},
                                           {cmd::ReferencePointBar, cmd::ReferencePointBar},
                                           {cmd::ShowZoomBar, cmd::ZoomBar},
                                           {cmd::CutMarksBar, cmd::ColourBar},
                                           {cmd::ToggleCommentBar, cmd::CommentBar},
                                           {cmd::ToggleGaugeletBar, cmd::GaugeletBar},
                                           {cmd::ToggleDimensionLinesBar, cmd::DimensionLinesBar},
                                           {cmd::ToggleLogoSearchBar, cmd::LogoSearchBar},
                                           {cmd::ShowJustificationBar, cmd::JustificationBar},
                                           {cmd::ToggleWebBar, cmd::WebBar},
                                           {cmd::ToggleCutMarksBar, cmd::CutMarksBar}};
    // The init-capture copies the bar's id into each lambda. The handlers outlive the table, which
    // is a local array, so a reference into it would dangle once the constructor ends.
    for (const auto& [command, bar] : toggles) {
        On(command, [this, bar = bar] { ShowControlBar(bar, !IsControlBarShown(bar)); });
        // The reference-point command gets its toggle here but no update callback, so this loop
        // gives it no check mark.
        if (command != cmd::ReferencePointBar)
            OnUpdate(command,
                     [this, bar = bar](plat::ui::CommandUI& ui) { ui.SetCheck(IsControlBarShown(bar)); });
    }
    const std::pair<int, int> shows[] = {{cmd::ShowCommentBar, cmd::CommentBar},
                                         {cmd::ShowDimensionLinesBar, cmd::DimensionLinesBar},
                                         {cmd::ShowGaugeletBar, cmd::GaugeletBar}};
    // Unlike the toggles above, choosing one of these while its bar is shown leaves it shown; the
    // check mark still follows the bar's state.
    for (const auto& [command, bar] : shows) {
        On(command, [this, bar = bar] { ShowControlBar(bar, true); });
        OnUpdate(command,
                 [this, bar = bar](plat::ui::CommandUI& ui) { ui.SetCheck(IsControlBarShown(bar)); });
    }
    // Without a drawing open the sponsors' button still shows only when their logo file ships.
    OnUpdate(cmd::Sponsors, [](plat::ui::CommandUI& ui) {
        std::error_code error;
        // With the error_code overload, a path that cannot be read gives false. The throwing
        // overload could raise an exception in the middle of a menu or toolbar update.
        const bool there = std::filesystem::is_regular_file(
            std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "PIC" / "lunaCom.pic", error);
        ui.Enable(false);
        ui.SetVisible(there);
    });
    On(cmd::Memory, [this] { ShowMemoryReport(); });
    On(cmd::ShowColourPalette, [this] { OnColorPalette(); });
    OnUpdate(cmd::ShowColourPalette, [](plat::ui::CommandUI& ui) { ui.SetCheck(ColorPanel ? 1 : 0); });
    On(cmd::PenBrushWindow, [this] { OnPenBrush(); });
    OnUpdate(cmd::PenBrushWindow, [](plat::ui::CommandUI& ui) { ui.SetCheck(PenBrushWindow ? 1 : 0); });
    On(cmd::ColourCode, [this] { OnColorReadout(); });
    // The open documents, by their place in the Window menu; the active one is checked.
    OnRange(cmd::Window1, cmd::Window1 + DocumentWindowCommands - 1, [this](int id) {
        // The list is read again for each command because documents come and go between commands.
        // The command Window1 + 2 gives index 2, the third document opened; an index past the end
        // does nothing.
        const auto windows = DocumentWindows();
        const auto index = static_cast<std::size_t>(id - cmd::Window1);
        if (index < windows.size()) {
            if (windows[index]->isMinimized())
                windows[index]->showNormal();
            MdiArea()->setActiveSubWindow(windows[index]);
        }
    });
    // Uses the same list and index as the command above, so an item's text names the window it
    // will activate.
    OnUpdateRange(cmd::Window1, cmd::Window1 + DocumentWindowCommands - 1, [this](plat::ui::CommandUI& ui) {
        const auto windows = DocumentWindows();
        const auto index = static_cast<std::size_t>(ui.id - cmd::Window1);
        if (index >= windows.size()) {
            ui.Enable(false);
            return;
        }
        // The ampersand makes the digit the item's keyboard mnemonic: index 0 with the title
        // "Plan" becomes "&1 Plan".
        ui.SetText("&" + std::to_string(index + 1) + " " + windows[index]->windowTitle().toStdString());
        ui.SetCheck(windows[index] == MdiArea()->activeSubWindow() ? 1 : 0);
    });
    On(cmd::NextWindow, [this] { ActivateNextDocument(); });
    OnUpdate(cmd::NextWindow, [this](plat::ui::CommandUI& ui) { ui.Enable(DocumentWindows().size() > 1); });
    // Ctrl+Tab goes to the next document as Ctrl+F6 does.
    if (QAction* next = Action(cmd::NextWindow))
        next->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    // Only menus already on the bar are connected, so this loop has to follow SetMenus. A
    // top-level menu added later would open without refreshing its listed items.
    for (QAction* menuAction : menuBar()->actions())
        if (QMenu* menu = menuAction->menu())
            QObject::connect(menu, &QMenu::aboutToShow, this, [this] {
                OnInitMenu();
                ShowListedItems();
            });
    ShowListedItems();

    On(cmd::RedockToolbars, [this] { OnRedockToolbars(); });
    On(cmd::DefaultToolbars, [this] { OnDefaultToolbars(); });
    // The tip comes from the active view. Without a view, or when the view offers none, the result
    // is false and the text is left untouched.
    SetToolTipProvider([](int id, std::string& text) {
        SView* view = GetActiveView();
        const char* tip = nullptr;
        if (!view || !view->OnToolTipNeedText(id, tip) || !tip)
            return false;
        text = tip;
        return true;
    });
    On(cmd::ClipartSearch, [this] { OnWebLogoSearch(); });
    On(cmd::TransparentShadow, [this] { ToggleShadowTransWindow(this); });
    OnUpdate(cmd::TransparentShadow,
             [](plat::ui::CommandUI& ui) { ui.SetCheck(ShadowTransWindow != nullptr); });
    On(cmd::ToolsBarMenu, [this] {
        ToolBarManagement dialog(*this, this);
        dialog.DoModal();
    });
    On(cmd::BitmapEdit, [this] { OpenBitmapEditPalette(this); });
    OnUpdate(cmd::BitmapEdit,
             [](plat::ui::CommandUI& ui) { ui.SetCheck(BitmapEditWindow != nullptr ? 1 : 0); });
    On(cmd::ContourCut, [this] { OpenContourCutWindow(this); });
    OnUpdate(cmd::ContourCut,
             [](plat::ui::CommandUI& ui) { ui.SetCheck(CurrentToolId == SToolTakeColBmp::Id ? 1 : 0); });
}

CMainFrame::~CMainFrame()
{
    // Each registration is cleared only if it still names this frame, so destroying one frame
    // cannot wipe out another that registered after it.
    if (mainFrame == this)
        mainFrame = nullptr;
    if (GetViewHost() == this)
        SetViewHost(nullptr);
}

// The order matters: bars must exist before a layout can be applied to them, and the fixed show
// and hide calls come after the layout so that they win over it. The first bar that cannot be made
// ends the method with false, before the timer exists.
bool CMainFrame::OnCreate(bool firstRun)
{
    for (const ToolbarInfo& bar : ProgramToolbars()) {
        if (!AddControlBar(bar.id, bar.caption, bar.buttons))
            return false;
        DockControlBar(bar.id, bar.dock);
    }
    // The pane with id 0 is the one SetPositionPaneText colours and writes its memory warning to.
    SetIndicators({0, PaneSelectionSize, PanePosition, cmd::CapsLockPane, cmd::NumLockPane,
                   cmd::ScrollLockPane, PaneClock});
    // The partner's pattern bar starts hidden; a saved layout may show it.
    ShowControlBar(cmd::LogoDatabaseBar, false);
    const plat::Profile& profile = plat::Profile::Application();
    // A missing layout counts as a first run even when the caller passed false, so the bars still
    // get their default visibility.
    if (!profile.GetKeys(BarStateSection).empty())
        LoadBarState(profile, BarStateSection);
    else
        firstRun = true;
    if (firstRun) {
        // Two bars are left out because they are settled separately: 2322 by whether a pattern set
        // is installed, and 3040 by the unconditional hide further down.
        for (const ToolbarInfo& bar : ProgramToolbars())
            if (bar.id != 2322 && bar.id != 3040)
                ShowControlBar(bar.id, bar.firstRunShown);
        // With no layout of the user's yet, an installed pattern set brings its bar.
        if (GlazoroDataBase::PatternSetInstalled())
            ShowControlBar(2322, true);
    }
    // The registration-mark bar shows only when the cutting road asks for it.
    ShowControlBar(3040, false);
    // Comes after the layout is loaded, so this bar appears even if it was hidden when the layout
    // was saved.
    ShowControlBar(3027, true);
    // The frame is the timer's parent, so Qt deletes the timer with the frame; OnClose only has to
    // stop it.
    clockTimer_ = new QTimer(this);
    QObject::connect(clockTimer_, &QTimer::timeout, this, [this] {
        UpdateClockPane();
        // The rescue copy a crash would write is refreshed every half minute.
        if (++autosaveTicks_ % 30 == 0)
            ProgramDocuments::Get().AutosaveForRescue();
    });
    // This interval also sets the rescue period: the copy is refreshed on ticks 30, 60, 90 and so
    // on. Changing it means changing the divisor 30 as well.
    clockTimer_->start(1000);
    UpdateClockPane();
    return true;
}

bool CMainFrame::OnClose()
{
    // The documents are asked first: a Cancel leaves the timers and tool windows running.
    if (!ProgramDocuments::Get().SaveAllModified())
        return false;
    if (clockTimer_)
        clockTimer_->stop();
    // Written only after the documents have agreed, so a cancelled close leaves the stored layout
    // as it was.
    SaveBarState(plat::Profile::Application(), BarStateSection);
    BridgePanel.reset();
    DestroyBitmapEditPalette();
    // Deleting a null pointer does nothing, so a panel that was never opened needs no test.
    delete BooleanPanel;
    DestroyContourCutWindow();
    // The colour windows go without changing what the profile says about them.
    auto destroy = [](auto*& pointer) {
        // The shared pointer is cleared first, so nothing finds a half-destroyed window through
        // it. The closed handler is removed before DestroyWindow because it deletes the window
        // itself and, for two of the windows, writes 0 to the profile. Left in place, a close
        // reported during destruction would lead to a second delete and a lost flag.
        if (auto* window = pointer) {
            pointer = nullptr;
            window->SetClosedHandler({});
            window->DestroyWindow();
            delete window;
        }
    };
    destroy(ColourCodeWindow);
    destroy(ColorPanel);
    destroy(PenBrushWindow);
    // So do the windows of their own: Qt does not quit while one of them is still shown.
    destroy(ShadowTransWindow);
    if (TransformPanel)
        TransformPanel->OnCancel();
    return true;
}

// Ignoring the event is what keeps the window open after a Cancel. Documents are closed only once
// OnClose has returned true, when the user has already been asked about each modified one.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!OnClose()) {
        event->ignore();
        return;
    }
    ProgramDocuments::Get().CloseAllDocuments();
    event->accept();
}

// Doubles as the memory check, made on each position update. Below 67,108,864 free bytes (64 MiB)
// pane 0 takes the alert colour and the undo history is released; further updates while memory
// stays low release it again. The result is kept in memoryLow.
void CMainFrame::SetPositionPaneText(const std::string& text)
{
    SetPaneText(PanePosition, text);
    memoryLow = plat::system::AvailableMemoryBytes() < LowMemoryBytes;
    if (memoryLow) {
        SetPaneBackground(0, plat::gdi::MakeColor(254, 110, 150));
        ProgramDocuments::Get().FreeUndoMemory();
        SetPaneText(0, "Warning Memory low Undo is disabled");
    } else {
        SetPaneBackground(0, plat::gdi::MakeColor(224, 223, 227));
    }
}

void CMainFrame::SetSizePaneText(const std::string& text)
{
    SetPaneText(PaneSelectionSize, text);
}

// Shows the time of day while the active job has no start time, and the time elapsed since that
// start otherwise. It runs on each timer tick and does nothing while the clock is off.
void CMainFrame::UpdateClockPane()
{
    if (!clockShown)
        return;
    char text[32] = {};
    const auto start = ProgramDocuments::Get().ActiveJobStartTime();
    if (!start) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // This variant fills the caller's structure, where plain localtime returns a static buffer
        // that other calls may overwrite.
        localtime_r(&now, &local);
        std::strftime(text, sizeof(text), "%I:%M%p", &local);
    } else {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - *start)
                .count();
        // The system clock can be set back while a job runs; a negative span is shown as 00:00:00.
        const long long s = elapsed < 0 ? 0 : elapsed;
        // Hours wrap after a day: 3725 seconds give 01:02:05, and 90000 seconds (25 hours) give
        // 01:00:00.
        std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", s / 3600 % 24, s / 60 % 60, s % 60);
    }
    SetPaneText(PaneClock, text);
}

std::string CMainFrame::GroupDigits(uint64_t value)
{
    std::string digits = std::to_string(value);
    std::string grouped;
    const int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i) {
        // Places the blanks by counting the digits still to come. For 1234567, seven digits,
        // blanks fall at i = 1 (six left) and i = 4 (three left), giving "1 234 567". The test on
        // i keeps a number such as 123 from starting with a blank.
        if (i > 0 && (count - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[static_cast<std::size_t>(i)];
    }
    return grouped;
}

std::vector<std::string> CMainFrame::MemoryReportLines()
{
    // The program file is the one running, wherever it was installed.
    std::string program = QCoreApplication::applicationFilePath().toStdString();
    return MemoryReportLines(ReadMemoryStatus(), program);
}

// Takes its figures from the arguments and reads only the file's size itself, so it can be run on
// made-up values.
std::vector<std::string> CMainFrame::MemoryReportLines(const MemoryStatus& status,
                                                       const std::string& programFile)
{
    using plat::ui::LoadString;
    // Sizes are 64-bit: nothing wraps negative above 2 GiB.
    std::vector<std::string> lines = {
        LoadString(2653) + GroupDigits(status.availablePhysical),
        LoadString(2757) + GroupDigits(status.totalPageFile),
        LoadString(2758) + GroupDigits(status.availablePageFile),
        LoadString(2759) + GroupDigits(status.totalVirtual),
        LoadString(2760) + GroupDigits(status.availableVirtual),
        LoadString(2761) + std::to_string(status.memoryLoad) + "%",
        "",
    };
    std::error_code error;
    // The error_code overload reports a missing or unreadable file without throwing. An empty path
    // skips the query and leaves the error clear, which is why the next test checks the path
    // again.
    const auto size = programFile.empty() ? 0 : std::filesystem::file_size(programFile, error);
    // Whole units only, the remainder dropped: 1,536,500 bytes give "1 500 Ko". When the size is
    // not known the line is left out and the rest of the report stands.
    if (!programFile.empty() && !error)
        lines.push_back("CALQUERIX ---------------------------> " + GroupDigits(size / 1024) + " Ko");
    return lines;
}

void CMainFrame::ShowMemoryReport()
{
    SSeeDataDlg dialog(MemoryReportLines(), this);
    dialog.DoModal();
}

void CMainFrame::OnColorPalette()
{
    if (ColorPanel) {
        // As the panel's own close: the profile records that it is not shown.
        StoreWindowShown("ShowColorPalette", false);
        // Works on a copy so that the shared pointer is null before destruction starts. The closed
        // handler goes too, because it would delete the panel that is deleted here.
        CDlgColorSetting* panel = ColorPanel;
        ColorPanel = nullptr;
        panel->SetClosedHandler({});
        panel->DestroyWindow();
        delete panel;
        return;
    }
    StoreWindowShown("ShowColorPalette", true);
    OpenColourWindow(ColorPanel, this, [] { StoreWindowShown("ShowColorPalette", false); });
}

void CMainFrame::OnPenBrush()
{
    if (PenBrushWindow)
        return;
    StoreWindowShown("ShowPenBrush", true);
    // The callback runs when the user closes the window, and returns the stored flag to 0.
    OpenColourWindow(PenBrushWindow, this, [] { StoreWindowShown("ShowPenBrush", false); });
}

void CMainFrame::OnColorReadout()
{
    if (ColourCodeWindow)
        return;
    OpenColourWindow(ColourCodeWindow, this, {});
}

std::vector<QMdiSubWindow*> CMainFrame::DocumentWindows() const
{
    // Creation order does not change when another document is activated, so an item of the Window
    // menu keeps its document until one is closed.
    const QList<QMdiSubWindow*> windows = MdiArea()->subWindowList(QMdiArea::CreationOrder);
    return std::vector<QMdiSubWindow*>(windows.begin(), windows.end());
}

void CMainFrame::ActivateNextDocument()
{
    const auto windows = DocumentWindows();
    if (windows.size() < 2)
        return;
    auto at = std::find(windows.begin(), windows.end(), MdiArea()->activeSubWindow());
    // Wraps round: with three documents and the third active, the first comes next. The first is
    // also chosen when no document is active. The test against end has to come before at + 1,
    // since stepping past end is undefined.
    QMdiSubWindow* next = at == windows.end() || at + 1 == windows.end() ? windows.front() : *(at + 1);
    if (next->isMinimized())
        next->showNormal();
    MdiArea()->setActiveSubWindow(next);
}

void CMainFrame::OnInitMenu()
{
    if (menuTrimmed)
        return;
    // Set before the work, so the trimming is tried once even if a menu or item is not found.
    menuTrimmed = 1;
    // Compares the MenuKey form of each title, not the title itself. A null result simply skips
    // that menu's trimming.
    const auto topMenu = [this](const char* key) -> QMenu* {
        for (QAction* top : menuBar()->actions())
            if (top->menu() && MenuKey(top->text().toStdString()) == key)
                return top->menu();
        return nullptr;
    };
    if (QMenu* edit = topMenu("edition")) {
        // This list is a copy, so removing actions from the menu does not shift the indices in
        // use; the loop also stops after the first match.
        const QList<QAction*> items = edit->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!items[i]->menu() || MenuKey(items[i]->text().toStdString()) != "evaluation")
                continue;
            // Removing an action takes it off this menu but does not delete it.
            edit->removeAction(items[i]);
            if (i > 0 && items[i - 1]->isSeparator())
                edit->removeAction(items[i - 1]);
            break;
        }
    }
    if (QMenu* help = topMenu("aide"))
        if (QAction* sponsors = Action(cmd::Sponsors))
            help->removeAction(sponsors);
}

void CMainFrame::ShowListedItems()
{
    // With two documents open the first two items show and the other seven are hidden. Hidden
    // items reappear on a later call, since visibility is set both ways.
    const std::size_t windows = DocumentWindows().size();
    for (int i = 0; i < DocumentWindowCommands; ++i)
        if (QAction* action = Action(cmd::Window1 + i))
            action->setVisible(static_cast<std::size_t>(i) < windows);
    // The first recent-file item stays, greyed, while the list is empty.
    const plat::Profile& profile = plat::Profile::Application();
    // Starts at 1 to leave the first item alone. Profile keys count from 1, so the item at index 1
    // looks up "File2".
    for (int i = 1; i < RecentFileCommands; ++i)
        if (QAction* action = Action(cmd::RecentFile1 + i))
            action->setVisible(
                !profile.GetString("Recent File List", "File" + std::to_string(i + 1), "").empty());
}

// Only the bars listed here are moved, so a new toolbar needs an entry in one of the lists. The
// reference-point bar is in none; PrimeRegistrationBar docks that one.
void CMainFrame::OnRedockToolbars()
{
    for (int id : {cmd::StandardBar, cmd::LogoSearchBar, cmd::LogoDatabaseBar})
        DockControlBar(id, Dock::Top);
    DockControlBar(cmd::ToolsBar, Dock::Left);
    for (int id :
         {cmd::ManipulateBar, cmd::SegmentBar, cmd::ArcBar, cmd::BezierBar, cmd::CircleBar, cmd::PolygonBar,
          cmd::ZoomBar, cmd::ColourBar, cmd::CutMarksBar, cmd::SelectionBar, cmd::TextBar, cmd::EraseBar,
          cmd::JustificationBar, cmd::BitmapToolsBar, cmd::DimensionLinesBar, cmd::GaugeletBar,
          cmd::CommentBar, cmd::FontCreationBar, cmd::WebBar})
        DockControlBar(id, Dock::Right);
}

uint32_t CMainFrame::GetVisibleBarsMask()
{
    // isHidden reports an explicit hide, whereas isVisible would also be false while the main
    // window itself is not on screen.
    uint32_t mask = statusBar()->isHidden() ? 0u : 1u;
    // A negative maskBit marks a bar that is not recorded. With the status bar and a bar of
    // maskBit 3 shown, the mask is 1 + 8 = 9. Bits must stay between 1 and 31: bit 0 is taken and
    // the mask has 32.
    for (const ToolbarInfo& bar : ProgramToolbars())
        if (bar.maskBit >= 0 && IsControlBarShown(bar.id))
            mask |= 1u << bar.maskBit;
    visibleBarsMask = mask;
    return mask;
}

// Does nothing when the bar does not exist. The frame is the context object of the delayed call,
// so Qt drops that call if the frame is destroyed within the 100 ms.
void CMainFrame::PrimeRegistrationBar()
{
    constexpr int RegistrationBar = cmd::ReferencePointBar;
    if (!ControlBar(RegistrationBar))
        return;
    DockControlBar(RegistrationBar, Dock::Right);
    ShowControlBar(RegistrationBar, true);
    // Hidden again from the event loop: the paint that asks for it is not held up.
    QTimer::singleShot(100, this, [this] { ShowControlBar(RegistrationBar, false); });
}

void CMainFrame::OnDefaultToolbars()
{
    // Positions are reset first, then visibility. Only the standard and tools bars end up shown;
    // the reference-point bar keeps whatever state it had.
    OnRedockToolbars();
    for (const ToolbarInfo& bar : ProgramToolbars())
        if (bar.id != cmd::ReferencePointBar)
            ShowControlBar(bar.id, bar.id == cmd::StandardBar || bar.id == cmd::ToolsBar);
}

// Calls belong in pairs, false before the long command and true after it, on the paths that fail
// or cancel as well; otherwise the bars stay greyed. A bar that was not made is skipped.
void CMainFrame::EnableBars(bool enable)
{
    static constexpr int Bars[] = {
        cmd::CommentBar,    cmd::GaugeletBar,      cmd::DimensionLinesBar, cmd::BitmapToolsBar,
        cmd::ToolsBar,      cmd::ManipulateBar,    cmd::SegmentBar,        cmd::ArcBar,
        cmd::BezierBar,     cmd::CircleBar,        cmd::PolygonBar,        cmd::ZoomBar,
        cmd::ColourBar,     cmd::CutMarksBar,      cmd::SelectionBar,      cmd::TextBar,
        cmd::EraseBar,      cmd::JustificationBar, cmd::FontCreationBar,   cmd::WebBar,
        cmd::LogoSearchBar, cmd::StandardBar};
    for (int id : Bars)
        if (QToolBar* bar = ControlBar(id))
            bar->setEnabled(enable);
    // The pattern bar follows the others: left disabled, it would stay unusable after the
    // first cut.
    if (QToolBar* bar = ControlBar(cmd::LogoDatabaseBar))
        bar->setEnabled(enable);
}

// Joins the configured server to a fixed page path without judging the result. The check is made
// in OnWebLogoSearch, so another caller that opens this address has to make it too.
std::string CMainFrame::WebLogoSearchAddress()
{
    return WebServerPage(ReadMakerServers(plat::Profile::Application()),
                         "/buyonline/LogoSearch.aspx?LANG=FRA");
}

void CMainFrame::OnWebLogoSearch()
{
    // The server's address is a setting: only a secure page, or one on this computer, is opened.
    const std::string address = WebLogoSearchAddress();
    // An address that fails the test is dropped without a message. Strict parsing turns a
    // malformed address into an invalid QUrl, where tolerant parsing would try to repair it into
    // something other than the text that was tested.
    if (IsSecureOrLocal(address))
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}
