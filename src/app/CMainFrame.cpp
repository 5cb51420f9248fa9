// The main window of the program.

#include "app/CMainFrame.h"
#include "tools/Bridge.h"

#include "app/CCalquerixApp.h"
#include "app/CommandTable.h"
#include "app/MakerServers.h"
#include "app/ProgramFolders.h"
#include "app/ProgramIcons.h"
#include "app/ToolBarManagement.h"
#include "dialogs/CDlgShadowTrans.h"
#include "dialogs/CEditionBitmap.h"
#include "dialogs/MagicContour.h"
#include "pathops/CSoudureDlg.h"
#include "platform/settings/Profile.h"
#include "platform/system/Memory.h"
#include "platform/ui/MessageBox.h"
#include "tools/CurrentTool.h"
#include "tools/SToolTakeColBmp.h"
#include "view/SView.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

CMainFrame* mainFrame = nullptr;

constexpr const char* BarStateSection = "CALQUERIX";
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
    const plat::Profile& profile = plat::Profile::Application();
    if (!profile.GetKeys(BarStateSection).empty())
        LoadBarState(profile, BarStateSection);
    else
        firstRun = true;
    if (firstRun)
        for (const ToolbarInfo& bar : ProgramToolbars())
            if (bar.id != 2322 && bar.id != 3040)
                ShowControlBar(bar.id, bar.firstRunShown);
    ShowControlBar(2322, false);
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
    std::vector<std::string> lines;
    // Sizes are 64-bit: nothing wraps negative above 2 GiB.
    lines.push_back("MÉMOIRE RAM DISPONIBLE -------------------------> " +
                    GroupDigits(plat::system::AvailableMemoryBytes()));
    lines.push_back("");
    std::error_code error;
    const auto program = std::filesystem::path(ProgramFolder) / "calquerix";
    const auto size = std::filesystem::file_size(program, error);
    if (!error)
        lines.push_back("CALQUERIX ---------------------------> " + GroupDigits(size / 1024) + " Ko");
    return lines;
}

void CMainFrame::ShowMemoryReport()
{
    std::string text;
    for (const std::string& line : MemoryReportLines())
        text += line + "\n";
    plat::ui::ShowMessage(text);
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
    if (QToolBar* bar = ControlBar(2322))
        bar->setEnabled(false);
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
