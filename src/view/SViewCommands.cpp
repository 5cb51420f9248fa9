// The handlers and update handlers of the view's command table: which commands run what, and
// when each is enabled and checked.

#include "view/SView.h"

#include "dialogs/PathTolerance.h"
#include "document/SDoc.h"
#include "fonts/FontFinderSearch.h"
#include "generated/CommandIds.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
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
#include "view/ViewCommandExtensions.h"
#include "view/ViewCommandTable.h"
#include "view/ViewWindowHost.h"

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
const std::set<int> AbsentCommands = {cmd::ConvertToArc,  cmd::ImportPic,  cmd::JoinSelection,
                                      cmd::TracePicture,  cmd::Posterize,  cmd::ExtendSegment,
                                      cmd::JoinToPicture, cmd::CentreLine, cmd::PathSeparations};

// Commands with no action that stay enabled.
const std::set<int> NoActionCommands = {cmd::KodakCamera, cmd::CornerDetection, cmd::BezierVectorization,
                                        cmd::CurveMenu};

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
    {cmd::DrawRectangle, tool::Rectangle, cmd::PolygonBar},
    {cmd::DrawEllipse, tool::Ellipse, cmd::CircleBar},
    {cmd::DrawCircle, tool::Circle, 0},
    {cmd::AddSegment, tool::SegmentFrom, cmd::SegmentBar},
    {cmd::TwoPointSegment, tool::TwoSegments, 0},
    {cmd::BreakSegment, tool::Break, 0},
    {cmd::VerticalHorizontalSegment, tool::VerticalHorizontal, 0},
    {cmd::DrawArc, tool::Arc, 0},
    {cmd::AddArc, tool::ArcFrom, cmd::ArcBar},
    {cmd::ThreePointArc, tool::ThreePointArc, 0},
    {cmd::BreakArc, tool::Break, 0},
    {cmd::DrawClosedPath, tool::Bezier, cmd::BezierBar},
    {cmd::AddToLastPath, tool::BezierFrom, 0},
    {cmd::JoinPoints, tool::Snap, 0},
    {cmd::SplitPoints, tool::Unsnap, 0},
    {cmd::Measure, tool::Measure, 0},
    {cmd::ZoomWindow, tool::Zoom, cmd::ZoomBar},
    {cmd::ChangePathStart, tool::MoveStart, 0},
};

// Commands that make a picture tool current and choose what its click does; the menu entry is
// checked while that tool is current in that mode.
struct PictureToolCommand {
    int id;
    int32_t tool;
    int32_t mode;
};
const PictureToolCommand PictureToolCommands[] = {
    {cmd::ChangeResolution, SToolTransBmp::Id, SToolTransBmp::ColourResolution},
    {cmd::Noise, SToolTransBmp::Id, SToolTransBmp::Noise},
    {cmd::PictureTransformation, SToolTransBmp::Id, SToolTransBmp::SpecialEffects},
    {cmd::PaintEffect, SToolTransBmp::Id, SToolTransBmp::OilPaint},
    {cmd::ColourAdjustment, SToolModifColorBmp::Id, SToolModifColorBmp::ColourConfiguration},
    {cmd::ShadedTint, SToolModifColorBmp::Id, SToolModifColorBmp::ShadedTint},
    {cmd::IntensityDetection, SToolModifColorBmp::Id, SToolModifColorBmp::IntensityDetection},
    {cmd::Negative, SToolModifColorBmp::Id, SToolModifColorBmp::Negative},
    {cmd::Rotate90, SToolFlipBmp::Id, SToolFlipBmp::Rotate90},
    {cmd::Rotate180, SToolFlipBmp::Id, SToolFlipBmp::Rotate180},
    {cmd::Rotate270, SToolFlipBmp::Id, SToolFlipBmp::Rotate270},
    {cmd::RotateByAngle, SToolFlipBmp::Id, SToolFlipBmp::RotateAngle},
    {cmd::FlipVertical, SToolFlipBmp::Id, SToolFlipBmp::MirrorVertical},
    {cmd::FlipHorizontal, SToolFlipBmp::Id, SToolFlipBmp::MirrorHorizontal},
    {cmd::PictureItalic, SToolFlipBmp::Id, SToolFlipBmp::Italic},
};

void ShowToolbar(int barId)
{
    if (ViewWindowHost& host = ViewWindowHost::Get(); !host.ToolbarShown(barId))
        host.ShowToolbar(barId, true);
}

// The visual transform tool made current and shown on the view in that mode.
void StartVisualTransform(SView& view, int32_t mode)
{
    SetCurrentTool(&view, nullptr, tool::VisualTransform, true);
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    if (auto* tool = ToolList::FindAs<SToolVisualTrans>(tool::VisualTransform))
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
        cmd::MultipleCopies, [this] { OnMultipleCopies(); }, hasSelection);
    add(
        cmd::CopyText, [this] { OnMultipleCopies(); },
        [this](CommandUI& ui) {
            ui.Enable(CurrentToolId == TextToolId ||
                      (CurrentToolId == SelectionToolId && m_doc && m_doc->HasSelectedTextLine()));
        });
    add(
        cmd::ConcentricCircles, [this] { OnConcentricCircles(); },
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelectedCircle()); });
    add(
        cmd::BreakIntoPieces, [this] { OnBreakCircles(); }, enable(true));
    add(
        cmd::PieChart, [this] { OnPieChart(); }, enable(true));

    // ---- Tool commands
    for (const ToolCommand& command : ToolCommands) {
        add(
            command.id,
            [this, command] {
                if (command.id == cmd::DrawSegment && CurrentToolId == command.tool)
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
        cmd::DrawSegment,
        [this] {
            if (CurrentToolId != tool::Segment)
                SelectTool(tool::Segment);
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Segment ? 1 : 0); });
    add(
        cmd::DrawStar,
        [this] {
            SelectTool(tool::Star);
            if (auto* star = ToolList::FindAs<SToolSta>(tool::Star))
                star->SetPointCount(
                    static_cast<int32_t>(AskReal(plat::ui::LoadString(2673), star->VertexCount / 2)));
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Star ? 1 : 0); });
    add(
        cmd::DrawPolygon,
        [this] {
            SelectTool(tool::Polygon);
            if (auto* polygon = ToolList::FindAs<SToolPol>(tool::Polygon))
                polygon->SetSideCount(
                    static_cast<int32_t>(AskReal(plat::ui::LoadString(2512), polygon->SideCount)));
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Polygon ? 1 : 0); });
    add(
        cmd::TextTool,
        [this] {
            if (CurrentToolId == TextToolId) {
                ShowToolbar(cmd::TextBar);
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
        cmd::Selection,
        [this] {
            auto* selection = ToolList::FindAs<SToolSel>(SelectionToolId);
            if (CurrentToolId == SelectionToolId) {
                if (selection && selection->SelectByColour)
                    selection->SetSelectByColor(false);
                else
                    ShowToolbar(cmd::SelectionBar);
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
        cmd::SelectAll,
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
        cmd::DeselectAll,
        [this] {
            if (m_doc)
                m_doc->ClearSelection(this);
        },
        hasSelection);
    add(cmd::Redraw, [this] { InvalidateAll(true); }, {});
    add(
        cmd::Erase,
        [this] {
            auto* eraser = ToolList::FindAs<SToolEra>(tool::Eraser);
            if (CurrentToolId == tool::Eraser) {
                if (eraser && eraser->EraseAndClose)
                    eraser->SetEraseAndClose(0);
                else
                    ShowToolbar(cmd::EraseBar);
                return;
            }
            SelectTool(tool::Eraser);
            if (eraser)
                eraser->SetEraseAndClose(0);
        },
        [](CommandUI& ui) {
            const auto* eraser = ToolList::FindAs<SToolEra>(tool::Eraser);
            ui.SetCheck(CurrentToolId == tool::Eraser && !(eraser && eraser->EraseAndClose) ? 1 : 0);
        });
    for (const auto& [id, mode] :
         {std::pair{cmd::Rotation, SToolVisualTrans::Rotation}, {cmd::Italic, SToolVisualTrans::Slant}})
        add(
            id, [this, mode = mode] { StartVisualTransform(*this, mode); }, hasSelection);
    add(
        cmd::MovePoints,
        [this] {
            if (CurrentToolId == PointToolId) {
                ShowToolbar(cmd::ManipulateBar);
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
        cmd::CircularCopy,
        [this] {
            SelectTool(tool::CopyRotate);
            auto* copies = ToolList::FindAs<SToolCopyRotate>(tool::CopyRotate);
            if (!copies || !m_doc)
                return;
            copies->PlaceAround(m_doc->GetSelectionBounds(false, 0, false));
            InvalidateAll(false);
        },
        [this](CommandUI& ui) {
            auto* copies = ToolList::FindAs<SToolCopyRotate>(tool::CopyRotate);
            if (CurrentToolId == tool::CopyRotate) {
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
    } panelCommands[] = {
        {cmd::Position, 1}, {cmd::Width, 2}, {cmd::Height, 3}, {cmd::Condense, 4}, {cmd::Mirror, 7}};
    for (const auto& command : panelCommands) {
        const int32_t kind = command.kind;
        add(
            command.id, [this, kind] { STransformDlg::OpenFor(this, kind); }, hasSelection);
    }
    for (const bool centre : {false, true})
        add(
            centre ? cmd::MoveRelativeToCentre : cmd::MoveSelection,
            [this, centre] { MoveSelectionToTypedPoint(centre); }, hasSelection);

    // ---- Document commands on the selection
    const auto kindSelected = [this](int32_t kinds) {
        return [this, kinds](CommandUI& ui) { ui.Enable(m_doc && (m_doc->selectionKinds & kinds) != 0); };
    };
    add(cmd::Ungroup, withDoc([this](SDoc& doc) { doc.BreakGroup(this, false); }, true),
        kindSelected(KindPicture));
    add(cmd::BreakAll, withDoc([this](SDoc& doc) { doc.BreakGroup(this, true); }, true),
        kindSelected(KindPicture));
    add(cmd::Group, withDoc([this](SDoc& doc) { doc.GroupSelection(false, this, 0); }, true),
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection() && m_doc->elements.size() > 1); });
    // The transparent group takes no group: every selected group is broken down to its leaves
    // first.
    add(cmd::GroupWithTransparency,
        withDoc(
            [this](SDoc& doc) {
                doc.BreakGroup(this, true);
                doc.GroupSelection(false, this, 1);
            },
            false),
        hasSelection);
    add(cmd::CloseAllPaths,
        withDoc(
            [this](SDoc& doc) {
                doc.JoinOpenPaths();
                InvalidateAll(true);
            },
            true),
        enable(true));
    add(cmd::ColourOverlap, withDoc([this](SDoc& doc) { doc.OverlapColors(this); }, false), enable(true));
    add(cmd::RealScale, withDoc([this](SDoc& doc) { doc.ApplyRealScale(this); }, false), hasSelection);
    // Joins ends that meet within one document unit, closing paths whose ends then meet.
    add(cmd::JoinAllPoints,
        withDoc(
            [this](SDoc& doc) {
                doc.JoinAllPoints(this, 1);
                InvalidateAll(true);
            },
            false),
        {});
    add(cmd::ClosePath, withDoc([this](SDoc& doc) { doc.CloseSelectedPaths(this); }, true),
        kindSelected(KindPath));
    add(cmd::Reverse, withDoc([this](SDoc& doc) { doc.ReverseSelectedPaths(this); }, false), enable(true));
    add(cmd::ConvertToSegments, withDoc([this](SDoc& doc) { doc.ConvertSelectionToSegments(this); }, true),
        kindSelected(KindPath | KindCircle | KindEllipse));
    add(cmd::ConvertToBeziers, withDoc([this](SDoc& doc) { doc.ConvertSelectionToBeziers(this); }, true),
        kindSelected(KindPath));
    add(cmd::ConvertToSmallSegments,
        withDoc([this](SDoc& doc) { doc.ConvertSelectionToSmallSegments(this); }, true),
        kindSelected(KindPath));
    add(cmd::ConvertToBeziersAndSegments,
        withDoc([this](SDoc& doc) { doc.ConvertSelectionToBeziersAndSegments(this); }, true), hasSelection);
    add(cmd::Backward, withDoc([this](SDoc& doc) { doc.SendBackward(this); }, true), hasSelection);
    add(cmd::Forward, withDoc([this](SDoc& doc) { doc.BringForward(this); }, true), hasSelection);
    add(cmd::ToBack, withDoc([this](SDoc& doc) { doc.SendToBack(this); }, true), hasSelection);
    add(cmd::ToFront, withDoc([this](SDoc& doc) { doc.BringToFront(this); }, true), hasSelection);

    // ---- Selection, lock and editing commands
    add(cmd::Duplicate,
        withDoc(
            [](SDoc& doc) {
                doc.SetModified(true);
                doc.DuplicateSelection(2438);
            },
            true),
        hasSelection);
    add(cmd::DeleteSelection, withDoc([this](SDoc& doc) { doc.DeleteSelection(this); }, false), hasSelection);
    add(
        cmd::NextOpenPoint, [this] { ShowNextOpenPoint(); }, enable(true));
    add(
        cmd::ShowConstructionPointsTool, [this] { Handle(cmd::ShowConstructionPoints); },
        [this](CommandUI& ui) { ui.SetCheck(showConstruction ? 1 : 0); });
    add(cmd::Lock,
        withDoc(
            [this](SDoc& doc) {
                doc.HideTracker(this);
                doc.LockSelection();
                InvalidateAll(true);
            },
            false),
        [](CommandUI& ui) { ui.SetCheck(0); });
    add(cmd::Unlock,
        withDoc(
            [this](SDoc& doc) {
                doc.UnlockAll();
                InvalidateAll(true);
            },
            false),
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasLockedElements()); });
    add(cmd::NumberTemplate,
        withDoc(
            [this](SDoc& doc) {
                doc.MarkSelectionAsNumberTemplate();
                InvalidateAll(true);
            },
            false),
        {});
    add(cmd::AddMiddlePoint,
        [this] {
            SelectTool(tool::Break);
            if (auto* breaker = ToolList::FindAs<SToolBrise>(tool::Break))
                breaker->MiddleMode = 1;
        },
        {});
    add(cmd::InvertSelection,
        [this] {
            SelectTool(tool::Segment);
            if (m_doc)
                m_doc->InvertSelection();
            Handle(cmd::Selection);
        },
        {});
    add(cmd::SelectSameKind,
        [this] {
            SelectTool(tool::Segment);
            if (m_doc)
                m_doc->SelectSameKind();
            Handle(cmd::Selection);
        },
        {});

    // ---- Path tolerance
    add(cmd::PathTolerance,
        [] {
            PathTolerance dialog;
            dialog.arcTolerance = CurrentSettings().arcTolerance;
            dialog.segmentTolerance = CurrentSettings().segmentTolerance;
            if (dialog.DoModal() != plat::ui::Dialog::IDOK)
                return;
            EditSettings().arcTolerance = static_cast<int32_t>(dialog.arcTolerance);
            EditSettings().segmentTolerance = static_cast<int32_t>(dialog.segmentTolerance);
        },
        {});

    // ---- Precision sheet
    add(cmd::PrecisionTools, [this] { CPrecisionSheet::Run(this, CPrecisionSheet::SegmentPage); }, {});
    // ---- Squaring a segment to the axes
    add(cmd::OrthogonalRotation,
        [this] { StartVisualTransform(*this, SToolVisualTrans::OrthogonalRotation); }, {});
    // ---- Spelling check of the selected text lines
    add(
        cmd::Dictionary,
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
    RegisterTextStyleCommands();
    RegisterTextMenuCommands();
    RegisterFontFinderCommands(*this);
    RegisterFontCreationCommands();
    RegisterTextLayoutCommands();
    RegisterPreferenceCommands();
    RegisterDeviceCommands();
    RegisterWebCommands();
    RegisterCutCommand();
    RegisterBitmapMenuCommands();
    RegisterPictureExportCommands();
    RegisterTracingCommands();
    RegisterPartnerPatternCommands();
    RegisterClassifyLogosCommand();
    RegisterLogoLibraryCommands();
    RegisterLogoSharingCommands();
    RegisterDistortionCommands();
    RegisterShadowCommands();
    RegisterRegionCommands(*this);
    RegisterPictureCommentCommands(*this);
    // Last, as the dialogs layer registers them: the commands that open a dialog.
    RegisterViewCommandExtensions(*this);
}
