// The view's commands that weld, align and step through the selection, show the drawing order,
// and keep the document's reference points to which the selection can be sent.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"
#include "view/LongCommand.h"
#include "view/ViewTools.h"

#include <functional>
#include <optional>

namespace {

// The view's outline command: the effect sheet at its contour page.

} // namespace

// Stores the top left corner of the selection's bounds as a new last point. The command is enabled
// only with a selection (hasSelection below); the method itself tests just for a document.
void SView::AddReferencePoint()
{
    if (!m_doc)
        return;
    const IRect bounds = m_doc->GetSelectionBounds(false, 0, false);
    // The smaller of each pair of sides is taken, so bounds that come with their sides swapped
    // still give that corner: left 500 and right 200 store 200.
    m_doc->referencePoints.push_back(
        {std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom)});
    // -1 means that no point is current. The point just added then makes index 0 current;
    // otherwise the index stays where it stands.
    if (m_doc->currentReferencePoint == -1)
        m_doc->currentReferencePoint = 0;
    if (showReferencePoints) {
        auto dc = CreateClientDC();
        m_doc->DrawReferencePoints(this, dc.get(), plat::gdi::rop::CopyPen);
    }
}

// The index names the point to use next and moves on after each use. It may rest one past the end
// and wraps at the following call: with two points the calls take 0, then 1, then find 2 and start
// again at 0.
void SView::GoToReferencePoint()
{
    if (!m_doc || m_doc->currentReferencePoint < 0 || m_doc->referencePoints.empty())
        return;
    auto& index = m_doc->currentReferencePoint;
    if (static_cast<std::size_t>(index) >= m_doc->referencePoints.size())
        index = 0;
    const IPoint point = m_doc->referencePoints[static_cast<std::size_t>(index)];
    ++index;
    m_doc->ChangeSelectionPosition(this, point.x, point.y, true);
    if (showReferencePoints) {
        auto dc = CreateClientDC();
        m_doc->DrawReferencePoints(this, dc.get(), plat::gdi::rop::CopyPen);
    }
}

void SView::RemoveReferencePoint()
{
    if (!m_doc)
        return;
    auto& points = m_doc->referencePoints;
    auto& index = m_doc->currentReferencePoint;
    // Stays null while the points are hidden, and so also tells the end of the method whether
    // there is something to draw again.
    std::unique_ptr<plat::gdi::DC> dc;
    if (showReferencePoints) {
        // Drawn twice they are gone: erased now, shown again once the list has changed.
        dc = CreateClientDC();
        m_doc->DrawReferencePoints(this, dc.get(), plat::gdi::rop::NotXorPen);
    }
    if (!points.empty()) {
        // Without a current point the last one goes: of three points two stay and the index
        // becomes 1; of a single point none stays and it becomes -1.
        if (index < 0) {
            points.pop_back();
            index = static_cast<int32_t>(points.size()) - 1;
        } else {
            // GoToReferencePoint can leave the index one past the end, so it is held to the last
            // point: three points with index 3 lose point 2 and leave index 2.
            const std::size_t at = std::min(static_cast<std::size_t>(index), points.size() - 1);
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(at));
            --index;
        }
    } else {
        // A document may come with an index and no point: nothing is left to point at.
        index = -1;
    }
    if (dc)
        m_doc->DrawReferencePoints(this, dc.get(), plat::gdi::rop::NotXorPen);
}

// Wraps an operation in what the document commands share: the test for a document, made when the
// command runs and not here, the wait cursor and a client context. The context is freed when the
// handler ends, so an operation must not keep the pointer.
void SView::OnDocumentCommand(int id, bool wait, std::function<void(SDoc&, plat::gdi::DC*)> operation,
                              UpdateHandler update)
{
    On(id, [this, wait, operation] {
        if (!m_doc)
            return;
        // The optional keeps the cursor alive until the handler ends; one declared inside the if
        // would be gone before the operation starts.
        std::optional<plat::ui::WaitCursor> cursor;
        if (wait)
            cursor.emplace();
        auto dc = CreateClientDC();
        operation(*m_doc, dc.get());
    });
    // An empty update, as SelectNext passes, registers no updater for the command.
    if (update)
        OnUpdate(id, std::move(update));
}

void SView::RegisterAlignmentCommands()
{
    using plat::ui::CommandUI;
    const auto hasSelection = [this](CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); };
    // With the text tool the page alignments stay enabled even when nothing is selected.
    const auto selectionOrTyping = [this](CommandUI& ui) {
        ui.Enable((m_doc && m_doc->HasSelection()) || CurrentToolId == tool::Text);
    };
    const auto hasReferencePoints = [this](CommandUI& ui) {
        ui.Enable(m_doc && !m_doc->referencePoints.empty());
    };
    const auto onDoc = [this](int id, bool wait, std::function<void(SDoc&, plat::gdi::DC*)> operation,
                              UpdateHandler update) {
        OnDocumentCommand(id, wait, std::move(operation), std::move(update));
    };

    onDoc(
        cmd::Weld, false,
        [this](SDoc& doc, plat::gdi::DC* dc) {
            // The tracker is hidden before the outlines change and the selection refreshed last.
            // The sort runs whether or not the weld succeeded; it is only told which.
            RunLongCommand(*this, [&] {
                doc.HideTracker(this);
                // The colours the sort gives the welded outlines go in the weld's own undo level.
                const bool welded = doc.WeldSelection(this, dc);
                doc.SortElements(this, welded);
                doc.RefreshSelection(this);
            });
        },
        hasSelection);

    // Alignment on the selection's bounds and on the page.
    onDoc(
        cmd::AlignMiddle, false,
        [this](SDoc& doc, plat::gdi::DC* dc) { doc.CenterTextVertically(this, 0, dc); }, hasSelection);
    onDoc(
        cmd::AlignCentreBoth, false,
        [this](SDoc& doc, plat::gdi::DC* dc) {
            doc.CenterTextVertically(this, 0, dc);
            doc.CenterTextHorizontally(this, 0, dc);
        },
        hasSelection);
    onDoc(
        cmd::AlignTop, false, [this](SDoc& doc, plat::gdi::DC* dc) { doc.AlignTextTop(this, dc, 0); },
        hasSelection);
    onDoc(
        cmd::AlignBottom, false, [this](SDoc& doc, plat::gdi::DC* dc) { doc.AlignTextBottom(this, dc, 0); },
        hasSelection);
    onDoc(
        cmd::AlignPage, false,
        [this](SDoc& doc, plat::gdi::DC* dc) {
            doc.CenterTextVertically(this, 1, dc);
            doc.CenterTextHorizontally(this, 1, dc);
        },
        hasSelection);
    onDoc(
        cmd::AlignPageLeft, true, [this](SDoc& doc, plat::gdi::DC* dc) { doc.AlignTextLeft(this, dc, 1); },
        selectionOrTyping);
    onDoc(
        cmd::AlignPageRight, true, [this](SDoc& doc, plat::gdi::DC* dc) { doc.AlignTextRight(this, dc, 1); },
        selectionOrTyping);
    onDoc(
        cmd::AlignPageCentre, false,
        [this](SDoc& doc, plat::gdi::DC* dc) { doc.CenterTextHorizontally(this, 1, dc); }, selectionOrTyping);

    // Stepping through the list and the report of the selection.
    onDoc(cmd::SelectNext, false, [this](SDoc& doc, plat::gdi::DC*) { doc.SelectNext(this); }, {});
    onDoc(cmd::SelectPrevious, false, [this](SDoc& doc, plat::gdi::DC*) { doc.SelectPrevious(this); }, {});
    onDoc(cmd::ToolProperties, false, [this](SDoc& doc, plat::gdi::DC*) { doc.ShowElementProperties(this); },
          {});
    // A text line still being edited is first made a selected element and the selection kinds are
    // counted anew, so that the contour command, to which the work is then passed, finds it in the
    // selection.
    On(cmd::TextContour, [this] {
        if (m_doc) {
            if (ETextLine* line = m_doc->AnyTextLineActive()) {
                line->Select(true);
                m_doc->RecomputeSelectionKinds(m_doc->elements);
            }
        }
        Handle(cmd::Contour);
    });

    // The flag also keeps DrawElementsInBands from running, so a page that shows the order is
    // painted by one thread.
    On(cmd::ShowObjectOrder, [this] {
        showObjectOrder = !showObjectOrder;
        InvalidateAll(true);
    });
    OnUpdate(cmd::ShowObjectOrder, [this](CommandUI& ui) { ui.SetCheck(showObjectOrder ? 1 : 0); });

    On(cmd::AddReferencePoint, [this] { AddReferencePoint(); });
    OnUpdate(cmd::AddReferencePoint, hasSelection);
    On(cmd::GoToReferencePoint, [this] { GoToReferencePoint(); });
    OnUpdate(cmd::GoToReferencePoint, hasReferencePoints);
    On(cmd::RemoveReferencePoint, [this] { RemoveReferencePoint(); });
    OnUpdate(cmd::RemoveReferencePoint, hasReferencePoints);

    // "Perspective (3D)" keeps its places in the menus without any work.
    On(cmd::Perspective3d, [] {});
    OnUpdate(cmd::Perspective3d, [](CommandUI& ui) { ui.Enable(false); });
}
