// The handlers and update handlers of the view's command table: which commands run what, and
// when each is enabled and checked.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "fonts/FontFinderSearch.h"
#include "generated/CommandIds.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "view/LongCommand.h"
#include "view/ViewCommandExtensions.h"
#include "view/ViewCommandTable.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

// Fills the view's command table: each command id is tied to a handler that does the work and, in
// many cases, to an update handler that sets its enabled or checked state. Small local lambdas
// build these handlers, so a table entry mostly names a document operation and the condition under
// which it is offered. Handlers look at the view's document and the current tool when they run,
// not when they are registered, and most do nothing without a document. Ids added here are guarded
// so that the first registration stands; the order of the entries therefore matters. Further
// groups of commands are registered by their own functions at the end.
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
// Two commands may share a tool: BreakSegment and BreakArc both select tool::Break, so both show
// as checked while it is current.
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

// Deleted elements can stay in the document's list with a nonzero m_deleted, so a list that is not
// empty proves nothing; the search stops at the first live one. A null document counts as having
// none.
bool HasLiveElements(const SDoc* doc)
{
    if (doc)
        for (const auto& element : doc->elements)
            if (element->m_deleted == 0)
                return true;
    return false;
}

} // namespace

// Only ever shows a bar: calling it for one already on screen changes nothing, so it cannot serve
// as a toggle.
void ShowToolbar(int barId)
{
    if (ViewWindowHost& host = ViewWindowHost::Get(); !host.ToolbarShown(barId))
        host.ShowToolbar(barId, true);
}

void SView::SelectTool(int32_t toolId)
{
    ViewTools::Select(this, nullptr, toolId, true);
}

// Steps through the open points, one at each call. The place reached is kept in lastOpenPoint,
// nextOpenPath and openPointRestart between calls, so these three must change together.
void SView::ShowNextOpenPoint()
{
    if (!m_doc)
        return;
    IPoint point;
    if (m_doc->FindNextOpenPath(this, point, lastOpenPoint, openPointRestart, nextOpenPath) == 0) {
        plat::ui::ShowMessage(IDS_NO_OPEN_POINT, plat::ui::Buttons::Ok);
        // The search starts over at the next call: after the message, running the command again
        // goes back to the first open point instead of repeating the message for good.
        nextOpenPath = 0;
        openPointRestart = 1;
        return;
    }
    ZoomToInchSquare(point.x, point.y);
    // Taken after the zoom, because the marker is held in client coordinates and the zoom changes
    // how document points map to them.
    markerPoint = {DocToClientX(point.x), DocToClientY(point.y)};
    // A point was found, so the next call carries on from it.
    openPointRestart = 0;
}

// The handlers stored here capture the view by pointer, so they must not outlive it. The helper
// lambdas are local; what they return holds its own copies and stays valid after this method ends.
void SView::RegisterViewCommands()
{
    const auto enable = [](bool on) { return [on](CommandUI& ui) { ui.Enable(on); }; };
    const auto hasSelection = [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); };
    // A document operation on the selection, with the wait cursor when it may take long.
    const auto withDoc = [this](std::function<void(SDoc&)> operation, bool wait) {
        // The operation and the wait flag are copied into the handler, while m_doc is read at each
        // run. The operation can therefore take a reference: it is not called when there is no
        // document.
        return [this, operation, wait] {
            if (!m_doc)
                return;
            // Declared outside the if so that the cursor lasts until the operation has returned,
            // or has thrown; inside it, the cursor would be gone before the work began.
            std::optional<plat::ui::WaitCursor> cursor;
            if (wait)
                cursor.emplace();
            operation(*m_doc);
        };
    };

    std::set<int> registered;
    // Holds registered by reference, so it may be used only within this method and must not be
    // stored in a handler.
    const auto add = [this, &registered](int id, std::function<void()> handler,
                                         plat::ui::CommandTarget::UpdateHandler update) {
        // The first registration of an id wins, and later ones are dropped without a word. An id
        // that already has a handler before this method runs keeps it too.
        if (HasHandler(id) || !registered.insert(id).second)
            return;
        On(id, std::move(handler));
        // An empty update handler means that none is installed, and nothing here then sets the
        // command's state.
        if (update)
            OnUpdate(id, std::move(update));
    };

    // Added before the real commands, so an id left in this set stays greyed even if a working
    // entry for it is added further down; it has to be taken out of the set first.
    for (int id : AbsentCommands)
        add(
            id, [] {}, enable(false));
    for (int id : AwaitingCommands)
        add(
            id, [] {}, enable(false));
    for (int id : NoActionCommands)
        add(
            id, [] {}, enable(true));

    // ---- Tool commands
    for (const ToolCommand& command : ToolCommands) {
        add(
            command.id,
            [this, command] {
                if (command.id == cmd::DrawSegment && CurrentToolId == command.tool)
                    return;
                // A second choice of the current tool opens its options instead of selecting it
                // again. With tool::Ellipse current, DrawEllipse shows CircleBar; DrawCircle has
                // toolbar 0, so with tool::Circle current it falls through and selects the tool
                // anew.
                if (command.toolbar != 0 && CurrentToolId == command.tool) {
                    ShowToolbar(command.toolbar);
                    return;
                }
                SelectTool(command.tool);
            },
            [command](CommandUI& ui) { ui.SetCheck(CurrentToolId == command.tool ? 1 : 0); });
    }
    add(
        cmd::DrawSegment,
        [this] {
            // Choosing the segment tool while it is current does nothing, where a table entry
            // would either show a bar or select the tool again.
            if (CurrentToolId != tool::Segment)
                SelectTool(tool::Segment);
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Segment ? 1 : 0); });
    add(
        cmd::SelectAll,
        [this] {
            if (CurrentToolId != tool::Selection)
                SelectTool(tool::Selection);
            if (!m_doc)
                return;
            // The tracker is taken off while the old selection still stands, then drawn once for
            // the new one below. It is drawn by XOR, so a second drawing over the same place would
            // erase it.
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
        cmd::MovePoints,
        [this] {
            // Returns before the drawing below: NotXorPen is its own inverse, and repeating that
            // drawing on an unchanged screen would wipe the construction out.
            if (CurrentToolId == tool::Point) {
                ShowToolbar(cmd::ManipulateBar);
                return;
            }
            SelectTool(tool::Point);
            if (showConstruction && m_doc) {
                auto dc = CreateClientDC();
                m_doc->DrawSelectionXor(this, dc.get(), plat::gdi::rop::NotXorPen);
                m_doc->DrawAllXor(this, dc.get(), plat::gdi::rop::NotXorPen);
            }
        },
        [](CommandUI& ui) { ui.SetCheck(CurrentToolId == tool::Point ? 1 : 0); });
    // ---- Document commands on the selection
    const auto kindSelected = [this](int32_t kinds) {
        // One common bit is enough. With KindPath | KindCircle | KindEllipse asked for, a
        // selectionKinds holding only KindCircle enables the command.
        return [this, kinds](CommandUI& ui) { ui.Enable(m_doc && (m_doc->selectionKinds & kinds) != 0); };
    };
    add(cmd::Ungroup, withDoc([this](SDoc& doc) { doc.BreakGroup(this, false); }, true),
        kindSelected(KindPicture));
    add(cmd::BreakAll, withDoc([this](SDoc& doc) { doc.BreakGroup(this, true); }, true),
        kindSelected(KindPicture));
    // The size test counts the document's whole list, not the selection: one element selected in a
    // document of two enables the command.
    add(cmd::Group, withDoc([this](SDoc& doc) { doc.GroupSelection(false, this, 0); }, true),
        [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection() && m_doc->elements.size() > 1); });
    // The transparent group takes no group: every selected group is broken down to its leaves
    // first.
    add(cmd::GroupWithTransparency,
        withDoc(
            [this](SDoc& doc) {
                doc.BreakGroup(this, true);
                // The last argument, 1, asks for the transparent group; plain Group passes 0.
                doc.GroupSelection(false, this, 1);
            },
            false),
        hasSelection);
    // The joins tell the restore point their first change (they keep no undo record).
    add(cmd::CloseAllPaths,
        LongCommand(*this,
                    withDoc(
                        [this](SDoc& doc) {
                            doc.JoinOpenPaths();
                            // JoinOpenPaths is not given the view, so the repaint has to be asked
                            // for here.
                            InvalidateAll(true);
                        },
                        true),
                    DocumentRestorePoint::Taken::AtFirstChange),
        enable(true));
    // The overlap asks its questions with the progress window put away.
    add(cmd::ColourOverlap, LongCommand(*this, withDoc([this](SDoc& doc) { doc.OverlapColors(this); }, false)),
        enable(true));
    add(cmd::RealScale, withDoc([this](SDoc& doc) { doc.ApplyRealScale(this); }, false), hasSelection);
    // Joins ends that meet within one document unit, closing paths whose ends then meet.
    add(cmd::JoinAllPoints,
        LongCommand(*this, withDoc(
                               [this](SDoc& doc) {
                                   doc.JoinAllPoints(this, 1);
                                   InvalidateAll(true);
                               },
                               false)),
        {});
    add(cmd::ClosePath, withDoc([this](SDoc& doc) { doc.CloseSelectedPaths(this); }, true),
        kindSelected(KindPath));
    add(cmd::Reverse, LongCommand(*this, withDoc([this](SDoc& doc) { doc.ReverseSelectedPaths(this); }, false)),
        enable(true));
    add(cmd::ConvertToSegments,
        LongCommand(*this, withDoc([this](SDoc& doc) { doc.ConvertSelectionToSegments(this); }, true)),
        kindSelected(KindPath | KindCircle | KindEllipse));
    add(cmd::ConvertToBeziers,
        LongCommand(*this, withDoc([this](SDoc& doc) { doc.ConvertSelectionToBeziers(this); }, true)),
        kindSelected(KindPath));
    add(cmd::ConvertToSmallSegments,
        LongCommand(*this, withDoc([this](SDoc& doc) { doc.ConvertSelectionToSmallSegments(this); }, true)),
        kindSelected(KindPath));
    // Unlike the three conversions above, this one runs directly rather than through LongCommand,
    // and a selection of whatever kind enables it.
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
    // Hands over to the ShowConstructionPoints command, so the two share one action. The lookup
    // happens when the command runs, so it does not matter which of them is registered first.
    add(
        cmd::ShowConstructionPointsTool, [this] { Handle(cmd::ShowConstructionPoints); },
        [this](CommandUI& ui) { ui.SetCheck(showConstruction ? 1 : 0); });
    add(cmd::Lock,
        withDoc(
            [this](SDoc& doc) {
                // Hidden before the lock, while the selection it surrounds is still as it was
                // drawn.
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
    // The condition for Unlock above looks at the document's locked elements and not at the
    // selection, as UnlockAll does not depend on what is selected.
    add(cmd::NumberTemplate,
        withDoc(
            [this](SDoc& doc) {
                doc.MarkSelectionAsNumberTemplate();
                InvalidateAll(true);
            },
            false),
        {});
    add(cmd::InvertSelection,
        [this] {
            // The detour through the segment tool makes the Selection command at the end start
            // from another tool instead of from itself. The inversion has to come between the two,
            // and both tool changes take place even without a document.
            SelectTool(tool::Segment);
            if (m_doc)
                m_doc->InvertSelection();
            Handle(cmd::Selection);
        },
        {});
    add(cmd::SelectSameKind,
        [this] {
            // Takes the same way through the segment tool as InvertSelection, and the order of the
            // steps matters here too.
            SelectTool(tool::Segment);
            if (m_doc)
                m_doc->SelectSameKind();
            Handle(cmd::Selection);
        },
        {});

    // ---- Spelling check of the selected text lines
    add(
        cmd::Dictionary,
        [this] {
            // The command is enabled even without a document, so this test is what keeps it from
            // calling through a null pointer.
            if (m_doc)
                m_doc->CheckSpelling(this);
        },
        enable(true));

    // The registered set does not reach into these functions. RegisterClipboardCommands, for one,
    // calls On directly, so an id used both there and above is not caught by the check in add.
    RegisterClipboardCommands();
    RegisterFileCommands();
    RegisterToggleCommands();
    RegisterCutPrepCommands();
    RegisterToolChoiceCommands();
    RegisterAlignmentCommands();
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
    RegisterLogoLibraryCommands();
    RegisterLogoSharingCommands();
    RegisterShadowCommands();
    // Last, as the dialogs layer registers them: the commands that open a dialog.
    RegisterViewCommandExtensions(*this);
}
