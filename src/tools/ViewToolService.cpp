// The program's tool service: the view finds, selects and asks the tools of the tool list, and
// gets the tools' commands in its command table.
#include "tools/CDistortionDlg.h"
#include "document/SDoc.h"
#include "tools/GradientCommands.h"
#include "tools/RoudCorner.h"
#include "tools/SDlgGetReal.h"
#include "tools/SSelTracker.h"
#include "tools/RegionCommands.h"
#include "tools/STool.h"
#include "tools/SToolCopyRotate.h"
#include "tools/SToolDistortion.h"
#include "tools/SToolEspacement.h"
#include "tools/SToolMarkerDim.h"
#include "tools/SToolRotation3d.h"
#include "tools/SToolSel.h"
#include "tools/SToolShadow.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/SToolTex.h"
#include "tools/SToolVisualTrans.h"
#include "tools/STransformDlg.h"
#include "tools/ToolCommands.h"
#include "tools/ToolList.h"
#include "tools/ToolMenus.h"
#include "tools/ToolStartCommands.h"
#include "platform/ui/StringTable.h"
#include "view/SView.h"
#include "view/ViewWindowHost.h"

namespace {

constexpr int IDS_MODE_PHOTO_CUT = 2704; // "Coupe"

SToolTakeColBmp* ColourTaker()
{
    return ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id);
}

class ToolListService final : public ToolService {
public:
    ToolListService() { ToolService::Register(this); }
    ~ToolListService() override { ToolService::Register(nullptr); }

    ViewTool* Find(int32_t id) override { return ToolList::FindTool(id); }
    int32_t Select(SView* view, plat::gdi::DC* dc, int32_t id, bool notify) override
    {
        return SetCurrentTool(view, dc, id, notify);
    }
    ViewTextTool* TextTool() override { return ToolList::FindAs<SToolTex>(tool::Text); }
    bool CanTracePictures() override { return ColourTaker() != nullptr; }
    std::optional<IRect> MovedTrackerRect(const SDoc& doc) override
    {
        const SelectionRectTracker* tracker = doc.selTracker.get();
        if (tracker && tracker->GetDocumentRect() != tracker->GetStartDocumentRect())
            return tracker->GetDocumentRect();
        return std::nullopt;
    }
    double AskNumber(const std::string& caption, double value) override { return AskReal(caption, value); }
    void OpenRoundCornerWindow(QWidget* owner) override { RoudCorner::OpenWindow(owner); }
    bool TracePicture(SView* view, EBitmap* picture, bool select, bool askColours, bool clickDoesNothing) override
    {
        SToolTakeColBmp* tool = ColourTaker();
        if (!tool)
            return false;
        if (clickDoesNothing)
            tool->mode = SToolTakeColBmp::Nothing;
        tool->VectorizeColorImage(select, view, picture, nullptr, askColours);
        return true;
    }
    void StartPhotoCutMode() override
    {
        if (SToolTakeColBmp* tool = ColourTaker())
            tool->SetMode(plat::ui::LoadString(IDS_MODE_PHOTO_CUT), tool->tolerance);
    }
    bool InPhotoCutMode() override
    {
        const SToolTakeColBmp* tool = ColourTaker();
        return CurrentToolId == SToolTakeColBmp::Id && tool && tool->mode == SToolTakeColBmp::PhotoCut;
    }
    int32_t Cursor(int32_t id) override
    {
        int32_t visualMode = 0;
        if (const auto* transform = ToolList::FindAs<SToolVisualTrans>(tool::VisualTransform))
            visualMode = transform->GetMode();
        return ToolCursor(id, visualMode);
    }
    void RefreshPanels() override
    {
        if (TransformPanel)
            TransformPanel->RefreshFromSelection();
    }
    const std::vector<ToolMenuItem>& MenuItems(int32_t menuId) override { return ToolMenuItems(menuId); }
    void SetControlKeyQuery(bool (*controlKeyDown)()) override { SToolSel::ControlKeyDown = controlKeyDown; }
    void RegisterCommands(SView& view) override
    {
        RegisterToolCommands(view);
        RegisterGradientCommands(view);
        RegisterRegionCommands(view);
        RegisterToolStartCommands(view);
        RegisterCopyCommands(view);
        RegisterPieChartCommand(view);
        RegisterDistortionCommand(view);
        RegisterVisualSpacingCommands(view);
        RegisterToolChoiceCommands(view);
    }
    void DrawFeedback(SView* view, plat::gdi::DC& dc) override
    {
        if (auto* copies = ToolList::FindAs<SToolCopyRotate>(tool::CopyRotate)) {
            if (CurrentToolId == tool::CopyRotate)
                copies->DrawPreview(view, &dc, plat::gdi::rop::NotXorPen);
            else
                copies->PreviewShown = 0;
        }
        if (CurrentToolId == SToolMarkerDim::Id)
            if (auto* dimension = ToolList::FindAs<SToolMarkerDim>(SToolMarkerDim::Id))
                dimension->DrawFeedback(view, &dc, plat::gdi::rop::NotXorPen);
        if (CurrentToolId == tool::Rotation3d)
            if (auto* rotation = ToolList::FindAs<SToolRotation3d>(tool::Rotation3d))
                rotation->DrawPreview(view, &dc);
        if (CurrentToolId == tool::VisualTransform)
            if (auto* transform = ToolList::FindAs<SToolVisualTrans>(tool::VisualTransform))
                transform->DrawFrame(view, &dc);
        if (CurrentToolId == SToolEspacement::Id)
            if (auto* spacing = ToolList::FindAs<SToolEspacement>(SToolEspacement::Id))
                spacing->DrawSpacingMarks(view, &dc);
        if (CurrentToolId == SToolDistortion::Id)
            if (auto* distortion = ToolList::FindAs<SToolDistortion>(SToolDistortion::Id))
                distortion->DrawBoxes(view, &dc, false);
        if (CurrentToolId == SToolShadow::Id)
            if (auto* shadow = ToolList::FindAs<SToolShadow>(SToolShadow::Id))
                shadow->DrawPreview(view, &dc);
    }
    std::pair<plat::ui::Dialog*, plat::ui::Dialog*> Windows() override
    {
        auto* distortion = ToolList::FindAs<SToolDistortion>(SToolDistortion::Id);
        return {TransformPanel, distortion ? distortion->m_dialog : nullptr};
    }
    void ForgetView(const SView* view) override
    {
        if (auto* transform = ToolList::FindAs<SToolVisualTrans>(tool::VisualTransform))
            transform->ForgetView(view);
    }
};

// Registered as the library loads, so that every view (the tests' too) reaches the tools.
ToolListService service;

} // namespace
