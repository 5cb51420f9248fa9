// The program's answers to what the mouse tools ask of the windows around them: the guide lines
// of the view's child frame, the main frame's status bar, the dialogs the tools open and the
// tool windows they keep up to date. Registered as the tools' window host as the library loads,
// so that every tool, in the tests too, reaches the same frames and dialogs.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "colours/window/CDlgColorSetting.h"
#include "dialogs/CColor.h"
#include "dialogs/CDlgColorResolution.h"
#include "dialogs/CDlgOilyField.h"
#include "dialogs/CDlgPictureEffect.h"
#include "dialogs/CDlgRegistre.h"
#include "dialogs/CEffectsSpeciaux.h"
#include "dialogs/CFiltreBitmap.h"
#include "dialogs/CMyPropertySheet.h"
#include "dialogs/CNoise.h"
#include "dialogs/CPropertyFrame.h"
#include "dialogs/Clut.h"
#include "dialogs/MagicContour.h"
#include "elements/SGradient.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "fonts/window/RecherchePolice.h"
#include "platform/imaging/Bitmap.h"
#include "tools/SToolShadow.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

namespace {

namespace imaging = plat::imaging;

// The message pane is the first one of the status bar.
constexpr int MessagePane = 0;

// A picture dialog kept after its OK until the tool applies its settings; its images go with it.
class ColourConfigurationChoice final : public PictureChoice {
public:
    CFiltreBitmap dialog;
    ~ColourConfigurationChoice() override { dialog.FreeImages(); }
    int ApplyTo(imaging::Bitmap& picture) override
    {
        dialog.ApplyToImage(picture);
        return imaging::status::Success;
    }
};

class SpecialEffectsChoice final : public PictureChoice {
public:
    CEffectsSpeciaux dialog;
    ~SpecialEffectsChoice() override { dialog.FreeImages(); }
    int ApplyTo(imaging::Bitmap& picture) override
    {
        dialog.ApplyToImage(picture);
        return imaging::status::Success;
    }
};

class OilPaintChoice final : public PictureChoice {
public:
    CDlgOilyField dialog;
    int ApplyTo(imaging::Bitmap& picture) override { return dialog.ApplyEffect(picture); }
};

class ColourResolutionChoice final : public PictureChoice {
public:
    explicit ColourResolutionChoice(int32_t bitsPerPixel) : dialog(bitsPerPixel) {}
    CDlgColorResolution dialog;
    int ApplyTo(imaging::Bitmap& picture) override { return dialog.Convert(picture); }
};

// The shadow page of the effect sheet while that sheet is open.
CMyPropertyOmbrage* OpenSheetShadowPage()
{
    CMainFrame* main = TheMainFrame();
    CPropertyFrame* frame = main ? main->GetPropertyFrame() : nullptr;
    return frame && frame->Sheet() ? &frame->Sheet()->Shadow() : nullptr;
}

class ProgramToolWindowHost final : public ToolWindowHost {
public:
    bool HasFrame(const SView& view) const override { return view.GetParentFrame() != nullptr; }
    std::vector<int32_t> GuidePositions(const SView& view, bool vertical) const override
    {
        std::vector<int32_t> positions;
        if (const CChildFrame* frame = view.GetParentFrame())
            for (const FrameBlock::BaseLine& line : vertical ? frame->verticalBaseLines : frame->horizontalBaseLines)
                positions.push_back(line.position);
        return positions;
    }
    std::pair<int32_t, int32_t> FindBaseLineAt(const SView& view, IPoint p, double scaleX,
                                               double scaleY) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame ? frame->FindBaseLineAt(p.x, p.y, scaleX, scaleY) : std::pair<int32_t, int32_t>{-1, -1};
    }
    bool IsLeftOfVerticalBaseLine(const SView& view, int32_t i, int32_t x) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame && frame->IsLeftOfVerticalBaseLine(i, x);
    }
    bool IsAboveHorizontalBaseLine(const SView& view, int32_t j, int32_t y) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame && frame->IsAboveHorizontalBaseLine(j, y);
    }
    std::pair<int32_t, int32_t> BaseLinePositions(const SView& view, int32_t i, int32_t j) const override
    {
        const CChildFrame* frame = view.GetParentFrame();
        return frame ? frame->GetBaseLinePositions(i, j) : std::pair<int32_t, int32_t>{0, 0};
    }

    void SetStatusText(const std::string& text) override
    {
        if (CMainFrame* frame = TheMainFrame())
            frame->SetPaneText(MessagePane, text);
    }
    std::string StatusText() const override
    {
        const CMainFrame* frame = TheMainFrame();
        return frame ? frame->GetPaneText(MessagePane) : std::string();
    }
    void SetSizePaneText(const std::string& text) override
    {
        if (CMainFrame* frame = TheMainFrame())
            frame->SetSizePaneText(text);
    }

    std::unique_ptr<SGradient> EditGradient(SView* view, const SGradient* current,
                                            std::string& pictureFolder) override
    {
        CColor editor(nullptr);
        editor.SetView(view);
        if (!pictureFolder.empty())
            editor.pictureFolder = pictureFolder;
        if (current)
            editor.LoadGradient(*current);
        if (editor.DoModal() != plat::ui::Dialog::IDOK) {
            editor.stops.clear();
            return nullptr;
        }
        pictureFolder = editor.pictureFolder;
        auto gradient = std::make_unique<SGradient>();
        gradient->stops = std::move(editor.stops);
        editor.stops.clear();
        gradient->level = editor.level;
        gradient->angle = editor.angle;
        gradient->model = editor.type;
        if (editor.type == 5) {
            if (editor.picture.allocated)
                imaging::CopyBitmap(gradient->image, editor.picture);
            gradient->tileWidth = editor.pictureWidth;
            gradient->tileHeight = editor.pictureHeight;
            gradient->mosaic = editor.mosaic;
            imaging::FreeBitmap(editor.picture);
        }
        return gradient;
    }
    void ShowColourTableSample() override
    {
        Clut editor;
        editor.LoadSampleImage();
        editor.DoModal();
        editor.FreeTables();
    }
    bool EditColourTables(SDoc& document, EBitmap& picture, const imaging::Bitmap& preview,
                          std::vector<std::vector<plat::PointD>> outlines) override
    {
        Clut editor;
        editor.SetImageAndRegions(preview, std::move(outlines));
        if (editor.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        const bool changed = editor.ApplyToElement(document, picture);
        editor.FreeTables();
        return changed;
    }
    std::unique_ptr<PictureChoice> AskColourConfiguration(const imaging::Bitmap& preview, EPicture* regions) override
    {
        auto choice = std::make_unique<ColourConfigurationChoice>();
        choice->dialog.SetImage(preview, regions);
        if (choice->dialog.DoModal() != plat::ui::Dialog::IDOK)
            return nullptr;
        return choice;
    }
    std::unique_ptr<PictureChoice> AskSpecialEffects(const imaging::Bitmap& preview,
                                                     const std::vector<EPath*>* regions) override
    {
        auto choice = std::make_unique<SpecialEffectsChoice>();
        if (regions)
            choice->dialog.SetImage(preview, *regions);
        else
            choice->dialog.SetImage(preview);
        if (choice->dialog.DoModal() != plat::ui::Dialog::IDOK)
            return nullptr;
        return choice;
    }
    std::unique_ptr<PictureChoice> AskOilPaint(const imaging::Bitmap& preview,
                                               const std::vector<EPath*>* regions) override
    {
        auto choice = std::make_unique<OilPaintChoice>();
        choice->dialog.SetPreviewBitmap(preview, regions);
        if (choice->dialog.DoModal() != plat::ui::Dialog::IDOK)
            return nullptr;
        return choice;
    }
    std::unique_ptr<PictureChoice> AskColourResolution(int32_t bitsPerPixel) override
    {
        auto choice = std::make_unique<ColourResolutionChoice>(bitsPerPixel);
        if (choice->dialog.DoModal() != plat::ui::Dialog::IDOK)
            return nullptr;
        return choice;
    }
    bool AskEffectValues(const std::string& caption, std::vector<ToolValueField>& fields) override
    {
        std::vector<CDlgPictureEffect::Field> shown;
        for (const ToolValueField& field : fields)
            shown.push_back({field.label, field.lower, field.upper, field.value});
        CDlgPictureEffect dialog(caption, std::move(shown));
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i].value = dialog.Value(i);
        return true;
    }
    bool AskNoise(int32_t& amount, int32_t& channel) override
    {
        CNoise dialog;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        amount = dialog.GetValue();
        channel = dialog.GetChannel();
        return true;
    }
    bool AskMarkType(int32_t& markType) override
    {
        CDlgRegistre dialog(markType);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        markType = dialog.markType;
        return true;
    }

    void SyncColourPanel(SView* view) override
    {
        if (ColorPanel)
            ColorPanel->SyncWithSelection(view);
    }
    bool FontFinderOpen() const override { return FontFinderWindow != nullptr; }
    void RepaintFontFinder() override
    {
        if (FontFinderWindow)
            FontFinderWindow->InvalidateDisplay();
    }
    void ShowTextOnCircle(const ETextLine* layout) override
    {
        if (!layout) {
            if (TextOnCircleWindow)
                TextOnCircleWindow->Show(false);
            return;
        }
        if (!TextOnCircleWindow)
            TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
        TextOnCircleWindow->TakeLayoutOf(*layout);
        TextOnCircleWindow->Show(true);
    }
    bool ContourCutWindowMade() const override { return ContourCutWindow != nullptr; }
    bool ContourCutWindowShown() const override { return ContourCutWindow && ContourCutWindow->IsShown(); }
    void HideContourCutWindow() override
    {
        if (ContourCutWindow)
            ContourCutWindow->Hide();
    }
    int32_t ContourCutSmoothing() const override { return ContourCutWindow ? ContourCutWindow->smoothing : 1; }
    int32_t ContourCutTolerance() const override { return ContourCutWindow ? ContourCutWindow->tolerance : 30; }
    void ContourCutClick(SView& view, IPoint client) override
    {
        if (ContourCutWindow)
            ContourCutWindow->TakeClick(view, client);
    }
    void ContourCutResult(EPath* path) override
    {
        if (ContourCutWindow)
            ContourCutWindow->TakeResult(path);
    }
    CMyPropertyOmbrage* OpenShadowPage() override
    {
        CMainFrame* main = TheMainFrame();
        CPropertyFrame* frame = main ? main->OpenPropertyFrame() : nullptr;
        CMyPropertySheet* sheet = frame ? frame->Sheet() : nullptr;
        if (!sheet)
            return nullptr;
        sheet->SetActivePage(CMyPropertySheet::ShadowTab);
        return &sheet->Shadow();
    }
    // The tool keeps the page it was given; the page goes when its frame is closed, so a page is
    // only filled while it is still the open sheet's.
    void ShowShadowPageValues(CMyPropertyOmbrage* page, const ShadowPageValues& values) override
    {
        if (!page || OpenSheetShadowPage() != page)
            return;
        page->SetShadowType(values.shadowType);
        page->SetOffsetX(values.offsetX);
        page->SetOffsetY(values.offsetY);
        page->SetDistance(values.distance);
        page->SetAngle(values.angle);
        page->SetOrientation(values.orientation);
        page->colour = values.colour;
        page->ShowValues();
    }
};

ProgramToolWindowHost toolWindowHost;
const bool toolWindowHostRegistered = (ToolWindowHost::Register(&toolWindowHost), true);

} // namespace
