// The cutting panel talking to the machine outside a cut: command strings (jog moves, the
// registration-mark distances), the trace of the job's length, the stop button, and the
// ZELKORA family's pause, pressure and device reports.

#include "cutting/window/CColorCut.h"

#include "cutting/elements/CCutInfo.h"
#include "cutting/window/CWaitCutting.h"
#include "cutting/CutActionSteps.h"
#include "cutting/CutTransport.h"
#include "cutting/NDecoupe.h"
#include "cutting/RouterHeights.h"
#include "cutting/ZelkoraUsb.h"
#include "document/SDoc.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "settings/ProgramFolders.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace {

constexpr intptr_t PressureReport = 14;

ZelkoraUsb::Window PanelWindow(CColorCut& panel)
{
    return static_cast<ZelkoraUsb::Window>(&panel);
}

// The job settings of a command outside a cut: the whole job, the chosen speed.
CCutInfo CommandSettings(CColorCut& panel)
{
    CCutInfo settings;
    panel.FillCutInfo(settings);
    settings.panelNumber = -1;
    if (const auto* speeds = panel.Item<plat::ui::ListBox>(CColorCut::IDC_SPEEDS))
        settings.option = panel.SpeedPresetOfLine(speeds->GetCurSel());
    return settings;
}

// The panel's job object, made when it holds none.
NDecoupe& PanelEngine(CColorCut& panel, CCutInfo& settings)
{
    if (!panel.currentJob)
        panel.currentJob = MakePanelEngine(panel, settings, 0);
    panel.currentJob->bladeOffset = panel.knifeOffset;
    panel.currentJob->orientKnife = panel.startOrientation;
    return *panel.currentJob;
}

} // namespace

void WaitPumping(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// A jog move, sent without the opening sequence of a MINICUT machine.
static void SendJog(CColorCut& panel, const std::string& command)
{
    if (command.empty())
        return;
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt("Cut", "SkipMini", 1);
    panel.SendDeviceCommand(command);
    profile.WriteInt("Cut", "SkipMini", 0);
}

std::unique_ptr<NDecoupe> MakePanelEngine(CColorCut& panel, CCutInfo& settings, int32_t nextPanel)
{
    const auto* cutters = panel.Item<plat::ui::ListBox>(CColorCut::IDC_CUTTERS);
    const int cutter = cutters ? std::max(0, cutters->GetCurSel()) : 0;
    auto engine = std::make_unique<NDecoupe>(&settings, 10000, CurrentGeometrySettings().MeasureUnit,
                                             cutter + 1, nextPanel);
    engine->programFolder = CurrentProgramFolders().ProgramFolder;
    engine->zelkoraUnits = panel.zelkoraDeviceValue;
    engine->bladeOffset = panel.knifeOffset;
    engine->orientKnife = panel.startOrientation;
    engine->openWait = OpenWaitWindow;
    if (CutJobCreated)
        CutJobCreated(*engine);
    return engine;
}

bool WaitForTransferBeforeJob(CColorCut& panel)
{
    if (!cut_transport::IsOpen())
        return true;
    // A job object still held that wrote to the port directly is a job still running: its
    // output must not be cut into.
    if (!panel.spoolerInUse && panel.currentJob)
        return false;
    WaitForPendingTransfer(nullptr);
    return true;
}

void CColorCut::SendDeviceCommand(const std::string& command)
{
    if (!WaitForTransferBeforeJob(*this))
        return;
    CCutInfo settings = CommandSettings(*this);
    NDecoupe& engine = PanelEngine(*this, settings);
    if (engine.OpenJob(&settings, 10000, 0))
        engine.Send(command, 1);
    engine.FlushOutput();
    engine.CloseJob(&settings, 1);
    currentJob.reset();
}

void CColorCut::OnJogVertical(int code)
{
    SendJog(*this, JogCommand(true, code));
}

void CColorCut::OnJogHorizontal(int code)
{
    SendJog(*this, JogCommand(false, code));
}

void CColorCut::OnTraceJob()
{
    if (routerMode) {
        if (SDoc* doc = view ? view->GetDocument() : nullptr) {
            std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
            doc->SelectAll();
            doc->SimulateCutting(view, dc.get());
        }
        return;
    }
    if (zelkora && zelkoraLinkOpen) {
        ZelkoraUsb& link = TheZelkoraUsb();
        const int32_t length = link.MillimetresToDevice(jobBox.right / 10000.0 * 25.4, 1);
        link.SetParameter(nullptr, {FeedParameter, 1, 1, 0, length});
        WaitPumping(1000);
        link.SetParameter(nullptr, {FeedParameter, 1, 0, 0, length});
        WaitPumping(1000);
        WaitPumping(1000);
        return;
    }
    UpdateData(true);
    if (const auto* speeds = Item<plat::ui::ListBox>(IDC_SPEEDS))
        speedIndex = speeds->GetCurSel();
    CCutInfo settings = CommandSettings(*this);
    settings.advance = 0;
    settings.SaveToProfile();
    if (!WaitForTransferBeforeJob(*this))
        return;
    currentJob = MakePanelEngine(*this, settings, 0);
    NDecoupe& engine = *currentJob;
    // The trace never goes through a printer queue.
    engine.spoolJob = 0;
    RouterPassNumber = 1;
    if (engine.OpenJob(&settings, 10000, 0)) {
        // Only tool-up moves: the head shows the job's length without cutting.
        engine.DrawLikeMoves();
        engine.MoveTo(jobBox.right, 0);
        engine.MoveTo(0, 0);
        engine.CloseJob(&settings, 0);
    }
    currentJob.reset();
}

void CColorCut::OnPanelChar()
{
    CCutInfo settings = CommandSettings(*this);
    NDecoupe& engine = PanelEngine(*this, settings);
    // The machine gets its opening and closing sequences; the job object stays for the next
    // command.
    if (engine.OpenJob(&settings, 10000, 0))
        engine.CloseJob(&settings, 1);
}

void CColorCut::OnStopTransfer()
{
    if (cut_transport::IsOpen())
        cut_transport::BreakAndClose();
    // The running cut sees the flag between two writes and stops.
    if (currentJob)
        currentJob->aborted = 1;
}

void CColorCut::OnPressureChange()
{
    if (!zelkora || !zelkoraLinkOpen)
        return;
    TheZelkoraUsb().SetParameter(PanelWindow(*this),
                                 {PressureParameter, 0, 0, 0, ZelkoraPressureValue(GetPressure())});
}

void CColorCut::OnPause()
{
    if (!busy && GetDlgItemText(IDC_PAUSE) == "Tips") {
        ShowZelkoraTips();
        return;
    }
    if (!paused) {
        paused = true;
        TheZelkoraUsb().Pause(PanelWindow(*this));
        SetDlgItemText(IDC_PAUSE, "Continue");
    } else {
        paused = false;
        TheZelkoraUsb().Resume(PanelWindow(*this));
        SetDlgItemText(IDC_PAUSE, "Pause");
    }
}

int CColorCut::OnDeviceStatus(intptr_t wParam, intptr_t lParam)
{
    // Showing the reported pressure sends it back to the device through the field's change.
    if (wParam == PressureReport)
        SetPressure(PressureFromZelkora(static_cast<int32_t>(lParam)));
    return 1;
}

int CColorCut::OnDeviceNotice(intptr_t, intptr_t)
{
    return 1;
}
