/*
 * Adds a typed segment to the document, or edits the one that was selected when the page was first
 * shown. ChooseEditedSegment records a path and the indexes of two neighbouring nodes; OnAdd
 * checks that they still exist and goes to EditSegment or, failing that, to AddNew. Both
 * distinguish three cases: one division, several joined divisions (DivisionPoints), and pieces
 * separated by gaps (CutPieces). The node indexes and kind indexes are separate and must be kept
 * in step, since every change to a path's points needs the matching change to its kinds.
 */
#include "tools/CSegmentPrecision.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "tools/PrecisionStrings.h"
#include "view/SView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// One piece of a divided segment, its ends in whole document coordinates.
struct Piece {
    IPoint start;
    IPoint end;
};

// The N - 1 inner division points and the end: each a step further than the one before,
// measured from the previous whole point.
PointList DivisionPoints(IPoint start, IPoint end, int32_t count, double step)
{
    PointList points;
    IPoint point = end;
    // A negative distance pulls the end back towards the start. From (0,0) to (100,0) with count 4
    // and step 25, it is pulled back 75 to x = 25; the loop then gives 50, 75 and 100, four points
    // in all.
    ExtendSegment(start.x, start.y, point.x, point.y, -step * (count - 1));
    points.push_back(point);
    for (int32_t j = 1; j < count; ++j) {
        ExtendSegment(start.x, start.y, point.x, point.y, step);
        points.push_back(point);
    }
    return points;
}

// N pieces of equal length with gaps of `spacing` between them, from start to end.
std::vector<Piece> CutPieces(IPoint start, IPoint end, int32_t count, double spacing, double length)
{
    // N pieces have N - 1 gaps between them. Length 100, count 3 and spacing 5 give (100 - 10) / 3
    // = 30, so the pieces run 0 to 30, 35 to 65 and 70 to 100.
    const double piece = (length - spacing * (count - 1)) / count;
    IPoint s = start;
    IPoint p = end;
    ExtendSegment(s.x, s.y, p.x, p.y, -(length - piece));
    std::vector<Piece> pieces;
    for (int32_t i = 0; i < count; ++i) {
        pieces.push_back({s, p});
        IPoint gapEnd = p;
        ExtendSegment(s.x, s.y, gapEnd.x, gapEnd.y, spacing);
        p = gapEnd;
        ExtendSegment(s.x, s.y, p.x, p.y, piece);
        // The start moves last. When p is set to gapEnd, a segment from the new start would have
        // no length and so no direction to extend along; the old start still gives the line's
        // direction.
        s = gapEnd;
    }
    return pieces;
}

// Recalc is left to the caller, who runs it before drawing the path.
std::unique_ptr<EPath> OpenPath(const std::vector<int32_t>& kinds, const PointList& points)
{
    auto path = std::make_unique<EPath>();
    path->SetPolyData(kinds, points);
    path->m_closed = 0;
    return path;
}

bool IsMoveOrLine(int32_t kind)
{
    return kind == PathMoveTo || kind == PathLineTo;
}

// Whether the node and its kind still exist and the kind is a move or a line.
bool AddressesSegment(const EPath& path, int32_t node, int32_t kind)
{
    // The bounds are tested first, so that m_kinds is never indexed with a kind that no longer
    // exists.
    return node >= 0 && node < static_cast<int32_t>(path.m_points.size()) && kind >= 0 &&
           kind < static_cast<int32_t>(path.m_kinds.size()) &&
           IsMoveOrLine(path.m_kinds[static_cast<std::size_t>(kind)]);
}

} // namespace

CSegmentPrecision::CSegmentPrecision() : PrecisionPage(IDD, "Segment", 289, 79, true)
{
    OnCommand(IDC_ADD, [this] { OnAdd(); });
}

void CSegmentPrecision::BuildControls()
{
    auto* row = new QHBoxLayout(Content());
    row->addWidget(MakePointGroup("Début segment", IDC_START_X, IDC_START_Y));
    row->addWidget(MakePointGroup("Fin segment", IDC_END_X, IDC_END_Y));
    QGroupBox* divisions = MakeGroup("Nombre de divisions");
    auto* grid = new QGridLayout(divisions);
    grid->addWidget(MakeEdit(IDC_DIVISIONS), 0, 0, 1, 2);
    grid->addWidget(MakeLabel("Espacement:"), 1, 0);
    grid->addWidget(MakeEdit(IDC_SPACING), 1, 1);
    row->addWidget(divisions);
    row->addWidget(MakeButton(IDC_ADD, "Ajouter ", true));
}

void CSegmentPrecision::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_START_X, m_startX);
    dx.Text(IDC_START_Y, m_startY);
    dx.Text(IDC_END_X, m_endX);
    dx.Text(IDC_END_Y, m_endY);
    // The lower limit of 1 keeps the count from being zero, which the division of the length in
    // AddNew and EditSegment relies on.
    dx.Text(IDC_DIVISIONS, m_divisions, 1, 99999);
    dx.Text(IDC_SPACING, m_spacing);
}

bool CSegmentPrecision::OnInitDialog()
{
    // The choice is made once for the page; a later initialization keeps the chosen nodes and the
    // values in the fields.
    if (!m_decided) {
        m_decided = true;
        ChooseEditedSegment();
    }
    return PrecisionPage::OnInitDialog();
}

// Leaves m_editPath null unless a whole segment is found, so a non-null path means that all four
// indexes were set. The page does not own the path.
void CSegmentPrecision::ChooseEditedSegment()
{
    m_editPath = nullptr;
    SDoc* doc = Document();
    EPath* path = doc ? doc->FirstPathWithSelectedSegment() : nullptr;
    if (!path || path->m_selectedNodes.empty())
        return;
    // The first entry of each list is used: k indexes the kinds and i the points.
    const int32_t k = path->m_selectedNodeSegments.front();
    const int32_t i = path->m_selectedNodes.front();
    const auto kindCount = static_cast<int32_t>(path->m_kinds.size());
    const auto pointCount = static_cast<int32_t>(path->m_points.size());
    if (k < 0 || k >= kindCount || i < 0 || i >= pointCount || !IsMoveOrLine(path->m_kinds[k]))
        return;

    int32_t nodeB = -1;
    int32_t kindB = -1;
    // The following node is preferred, and only if a line leads to it; otherwise the previous one
    // is taken. In a path of a move and two lines, selecting node 0 pairs it with node 1, while
    // selecting the last node, 2, pairs it with node 1 behind it.
    if (k + 1 < kindCount && path->m_kinds[k + 1] == PathLineTo && i + 1 < pointCount) {
        nodeB = i + 1;
        kindB = k + 1;
    } else if (k >= 1 && IsMoveOrLine(path->m_kinds[k - 1]) && i >= 1) {
        nodeB = i - 1;
        kindB = k - 1;
    }
    // A node without a usable neighbour only resets the start fields; the page then adds new
    // segments.
    if (nodeB < 0) {
        m_startX = m_startY = 0.0;
        return;
    }
    m_editPath = path;
    m_nodeA = i;
    m_kindA = k;
    m_nodeB = nodeB;
    m_kindB = kindB;
    m_startX = ToDisplay(path->m_points[i].x);
    m_startY = ToDisplay(path->m_points[i].y);
    m_endX = ToDisplay(path->m_points[nodeB].x);
    m_endY = ToDisplay(path->m_points[nodeB].y);
}

void CSegmentPrecision::OnAdd()
{
    if (!UpdateData(true))
        return;
    // Equal ends give no direction to divide along, so nothing is done.
    if (m_startX == m_endX && m_startY == m_endY)
        return;
    SDoc* doc = Document();
    if (!doc)
        return;
    const IPoint start{ToCoordinate(m_startX), ToCoordinate(m_startY)};
    const IPoint end{ToCoordinate(m_endX), ToCoordinate(m_endY)};
    const double spacing = ToDocument(m_spacing);

    // The page keeps editing the same two nodes while the sheet is open; once an earlier edit
    // has taken them away, what is typed is added instead.
    const bool editing = m_editPath && !m_editPath->m_deleted &&
                         AddressesSegment(*m_editPath, m_nodeA, m_kindA) &&
                         AddressesSegment(*m_editPath, m_nodeB, m_kindB);
    if (editing)
        EditSegment(start, end, spacing);
    else
        AddNew(start, end, spacing);
}

void CSegmentPrecision::AddNew(IPoint start, IPoint end, double spacing)
{
    SDoc* doc = Document();
    const int32_t count = m_divisions;
    if (count < 2) {
        doc->AddSegment(m_view, start.x, start.y, end.x, end.y);
        return;
    }
    const double length = PointDistance(start.x, start.y, end.x, end.y);
    const double step = length / count;
    auto dc = m_view->CreateClientDC();
    // Without a gap, the divisions become one open path of count + 1 points: the start, then a
    // line to each division point.
    if (spacing <= 0.0) {
        std::vector<int32_t> kinds{PathMoveTo};
        PointList points{start};
        for (const IPoint& point : DivisionPoints(start, end, count, step)) {
            kinds.push_back(PathLineTo);
            points.push_back(point);
        }
        auto path = std::make_unique<EPath>();
        EPath* raw = path.get();
        doc->AddElement(std::move(path), true);
        raw->SetPolyData(kinds, points);
        raw->m_closed = 0;
        raw->Recalc(1);
        raw->DrawLastSegment(m_view, dc.get(), plat::gdi::rop::NotXorPen);
        return;
    }
    // A step greater than the spacing ensures a positive piece length. With length 100 and count 4
    // the step is 25: a spacing of 24 leaves pieces of (100 - 72) / 4 = 7, while 25 adds nothing.
    if (step <= spacing)
        return;
    bool first = true;
    for (const Piece& piece : CutPieces(start, end, count, spacing, length)) {
        auto path = OpenPath({PathMoveTo, PathLineTo}, {piece.start, piece.end});
        path->Recalc(1);
        EPath* raw = path.get();
        doc->AddElement(std::move(path), first);
        first = false;
        raw->DrawLastSegment(m_view, dc.get(), plat::gdi::rop::NotXorPen);
    }
}

void CSegmentPrecision::EditSegment(IPoint start, IPoint end, double spacing)
{
    SDoc* doc = Document();
    EPath* path = m_editPath;
    const int32_t count = m_divisions;
    const double length = PointDistance(start.x, start.y, end.x, end.y);
    const double step = length / count;
    // Refused before the undo state is saved, so the path and the undo history stay as they were.
    // A single division has no gap and is not tested.
    if (count >= 2 && spacing > 0.0 && step <= spacing) {
        plat::ui::ShowMessage(IDS_SEGMENT_TOO_SHORT, plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return;
    }

    // Taken before the path changes, so that the final invalidation covers the area of the old
    // outline.
    const IRect repaint = ToClient(path->GetBoundRect(true));
    auto dc = m_view->CreateClientDC();
    const auto drawPath = [this, &dc](EPath* element) {
        element->Draw(m_view, dc.get(), ToClient(element->GetBoundRect(true)), plat::gdi::rop::CopyPen);
    };
    // Every edit is one undo step, the move of the two ends too.
    doc->SaveUndoState(path, false, IDS_UNDO_PRECISION_TOOL, true);

    if (count < 2) {
        path->m_points[static_cast<std::size_t>(m_nodeA)] = start;
        path->m_points[static_cast<std::size_t>(m_nodeB)] = end;
        path->Recalc(1);
    } else if (spacing <= 0.0) {
        // The division points run from A to B. If B comes later in the path, each is inserted
        // behind the last one; if B comes earlier, all go in at A's index, and each pushes the
        // previous ones towards A: B, d3, d2, d1, A. The kinds need no such care because all the
        // inserted ones are lines.
        const bool bFollowsA = m_nodeB > m_nodeA;
        const int32_t kindAt = std::max(m_kindA, m_kindB);
        int32_t at = std::max(m_nodeA, m_nodeB);
        PointList points = DivisionPoints(start, end, count, step);
        points.pop_back(); // the end node stays where it is
        for (const IPoint& point : points) {
            path->m_kinds.insert(path->m_kinds.begin() + kindAt, PathLineTo);
            path->m_points.insert(path->m_points.begin() + at, point);
            if (bFollowsA)
                ++at;
        }
        path->Recalc(1);
    } else {
        // The pieces in the path's own order: the first replaces the segment at the end of the
        // edited path, the last starts the remainder, those between stand alone.
        std::vector<Piece> pieces = CutPieces(start, end, count, spacing, length);
        int32_t firstNode = m_nodeA, lastNode = m_nodeB, firstKind = m_kindA, lastKind = m_kindB;
        // CutPieces works from A to B, but the path may run from B to A. Then both the order and
        // the ends are turned: 0 to 30, 35 to 65, 70 to 100 becomes 100 to 70, 65 to 35, 30 to 0.
        if (m_nodeB < m_nodeA) {
            std::reverse(pieces.begin(), pieces.end());
            for (Piece& piece : pieces)
                std::swap(piece.start, piece.end);
            std::swap(firstNode, lastNode);
            std::swap(firstKind, lastKind);
        }
        // Saved because the resize below cuts this kind off. Putting it back keeps the first node
        // joined to what precedes it if it was a line, or a start if it was a move.
        const int32_t firstNodeKind = path->m_kinds[static_cast<std::size_t>(firstKind)];

        // The tail has to be copied before the edited path is shortened. With nodes 0 to 4 cut
        // between 1 and 2, the remainder is the last piece followed by nodes 3 and 4, and the
        // edited path keeps node 0 followed by the first piece.
        std::vector<int32_t> restKinds{PathMoveTo, PathLineTo};
        restKinds.insert(restKinds.end(), path->m_kinds.begin() + lastKind + 1, path->m_kinds.end());
        PointList restPoints{pieces.back().start, pieces.back().end};
        restPoints.insert(restPoints.end(), path->m_points.begin() + lastNode + 1, path->m_points.end());
        auto remainder = OpenPath(restKinds, restPoints);

        path->m_kinds.resize(static_cast<std::size_t>(firstKind));
        path->m_points.resize(static_cast<std::size_t>(firstNode));
        path->m_kinds.insert(path->m_kinds.end(), {firstNodeKind, PathLineTo});
        path->m_points.insert(path->m_points.end(), {pieces.front().start, pieces.front().end});
        // The gaps open the outline.
        path->m_closed = 0;
        path->Recalc(1);
        drawPath(path);

        const SDoc::Position position = doc->FindPosition(path);
        // The first and last pieces are already placed, so only the inner ones are made here; with
        // two divisions the loop does not run.
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            auto piece = OpenPath({PathMoveTo, PathLineTo}, {pieces[i].start, pieces[i].end});
            piece->Recalc(1);
            EPath* raw = piece.get();
            doc->InsertElementAfter(position, std::move(piece), false);
            drawPath(raw);
        }
        remainder->Recalc(1);
        EPath* raw = remainder.get();
        doc->InsertElementAfter(position, std::move(remainder), false);
        drawPath(raw);
        // This case has drawn its own paths, so it invalidates the old area and returns before the
        // shared drawing below.
        m_view->InvalidateArea(repaint, true);
        return;
    }
    drawPath(path);
    m_view->InvalidateArea(repaint, true);
}
