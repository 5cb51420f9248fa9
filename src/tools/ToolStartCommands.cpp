// The view's menu commands that start a tool in one of its modes or open a dialog of the tools.
// Each enters the view's command table only when nothing is there for its number yet, as the
// view's own table does.

#include "tools/ToolStartCommands.h"

#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StringTable.h"
#include "tools/CMoveAbsolu.h"
#include "tools/CPrecisionSheet.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/STool.h"
#include "tools/STransformDlg.h"
#include "tools/SToolBitmap.h"
#include "tools/SToolCopyRotate.h"
#include "tools/SToolCorrectVisual.h"
#include "tools/SToolFlipBmp.h"
#include "tools/SToolGaugelet.h"
#include "tools/SToolModifColorBmp.h"
#include "tools/SToolPointEdits.h"
#include "tools/SToolRubberBands.h"
#include "tools/SToolSel.h"
#include "tools/SToolShapes.h"
#include "tools/SToolTex.h"
#include "tools/SToolTransBmp.h"
#include "tools/SToolVisualTrans.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

using plat::ui::CommandUI;

// Commands that make a picture tool current and choose what its click does; the menu entry is
// checked while that tool is current in that mode.
struct PictureToolCommand {
    // Numbers of the command, the tool it makes current, and the mode written into that tool.
    int id;
    int32_t tool;
    int32_t mode;
};
// Several commands share one tool and differ only in mode, so a new picture effect of an existing
// tool needs just a row here. The registration loop turns each row into a handler and a check
// mark.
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

// The visual transform tool made current and shown on the view in that mode.
void StartVisualTransform(SView& view, int32_t mode)
{
    // The tool is made current before its handles are drawn for the mode. The device context is
    // owned here and released on return.
    SetCurrentTool(&view, nullptr, tool::VisualTransform, true);
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    if (auto* tool = ToolList::FindAs<SToolVisualTrans>(tool::VisualTransform))
        tool->DrawHandles(&view, dc.get(), mode);
}

// "Retouche" and "Adoucir": the correction brush made current in its retouch or soften mode.
void StartCorrectionBrush(SView& view, int32_t mode)
{
    view.SelectTool(SToolCorrectVisual::Id);
    // The mode goes in through OpenSettings, so both commands share one brush object.
    if (auto* brush = ToolList::FindAs<SToolCorrectVisual>(SToolCorrectVisual::Id))
        brush->OpenSettings(&view, mode);
}

// The measuring ruler made current and started afresh.
void StartRuler(SView& view)
{
    SetCurrentTool(&view, nullptr, tool::Gaugelet, true);
    // Restart runs at each choice, so the command also begins a new measurement while the ruler is
    // already current.
    if (auto* ruler = ToolList::FindAs<SToolGaugelet>(tool::Gaugelet))
        ruler->Restart();
}

// The selection moved so that its lower left corner, or its centre, lands on the typed point.
void MoveSelectionToTypedPoint(SView& view, bool centre)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const IRect bounds = doc->GetSelectionBounds(false, 0, false);
    // The smaller y counts as the lower edge. Taking min and max makes this hold whichever of top
    // and bottom is the larger.
    const int32_t low = std::min(bounds.top, bounds.bottom);
    const int32_t high = std::max(bounds.top, bounds.bottom);
    // Half the size is what separates the corner from the centre; it is 0 when the corner itself
    // is to be placed. The division drops a half unit: a width of 101 gives 50.
    const int32_t halfWidth = centre ? (bounds.right - bounds.left) / 2 : 0;
    const int32_t halfHeight = centre ? (high - low) / 2 : 0;
    // The dialog starts with the present corner or centre in display units, so confirming it
    // unchanged leaves the selection in place, apart from rounding.
    CMoveAbsolu dialog(nullptr, view.ToDisplayUnits(bounds.left + halfWidth),
                       view.ToDisplayUnits(low + halfHeight));
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    double x = 0.0, y = 0.0;
    dialog.GetPoint(x, y);
    // The centre lands on the typed point: the corner goes half the size before it.
    const auto corner = [&view](double value, int32_t half) {
        // Converts and rounds to document units first, then takes off the half size. If the typed
        // x comes to 1000 units and halfWidth is 50, the left edge goes to 950.
        return static_cast<int32_t>(std::lround(view.FromDisplayUnits(value))) - half;
    };
    // The document is always given the corner; the choice of the centre has been worked into the
    // numbers by now.
    doc->ChangeSelectionPosition(&view, corner(x, halfWidth), corner(y, halfHeight), true);
}

} // namespace

// The first registration of a number wins. A later one is dropped whole, update handler included,
// so a command never gets its action from one place and its check mark from another.
void AddToolCommand(SView& view, int id, std::function<void()> handler, plat::ui::CommandTarget::UpdateHandler update)
{
    if (view.HasHandler(id))
        return;
    view.On(id, std::move(handler));
    // An empty std::function tests false, so commands given {} get no update handler at all.
    if (update)
        view.OnUpdate(id, std::move(update));
}

// Builds closures over the view and enters them one by one. Nothing runs until the command is
// chosen or its menu entry updated, so the handlers look up the tool and the document each time
// and test both for null where they use them.
void RegisterToolStartCommands(SView& view)
{
    SView* v = &view;
    const auto add = [v](int id, std::function<void()> handler, plat::ui::CommandTarget::UpdateHandler update) {
        AddToolCommand(*v, id, std::move(handler), std::move(update));
    };
    const auto enabled = [](CommandUI& ui) { ui.Enable(true); };
    // Tests the document before asking for its selection, since the view may have none.
    const auto hasSelection = [v](CommandUI& ui) {
        ui.Enable(v->GetDocument() && v->GetDocument()->HasSelection());
    };

    for (const PictureToolCommand& command : PictureToolCommands) {
        add(
            command.id,
            [v, command] {
                SetCurrentTool(v, nullptr, command.tool, true);
                // The cast goes to the base class the picture tools share, so one handler serves
                // all the rows. The mode is set after the tool is current.
                if (auto* tool = ToolList::FindAs<SToolBitmap>(command.tool))
                    tool->mode = command.mode;
            },
            [command](CommandUI& ui) {
                const auto* tool = ToolList::FindAs<SToolBitmap>(command.tool);
                ui.Enable(true);
                // The tool number alone is not enough: Noise and PaintEffect use the same tool,
                // and only the mode shows which entry to check.
                ui.SetCheck(CurrentToolId == command.tool && tool && tool->mode == command.mode ? 1 : 0);
            });
    }
    add(
        cmd::DrawStar,
        [v] {
            v->SelectTool(tool::Star);
            // The prompt offers half the vertex count, as a star has two vertices per point: 10
            // vertices are shown as 5. A fraction in the answer is cut off.
            if (auto* star = ToolList::FindAs<SToolSta>(tool::Star))
                star->SetPointCount(
                    static_cast<int32_t>(AskReal(plat::ui::LoadString(2673), star->VertexCount / 2)));
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Star ? 1 : 0); });
    add(
        cmd::DrawPolygon,
        [v] {
            v->SelectTool(tool::Polygon);
            if (auto* polygon = ToolList::FindAs<SToolPol>(tool::Polygon))
                polygon->SetSideCount(
                    static_cast<int32_t>(AskReal(plat::ui::LoadString(2512), polygon->SideCount)));
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Polygon ? 1 : 0); });
    add(
        cmd::TextTool,
        [v] {
            // Choosing text again only brings its toolbar back; the line being typed and its caret
            // are left alone.
            if (CurrentToolId == tool::Text) {
                ShowToolbar(cmd::TextBar);
                return;
            }
            v->SelectTool(tool::Text);
            // Typing goes on in the line that was being typed into before.
            SDoc* doc = v->GetDocument();
            // Both the tool and the document are needed here; without either the tool is still
            // current, but no line is taken up and no caret shown.
            if (auto* tool = ToolList::FindAs<SToolTex>(tool::Text); tool && doc) {
                tool->SetCurrentLine(v, doc->AnyTextLineActive());
                auto dc = v->CreateClientDC();
                doc->ShowTextCaret(v, dc.get(), 0, 0);
                doc->DrawCursor(v, dc.get(), false);
            }
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Text ? 1 : 0); });
    add(
        cmd::Selection,
        [v] {
            auto* selection = ToolList::FindAs<SToolSel>(tool::Selection);
            if (CurrentToolId == tool::Selection) {
                // A second choice has two meanings: it ends selecting by colour if that is on, and
                // otherwise brings back the toolbar.
                if (selection && selection->SelectByColour)
                    selection->SetSelectByColor(false);
                else
                    ShowToolbar(cmd::SelectionBar);
                return;
            }
            v->SelectTool(tool::Selection);
            // The tool object remembers its colour mode while other tools are in use, so coming
            // back through this command has to clear it.
            if (selection)
                selection->SetSelectByColor(false);
            if (SDoc* doc = v->GetDocument()) {
                // The selection is refreshed before its tracker is drawn on the view.
                doc->RefreshSelection(v);
                auto dc = v->CreateClientDC();
                doc->DrawTrackerXor(dc.get());
            }
        },
        [](CommandUI& ui) {
            const auto* selection = ToolList::FindAs<SToolSel>(tool::Selection);
            // Selecting by colour uses the same tool number, so that mode is ruled out; a missing
            // tool object counts as ordinary selection.
            ui.SetCheck(CurrentToolId == tool::Selection && !(selection && selection->SelectByColour) ? 1
                                                                                                      : 0);
        });
    add(
        cmd::Erase,
        [v] {
            auto* eraser = ToolList::FindAs<SToolEra>(tool::Eraser);
            if (CurrentToolId == tool::Eraser) {
                // Same pattern as the selection command: the second choice first leaves
                // erase-and-close mode, and shows the toolbar only when that mode was off.
                if (eraser && eraser->EraseAndClose)
                    eraser->SetEraseAndClose(0);
                else
                    ShowToolbar(cmd::EraseBar);
                return;
            }
            v->SelectTool(tool::Eraser);
            // cmd::EraseAndClose sets this mode on the same eraser, and it would still be on here
            // if it were not cleared.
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
            id, [v, mode = mode] { StartVisualTransform(*v, mode); }, hasSelection);
    add(
        cmd::CircularCopy,
        [v] {
            v->SelectTool(tool::CopyRotate);
            auto* copies = ToolList::FindAs<SToolCopyRotate>(tool::CopyRotate);
            SDoc* doc = v->GetDocument();
            // Without a document there are no bounds to place the copies around, though the tool
            // has already been made current.
            if (!copies || !doc)
                return;
            copies->PlaceAround(doc->GetSelectionBounds(false, 0, false));
            // The whole view is repainted so that the newly placed copies show.
            v->InvalidateAll(false);
        },
        [v](CommandUI& ui) {
            // This update handler also tidies up: when another tool has become current while the
            // preview is still on screen, it takes the preview off.
            auto* copies = ToolList::FindAs<SToolCopyRotate>(tool::CopyRotate);
            if (CurrentToolId == tool::CopyRotate) {
                ui.SetCheck(1);
            } else if (copies && copies->PreviewShown) {
                // Cleared first, so the next update does not come here again; one more drawing
                // would bring the preview back.
                copies->PreviewShown = 0;
                auto dc = v->CreateClientDC();
                // Drawing the same figure a second time with the not-xor pen restores the pixels
                // beneath it, which removes the preview without a repaint.
                copies->DrawPreview(v, dc.get(), plat::gdi::rop::NotXorPen);
            }
            ui.Enable(v->GetDocument() && v->GetDocument()->HasSelection());
        });

    // The transform panel on one of its fields, and the move to a typed point.
    const struct {
        // The kinds are the TransformKind numbers: 1 position, 2 width, 3 height, 4 condense, 7
        // mirror.
        int id;
        int32_t kind;
    } panelCommands[] = {
        {cmd::Position, 1}, {cmd::Width, 2}, {cmd::Height, 3}, {cmd::Condense, 4}, {cmd::Mirror, 7}};
    for (const auto& command : panelCommands) {
        // Copied into the handler, because the command table here is a local that ends with this
        // function.
        const int32_t kind = command.kind;
        // focusX is left at its default of -1, so the panel keeps its earlier choice between the X
        // and Y fields.
        add(
            command.id, [v, kind] { STransformDlg::OpenFor(v, kind); }, hasSelection);
    }
    // Runs twice: false registers the move by the lower left corner, true the move by the centre.
    for (const bool centre : {false, true})
        add(
            centre ? cmd::MoveRelativeToCentre : cmd::MoveSelection,
            [v, centre] { MoveSelectionToTypedPoint(*v, centre); }, hasSelection);

    add(
        cmd::AddMiddlePoint,
        [v] {
            // Uses the same tool as cmd::BreakAndMove, which sets MiddleMode back to 0. Unlike
            // that command, this one does not set ReturnToPointTool.
            v->SelectTool(tool::Break);
            if (auto* breaker = ToolList::FindAs<SToolBrise>(tool::Break))
                breaker->MiddleMode = 1;
        },
        {});
    add(
        cmd::PrecisionTools, [v] { CPrecisionSheet::Run(v, CPrecisionSheet::SegmentPage); }, {});
    // The drill points of the precision sheet on the selected paths.
    add(
        cmd::MarkDrill, [v] { CPrecisionSheet::Run(v, CPrecisionSheet::DrillPointPage); },
        [v](CommandUI& ui) { ui.Enable(v->GetDocument() && v->GetDocument()->HasSelectedPath()); });
    // Squaring a segment to the axes.
    add(
        cmd::OrthogonalRotation, [v] { StartVisualTransform(*v, SToolVisualTrans::OrthogonalRotation); }, {});

    // The measuring ruler of pictures.
    add(
        cmd::GaugeletOn, [v] { StartRuler(*v); },
        [](CommandUI& ui) {
            // Enabled whatever is selected, as measuring does not depend on a selection.
            ui.Enable(true);
            ui.SetCheck(CurrentToolId == tool::Gaugelet ? 1 : 0);
        });
    // The correction brush of pictures.
    add(
        cmd::Retouch, [v] { StartCorrectionBrush(*v, SToolCorrectVisual::Retouch); }, enabled);
    add(
        cmd::Soften, [v] { StartCorrectionBrush(*v, SToolCorrectVisual::Soften); }, enabled);
}
