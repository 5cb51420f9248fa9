/*
 * Places registration marks and previews them: a press starts a square outline, moves drag it
 * along by erasing and redrawing, and the release replaces it with one mark. A double click
 * arrives after that first release, so its handler first tries to withdraw the click's mark and
 * only then reads the selection to surround. The two events are linked by the remembered mark, its
 * document and its undo level.
 */
#include "tools/SToolRegistre.h"

#include "cutting/CRegistre.h"
#include "document/SDoc.h"
#include "geometry/Rects.h"
#include "platform/settings/Profile.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <memory>

namespace {

// A mark is built in its half-inch cell from the origin; this is the cell's centre.
constexpr int32_t HalfCell = 2500;

constexpr uint32_t KeyS = 83;

} // namespace

SToolRegistre::SToolRegistre(int32_t id) : STool(id) {}

SToolRegistre::~SToolRegistre() = default;

void SToolRegistre::SetMarkType(int32_t type)
{
    m_markType = type > 5 ? 1 : type;
}

void SToolRegistre::StoreMarkType() const
{
    plat::Profile::Application().WriteInt("Cut", "Reg", m_markType);
}

// ---- Feedback ------------------------------------------------------------------------------

void SToolRegistre::CentreFeedback(IPoint centre)
{
    m_feedback = IRect{centre.x - HalfCell, centre.y - HalfCell, centre.x + HalfCell, centre.y + HalfCell};
}

void SToolRegistre::DrawFeedback(SView* view, plat::gdi::DC* dc) const
{
    if (!view || !dc || !m_feedback)
        return;
    // Drawing the same rectangle twice in NOT-XOR restores the pixels, so a second call at the
    // same centre erases the first. The null brush leaves the page inside the square untouched.
    const IRect client = view->DocRectToClient(*m_feedback);
    const IRect r = NormalizedRect(client.left, client.top, client.right, client.bottom);
    const int previousRop = dc->SetROP2(plat::gdi::rop::NotXorPen);
    const plat::gdi::PenRecord previousPen = dc->SelectPen(plat::gdi::stock::BlackPen());
    const plat::gdi::BrushRecord previousBrush = dc->SelectBrush(plat::gdi::stock::NullBrush());
    dc->Rectangle(r.left, r.top, r.right, r.bottom);
    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
    dc->SetROP2(previousRop);
}

// ---- Placing ----------------------------------------------------------------------------------

CRegistre* SToolRegistre::PlaceMark(SView* view, IPoint at, bool newLevel)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return nullptr;
    auto mark = std::make_unique<CRegistre>(CRegistre::FreeMark);
    mark->BuildShape(m_markType, {}, {});
    // The shift from the cell's centre puts that centre on the target: for (10000, 4000) the
    // figure moves by 7500 and 1500.
    mark->Move(HalfCell, HalfCell, at.x, at.y);
    mark->Select(true);
    // Ownership passes to the document below and empties the unique_ptr, so the raw pointer is
    // taken first.
    CRegistre* placed = mark.get();
    doc->AddElement(std::move(mark), newLevel);
    doc->InvalidateArea(view, placed->GetBoundRect(false));
    return placed;
}

void SToolRegistre::PlaceAroundSelection(SView* view, bool joinOpenLevel)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // The targets are fixed before the first mark goes in, since each placed mark is itself
    // selected and could otherwise widen the bounds. Bounds from (0, 0) to (10000, 6000) put the
    // fifth mark at (5000, 3000); empty bounds place nothing.
    const IRect b = doc->GetSelectionBounds(false, 0, false);
    if (b == IRect{})
        return;
    // The bounds are normalised: top holds the smallest y.
    const IPoint targets[] = {{b.left, b.top},
                              {b.right, b.top},
                              {b.right, b.bottom},
                              {b.left, b.bottom},
                              {(b.left + b.right) / 2, (b.top + b.bottom) / 2}};
    bool first = !joinOpenLevel;
    for (IPoint target : targets) {
        PlaceMark(view, target, first);
        first = false;
    }
}

SToolRegistre::ClickMark SToolRegistre::WithdrawClickMark(SView* view)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    CRegistre* mark = m_clickMark;
    // Cleared at once, so a mark can be withdrawn only once. The stored pointer is compared with
    // the document's last element before it is dereferenced, so a mark that is gone or no longer
    // last gives None.
    m_clickMark = nullptr;
    if (!doc || !mark || doc != m_clickDoc || doc->docUndoLevel != m_clickLevel || doc->elements.empty() ||
        doc->elements.back().get() != mark || mark->m_deleted)
        return ClickMark::None;
    // Without the click's mark the selection is what the user had chosen; with nothing
    // chosen the double click keeps the one mark.
    mark->Select(false);
    if (doc->GetSelectionBounds(false, 0, false) == IRect{}) {
        mark->Select(true);
        doc->AddSelectionKind(mark);
        return ClickMark::Kept;
    }
    doc->InvalidateArea(view, mark->GetBoundRect(false));
    doc->DeleteElement(mark);
    return ClickMark::Withdrawn;
}

// ---- Mouse and keys --------------------------------------------------------------------------

void SToolRegistre::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    CentreFeedback(AnchorPoint);
    DrawFeedback(view, dc);
}

void SToolRegistre::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!m_feedback)
        return;
    // LastPoint changes in the base call, so the old square is erased before it and the new one
    // drawn after it.
    DrawFeedback(view, dc);
    STool::OnMouseMove(view, dc, flags, x, y);
    CentreFeedback(LastPoint);
    DrawFeedback(view, dc);
}

void SToolRegistre::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_feedback) {
        // The base call has not run yet, so LastPoint is still where the square was last drawn and
        // this drawing erases it. The mark goes to the release position instead.
        CentreFeedback(LastPoint);
        DrawFeedback(view, dc);
        m_feedback.reset();
        if (m_placing == 0 && view) {
            m_clickMark = PlaceMark(view, view->ClientToDoc({x, y}), true);
            m_clickDoc = view->GetDocument();
            // Read after placing, because PlaceMark has just opened the level that a double click
            // must find unchanged.
            m_clickLevel = m_clickDoc ? m_clickDoc->docUndoLevel : 0;
        }
    }
    m_placing = 0;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolRegistre::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // The five marks take the place of the click's mark, in the level that the click opened,
    // so that they neither surround it nor leave it behind.
    const ClickMark clickMark = WithdrawClickMark(view);
    if (clickMark != ClickMark::None || (doc && !(doc->GetSelectionBounds(false, 0, false) == IRect{})))
        m_placing = 1;
    // Kept means that nothing but the click's mark was selected, so there are no bounds to
    // surround.
    if (clickMark != ClickMark::Kept)
        PlaceAroundSelection(view, clickMark == ClickMark::Withdrawn);
    m_feedback.reset();
    STool::OnLButtonDblClk(view, dc, flags, x, y);
}

void SToolRegistre::OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData)
{
    STool::OnKeyDown(view, dc, key, repeat, keyData);
    if (key == ToolKey::Tab) {
        // From 5 the sum is 6, which wraps to 1.
        m_markType = m_markType + 1 > 5 ? 1 : m_markType + 1;
        StoreMarkType();
    } else if (key == KeyS) {
        PlaceAroundSelection(view, false);
    }
}

void SToolRegistre::OnRButtonDown(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t)
{
    if (!ToolWindowHost::Get().AskMarkType(m_markType))
        return;
    StoreMarkType();
}

void SToolRegistre::Deactivate(SView*, plat::gdi::DC*)
{
    m_placing = 0;
}
