#include "cutting/CRegistre.h"

#include "elements/EPath.h"
#include "elements/ElementOwner.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

PLAT_IMPLEMENT_SERIAL(CRegistre, 105 | plat::VersionableSchema)

namespace {

constexpr int32_t CellSize = 5000;   // the half-inch cell of the built-in shapes
constexpr int32_t SquareSide = 1180; // 0.118 inch
constexpr IPoint CellCentre{2500, 2500};
constexpr IPoint FigureTop{2500, 4000};

struct Outline {
    std::vector<IPoint> points;
    std::vector<uint8_t> kinds;

    void Add(IPoint point, uint8_t kind)
    {
        points.push_back(point);
        kinds.push_back(kind);
    }
    // A closed polygon: the first point a move, the others and the first again lines.
    void AddPolygon(const PointList& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i)
            Add(corners[i], i == 0 ? CRegistre::KindMove : CRegistre::KindLine);
        if (!corners.empty())
            Add(corners.front(), CRegistre::KindLine);
    }
};

// The crossing of the lines ab and cd, truncated toward zero.
IPoint Crossing(IPoint a, IPoint b, IPoint c, IPoint d)
{
    const double d1x = b.x - a.x, d1y = b.y - a.y;
    const double d2x = d.x - c.x, d2y = d.y - c.y;
    const double denominator = d1x * d2y - d1y * d2x;
    if (denominator == 0.0)
        return {0, 0};
    const double t = ((c.x - a.x) * d2y - (c.y - a.y) * d2x) / denominator;
    return {static_cast<int32_t>(a.x + t * d1x), static_cast<int32_t>(a.y + t * d1y)};
}

Outline BuiltInShape(int32_t shape)
{
    Outline outline;
    outline.AddPolygon({{0, CellSize}, {CellSize, CellSize}, {CellSize, 0}, {0, 0}});
    switch (shape) {
    case 1: {
        const uint8_t b = CRegistre::KindBezier;
        outline.Add({1500, 2500}, CRegistre::KindMove);
        for (IPoint p : {IPoint{1500, 4000}, IPoint{3500, 4000}, IPoint{3500, 2500}, IPoint{3500, 1000},
                         IPoint{1500, 1000}, IPoint{1500, 2500}})
            outline.Add(p, b);
        break;
    }
    case 2:
        outline.AddPolygon({{1500, 3500}, {3500, 3500}, {3500, 1500}, {1500, 1500}});
        break;
    case 3: {
        PointList hexagon;
        CirclePoints(CellCentre, FigureTop, hexagon, 6);
        outline.AddPolygon(hexagon);
        break;
    }
    case 4: {
        PointList tips;
        CirclePoints(CellCentre, FigureTop, tips, 5);
        PointList star;
        for (int i = 0; i < 5; ++i) {
            auto at = [&](int k) { return tips[static_cast<std::size_t>((k + 5) % 5)]; };
            star.push_back(Crossing(at(i - 2), at(i), at(i - 1), at(i + 1)));
            star.push_back(at(i));
        }
        outline.AddPolygon(star);
        break;
    }
    case 5:
        outline.AddPolygon({{2300, 4000},
                            {2600, 4000},
                            {2600, 2600},
                            {4000, 2600},
                            {4000, 2300},
                            {2600, 2300},
                            {2600, 1000},
                            {2300, 1000},
                            {2300, 2300},
                            {1000, 2300},
                            {1000, 2600},
                            {2300, 2600}});
        break;
    default:
        break;
    }
    return outline;
}

Matrice Translation(double dx, double dy)
{
    Matrice m;
    m.SetTranslation(dx, dy);
    return m;
}

Matrice Scale(double sx, double sy)
{
    Matrice m;
    m.SetScale(sx, sy);
    return m;
}

} // namespace

// ---- Construction and outlines ---------------------------------------------------------------

CRegistre::CRegistre(int32_t markType) : m_markType(markType)
{
    m_matrix.SetIdentity();
    if (markType == FreeMark) {
        BuildShape(1, {}, {});
        SetBoundRect({0, 0, CellSize, CellSize});
    }
}

CRegistre::~CRegistre() = default;

void CRegistre::BuildShape(int32_t shape, const std::vector<IPoint>& points,
                           const std::vector<uint8_t>& kinds)
{
    if (shape == 0) {
        if (points.empty() != kinds.empty())
            return;
        m_outlinePoints = points;
        m_outlineKinds = kinds;
    } else {
        Outline outline = BuiltInShape(shape);
        m_outlinePoints = std::move(outline.points);
        m_outlineKinds = std::move(outline.kinds);
    }
    Recalc(0);
}

void CRegistre::BuildFrameShape(int32_t outline)
{
    const auto arm = static_cast<int32_t>(m_armLength);
    Outline frame;
    switch (outline) {
    case 2:
        frame.AddPolygon({{SquareSide, SquareSide}, {SquareSide, 0}, {0, 0}, {0, SquareSide}});
        break;
    case 3:
        frame.Add({0, arm}, KindMove);
        frame.Add({0, 0}, KindLine);
        frame.Add({arm, 0}, KindLine);
        frame.Add({1100, 1100}, KindMove);
        frame.Add({1500, 1500}, KindLine);
        frame.Add({1500, 1100}, KindMove);
        frame.Add({1100, 1500}, KindLine);
        break;
    case 4:
        frame.Add({arm, arm}, KindMove);
        frame.Add({0, arm}, KindLine);
        frame.Add({0, 0}, KindLine);
        break;
    case 5:
        frame.Add({0, 0}, KindMove);
        frame.Add({arm, 0}, KindLine);
        frame.Add({arm, arm}, KindLine);
        break;
    default:
        break;
    }
    if (!frame.points.empty()) {
        m_outlinePoints = std::move(frame.points);
        m_outlineKinds = std::move(frame.kinds);
    }
    Recalc(0);
}

void CRegistre::ResetMatrix()
{
    m_matrix.SetIdentity();
}

IPoint CRegistre::TransformPoint(IPoint p) const
{
    const double x = m_matrix.m00 * p.x + m_matrix.m10 * p.y + m_matrix.m02;
    const double y = m_matrix.m01 * p.x + m_matrix.m11 * p.y + m_matrix.m12;
    auto clamp = [](double v) {
        constexpr double low = std::numeric_limits<int32_t>::min();
        constexpr double high = std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(std::isnan(v) ? 0.0 : std::clamp(v, low, high));
    };
    return {clamp(x), clamp(y)};
}

// ---- Bounds and transforms -----------------------------------------------------------------

void CRegistre::Recalc(int32_t)
{
    if (m_outlineKinds.empty()) {
        SetBoundRect({0, 0, 1, 1});
        return;
    }
    int64_t left = std::numeric_limits<int32_t>::max(), bottom = left;
    int64_t right = std::numeric_limits<int32_t>::min(), top = right;
    auto extend = [&](IPoint p) {
        left = std::min<int64_t>(left, p.x);
        right = std::max<int64_t>(right, p.x);
        bottom = std::min<int64_t>(bottom, p.y);
        top = std::max<int64_t>(top, p.y);
    };
    const std::size_t count = std::min(m_outlineKinds.size(), m_outlinePoints.size());
    std::size_t i = 0;
    while (i < count) {
        const uint8_t kind = m_outlineKinds[i];
        if (kind == KindMove || kind == KindLine) {
            extend(TransformPoint(m_outlinePoints[i]));
            ++i;
        } else if (kind == KindBezier && i > 0 && i + 3 <= count) {
            IPoint control[4] = {TransformPoint(m_outlinePoints[i - 1]), TransformPoint(m_outlinePoints[i]),
                                 TransformPoint(m_outlinePoints[i + 1]),
                                 TransformPoint(m_outlinePoints[i + 2])};
            IPoint samples[20];
            EvaluateBezierPoints(control, 4, samples, 20);
            for (IPoint s : samples)
                extend(s);
            i += 3;
        } else {
            ++i;
        }
    }
    if (left > right) {
        SetBoundRect({0, 0, 1, 1});
        return;
    }
    if (right == left)
        right = left + 1;
    if (top == bottom)
        top = bottom + 1;
    SetBoundRect({static_cast<int32_t>(left), static_cast<int32_t>(bottom), static_cast<int32_t>(right),
                  static_cast<int32_t>(top)});
}

void CRegistre::ShiftBy(int32_t dx, int32_t dy)
{
    m_matrix = m_matrix.Multiply(Translation(dx, dy));
    SElem::Move(0, 0, dx, dy);
}

void CRegistre::Translate(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ShiftBy(x2 - x1, y2 - y1);
}

void CRegistre::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (m_markType == CornerMark && !RenderingInProgress) {
        MoveLinked(fromX, fromY, toX, toY);
        return;
    }
    Translate(fromX, fromY, toX, toY);
}

void CRegistre::MoveLinked(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t dx = x2 - x1, dy = y2 - y1;
    const int32_t moved = m_cornerRole;
    // The frame size in inches changes by the drag; its sign follows which corner was dragged.
    const double widthChange = (moved == 3 ? dx : -dx) / 10000.0;
    const double heightChange = (moved == 2 ? dy : -dy) / 10000.0;

    auto follow = [&](CRegistre& mark) {
        const int32_t role = mark.m_cornerRole;
        if (moved == 1) {
            if (role == 1) {
                mark.ShiftBy(dx, dy);
                mark.m_referencePoint.x += dx;
                mark.m_referencePoint.y += dy;
            } else if (role == 2) {
                mark.ShiftBy(dx, 0);
            } else if (role == 3) {
                mark.ShiftBy(0, dy);
            }
        } else if (moved == 2) {
            if (role == 1) {
                mark.ShiftBy(dx, 0);
                mark.m_referencePoint.x = mark.GetBoundRect(false).left;
            } else if (role == 2) {
                mark.ShiftBy(dx, dy);
            }
        } else if (moved == 3) {
            if (role == 1) {
                mark.ShiftBy(0, dy);
                mark.m_referencePoint.y += dy;
            } else if (role == 3) {
                mark.ShiftBy(dx, dy);
            }
        }
        if (moved >= 1 && moved <= 3) {
            mark.m_frameWidth += widthChange;
            mark.m_frameHeight += heightChange;
        }
    };

    if (!m_doc) {
        follow(*this);
        return;
    }
    for (auto& element : ElementOwner(m_doc).Elements()) {
        if (element->m_deleted || !element->IsRegistre())
            continue;
        if (auto* mark = dynamic_cast<CRegistre*>(element.get()))
            follow(*mark);
    }
    if (ViewMapping* view = ActiveViewMapping(); view && view->GetDocument() == m_doc)
        view->InvalidateAll(true);
}

void CRegistre::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    if (m_markType == CornerMark)
        return;
    m_matrix = m_matrix.Multiply(Translation(-centreX, -centreY))
                   .Multiply(Scale(factor, factor))
                   .Multiply(Translation(centreX, centreY));
    SElem::ScaleAbout(centreX, centreY, factor, flag);
}

void CRegistre::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                             double factorY, int32_t flag)
{
    if (m_markType == CornerMark)
        return;
    const IRect before = GetBoundRect(false);
    m_matrix = m_matrix.Multiply(Translation(-before.left, -before.top))
                   .Multiply(Scale(factorX, factorY))
                   .Multiply(Translation(left, top));
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, flag);
}

// ---- Kind, brush and copies ------------------------------------------------------------------

bool CRegistre::IsRegistre()
{
    return true;
}

// A mark is never picked from inside.
bool CRegistre::IsPointInside(int32_t, int32_t)
{
    return false;
}

void CRegistre::SetBrushColor(plat::gdi::Color colour, int32_t)
{
    m_markBrush.color = colour;
}

void CRegistre::SetBrushStyle(uint32_t style, int32_t)
{
    m_markBrush.style = style;
}

void CRegistre::SetBrushHatch(int32_t hatch, int32_t)
{
    m_markBrush.hatch = hatch;
}

void CRegistre::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const CRegistre*>(&other);
    if (!source || source == this)
        return;
    TakeShapeState(*source);
    m_workingPaths.clear();
    m_printable = source->m_printable;
    m_outlinePoints = source->m_outlinePoints;
    m_outlineKinds = source->m_outlineKinds;
    m_matrix = source->m_matrix;
    m_markType = source->m_markType;
    m_cornerRole = source->m_cornerRole;
    m_armLength = source->m_armLength;
    m_frameHeight = source->m_frameHeight;
    m_frameWidth = source->m_frameWidth;
    m_referencePoint = source->m_referencePoint;
    m_markBrush = source->m_markBrush;
}

std::unique_ptr<SElem> CRegistre::Clone()
{
    auto copy = std::make_unique<CRegistre>(FreeMark);
    copy->CopyFrom(*this);
    return copy;
}
