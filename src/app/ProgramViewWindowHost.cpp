// The program's answers to what the view asks of the windows around it: the view's child frame,
// the main frame and the application. Registered as the program's view frame host as the library
// loads, so that every view, the tests' views too, reaches the same frames.

#include "app/CAboutDlg.h"
#include "app/CCalquerixApp.h"
#include "app/CChildFrame.h"
#include "app/CDlgWebExport.h"
#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "app/CrashRescue.h"
#include "colours/window/CColorMatchingDlg.h"
#include "colours/window/CDlgColorSetting.h"
#include "colours/window/CSeeCmyk.h"
#include "colours/window/CSetupPenBrush.h"
#include "cutting/window/CColorCut.h"
#include "cutting/window/CWaitCutting.h"
#include "cutting/window/IDPATHTOPOINT.h"
#include "cutting/window/WarningPenSize.h"
#include "dialogs/CDlgChoixTransparent.h"
#include "dialogs/CDlgShadowTrans.h"
#include "dialogs/CDlgWmfToVec.h"
#include "dialogs/CExportImage.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CPreferenceSheet.h"
#include "dialogs/CPreviewImage.h"
#include "dialogs/CPropertyFrame.h"
#include "dialogs/CResolution.h"
#include "dialogs/CScannerSource.h"
#include "dialogs/MagicContour.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "fonts/window/RecherchePolice.h"
#include "imaging/window/CMyPropertyContour.h"
#include "logos/window/LogoLibraryOpening.h"
#include "platform/ui/MessageBox.h"
#include "view/SView.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <QDialog>
#include <QStatusBar>

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// The program's one cutting panel: a new cut command replaces it.
std::unique_ptr<CColorCut>& OwnedCutPanel()
{
    static std::unique_ptr<CColorCut> panel;
    return panel;
}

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
    bool AskVectorImport(const std::string& note) override
    {
        CDlgWmfToVec question;
        question.note = note;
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
        ColourMatchingChoices asked = choices;
        CColorMatchingDlg dialog(asked, systemProfile);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        choices = asked;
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

    // ---- The picture, export, page, preference, effect sheet, contour and cut windows --------
    bool AskPictureSettings(PictureSettings& settings) override
    {
        CExportImage dialog;
        dialog.formatCode = settings.format;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        settings.resolutionX = dialog.resolutionX;
        settings.resolutionY = dialog.resolutionY;
        settings.borderX = dialog.borderX;
        settings.borderY = dialog.borderY;
        settings.bitsPerPixel = dialog.bitsPerPixel;
        settings.compression = dialog.compression;
        settings.alpha = dialog.alpha != 0;
        settings.title = dialog.title;
        settings.author = dialog.author;
        settings.description = dialog.description;
        settings.copyright = dialog.copyright;
        return true;
    }
    bool AskTransparentColours(const plat::imaging::Bitmap& picture, uint32_t pageColour,
                               std::vector<uint32_t>& colours) override
    {
        CDlgChoixTransparent choice;
        choice.SetBitmap(picture, pageColour);
        if (choice.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        colours.clear();
        for (int i = 0; i < choice.GetColorCount(); ++i)
            colours.push_back(choice.GetColor(i));
        return true;
    }
    bool AskWebImage(WebImageSettings& settings) override
    {
        CDlgWebExport dialog;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        settings.borderX = dialog.borderX;
        settings.borderY = dialog.borderY;
        settings.toFile = dialog.toFile != 0;
        settings.createHtml = dialog.createHtml != 0;
        settings.htmlPath = dialog.htmlPath;
        settings.imagePath = dialog.imagePath;
        settings.outputFolder = dialog.outputFolder;
        return true;
    }
    void WriteWebPage(const std::string& htmlPath, const std::string& imagePath, int32_t height,
                      int32_t width, int32_t left, int32_t top, uint32_t pageColour) override
    {
        CDlgWebExport::WriteHtmlPage(htmlPath, imagePath, height, width, left, top, pageColour);
    }
    std::string ProgramVersionText() const override { return CAboutDlg::VersionText; }
    void ShowPictures(const std::vector<ShownPicture>& pictures) override
    {
        std::unique_ptr<CPreviewImage> preview;
        for (const ShownPicture& picture : pictures) {
            const IRect& r = picture.shown;
            if (!preview)
                preview = std::make_unique<CPreviewImage>(picture.bitmap, r.left, r.top, r.right, r.bottom,
                                                          picture.region);
            else
                preview->AddImage(picture.bitmap, r.left, r.top, r.right, r.bottom, picture.region);
        }
        if (preview)
            preview->DoModal();
    }
    void HideContourCutWindow() override
    {
        if (ContourCutWindow && ContourCutWindow->IsShown())
            ContourCutWindow->Hide();
    }

    bool AskPreferences(int startPage, PageSettings& page) override
    {
        CPreferenceSheet sheet(page.width, page.height, page.colour, page.format);
        sheet.SetStartPage(startPage);
        if (sheet.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        page.colour = sheet.m_unit.pageColour;
        page.height = sheet.m_unit.height;
        page.width = sheet.m_unit.width;
        page.format = sheet.m_unit.formatNumber;
        return true;
    }

    void ShowEffectSheet(EffectPage page) override
    {
        CMainFrame* main = TheMainFrame();
        CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
        if (!frame || !frame->Sheet())
            return;
        if (page == EffectPage::Contour)
            frame->Sheet()->SetActivePage(CMyPropertySheet::ContourTab);
        else
            frame->Sheet()->ShowRotationPage();
    }
    void ForgetEffectSheet() override
    {
        if (CMainFrame* main = TheMainFrame())
            main->ForgetPropertyFrame();
    }
    bool ContourPageSettings(SView& view, ContourSettings& settings) override
    {
        CMyPropertyContour* page = ActiveContourPage;
        if (!page)
            return false;
        page->view = &view;
        settings.thickness = page->thickness;
        settings.count = page->count;
        settings.inside = page->inside != 0;
        settings.outside = page->outside != 0;
        settings.contourOnly = page->contour != 0;
        settings.cornerLimit = page->cornerLimit;
        settings.cornerType = page->cornerType;
        settings.colour = page->colour;
        settings.splitText = page->splitText != 0;
        settings.sort = page->sort != 0;
        return true;
    }
    void ContourRunDone(const IRect& bounds) override
    {
        if (ActiveContourPage)
            ActiveContourPage->lastBounds = bounds;
    }
    void ContourSortRequested() override { SortRequested = 1; }

    bool AskEqualDistancePoints(double& distance, int32_t& passes, double& depth) override
    {
        IDPATHTOPOINT dialog;
        dialog.distance = distance;
        dialog.passes = passes;
        dialog.depth = depth;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        distance = dialog.distance;
        passes = dialog.passes;
        depth = dialog.depth;
        return true;
    }
    // The window belongs to the main frame: one for the whole program.
    void OpenRoundCornerWindow() override { ToolService::Get().OpenRoundCornerWindow(MainWindow()); }

    bool PrepareCutPanel(SView& view, CCutInfo& job, const std::vector<uint32_t>& colours) override
    {
        // A panel still open gives its drawing back before it goes.
        EndCutPanel();
        OwnedCutPanel() = std::make_unique<CColorCut>(&view);
        CutPanel = OwnedCutPanel().get();
        return CutPanel->PrepareJob(&job, colours);
    }
    void ShowCutPanel(SView& view) override
    {
        if (!CutPanel)
            return;
        CutPanel->view = &view;
        CutPanel->CreatePanel();
        if (CutPanel->HasWindow())
            CutPanel->Window()->activateWindow();
    }
    void CloseCutPanel() override
    {
        std::unique_ptr<CColorCut>& panel = OwnedCutPanel();
        if (panel && panel.get() != CutPanel)
            panel.release(); // someone else took it over
        panel.reset();
        CutPanel = nullptr;
    }
    bool HasCutPanel() const override { return CutPanel != nullptr; }
    void EndCutPanel() override
    {
        if (!CutPanel)
            return;
        // A panel still open holds the preview in the document and the drawing in the stash; one
        // the user closed has put the drawing back already.
        DestroyPanelWindow(CutPanel);
        CloseCutPanel();
    }
};

static_assert(ViewWindowHost::PictureSettings::Bmp == CExportImage::Bmp &&
              ViewWindowHost::PictureSettings::Jpg == CExportImage::Jpg &&
              ViewWindowHost::PictureSettings::Png == CExportImage::Png &&
              ViewWindowHost::PictureSettings::Tif == CExportImage::Tif);
static_assert(ViewWindowHost::PreferenceDocumentPage == CPreferenceSheet::DocumentPage &&
              ViewWindowHost::PreferenceUnitPage == CPreferenceSheet::UnitPage &&
              ViewWindowHost::PreferenceSnapPage == CPreferenceSheet::SnapPage);

ProgramViewWindowHost windowHost;
const bool registered = (ViewWindowHost::Register(&windowHost), true);

} // namespace
