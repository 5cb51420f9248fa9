// The main window of the program.

#include "app/CMainFrame.h"

#include "logos/GlazoroDataBase.h"
#include "tools/Bridge.h"

#include "app/CCalquerixApp.h"
#include "app/CommandTable.h"
#include "app/MakerServers.h"
#include "app/MemoryStatus.h"
#include "app/ProgramFolders.h"
#include "app/ProgramIcons.h"
#include "app/ToolBarManagement.h"
#include "colours/CDlgColorSetting.h"
#include "colours/CSeeCmyk.h"
#include "colours/CSetupPenBrush.h"
#include "colours/SSeeDataDlg.h"
#include "dialogs/CDlgShadowTrans.h"
#include "dialogs/CEditionBitmap.h"
#include "dialogs/MagicContour.h"
#include "pathops/CSoudureDlg.h"
#include "platform/settings/Profile.h"
#include "platform/system/Memory.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "tools/CurrentTool.h"
#include "tools/SToolTakeColBmp.h"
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

CMainFrame* mainFrame = nullptr;

constexpr const char* BarStateSection = "CALQUERIX";
// The Window menu's document items and the command that goes to the next document.
constexpr int FirstDocumentWindowCommand = 65280;
constexpr int DocumentWindowCommands = 9;
constexpr int NextDocumentCommand = 61504;
constexpr int FirstRecentFileCommand = 57616;
constexpr int RecentFileCommands = 5;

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
    mainFrame = this;
    SetViewHost(this);
    setWindowTitle("Calquerix");
    SetMenus(ProgramMenus());
    On(59393, [this] {
        statusBarShown = statusBarShown ? 0 : 1;
        statusBar()->setVisible(statusBarShown != 0);
        if (!statusBarShown)
            clockShown = 0;
    });
    OnUpdate(59393, [this](plat::ui::CommandUI& ui) { ui.SetCheck(statusBarShown); });
    On(33050, [this] {
        clockShown = clockShown ? 0 : 1;
        EnablePane(PaneClock, clockShown != 0);
        UpdateClockPane();
    });
    OnUpdate(33050, [this](plat::ui::CommandUI& ui) { ui.SetCheck(clockShown); });
    // Commands that show or hide a toolbar, and those that only show one.
    const std::pair<int, int> toggles[] = {
        {2901, 59392}, {2902, 2952},  {2903, 3002},  {2904, 2940},  {2905, 3009},  {2906, 2994},
        {2907, 2945},  {2908, 2967},  {2909, 2983},  {2910, 3007},  {2911, 2947},  {2912, 2330},
        {2915, 3021},  {2917, 2976},  {3040, 3040},  {3054, 3027},  {3078, 2330},  {33326, 2268},
        {33322, 2267}, {33318, 2266}, {33399, 3087}, {33291, 3021}, {33367, 3067}, {33385, 3078}};
    for (const auto& [command, bar] : toggles) {
        On(command, [this, bar = bar] { ShowControlBar(bar, !IsControlBarShown(bar)); });
        if (command != 3040)
            OnUpdate(command,
                     [this, bar = bar](plat::ui::CommandUI& ui) { ui.SetCheck(IsControlBarShown(bar)); });
    }
    const std::pair<int, int> shows[] = {{33313, 2268}, {33315, 2266}, {33317, 2267}};
    for (const auto& [command, bar] : shows) {
        On(command, [this, bar = bar] { ShowControlBar(bar, true); });
        OnUpdate(command,
                 [this, bar = bar](plat::ui::CommandUI& ui) { ui.SetCheck(IsControlBarShown(bar)); });
    }
    On(33144, [this] { ShowMemoryReport(); });
    On(33047, [this] { OnColorPalette(); });
    OnUpdate(33047, [](plat::ui::CommandUI& ui) { ui.SetCheck(ColorPanel ? 1 : 0); });
    On(33288, [this] { OnPenBrush(); });
    OnUpdate(33288, [](plat::ui::CommandUI& ui) { ui.SetCheck(PenBrushWindow ? 1 : 0); });
    On(33095, [this] { OnColorReadout(); });
    // The open documents, by their place in the Window menu; the active one is checked.
    OnRange(FirstDocumentWindowCommand, FirstDocumentWindowCommand + DocumentWindowCommands - 1,
            [this](int id) {
                const auto windows = DocumentWindows();
                const auto index = static_cast<std::size_t>(id - FirstDocumentWindowCommand);
                if (index < windows.size()) {
                    if (windows[index]->isMinimized())
                        windows[index]->showNormal();
                    MdiArea()->setActiveSubWindow(windows[index]);
                }
            });
    OnUpdateRange(FirstDocumentWindowCommand, FirstDocumentWindowCommand + DocumentWindowCommands - 1,
                  [this](plat::ui::CommandUI& ui) {
                      const auto windows = DocumentWindows();
                      const auto index = static_cast<std::size_t>(ui.id - FirstDocumentWindowCommand);
                      if (index >= windows.size()) {
                          ui.Enable(false);
                          return;
                      }
                      ui.SetText("&" + std::to_string(index + 1) + " " +
                                 windows[index]->windowTitle().toStdString());
                      ui.SetCheck(windows[index] == MdiArea()->activeSubWindow() ? 1 : 0);
                  });
    On(NextDocumentCommand, [this] { ActivateNextDocument(); });
    OnUpdate(NextDocumentCommand,
             [this](plat::ui::CommandUI& ui) { ui.Enable(DocumentWindows().size() > 1); });
    // Ctrl+Tab goes to the next document as Ctrl+F6 does.
    if (QAction* next = Action(NextDocumentCommand))
        next->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    for (QAction* menuAction : menuBar()->actions())
        if (QMenu* menu = menuAction->menu())
            QObject::connect(menu, &QMenu::aboutToShow, this, [this] { ShowListedItems(); });
    ShowListedItems();

    On(33246, [this] { OnRedockToolbars(); });
    On(33264, [this] { OnDefaultToolbars(); });
    SetToolTipProvider([](int id, std::string& text) {
        SView* view = GetActiveView();
        const char* tip = nullptr;
        if (!view || !view->OnToolTipNeedText(id, tip) || !tip)
            return false;
        text = tip;
        return true;
    });
    On(33398, [this] { OnWebLogoSearch(); });
    On(33296, [this] { ToggleShadowTransWindow(this); });
    OnUpdate(33296, [](plat::ui::CommandUI& ui) { ui.SetCheck(ShadowTransWindow != nullptr); });
    On(33410, [this] {
        ToolBarManagement dialog(*this, this);
        dialog.DoModal();
    });
    On(33127, [this] { OpenBitmapEditPalette(this); });
    OnUpdate(33127, [](plat::ui::CommandUI& ui) { ui.SetCheck(BitmapEditWindow != nullptr ? 1 : 0); });
    On(33448, [this] { OpenContourCutWindow(this); });
    OnUpdate(33448,
             [](plat::ui::CommandUI& ui) { ui.SetCheck(CurrentToolId == SToolTakeColBmp::Id ? 1 : 0); });
}

CMainFrame::~CMainFrame()
{
    if (mainFrame == this)
        mainFrame = nullptr;
    if (GetViewHost() == this)
        SetViewHost(nullptr);
}

bool CMainFrame::OnCreate(bool firstRun)
{
    for (const ToolbarInfo& bar : ProgramToolbars()) {
        if (!AddControlBar(bar.id, bar.caption, bar.buttons))
            return false;
        DockControlBar(bar.id, bar.dock);
    }
    SetIndicators({0, PaneSelectionSize, PanePosition, 59137, 59138, 59139, PaneClock});
    // The partner's pattern bar starts hidden; a saved layout may show it.
    ShowControlBar(2322, false);
    const plat::Profile& profile = plat::Profile::Application();
    if (!profile.GetKeys(BarStateSection).empty())
        LoadBarState(profile, BarStateSection);
    else
        firstRun = true;
    if (firstRun) {
        for (const ToolbarInfo& bar : ProgramToolbars())
            if (bar.id != 2322 && bar.id != 3040)
                ShowControlBar(bar.id, bar.firstRunShown);
        // With no layout of the user's yet, an installed pattern set brings its bar.
        if (GlazoroDataBase::PatternSetInstalled())
            ShowControlBar(2322, true);
    }
    // The registration-mark bar shows only when the cutting road asks for it.
    ShowControlBar(3040, false);
    ShowControlBar(3027, true);
    clockTimer_ = new QTimer(this);
    QObject::connect(clockTimer_, &QTimer::timeout, this, [this] {
        UpdateClockPane();
        // The rescue copy a crash would write is refreshed every half minute.
        if (++autosaveTicks_ % 30 == 0)
            TheApp().AutosaveForRescue();
    });
    clockTimer_->start(1000);
    UpdateClockPane();
    return true;
}

bool CMainFrame::OnClose()
{
    // The documents are asked first: a Cancel leaves the timers and tool windows running.
    if (!TheApp().SaveAllModified())
        return false;
    if (clockTimer_)
        clockTimer_->stop();
    SaveBarState(plat::Profile::Application(), BarStateSection);
    BridgePanel.reset();
    DestroyBitmapEditPalette();
    delete BooleanPanel;
    DestroyContourCutWindow();
    // The colour windows go without changing what the profile says about them.
    auto destroy = [](auto*& pointer) {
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
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!OnClose()) {
        event->ignore();
        return;
    }
    TheApp().CloseAllDocuments();
    event->accept();
}

void CMainFrame::SetPositionPaneText(const std::string& text)
{
    SetPaneText(PanePosition, text);
    memoryLow = plat::system::AvailableMemoryBytes() < LowMemoryBytes;
    if (memoryLow) {
        SetPaneBackground(0, plat::gdi::MakeColor(254, 110, 150));
        TheApp().FreeUndoMemory();
        SetPaneText(0, "Warning Memory low Undo is disabled");
    } else {
        SetPaneBackground(0, plat::gdi::MakeColor(224, 223, 227));
    }
}

void CMainFrame::SetSizePaneText(const std::string& text)
{
    SetPaneText(PaneSelectionSize, text);
}

void CMainFrame::UpdateClockPane()
{
    if (!clockShown)
        return;
    char text[32] = {};
    const auto start = TheApp().ActiveJobStartTime();
    if (!start) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(text, sizeof(text), "%I:%M%p", &local);
    } else {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - *start)
                .count();
        const long long s = elapsed < 0 ? 0 : elapsed;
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
    const auto size = programFile.empty() ? 0 : std::filesystem::file_size(programFile, error);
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
    const QList<QMdiSubWindow*> windows = MdiArea()->subWindowList(QMdiArea::CreationOrder);
    return std::vector<QMdiSubWindow*>(windows.begin(), windows.end());
}

void CMainFrame::ActivateNextDocument()
{
    const auto windows = DocumentWindows();
    if (windows.size() < 2)
        return;
    auto at = std::find(windows.begin(), windows.end(), MdiArea()->activeSubWindow());
    QMdiSubWindow* next = at == windows.end() || at + 1 == windows.end() ? windows.front() : *(at + 1);
    if (next->isMinimized())
        next->showNormal();
    MdiArea()->setActiveSubWindow(next);
}

void CMainFrame::ShowListedItems()
{
    const std::size_t windows = DocumentWindows().size();
    for (int i = 0; i < DocumentWindowCommands; ++i)
        if (QAction* action = Action(FirstDocumentWindowCommand + i))
            action->setVisible(static_cast<std::size_t>(i) < windows);
    // The first recent-file item stays, greyed, while the list is empty.
    const plat::Profile& profile = plat::Profile::Application();
    for (int i = 1; i < RecentFileCommands; ++i)
        if (QAction* action = Action(FirstRecentFileCommand + i))
            action->setVisible(
                !profile.GetString("Recent File List", "File" + std::to_string(i + 1), "").empty());
}

void CMainFrame::OnRedockToolbars()
{
    for (int id : {59392, 3087, 2322})
        DockControlBar(id, Dock::Top);
    DockControlBar(2952, Dock::Left);
    for (int id : {2940, 2994, 2945, 2967, 2983, 3007, 3027, 2330, 3078, 3002, 3009, 2947, 3021, 2976, 2266,
                   2267, 2268, 2317, 3067})
        DockControlBar(id, Dock::Right);
}

uint32_t CMainFrame::GetVisibleBarsMask()
{
    uint32_t mask = statusBar()->isHidden() ? 0u : 1u;
    for (const ToolbarInfo& bar : ProgramToolbars())
        if (bar.maskBit >= 0 && IsControlBarShown(bar.id))
            mask |= 1u << bar.maskBit;
    visibleBarsMask = mask;
    return mask;
}

void CMainFrame::PrimeRegistrationBar()
{
    constexpr int RegistrationBar = 3040;
    if (!ControlBar(RegistrationBar))
        return;
    DockControlBar(RegistrationBar, Dock::Right);
    ShowControlBar(RegistrationBar, true);
    // Hidden again from the event loop: the paint that asks for it is not held up.
    QTimer::singleShot(100, this, [this] { ShowControlBar(RegistrationBar, false); });
}

void CMainFrame::OnDefaultToolbars()
{
    OnRedockToolbars();
    for (const ToolbarInfo& bar : ProgramToolbars())
        if (bar.id != 3040)
            ShowControlBar(bar.id, bar.id == 59392 || bar.id == 2952);
}

void CMainFrame::EnableBars(bool enable)
{
    constexpr int StandardBar = 59392;
    static constexpr int Bars[] = {2268, 2267, 2266, 2976, 2952, 2940, 2994, 2945, 2967, 2983, 3007,
                                   3027, 2330, 3078, 3002, 3009, 2947, 3021, 2317, 3067, 3087, StandardBar};
    for (int id : Bars)
        if (QToolBar* bar = ControlBar(id))
            bar->setEnabled(enable);
    // The pattern bar follows the others: left disabled, it would stay unusable after the
    // first cut.
    if (QToolBar* bar = ControlBar(2322))
        bar->setEnabled(enable);
}

std::string CMainFrame::WebLogoSearchAddress()
{
    return WebServerPage(ReadMakerServers(plat::Profile::Application()),
                         "/buyonline/LogoSearch.aspx?LANG=FRA");
}

void CMainFrame::OnWebLogoSearch()
{
    // The server's address is a setting: only a secure page, or one on this computer, is opened.
    const std::string address = WebLogoSearchAddress();
    if (IsSecureOrLocal(address))
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}
