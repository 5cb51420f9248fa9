// The handlers and update handlers of the view's command table: which commands run what, and
// when each is enabled and checked.

#include "view/SView.h"

#include "app/AppSettings.h"
#include "app/CMainFrame.h"
#include "dialogs/PathTolerance.h"
#include "document/SDoc.h"
#include "fonts/FontFinderSearch.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "tools/CMoveAbsolu.h"
#include "tools/CPrecisionSheet.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/STool.h"
#include "tools/SToolBitmap.h"
#include "tools/SToolCopyRotate.h"
#include "tools/SToolFlipBmp.h"
#include "tools/SToolModifColorBmp.h"
#include "tools/SToolPointEdits.h"
#include "tools/SToolRubberBands.h"
#include "tools/SToolSel.h"
#include "tools/SToolShapes.h"
#include "tools/SToolTex.h"
#include "tools/SToolTransBmp.h"
#include "tools/SToolVisualTrans.h"
#include "tools/STransformDlg.h"
#include "tools/ToolList.h"
#include "view/PictureCommentCommands.h"
#include "view/RegionCommands.h"
#include "view/ViewCommandTable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

constexpr int IDS_NO_OPEN_POINT = 3052; // "Aucun point ouvert"

using plat::ui::CommandUI;

// Commands kept visible without any work: menus show them greyed.
const std::set<int> AbsentCommands = {2900, 33039, 33119, 33126, 33129, 33158, 33235, 33254, 33387};

// Commands with no action that stay enabled.
const std::set<int> NoActionCommands = {33310, 33459, 33462, 4852};

// Commands whose work is done by parts of the program that are not present yet (dialogs,
// tools and panels of their own): registered, and disabled until those parts arrive.
const std::set<int> AwaitingCommands = {};

// Tool commands: the tool each selects, and the option toolbar shown when it is already current
// (0: none).
struct ToolCommand {
    int id;
    int32_t tool;
    int toolbar;
};
const ToolCommand ToolCommands[] = {
    {33058, 9, 3007}, {33061, 7, 2983},  {33062, 8, 0},  {33064, 27, 2994}, {33065, 30, 0},
    {33066, 0, 0},    {33067, 19, 0},    {33068, 5, 0},  {33069, 28, 2945}, {33070, 31, 0},
    {33071, 0, 0},    {33072, 6, 2967},  {33073, 29, 0}, {33074, 15, 0},    {33075, 16, 0},
    {33094, 13, 0},   {33110, 12, 3027}, {33153, 17, 0},
};

// Commands that make a picture tool current and choose what its click does; the menu entry is
// checked while that tool is current in that mode.
struct PictureToolCommand {
    int id;
    int32_t tool;
    int32_t mode;
};
const PictureToolCommand PictureToolCommands[] = {
    {33120, SToolTransBmp::Id, SToolTransBmp::ColourResolution},
    {33138, SToolTransBmp::Id, SToolTransBmp::Noise},
    {33139, SToolTransBmp::Id, SToolTransBmp::SpecialEffects},
    {33220, SToolTransBmp::Id, SToolTransBmp::OilPaint},
    {33133, SToolModifColorBmp::Id, SToolModifColorBmp::ColourConfiguration},
    {33130, SToolModifColorBmp::Id, SToolModifColorBmp::ShadedTint},
    {33132, SToolModifColorBmp::Id, SToolModifColorBmp::IntensityDetection},
    {33131, SToolModifColorBmp::Id, SToolModifColorBmp::Negative},
    {33134, SToolFlipBmp::Id, SToolFlipBmp::Rotate90},
    {33135, SToolFlipBmp::Id, SToolFlipBmp::Rotate180},
    {33136, SToolFlipBmp::Id, SToolFlipBmp::Rotate270},
    {33137, SToolFlipBmp::Id, SToolFlipBmp::RotateAngle},
    {33121, SToolFlipBmp::Id, SToolFlipBmp::MirrorVertical},
    {33122, SToolFlipBmp::Id, SToolFlipBmp::MirrorHorizontal},
    {33123, SToolFlipBmp::Id, SToolFlipBmp::Italic},
};

void ShowToolbar(int barId)
{
    if (CMainFrame* frame = TheMainFrame(); frame && !frame->IsControlBarShown(barId))
        frame->ShowControlBar(barId, true);
}

// The visual transform tool made current and shown on the view in that mode.
void StartVisualTransform(SView& view, int32_t mode)
{
    SetCurrentTool(&view, nullptr, 50, true);
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    if (auto* tool = ToolList::FindAs<SToolVisualTrans>(50))
        tool->DrawHandles(&view, dc.get(), mode);
}

bool HasLiveElements(const SDoc* doc)
{
    if (doc)
        for (const auto& element : doc->elements)
            if (element->m_deleted == 0)
                return true;
    return false;
}

} // namespace

void SView::SelectTool(int32_t toolId)
{
    SetCurrentTool(this, nullptr, toolId, true);
}

void SView::MoveSelectionToTypedPoint(bool centre)
{
    if (!m_doc)
        return;
    const IRect bounds = m_doc->GetSelectionBounds(false, 0, false);
    const int32_t low = std::min(bounds.top, bounds.bottom);
    const int32_t high = std::max(bounds.top, bounds.bottom);
    const int32_t halfWidth = centre ? (bounds.right - bounds.left) / 2 : 0;
    const int32_t halfHeight = centre ? (high - low) / 2 : 0;
    CMoveAbsolu dialog(nullptr, ToDisplayUnits(bounds.left + halfWidth), ToDisplayUnits(low + halfHeight));
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    double x = 0.0, y = 0.0;
    dialog.GetPoint(x, y);
    // The centre lands on the typed point: the corner goes half the size before it.
    const auto corner = [this](double value, int32_t half) {
        return static_cast<int32_t>(std::lround(FromDisplayUnits(value))) - half;
    };
    m_doc->ChangeSelectionPosition(this, corner(x, halfWidth), corner(y, halfHeight), true);
}

void SView::ShowNextOpenPoint()
{
    if (!m_doc)
        return;
    IPoint point;
    if (m_doc->FindNextOpenPath(this, point, lastOpenPoint, openPointRestart, nextOpenPath) == 0) {
        plat::ui::ShowMessage(IDS_NO_OPEN_POINT, plat::ui::Buttons::Ok);
        nextOpenPath = 0;
        openPointRestart = 1;
        return;
    }
    ZoomToInchSquare(point.x, point.y);
    markerPoint = {DocToClientX(point.x), DocToClientY(point.y)};
    openPointRestart = 0;
}

void SView::RegisterViewCommands()
{
    const auto enable = [](bool on) { return [on](CommandUI& ui) { ui.Enable(on); }; };
    const auto hasSelection = [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); };
    // A document operation on the selection, with the wait cursor when it may take long.
    const auto withDoc = [this](std::function<void(SDoc&)> operation, bool wait) {
        return [this, operation, wait] {
            if (!m_doc)
                return;
            std::optional<plat::ui::WaitCursor> cursor;
            if (wait)
                cursor.emplace();
            operation(*m_doc);
        };
    };

    std::set<int> registered;
    const auto add = [this, &registered](int id, std::function<void()> handler,
                                         plat::ui::CommandTarget::UpdateHandler update) {
        if (HasHandler(id) || !registered.insert(id).second)
            return;
        On(id, std::move(handler));
        if (update)
            OnUpdate(id, std::move(update));
    };

    for (int id : AbsentCommands)
        add(
            id, [] {}, enable(false));
    for (int id : AwaitingCommands)
        add(
            id, [] {}, enable(false));
    for (int id : NoActionCommands)
        add(
            id, [] {}, enable(true));

    // ---- Copies and circles
    add(
        33041, [this] { OnMultipleCopies(); }, hasSelection);
    add(
        33079, [this] { OnMultipleCopies(); },
        [this](CommandUI& ui) {
            ui.Enable(CurrentToolId == TextToolId ||
                      (CurrentToolId == SelectionToolId && m_doc && m_doc->HasSelectedTextLine()));
        });
    add(
        33115, [this] { OnConcentricCircles(); },
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelectedCircle()); });
    add(
        33281, [this] { OnBreakCircles(); }, enable(true));
    add(
        33282, [this] { OnPieChart(); }, enable(true));

    // ---- Tool commands
    for (const ToolCommand& command : ToolCommands) {
        add(
            command.id,
            [this, command] {
                if (command.id == 33063 && CurrentToolId == command.tool)
                    return;
                if (command.toolbar != 0 && CurrentToolId == command.tool) {
                    ShowToolbar(command.toolbar);
                    return;
                }
                SelectTool(command.tool);
            },
            [command](CommandUI& ui) { ui.SetCheck(CurrentToolId == command.tool ? 1 : 0); });
    }
    for (const PictureToolCommand& command : PictureToolCommands) {
        add(
            command.id,
            [this, command] {
                SetCurrentTool(this, nullptr, command.tool, true);
                if (auto* tool = ToolList::FindAs<SToolBitmap>(command.tool))
                    tool->mode = command.mode;
            },
            [command](CommandUI& ui) {
                const auto* tool = ToolList::FindAs<SToolBitmap>(command.tool);
                ui.Enable(true);
                ui.SetCheck(CurrentToolId == command.tool && tool && tool->mode == command.mode ? 1 : 0);
            });
    }
    add(
        33063,
        [this] {
            if (CurrentToolId != 4)
                SelectTool(4);
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == 4 ? 1 : 0); });
    add(
        33059,
        [this] {
            SelectTool(11);
            if (auto* star = ToolList::FindAs<SToolSta>(11))
                star->SetPointCount(
                    static_cast<int32_t>(AskReal(plat::ui::LoadString(2673), star->VertexCount / 2)));
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == 11 ? 1 : 0); });
    add(
        33060,
        [this] {
            SelectTool(10);
            if (auto* polygon = ToolList::FindAs<SToolPol>(10))
                polygon->SetSideCount(
                    static_cast<int32_t>(AskReal(plat::ui::LoadString(2512), polygon->SideCount)));
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == 10 ? 1 : 0); });
    add(
        33077,
        [this] {
            if (CurrentToolId == TextToolId) {
                ShowToolbar(3009);
                return;
            }
            SelectTool(TextToolId);
            // Typing goes on in the line that was being typed into before.
            if (auto* tool = ToolList::FindAs<SToolTex>(TextToolId); tool && m_doc) {
                tool->SetCurrentLine(this, m_doc->AnyTextLineActive());
                auto dc = CreateClientDC();
                m_doc->ShowTextCaret(this, dc.get(), 0, 0);
                m_doc->DrawCursor(this, dc.get(), false);
            }
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == TextToolId ? 1 : 0); });
    add(
        33089,
        [this] {
            auto* selection = ToolList::FindAs<SToolSel>(SelectionToolId);
            if (CurrentToolId == SelectionToolId) {
                if (selection && selection->SelectByColour)
                    selection->SetSelectByColor(false);
                else
                    ShowToolbar(3002);
                return;
            }
            SelectTool(SelectionToolId);
            if (selection)
                selection->SetSelectByColor(false);
            if (m_doc) {
                m_doc->RefreshSelection(this);
                auto dc = CreateClientDC();
                m_doc->DrawTrackerXor(dc.get());
            }
        },
        [](CommandUI& ui) {
            const auto* selection = ToolList::FindAs<SToolSel>(SelectionToolId);
            ui.SetCheck(CurrentToolId == SelectionToolId && !(selection && selection->SelectByColour) ? 1
                                                                                                      : 0);
        });
    add(
        33090,
        [this] {
            if (CurrentToolId != SelectionToolId)
                SelectTool(SelectionToolId);
            if (!m_doc)
                return;
            m_doc->HideTracker(this);
            m_doc->SelectAll();
            m_doc->RefreshSelection(this);
            auto dc = CreateClientDC();
            m_doc->DrawTrackerXor(dc.get());
        },
        [this](CommandUI& ui) { ui.Enable(HasLiveElements(m_doc)); });
    add(
        33091,
        [this] {
            if (m_doc)
                m_doc->ClearSelection(this);
        },
        hasSelection);
    add(33092, [this] { InvalidateAll(true); }, {});
    add(
        33093,
        [this] {
            auto* eraser = ToolList::FindAs<SToolEra>(14);
            if (CurrentToolId == 14) {
                if (eraser && eraser->EraseAndClose)
                    eraser->SetEraseAndClose(0);
                else
                    ShowToolbar(2947);
                return;
            }
            SelectTool(14);
            if (eraser)
                eraser->SetEraseAndClose(0);
        },
        [](CommandUI& ui) {
            const auto* eraser = ToolList::FindAs<SToolEra>(14);
            ui.SetCheck(CurrentToolId == 14 && !(eraser && eraser->EraseAndClose) ? 1 : 0);
        });
    for (const auto& [id, mode] :
         {std::pair{33105, SToolVisualTrans::Rotation}, {33106, SToolVisualTrans::Slant}})
        add(
            id, [this, mode = mode] { StartVisualTransform(*this, mode); }, hasSelection);
    add(
        33109,
        [this] {
            if (CurrentToolId == PointToolId) {
                ShowToolbar(2940);
                return;
            }
            SelectTool(PointToolId);
            if (showConstruction && m_doc) {
                auto dc = CreateClientDC();
                m_doc->DrawSelectionXor(this, dc.get(), plat::gdi::rop::NotXorPen);
                m_doc->DrawAllXor(this, dc.get(), plat::gdi::rop::NotXorPen);
            }
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == PointToolId ? 1 : 0); });
    add(
        33236,
        [this] {
            SelectTool(43);
            auto* copies = ToolList::FindAs<SToolCopyRotate>(43);
            if (!copies || !m_doc)
                return;
            copies->PlaceAround(m_doc->GetSelectionBounds(false, 0, false));
            InvalidateAll(false);
        },
        [this](CommandUI& ui) {
            auto* copies = ToolList::FindAs<SToolCopyRotate>(43);
            if (CurrentToolId == 43) {
                ui.SetCheck(1);
            } else if (copies && copies->PreviewShown) {
                copies->PreviewShown = 0;
                auto dc = CreateClientDC();
                copies->DrawPreview(this, dc.get(), plat::gdi::rop::NotXorPen);
            }
            ui.Enable(m_doc && m_doc->HasSelection());
        });

    // ---- The transform panel on one of its fields, and the move to a typed point
    const struct {
        int id;
        int32_t kind;
    } panelCommands[] = {{33103, 1}, {33045, 2}, {33044, 3}, {33104, 4}, {33107, 7}};
    for (const auto& command : panelCommands) {
        const int32_t kind = command.kind;
        add(
            command.id, [this, kind] { STransformDlg::OpenFor(this, kind); }, hasSelection);
    }
    for (const bool centre : {false, true})
        add(
            centre ? 33043 : 33042, [this, centre] { MoveSelectionToTypedPoint(centre); }, hasSelection);

    // ---- Document commands on the selection
    const auto kindSelected = [this](int32_t kinds) {
        return [this, kinds](CommandUI& ui) { ui.Enable(m_doc && (m_doc->selectionKinds & kinds) != 0); };
    };
    add(33145, withDoc([this](SDoc& doc) { doc.BreakGroup(this, false); }, true), kindSelected(KindPicture));
    add(33304, withDoc([this](SDoc& doc) { doc.BreakGroup(this, true); }, true), kindSelected(KindPicture));
    add(33146, withDoc([this](SDoc& doc) { doc.GroupSelection(false, this, 0); }, true),
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection() && m_doc->elements.size() > 1); });
    // The transparent group takes no group: every selected group is broken down to its leaves
    // first.
    add(33223,
        withDoc(
            [this](SDoc& doc) {
                doc.BreakGroup(this, true);
                doc.GroupSelection(false, this, 1);
            },
            false),
        hasSelection);
    add(33148,
        withDoc(
            [this](SDoc& doc) {
                doc.JoinOpenPaths();
                InvalidateAll(true);
            },
            true),
        enable(true));
    add(33102, withDoc([this](SDoc& doc) { doc.OverlapColors(this); }, false), enable(true));
    add(33108, withDoc([this](SDoc& doc) { doc.ApplyRealScale(this); }, false), hasSelection);
    // Joins ends that meet within one document unit, closing paths whose ends then meet.
    add(33147,
        withDoc(
            [this](SDoc& doc) {
                doc.JoinAllPoints(this, 1);
                InvalidateAll(true);
            },
            false),
        {});
    add(33149, withDoc([this](SDoc& doc) { doc.CloseSelectedPaths(this); }, true), kindSelected(KindPath));
    add(33152, withDoc([this](SDoc& doc) { doc.ReverseSelectedPaths(this); }, false), enable(true));
    add(33154, withDoc([this](SDoc& doc) { doc.ConvertSelectionToSegments(this); }, true),
        kindSelected(KindPath | KindCircle | KindEllipse));
    add(33155, withDoc([this](SDoc& doc) { doc.ConvertSelectionToBeziers(this); }, true),
        kindSelected(KindPath));
    add(33156, withDoc([this](SDoc& doc) { doc.ConvertSelectionToSmallSegments(this); }, true),
        kindSelected(KindPath));
    add(33157, withDoc([this](SDoc& doc) { doc.ConvertSelectionToBeziersAndSegments(this); }, true),
        hasSelection);
    add(33163, withDoc([this](SDoc& doc) { doc.SendBackward(this); }, true), hasSelection);
    add(33164, withDoc([this](SDoc& doc) { doc.BringForward(this); }, true), hasSelection);
    add(33165, withDoc([this](SDoc& doc) { doc.SendToBack(this); }, true), hasSelection);
    add(33166, withDoc([this](SDoc& doc) { doc.BringToFront(this); }, true), hasSelection);

    // ---- Selection, lock and editing commands
    add(33307,
        withDoc(
            [](SDoc& doc) {
                doc.SetModified(true);
                doc.DuplicateSelection(2438);
            },
            true),
        hasSelection);
    add(33328, withDoc([this](SDoc& doc) { doc.DeleteSelection(this); }, false), hasSelection);
    add(
        33354, [this] { ShowNextOpenPoint(); }, enable(true));
    add(
        33340, [this] { Handle(33053); }, [this](CommandUI& ui) { ui.SetCheck(showConstruction ? 1 : 0); });
    add(33341,
        withDoc(
            [this](SDoc& doc) {
                doc.HideTracker(this);
                doc.LockSelection();
                InvalidateAll(true);
            },
            false),
        [](CommandUI& ui) { ui.SetCheck(0); });
    add(33342,
        withDoc(
            [this](SDoc& doc) {
                doc.UnlockAll();
                InvalidateAll(true);
            },
            false),
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasLockedElements()); });
    add(33463,
        withDoc(
            [this](SDoc& doc) {
                doc.MarkSelectionAsNumberTemplate();
                InvalidateAll(true);
            },
            false),
        {});
    add(33405,
        [this] {
            SelectTool(0);
            if (auto* breaker = ToolList::FindAs<SToolBrise>(0))
                breaker->MiddleMode = 1;
        },
        {});
    add(33407,
        [this] {
            SelectTool(4);
            if (m_doc)
                m_doc->InvertSelection();
            Handle(33089);
        },
        {});
    add(33409,
        [this] {
            SelectTool(4);
            if (m_doc)
                m_doc->SelectSameKind();
            Handle(33089);
        },
        {});

    // ---- Path tolerance
    add(33128,
        [] {
            PathTolerance dialog;
            dialog.arcTolerance = ArcTolerance;
            dialog.segmentTolerance = SegmentTolerance;
            if (dialog.DoModal() != plat::ui::Dialog::IDOK)
                return;
            ArcTolerance = static_cast<int32_t>(dialog.arcTolerance);
            SegmentTolerance = static_cast<int32_t>(dialog.segmentTolerance);
        },
        {});

    // ---- Precision sheet
    add(33180, [this] { CPrecisionSheet::Run(this, CPrecisionSheet::SegmentPage); }, {});
    // ---- Squaring a segment to the axes
    add(33297, [this] { StartVisualTransform(*this, SToolVisualTrans::OrthogonalRotation); }, {});
    // ---- Spelling check of the selected text lines
    add(
        33362,
        [this] {
            if (m_doc)
                m_doc->CheckSpelling(this);
        },
        enable(true));

    RegisterClipboardCommands();
    RegisterFileCommands();
    RegisterToggleCommands();
    RegisterCutPrepCommands();
    RegisterToolChoiceCommands();
    RegisterAlignmentCommands();
    RegisterToolWindowCommands();
    RegisterPathOperationCommands();
    RegisterTemplateLayoutCommands();
    RegisterTemplateCommands();
    RegisterTextToolCommands();
    RegisterTextStyleCommands();
    RegisterTextMenuCommands();
    RegisterFontFinderCommands(*this);
    RegisterFontCreationCommands();
    RegisterTextLayoutCommands();
    RegisterPreferenceCommands();
    RegisterDeviceCommands();
    RegisterWebCommands();
    RegisterNumberProductionCommands();
    RegisterCutCommand();
    RegisterBitmapMenuCommands();
    RegisterPictureCommands();
    RegisterPictureExportCommands();
    RegisterTracingCommands();
    RegisterPictureEffectCommands();
    RegisterPartnerPatternCommands();
    RegisterClassifyLogosCommand();
    RegisterLogoLibraryCommands();
    RegisterLogoSharingCommands();
    RegisterDistortionCommands();
    RegisterShadowCommands();
    RegisterHistogramCommand();
    RegisterMaskEffectCommand();
    RegisterRegionCommands(*this);
    RegisterPictureCommentCommands(*this);
}
