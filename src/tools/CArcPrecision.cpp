/*
 * Builds a circular arc through three typed points and adds it to the document, divided into equal
 * parts. OnAdd pulls the fields through DoDataExchange, rejects unusable points, finds the circle
 * and turns the two end points into a start angle and a sweep. Without a cut the parts become
 * segments of a single path; with one, each part becomes a path of its own, with gaps between
 * them.
 */
#include "tools/CArcPrecision.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "view/SView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int32_t NearTolerance = 6;

} // namespace

CArcPrecision::CArcPrecision() : PrecisionPage(IDD, "Construction d'un arc avec trois points", 289, 79, true)
{
    OnCommand(IDC_ADD, [this] { OnAdd(); });
}

void CArcPrecision::BuildControls()
{
    auto* row = new QHBoxLayout(Content());
    const struct {
        const char* title;
        int xId;
        int yId;
    } points[] = {{"Premier point", IDC_FIRST_X, IDC_FIRST_Y},
                  {"Deuxième point", IDC_SECOND_X, IDC_SECOND_Y},
                  {"Troisième point", IDC_THIRD_X, IDC_THIRD_Y}};
    for (const auto& point : points)
        row->addWidget(MakePointGroup(point.title, point.xId, point.yId));
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Nb \nDivisions:"), 0, 0);
    grid->addWidget(MakeEdit(IDC_DIVISIONS), 0, 1);
    grid->addWidget(MakeLabel("Coupe :"), 1, 0);
    grid->addWidget(MakeEdit(IDC_CUT), 1, 1);
    row->addLayout(grid);
    row->addWidget(MakeButton(IDC_ADD, "Ajouter", true));
}

void CArcPrecision::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_FIRST_X, m_firstX);
    dx.Text(IDC_FIRST_Y, m_firstY);
    dx.Text(IDC_SECOND_X, m_secondX);
    dx.Text(IDC_SECOND_Y, m_secondY);
    dx.Text(IDC_THIRD_X, m_thirdX);
    dx.Text(IDC_THIRD_Y, m_thirdY);
    dx.Text(IDC_DIVISIONS, m_divisions, 1, 99999);
    dx.Text(IDC_CUT, m_cut, 0.0, 99999.0);
}

void CArcPrecision::OnAdd()
{
    if (!UpdateData(true))
        return;
    SDoc* doc = Document();
    if (!doc)
        return;
    const IPoint p1{ToCoordinate(m_firstX), ToCoordinate(m_firstY)};
    const IPoint p2{ToCoordinate(m_secondX), ToCoordinate(m_secondY)};
    const IPoint p3{ToCoordinate(m_thirdX), ToCoordinate(m_thirdY)};
    const auto near = [](IPoint a, IPoint b) { return PointsNear(a.x, a.y, b.x, b.y, NearTolerance); };
    const int32_t count = m_divisions;
    // Coinciding points do not fix a circle; the test runs on converted coordinates, so points
    // that differ as typed can still be refused.
    if (near(p1, p2) || near(p1, p3) || near(p2, p3) || count < 1)
        return;
    IPoint centre;
    bool noCentre = false;
    CircleCenterFrom3Points(p1, p2, p3, centre, noCentre);
    // Points on one line have no arc through them.
    if (noCentre)
        return;

    // The turn from p1 over p2 to p3 picks the direction, so the arc passes through the second
    // point rather than round the other side.
    const bool clockwise = IsClockwiseTurn(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    const double radius = PointDistance(centre.x, centre.y, p1.x, p1.y);
    double a1 = VectorAngle(centre.x, centre.y, p1.x, p1.y);
    double a3 = VectorAngle(centre.x, centre.y, p3.x, p3.y);
    // An arc length over the radius is an angle in radians: a converted cut of 50 on a radius of
    // 1000 gives 0.05.
    double gap = m_cut > 0.0 ? ToDocument(m_cut) / radius : 0.0;
    double sweep;
    if (clockwise) {
        // Full turns are added until the start lies above the end, so the sweep is positive: from
        // 10 to 350 degrees, a1 becomes 370 and the sweep 20.
        while (a3 >= a1)
            a1 += 2.0 * std::numbers::pi;
        sweep = a1 - a3;
    } else {
        while (a3 <= a1)
            a3 += 2.0 * std::numbers::pi;
        sweep = a3 - a1;
    }
    const double step = sweep / count;
    // A gap as long as a part would leave the pieces no length at all (they would run
    // backwards over each other): such a cut, like one longer than the whole arc, cuts
    // without gaps.
    if (gap > sweep || gap >= step)
        gap = 0.0;
    const double turn = clockwise ? -1.0 : 1.0;
    const auto at = [&](double angle) {
        return IPoint{Coordinate(centre.x + radius * std::cos(angle)),
                      Coordinate(centre.y + radius * std::sin(angle))};
    };

    auto first = std::make_unique<EPath>();
    first->SetPolyData({PathMoveTo}, {p1});
    first->m_closed = 0;
    first->Select(true);
    EPath* path = first.get();
    doc->AddElement(std::move(first), true);
    doc->SetModified(true);
    auto dc = m_view->CreateClientDC();

    double a = a1;
    // The cut itself is tested, not the gap: a cut too long for the parts has gap 0 but still
    // gives separate paths, which touch end to end.
    if (m_cut == 0.0) {
        for (int32_t i = 1; i <= count; ++i) {
            const double e = a + turn * step;
            const IPoint middle = at(e - turn * step / 2.0);
            const IPoint end = at(e);
            path->AppendPoint(middle.x, middle.y, end.x, end.y);
            a = e;
        }
        path->Recalc(1);
        path->DrawLastSegment(m_view, dc.get(), plat::gdi::rop::NotXorPen);
        return;
    }

    for (int32_t i = 1; i <= count; ++i) {
        // Each gap is centred on a division, so the outer pieces lose half a gap and the inner
        // ones a whole one. A sweep of 90 degrees in 3 with a gap of 4 gives 0 to 28, 32 to 58 and
        // 62 to 90. With a single piece the two corrections cancel out.
        double e = a + turn * (step - (i == 1 ? gap / 2.0 : gap));
        if (i == count)
            e += turn * gap / 2.0;
        // A point inside the piece: the arc goes through it, the short way from a to e.
        const IPoint through = at(e - turn * (step - gap) / 2.0);
        const IPoint end = at(e);
        path->AppendPoint(through.x, through.y, end.x, end.y);
        path->Select(false);
        path->Recalc(1);
        path->DrawLastSegment(m_view, dc.get(), plat::gdi::rop::NotXorPen);
        a = e + turn * gap;
        // The last piece has no successor; going on would add a path holding only its start point.
        if (i == count)
            break;
        auto next = std::make_unique<EPath>();
        next->SetPolyData({PathMoveTo}, {at(a)});
        next->m_closed = 0;
        next->Select(true);
        next->Recalc(1);
        path = next.get();
        doc->AddElement(std::move(next), false);
        doc->SetModified(true);
    }
    doc->RecomputeSelectionKinds(doc->elements);
}
