// The program's answers to what the view asks of the windows around it: the view's child frame,
// the main frame and the application. Registered as the program's view frame host as the library
// loads, so that every view, the tests' views too, reaches the same frames.

#include "app/CCalquerixApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "app/CrashRescue.h"
#include "colours/CColorMatchingDlg.h"
#include "colours/CDlgColorSetting.h"
#include "colours/CSeeCmyk.h"
#include "colours/CSetupPenBrush.h"
#include "cutting/CColorCut.h"
#include "cutting/CWaitCutting.h"
#include "cutting/WarningPenSize.h"
#include "dialogs/CDlgShadowTrans.h"
#include "dialogs/CDlgWmfToVec.h"
#include "dialogs/CResolution.h"
#include "dialogs/CScannerSource.h"
#include "dialogs/MagicContour.h"
#include "fonts/DEcritureEnCercle.h"
#include "fonts/RecherchePolice.h"
#include "logos/LogoLibraryOpening.h"
#include "platform/ui/MessageBox.h"
#include "view/SView.h"
#include "view/ViewWindowHost.h"

#include <QStatusBar>

#include <filesystem>
#include <system_error>

namespace {

class ProgramViewWindowHost : public ViewWindowHost {
public:
    bool HasFrame(const SView& view) const override { return view.GetParentFrame() != nullptr; }
    void AttachRulers(SView& view) override
    {
        if (CChildFrame* frame = view.GetParentFrame())
            frame->AttachRulers(&view);
    }
    void InitRulersOnce(SView& view) override
    {
        if (CChildFrame* frame = view.GetParentFrame())
            frame->InitRulersOnce();
    }
    void DrawRulerTicks(SView& view) override
    {
        if (CChildFrame* frame = view.GetParentFrame())
            frame->DrawRulerTicks();
    }
    void TrackRulerMarks(SView& view, IPoint clientPoint) override
    {
        if (CChildFrame* frame = view.GetParentFrame())
            frame->TrackRulerMarks(clientPoint);
    }
    void DrawBaseLines(SView& view, plat::gdi::DC& dc) override
    {
        if (CChildFrame* frame = view.GetParentFrame())
            frame->DrawBaseLines(dc);
    }
    void DrawBaseLinePair(SView& view, int32_t vertical, int32_t horizontal, plat::gdi::DC& dc,
                          int rasterOp) override
    {
        if (CChildFrame* frame = view.GetParentFrame())
            frame->DrawBaseLinePair(vertical, horizontal, dc, rasterOp);
    }
    void MoveBaseLine(SView& view, int32_t vertical, int32_t horizontal, int32_t x, int32_t y) override
    {
        if (CChildFrame* frame = view.GetParentFrame())
            frame->MoveBaseLine(vertical, horizontal, x, y);
    }
    std::pair<int32_t, int32_t> FindBaseLineAt(const SView& view, IPoint docPoint) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame ? frame->FindBaseLineAt(docPoint.x, docPoint.y, view.scaleX, view.scaleY)
                     : std::pair<int32_t, int32_t>{-1, -1};
    }
    bool HasBaseLines(const SView& view) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame && (!frame->verticalBaseLines.empty() || !frame->horizontalBaseLines.empty());
    }
    int32_t RulersShown(const SView& view) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame ? frame->showRulers : -1;
    }
    void SetRulersShown(SView& view, int32_t shown) override
    {
        if (CChildFrame* frame = view.GetParentFrame()) {
            frame->showRulers = shown;
            frame->ShowRulers();
            frame->AttachRulers(&view);
        }
    }
    bool RunFrameCommand(SView& view, int id) override
    {
        CChildFrame* frame = view.GetParentFrame();
        return frame && frame->Handle(id);
    }
    const std::vector<PalInfo>* DocumentPalette(const SView& view) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame ? &frame->documentPalette : nullptr;
    }

    QWidget* MainWindow() override { return TheMainFrame(); }
    QMenuBar* MenuBar() override
    {
        CMainFrame* frame = TheMainFrame();
        return frame ? frame->menuBar() : nullptr;
    }
    bool ToolbarShown(int barId) const override
    {
        const CMainFrame* frame = TheMainFrame();
        return frame && frame->IsControlBarShown(barId);
    }
    void ShowToolbar(int barId, bool show) override
    {
        if (CMainFrame* frame = TheMainFrame())
            frame->ShowControlBar(barId, show);
    }
    void EnableToolbars(bool enabled) override
    {
        if (CMainFrame* frame = TheMainFrame())
            frame->EnableBars(enabled);
    }
    void PrimeRegistrationBar() override
    {
        if (CMainFrame* frame = TheMainFrame())
            frame->PrimeRegistrationBar();
    }
    void EnablePane(int paneId, bool on) override
    {
        if (CMainFrame* frame = TheMainFrame())
            frame->EnablePane(paneId, on);
    }
    void RecordVisibleBars() override
    {
        if (CMainFrame* frame = TheMainFrame())
            frame->GetVisibleBarsMask();
    }
    void RestoreVisibleBars() override
    {
        if (CMainFrame* main = TheMainFrame()) {
            const uint32_t mask = main->visibleBarsMask;
            main->statusBar()->setVisible((mask & 1u) != 0);
            for (const ToolbarInfo& bar : ProgramToolbars())
                if (bar.maskBit >= 0 && main->ControlBar(bar.id))
                    main->ShowControlBar(bar.id, (mask & (1u << bar.maskBit)) != 0);
        }
    }
    std::vector<plat::ui::Dialog*> ToolWindows() const override
    {
        return {ColorPanel,       PenBrushWindow,           ColourCodeWindow, ShadowTransWindow,
                ContourCutWindow, TextOnCircleWindow.get(), FontFinderWindow};
    }
    bool EffectSheetOpen() const override
    {
        const CMainFrame* frame = TheMainFrame();
        return frame && frame->GetPropertyFrame();
    }
    void WaitForCutTransfer() override { WaitForPendingTransfer(); }
    bool AskTracingResolution(int32_t& dpi) override
    {
        CResolution dialog;
        dialog.resolution = dpi;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        dpi = dialog.resolution;
        return true;
    }
    bool AskPenWidthWarning(bool& hideNext) override
    {
        WarningPenSize warning;
        const bool goOn = warning.DoModal() == plat::ui::Dialog::IDOK;
        hideNext = warning.hide != 0;
        return goOn;
    }
    bool AskPictureCutWarning(bool& hideNext) override
    {
        WANINGVECTORIZATION warning;
        const bool goOn = warning.DoModal() == plat::ui::Dialog::IDOK;
        hideNext = warning.hide != 0;
        return goOn;
    }
    bool AskVectorImport() override
    {
        CDlgWmfToVec question;
        return question.DoModal() == plat::ui::Dialog::IDOK;
    }
    bool AskScannerSource(const std::vector<std::string>& scanners, int& chosen) override
    {
        CScannerSource dialog(scanners, chosen);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        chosen = dialog.chosen;
        return true;
    }
    void ForgetView(SView& view) override
    {
        if (ContourCutWindow)
            ContourCutWindow->OnViewGone(&view);
    }
    void DrawCutOverlay(SView& view, plat::gdi::DC& dc) override
    {
        if (CutPanel && CutPanel->view == &view)
            CutPanel->DrawOverlay(&dc);
    }
    void SampleColourAt(const plat::gdi::DC& dc, IPoint clientPoint) override
    {
        if (ColourCodeWindow)
            ColourCodeWindow->SampleAt(dc, clientPoint.x, clientPoint.y);
    }
    RecherchePolice* FontFinder() const override { return FontFinderWindow; }
    bool TextOnCircleWindowOpen() const override { return TextOnCircleWindow != nullptr; }

    bool RunCommand(int id) override { return TheApp().router.Execute(id); }
    void ShowHelp() override { TheApp().ShowHelp(); }
    int EnumerateFontFamily(const std::string& family,
                            std::vector<plat::fontservice::EnumRecord>& target) const override
    {
        return TheApp().EnumerateFontFamily(family, target);
    }
    bool GetFontEntry(int index, plat::fontservice::EnumRecord& entry) const override
    {
        return TheApp().GetFontEntry(index, entry) != 0;
    }

    // ---- The colour setup, the logo library, the font finder and the rescued work -------------
    bool AskColourMatching(ColourMatchingChoices& choices, const std::string& systemProfile) override
    {
        CColorMatchingDlg::Choices asked{choices.flags,          choices.renderIntent,   choices.proofingIntent,
                                         choices.monitorProfile, choices.printerProfile, choices.targetProfile};
        CColorMatchingDlg dialog(asked, systemProfile);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        choices = {asked.flags,          asked.renderIntent,   asked.proofingIntent,
                   asked.monitorProfile, asked.printerProfile, asked.targetProfile};
        return true;
    }
    void OpenLogoLibrary(SView& view, const std::string& folder, const std::string& groupFile) override
    {
        RunLogoLibrary(view, folder, groupFile);
    }
    void ShowLogoFile(SView& view, const std::string& folder, const std::string& name) override
    {
        ShowLogoFileInLibrary(view, folder, name);
    }
    void ToggleFontFinder() override { RecherchePolice::ToggleWindow(MainWindow()); }
    void OfferRescuedWork(SView& view) override
    {
        // "Le programme s'est mal terminé lors de la dernière exécution. ... récupérer ...?"
        constexpr int IDS_RECOVER_LAST_WORK = 2514;
        // The rescue copy lives in the program's private folder, so the offer never touches a
        // file of the user's own.
        std::error_code ignored;
        const std::filesystem::path saved = RescueDocumentPath();
        const std::filesystem::path offered = OfferedRescuePath();
        if (!saved.empty() && std::filesystem::is_regular_file(saved, ignored))
            std::filesystem::rename(saved, offered, ignored);
        if (!offered.empty() && std::filesystem::is_regular_file(offered, ignored) &&
            !std::filesystem::is_symlink(offered, ignored)) {
            if (std::filesystem::file_size(offered, ignored) > 0 && view.GetDocument()) {
                const plat::ui::Answer answer = plat::ui::ShowMessage(
                    IDS_RECOVER_LAST_WORK, plat::ui::Buttons::YesNo, plat::ui::Icon::Question);
                if (answer == plat::ui::Answer::Yes)
                    InsertRescuedDocument(*view.GetDocument(), offered.string());
            }
            std::filesystem::remove(offered, ignored);
        }
    }
};

ProgramViewWindowHost windowHost;
const bool registered = (ViewWindowHost::Register(&windowHost), true);

} // namespace
