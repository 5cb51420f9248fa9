#pragma once
// The program's main window: menus and toolbars from the program's command table, the status
// bar with its seven panes and the clock, the toolbar layout kept in the profile, and the
// document windows in its MDI area.

#include "generated/CommandIds.h"
#include "platform/ui/MainFrame.h"
#include "view/ViewHost.h"

#include <QPointer>

#include <cstdint>
#include <string>

class CPropertyFrame;
class QMdiSubWindow;
class QTimer;
struct MemoryStatus;

class CMainFrame : public plat::ui::MainFrame, public plat::ui::CommandTarget, public ViewHost {
public:
    static constexpr int PaneSelectionSize = cmd::SelectionSizePane;
    static constexpr int PanePosition = cmd::PositionPane;
    static constexpr int PaneClock = cmd::ClockPane;

    explicit CMainFrame(plat::ui::CommandRouter& router);
    ~CMainFrame() override;

    // Makes the toolbars, the status bar and the timers; false when one cannot be made.
    bool OnCreate(bool firstRun);
    // Asks every document to save first; only then closes the tool windows, stops the timers
    // and keeps the toolbar layout. False when the user cancelled.
    bool OnClose();

    void SetPositionPaneText(const std::string& text) override;
    void SetSizePaneText(const std::string& text) override;
    void UpdateClockPane();
    // The memory report's lines, from the system's memory status and the program file.
    static std::vector<std::string> MemoryReportLines();
    static std::vector<std::string> MemoryReportLines(const MemoryStatus& status,
                                                      const std::string& programFile);
    // Digits grouped by three with a blank between groups.
    static std::string GroupDigits(uint64_t value);
    void ShowMemoryReport();
    // The maker's web page that searches its clip art, in the edition's language.
    static std::string WebLogoSearchAddress();
    void OnWebLogoSearch();
    // The colour windows the main frame opens: the palette panel (a second command closes it),
    // the pen and brush window and the colour read-out (a second command does nothing).
    void OnColorPalette();
    void OnPenBrush();
    void OnColorReadout();
    // The document windows in the order they were opened. A maximised one adds its title to the
    // main window's: "Calquerix - [name]".
    std::vector<QMdiSubWindow*> DocumentWindows() const;
    void ActivateNextDocument();
    void OnRedockToolbars();
    void OnDefaultToolbars();
    // Records which bars are shown: bit 0 the status bar, then each toolbar's own bit.
    uint32_t GetVisibleBarsMask();
    // Docks the registration-mark toolbar at the right edge and shows it for 100 ms, so that
    // its place is laid out before it is first needed.
    void PrimeRegistrationBar();
    // Enables or disables the toolbars around a long command such as the cut. The bar 2322 is
    // disabled either way; the registration-mark bar stays as it is, for the cut uses it.
    void EnableBars(bool enable);
    // The effect sheet's floating frame, made once (centred) and shown at the top right of the
    // active view whenever it is hidden; null when it cannot be made.
    CPropertyFrame* OpenPropertyFrame();
    // The frame while it exists, else null.
    CPropertyFrame* GetPropertyFrame() const;
    // The frame is being closed: the main window no longer offers it.
    void ForgetPropertyFrame();

    // The first time a menu of the menu bar opens, the Édition menu loses its "Évaluation"
    // submenu (whose commands are always greyed) and the separator before it, and the Aide
    // menu its sponsors' command where it holds one. Later menus change nothing.
    void OnInitMenu();

    int32_t menuTrimmed = 0;
    int32_t statusBarShown = 1;
    int32_t clockShown = 1;
    bool memoryLow = false;
    uint32_t visibleBarsMask = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Menu items without a file or a window to name are not shown.
    void ShowListedItems();

    QTimer* clockTimer_ = nullptr;
    int autosaveTicks_ = 0;
    QPointer<QWidget> propertyFrame_;
};

// The main frame of the running program, or null.
CMainFrame* TheMainFrame();
