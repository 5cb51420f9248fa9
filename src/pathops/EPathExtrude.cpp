// The outline of a path extruded in perspective towards a vanishing point: every straight
// piece of the path gets its side wall, and the front piece or its back copy joins the outline
// according to whether the wall faces the viewer; the outline is split at its self-crossings.

#include "elements/EPath.h"

#include "elements/PathEngineConversion.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "pathops/ReshapeSupport.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>

namespace {

// Each cubic becomes 19 chords whatever its size, which takes 20 samples because both ends are
// included.
constexpr int CubicPieces = 19;
constexpr double ArcPointsPerRadian = 10.0;

// One straight edge in the path's running order. isLine is false for a chord of a flattened curve,
// whose end Extrude3d leaves out because the next chord starts there.
struct Piece {
    IPoint from, to;
    bool isLine;
};

// Keeps p on the first point of the current segment, so p - 1 is where the previous segment ended
// and a drawing kind needs a point before it. Moves give no piece, and a closed path gets a
// closing edge only where its segments hold one.
std::vector<Piece> StraightPieces(const EPath& path)
{
    std::vector<Piece> pieces;
    int32_t p = 0;
    for (int32_t kind : path.m_kinds) {
        switch (kind) {
        case PathLineTo:
            pieces.push_back({plat::At(path.m_points, p - 1), plat::At(path.m_points, p), true});
            break;
        case PathBezier: {
            const IPoint control[4] = {plat::At(path.m_points, p - 1), plat::At(path.m_points, p),
                                       plat::At(path.m_points, p + 1), plat::At(path.m_points, p + 2)};
            IPoint samples[CubicPieces + 1];
            EvaluateBezierPoints(control, 4, samples, CubicPieces + 1);
            for (int k = 0; k < CubicPieces; ++k)
                pieces.push_back({samples[k], samples[k + 1], false});
            break;
        }
        // The first of the arc's three points is its centre and the third its end; of the middle
        // one only x is used, as a number and not a position.
        case PathArc: {
            PointList arc;
            ArcToPoints(plat::At(path.m_points, p), plat::At(path.m_points, p - 1),
                        plat::At(path.m_points, p + 2), plat::At(path.m_points, p + 1).x, ArcPointsPerRadian,
                        arc);
            for (std::size_t k = 1; k < arc.size(); ++k)
                pieces.push_back({arc[k - 1], arc[k], false});
            break;
        }
        default:
            break;
        }
        // Runs for every kind, including those that give no piece, or later segments would read
        // the wrong points.
        p += PointsOfKind(kind);
    }
    return pieces;
}

EPath::Point3d Inches(IPoint p, double z)
{
    return {p.x / DocUnitsPerInch, p.y / DocUnitsPerInch, z};
}

} // namespace

// Takes the normal at the first vertex from the edges to the second and the last vertex, then
// tests whether it points towards the eye. Listing the vertices in the opposite order flips the
// normal and so the answer; a face seen exactly edge-on counts as visible.
int32_t EPath::IsFaceVisible(const std::vector<Point3d>& face, double eyeX, double eyeY, double eyeZ)
{
    const Point3d f0 = plat::At(face, 0), f1 = plat::At(face, 1);
    const Point3d fn = face.back();
    double u[3] = {f1.x - f0.x, f1.y - f0.y, f1.z - f0.z};
    double v[3] = {fn.x - f0.x, fn.y - f0.y, fn.z - f0.z};
    double w[3] = {eyeX - f0.x, eyeY - f0.y, eyeZ - f0.z};
    auto length = [](const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); };
    const double lu = length(u), lv = length(v), lw = length(w);
    // Without a direction there is nothing to divide by or judge, so the face counts as visible.
    // Extrude3d comes here at depth 0, where its walls have no height and the outline keeps the
    // front pieces.
    if (lu == 0.0 || lv == 0.0 || lw == 0.0)
        return 1;
    for (int i = 0; i < 3; ++i) {
        u[i] /= lu;
        v[i] /= lv;
        w[i] /= lw;
    }
    double n[3];
    CrossProduct3(u[0], u[1], u[2], v[0], v[1], v[2], n[0], n[1], n[2]);
    const double ln = length(n);
    if (ln == 0.0)
        return 1;
    const double cosine = DotProduct3(w[0], w[1], w[2], n[0], n[1], n[2]) / (length(w) * ln);
    return cosine >= 0.0 && cosine <= 1.0 ? 1 : 0;
}

void EPath::Extrude3d(ElemList& output, int32_t vanishingX, int32_t vanishingY, double depth)
{
    const double f = std::clamp(depth, 0.0, 1.0);
    const IRect bounds = GetBoundRect(false);
    const IPoint centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    double eyeHeight = PointDistance(vanishingX, vanishingY, centre.x, centre.y) / DocUnitsPerInch;
    const double front = eyeHeight * f;
    // Set after front is computed, so a vanishing point on the centre still gives walls of height
    // 0.
    if (eyeHeight == 0.0)
        eyeHeight = 10.0;
    const double eyeX = vanishingX / DocUnitsPerInch, eyeY = vanishingY / DocUnitsPerInch;

    auto outline = std::make_unique<EPath>();
    auto add = [&outline](IPoint p) {
        outline->m_kinds.push_back(outline->m_points.empty() ? PathMoveTo : PathLineTo);
        outline->m_points.push_back(p);
    };
    // Moves a point the fraction f of the way to the vanishing point: x 100 with the vanishing
    // point at 500 and f 0.25 gives 200. At f 1 all points fall on the vanishing point.
    auto back = [&](IPoint p) {
        return IPoint{p.x + TruncateToInt((vanishingX - p.x) * f),
                      p.y + TruncateToInt((vanishingY - p.y) * f)};
    };
    for (const Piece& piece : StraightPieces(*this)) {
        const IPoint p = piece.from, q = piece.to;
        const std::vector<Point3d> wall = {Inches(p, front), Inches(q, front), Inches(q, 0.0),
                                           Inches(p, 0.0)};
        // The walls are upright, so the eye's height cancels out and only the side of p to q on
        // which the vanishing point lies matters. From (0,0) to (1000,0) the wall is visible when
        // vanishingY is 0 or more; reversing the path swaps front and back pieces.
        if (IsFaceVisible(wall, eyeX, eyeY, eyeHeight) != 0) {
            add(p);
            if (piece.isLine)
                add(q);
        } else {
            add(back(p));
            add(back(q));
        }
    }
    if (outline->m_points.empty())
        return;
    if (!(outline->m_points.back() == outline->m_points.front()))
        add(outline->m_points.front());
    outline->m_closed = 1;

    DoubleChemin engine;
    LoadFromPath(engine, *outline, 1.0, 1, false, 0);
    const int top = engine.FindTopmostNode();
    if (top != 0)
        engine.RotateStart(top);
    EnginePathList loops;
    // A nonzero result puts each loop into output as its own closed path; otherwise the outline
    // goes in whole. Output is appended to, not cleared.
    if (SplitAtSelfCrossings(engine, loops) != 0) {
        for (auto& loop : loops) {
            auto path = std::make_unique<EPath>();
            path->CopyPathData(*loop);
            path->Recalc(1);
            path->m_closed = 1;
            output.push_back(path->Clone());
        }
        return;
    }
    outline->Recalc(1);
    output.push_back(outline->Clone());
}
