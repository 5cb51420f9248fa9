// The cut: "Découper" turns the panel's values into a job record and sends the cut list to the
// chosen cutter or to a file, one job per selected panel (tile) or one job for the whole page.
// The ZELKORA family's USB library is driven before and after the job.

#include "cutting/window/CColorCut.h"

#include "cutlink/Cutlink.h"
#include "cutting/elements/CCutInfo.h"
#include "cutting/window/CWaitCutting.h"
#include "cutting/CutActionSteps.h"
#include "cutting/CutTransport.h"
#include "cutting/NDecoupe.h"
#include "cutting/RouterHeights.h"
#include "cutting/ZelkoraUsb.h"
#include "document/SDoc.h"
#include "geometry/FileUtil.h"
#include "geometry/GeometrySettings.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ProgramFolders.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

std::function<void(NDecoupe&)> CutJobCreated;

namespace {

constexpr int IDS_NO_PANEL_SELECTED = 2710; // "Aucun panneau en sélection.  "

plat::Profile& Settings()
{
    return plat::Profile::Application();
}

int32_t PassCount()
{
    return std::max<int32_t>(1, Settings().GetInt("ROUTER", "NbPasse", 1));
}

// The file a job is written to, asked in the program's "CUT" folder.
std::optional<std::string> AskCutFile(const std::string& title)
{
    const std::string folder =
        (std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "CUT").string();
    EnsureDirectoryExists(folder);
    plat::ui::FileDialogRequest request;
    request.saving = true;
    request.caption = title;
    request.folder = folder;
    request.filter = "*.CUT (*.CUT);;*.* (*)";
    request.defaultExtension = "CUT";
    return plat::ui::AskFileName(request);
}

} // namespace

// The engine of one job of the cut, with the panel's settings handed over.
static std::unique_ptr<NDecoupe> MakeJobEngine(CColorCut& panel, CCutInfo& record, int32_t nextPanel)
{
    std::unique_ptr<NDecoupe> engine = MakePanelEngine(panel, record, nextPanel);
    engine->prefeed = Settings().GetInt("Cut", "Prefeed", 0) == 1 ? 1 : 0;
    engine->spoolJob = panel.writeToFile ? 0 : Settings().GetInt("Spooler", "UseSpooler", 0);
    return engine;
}

// Lets the document hand the cut list to the engine, for the pass `pass`.
static void CutPass(CColorCut& panel, SDoc& doc, NDecoupe& engine, CCutInfo& record, int32_t pass)
{
    RouterPassNumber = pass;
    if (panel.view) {
        std::unique_ptr<plat::gdi::DC> dc = panel.view->CreateClientDC();
        PrepareXorDC(panel.view, dc.get());
    }
    doc.CutElements(0, 0, &engine, &record, panel.cutList);
}

// After a job: the engine goes. True when the user stopped the job; the panel is then closed
// (which puts the drawing back), and nothing more may be cut from it.
static bool EndJob(CColorCut& panel)
{
    const bool stopped = panel.currentJob && panel.currentJob->aborted;
    // A stopped engine has already lifted the tool at its origin while closing.
    panel.currentJob.reset();
    if (stopped)
        panel.OnCancel();
    return stopped;
}

// Each selected panel is one job, cut one after the other.
static void CutPanels(CColorCut& panel, CCutInfo& record, SDoc& doc, const std::vector<PanelJob>& jobs)
{
    const double overlap = Settings().GetInt("Overlap", "Overlap", 0) / 1000.0;
    for (const PanelJob& job : jobs) {
        WaitForPendingTransfer(nullptr);
        record.advance = job.advance;
        record.panelNumber = job.panelNumber;
        record.SaveToProfile();
        panel.currentJob = MakeJobEngine(panel, record, job.nextPanel);
        NDecoupe& engine = *panel.currentJob;
        // The start commands sent while the job opens are those of the first pass, whatever
        // pass the last job ended on.
        RouterPassNumber = 1;
        engine.separationLineMode = panel.cutLineOnPanel ? panel.GetPanelNeighbours(job.panelNumber) : 0;
        panel.spoolerInUse = engine.spoolJob;
        engine.bladeOffset = panel.knifeOffset;
        if (panel.writeToFile) {
            const std::optional<std::string> path = AskCutFile("ENVOYEZ LA DÉCOUPE VERS UN FICHIER");
            if (path && engine.OpenFileJob(*path, &record, 10000)) {
                if (panel.cutList.empty()) {
                    doc.BuildOutputList(doc.elements, panel.cutList, false);
                    for (int32_t pass = 1; pass <= PassCount(); ++pass)
                        CutPass(panel, doc, engine, record, pass);
                    SDoc::FreeList(panel.cutList);
                }
                engine.CloseJob(&record, 1);
            }
        } else if (engine.OpenJob(&record, 10000, 0)) {
            if (panel.cutList.empty()) {
                // Rows after the first are moved up so that neighbouring rows overlap.
                const int32_t shift = PanelRowShift(job.panelNumber, overlap);
                if (shift > 0) {
                    doc.SelectAll();
                    doc.MoveSelection(0, 0, 0, shift, true);
                }
                doc.BuildOutputList(doc.elements, panel.cutList, false);
                CutPass(panel, doc, engine, record, 1);
                SDoc::FreeList(panel.cutList);
                if (shift > 0)
                    doc.MoveSelection(0, 0, 0, -shift, true);
            }
            engine.CloseJob(&record, 1);
        }
        if (EndJob(panel))
            break;
    }
}

// The passes of a job without panels: the cutter's start template, its depths those of the
// pass, goes again before every pass after the first. It becomes the engine's own start
// commands too, so that a pass begun in a file starts at its own depth.
static void CutPasses(CColorCut& panel, SDoc& doc, NDecoupe& engine, CCutInfo& record, bool toFile)
{
    const auto* cutters = panel.Item<plat::ui::ListBox>(CColorCut::IDC_CUTTERS);
    const int cutter = cutters ? std::max(0, cutters->GetCurSel()) : 0;
    const std::string startTemplate =
        cutter < static_cast<int>(panel.cutterRecords.size())
            ? NDecoupe::UnescapeCommand(panel.cutterRecords[static_cast<std::size_t>(cutter)].startcmd)
            : std::string();
    for (int32_t pass = 1; pass <= PassCount(); ++pass) {
        RouterPassNumber = pass;
        engine.initCommand = startTemplate;
        engine.ExpandDepthPlaceholders(engine.initCommand);
        if (pass > 1) {
            engine.Send(engine.initCommand, 1);
            if (toFile)
                engine.BeginPass(&record);
        }
        CutPass(panel, doc, engine, record, pass);
    }
}

// The whole page (or the selection) as one job.
static void CutWholeJob(CColorCut& panel, CCutInfo& record, SDoc& doc, int32_t userAdvance)
{
    record.advance = userAdvance;
    record.panelNumber = -1;
    record.SaveToProfile();
    panel.currentJob = MakeJobEngine(panel, record, 0);
    NDecoupe& engine = *panel.currentJob;
    // The job carries the page's mark set; a cutter that reads marks is told its size (the
    // JAGUARIII family only when the user chose its mark reading).
    if (panel.pageMarks != CColorCut::PageMarks::None && (!panel.jaguar || panel.aasMode)) {
        engine.hasRegistrationMarks = 1;
        engine.markDistanceX = panel.markSetHeight;
        engine.markDistanceY = panel.markSetWidth;
    }
    panel.spoolerInUse = engine.spoolJob;
    RouterPassNumber = 1;
    engine.bladeOffset = panel.knifeOffset;
    if (panel.writeToFile) {
        const std::optional<std::string> path = AskCutFile("ENVOYEZ LA DÉCOUPE VERS UN FICHIER");
        if (path && engine.OpenFileJob(*path, &record, 10000)) {
            if (panel.cutList.empty()) {
                doc.BuildOutputList(doc.elements, panel.cutList, panel.selectionOnly != 0);
                CutPasses(panel, doc, engine, record, true);
                SDoc::FreeList(panel.cutList);
            }
            engine.CloseJob(&record, 1);
        }
    } else if (!engine.OpenJob(&record, 10000, 0)) {
        SetupPlotter(CurrentProgramFolders().ProgramFolder.c_str());
    } else {
        // Several passes come back to the start: the material must not be fed out first.
        engine.prefeed = PassCount() == 1 && Settings().GetInt("Cut", "Prefeed", 0) == 1 ? 1 : 0;
        if (panel.cutList.empty()) {
            doc.BuildOutputList(doc.elements, panel.cutList, panel.selectionOnly != 0);
            CutPasses(panel, doc, engine, record, false);
            SDoc::FreeList(panel.cutList);
        }
        engine.CloseJob(&record, 1);
    }
    EndJob(panel);
}

bool CColorCut::ConfirmPanelsLeftOut(const std::vector<int32_t>& chosen)
{
    std::string leftOut;
    for (int32_t number : PanelsHoldingJob())
        if (std::find(chosen.begin(), chosen.end(), number) == chosen.end())
            leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(number);
    if (leftOut.empty())
        return true;
    const int unit = CurrentGeometrySettings().MeasureUnit;
    const double factor = DisplayUnitFactor(unit);
    const std::string unitName = GetUnitName(unit);
    UpdateSizeText();
    const auto number = [](double value) {
        std::string text = FormatNumber(value, 2);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    const std::string message =
        "Le travail (" + number(sizeWidth) + " x " + number(sizeHeight) + " " + unitName + ") dépasse un panneau (" +
        number(cutLengthLimit * factor) + " x " + number(PanelHeight() / 10000.0 * factor) + " " + unitName +
        ") : les panneaux " + leftOut +
        " en tiennent une partie et ne sont pas choisis.\nDécouper seulement les panneaux choisis ?";
    return plat::ui::ShowMessage(message, plat::ui::Buttons::YesNo, plat::ui::Icon::Question) ==
           plat::ui::Answer::Yes;
}

void CColorCut::FillCutInfo(CCutInfo& record)
{
    record.left = jobBox.left;
    record.top = jobBox.top;
    record.right = jobBox.right;
    record.bottom = jobBox.bottom;
    record.weed = contour;
    record.resolution = resolution;
    record.material = GetMaterial();
    record.advance = advance;
    record.weedSpacing = weedMargin;
    record.cutDefault = cutDefault;
    if (GetPressure() > 5000.0 || GetPressure() < 0.0)
        SetPressure(100.0);
    record.pressure = static_cast<int32_t>(std::trunc(GetPressure()));
    record.allColours = allColours;
    record.colour = -1;
    record.option = SpeedPresetOfLine(speedIndex);
    record.depth = toolDown;
    record.height = toolUp;
    record.passes = PassCount();
    record.depthOverride = useObjectDepth ? 0 : 1;
    if (auto* cutters = Item<plat::ui::ListBox>(IDC_CUTTERS);
        cutters && cutters->GetCurSel() < 0 && cutters->GetCount() > 0)
        cutters->SetCurSel(0);
}

bool CColorCut::OnOK()
{
    auto* panels = Item<plat::ui::ListBox>(IDC_PANELS);
    if (panels && panels->GetCount() > 0 && panels->GetSelCount() == 0) {
        plat::ui::ShowMessage(IDS_NO_PANEL_SELECTED, plat::ui::Buttons::Ok);
        busy = 0;
        return false;
    }
    ZelkoraUsb& link = TheZelkoraUsb();
    const auto panelWindow = static_cast<ZelkoraUsb::Window>(this);
    if (zelkora && zelkoraLinkOpen) {
        if (busy)
            return false;
        if (!link.IsConnected()) {
            plat::ui::ShowMessage("Please open your plotter or check your USB cable connection",
                                  plat::ui::Buttons::Ok);
            return false;
        }
        zelkoraDeviceValue = link.DeviceValue();
        busy = 1;
        link.SetReportWindow(panelWindow);
        knifeOffset = Settings().GetInt("Cut", "Offset", 0);
        link.SetMode(1, 0, 0.0f);
        SetDlgItemText(IDC_PAUSE, "Pause");
        SetPressure(ClampZelkoraPressure(GetPressure()));
        if (link.StartJob(panelWindow) != 0) {
            plat::ui::ShowMessage("Failed", plat::ui::Buttons::Ok);
            busy = 0;
            OnCancel();
            return false;
        }
    }
    // The cut engine reads the router heights from here for every pass.
    RouterToolUpHeight = toolUp;
    RouterToolDownHeight = toolDown;

    CCutInfo record;
    record.LoadFromProfile();
    FillCutInfo(record);
    if (sortOption)
        SortByPosition();
    plat::ui::WaitCursor wait;
    if (!WaitForTransferBeforeJob(*this)) {
        busy = 0;
        return false;
    }

    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!currentJob && doc) {
        UpdateData(true);
        if (const auto* speeds = Item<plat::ui::ListBox>(IDC_SPEEDS))
            speedIndex = speeds->GetCurSel();
        record.option = SpeedPresetOfLine(speedIndex);
        const int32_t userAdvance = record.advance;
        std::vector<int32_t> panelNumbers;
        if (panels)
            for (int line : panels->GetSelItems())
                panelNumbers.push_back(std::atoi(panels->GetText(line).c_str()));
        if (!panelNumbers.empty()) {
            if (!ConfirmPanelsLeftOut(panelNumbers)) {
                busy = 0;
                return false;
            }
            CutPanels(*this, record, *doc, PlanPanelJobs(panelNumbers, userAdvance));
        }
        else
            CutWholeJob(*this, record, *doc, userAdvance);
    }

    if (zelkora && zelkoraLinkOpen) {
        link.FinishJob();
        for (;;) {
            if (link.Status() == 1 && !paused) {
                WaitPumping(1000);
                break;
            }
            WaitPumping(100);
        }
        if (advance) {
            const int32_t feed = link.MillimetresToDevice(jobBox.right / 10000.0 * 25.4, 1);
            link.SetParameter(nullptr, {FeedParameter, 1, 1, 0, feed});
            WaitPumping(1000);
            link.SetParameter(nullptr, {FeedEndParameter, 1, 1, 0, feed});
        }
        busy = 0;
        if (!paused)
            SetDlgItemText(IDC_PAUSE, "Tips");
    }
    SDoc::FreeList(cutList);
    return true;
}
