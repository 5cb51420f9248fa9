// What the ink of the elements covers: their outlines widened by their pens, the corners of a
// mitred pen by their mitres and the ends of a square cap by its corners. The exports that
// declare the size of their drawing (the EPS bounding box, the metafile frame) give this, so
// that a reader that honours the size loses no ink.

#include "document/SDoc.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/gdi/GdiTypes.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>

namespace {

namespace gdi = plat::gdi;

constexpr int32_t MitreJoin = 0x2000;
constexpr int32_t SquareCap = 0x100;

struct InkBox {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool any = false;

    void Add(double x, double y, double reach)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        if (!any) {
            left = right = x;
            bottom = top = y;
            any = true;
        }
        left = std::min(left, x - reach);
        right = std::max(right, x + reach);
        bottom = std::min(bottom, y - reach);
        top = std::max(top, y + reach);
    }
    void Add(const IRect& r)
    {
        if (r == IRect{})
            return;
        const IRect n = NormalizedRect(r.left, r.top, r.right, r.bottom);
        Add(n.left, std::min(n.top, n.bottom), 0.0);
        Add(n.right, std::max(n.top, n.bottom), 0.0);
    }
    IRect Rect() const
    {
        if (!any)
            return {};
        // Whole units that enclose it.
        return NormalizedRect(static_cast<int32_t>(std::floor(left)), static_cast<int32_t>(std::floor(bottom)),
                              static_cast<int32_t>(std::ceil(right)), static_cast<int32_t>(std::ceil(top)));
    }
};

bool Strokes(uint32_t penStyle, int32_t width)
{
    return (penStyle & gdi::pen::StyleMask) != gdi::pen::Null && width > 0 && !CurrentSettings().WireFrameMode;
}

// One figure of a path, flattened: its points widened by half the pen, its corners by their
// mitres (a corner whose mitre passes the limit is bevelled, within half the pen) and the ends
// of an open figure by the corners of a square cap.
void AddFigure(InkBox& box, const PointList& points, bool closed, double half, bool mitred, double limit,
               bool squareCap)
{
    if (points.empty())
        return;
    for (IPoint p : points)
        box.Add(p.x, p.y, half);
    if (half <= 0.0 || points.size() < 2)
        return;
    const std::size_t n = points.size();
    const auto direction = [&](std::size_t from, std::size_t to, double& dx, double& dy) {
        dx = double(points[to].x) - points[from].x;
        dy = double(points[to].y) - points[from].y;
        const double length = std::hypot(dx, dy);
        if (length <= 0.0)
            return false;
        dx /= length;
        dy /= length;
        return true;
    };
    if (mitred) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!closed && (i == 0 || i == n - 1))
                continue;
            // The point before and after, skipping repeated points.
            std::size_t before = (i + n - 1) % n, after = (i + 1) % n;
            double ux = 0, uy = 0, vx = 0, vy = 0;
            bool found = false;
            for (std::size_t step = 0; step < n && !found; ++step) {
                found = direction(before, i, ux, uy);
                if (!found)
                    before = (before + n - 1) % n;
            }
            if (!found)
                continue;
            found = false;
            for (std::size_t step = 0; step < n && !found; ++step) {
                found = direction(i, after, vx, vy);
                if (!found)
                    after = (after + 1) % n;
            }
            if (!found)
                continue;
            // The interior angle between the two segments; the mitre reaches half the pen over
            // the sine of its half along the outer bisector.
            const double cosine = std::clamp(-(ux * vx + uy * vy), -1.0, 1.0);
            const double sineOfHalf = std::sqrt((1.0 - cosine) / 2.0);
            if (sineOfHalf <= 0.0 || 1.0 / sineOfHalf > limit)
                continue;
            double bx = ux - vx, by = uy - vy;
            const double length = std::hypot(bx, by);
            if (length <= 0.0)
                continue;
            const double reach = half / sineOfHalf;
            box.Add(points[i].x + bx / length * reach, points[i].y + by / length * reach, 0.0);
        }
    }
    if (squareCap && !closed) {
        for (const bool start : {true, false}) {
            double dx = 0, dy = 0;
            const std::size_t end = start ? 0 : n - 1;
            if (!(start ? direction(1, 0, dx, dy) : direction(n - 2, n - 1, dx, dy)))
                continue;
            const IPoint p = points[end];
            for (const double side : {-1.0, 1.0})
                box.Add(p.x + (dx - side * dy) * half, p.y + (dy + side * dx) * half, 0.0);
        }
    }
}

void AddPath(InkBox& box, const EPath& path, uint32_t penStyle, int32_t penWidth, int32_t join, double limit,
             int32_t cap)
{
    const double half = Strokes(penStyle, penWidth) ? penWidth / 2.0 : 0.0;
    const bool mitred = (join & MitreJoin) != 0;
    const bool square = (cap & SquareCap) != 0;
    PointList figure;
    int32_t index = 0;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo && !figure.empty()) {
            AddFigure(box, figure, path.m_closed != 0, half, mitred, limit, square);
            figure.clear();
        }
        path.FlattenSegment(kind, index, figure, 1.0);
    }
    AddFigure(box, figure, path.m_closed != 0, half, mitred, limit, square);
}

void AddInk(InkBox& box, SElem& element)
{
    if (element.IsPicture()) {
        auto& group = static_cast<EPicture&>(element);
        for (int32_t i = 0; i < group.GetChildCount(); ++i)
            if (SElem* child = group.GetChild(i))
                AddInk(box, *child);
        return;
    }
    if (element.IsTextLine()) {
        auto& line = static_cast<ETextLine&>(element);
        box.Add(line.GetBoundRect(false));
        for (const CCaractere& c : line.m_chars) {
            const gdi::PenRecord pen = ETextLine::StrokePenOf(c);
            const int32_t width = std::max(Strokes(pen.style, pen.width) ? pen.width : 0,
                                           Strokes(line.m_pen.style, line.m_pen.width) ? line.m_pen.width : 0);
            const IRect r = NormalizedRect(c.m_box.left, c.m_box.top, c.m_box.right, c.m_box.bottom);
            if (r == IRect{})
                continue;
            box.Add(r.left, std::min(r.top, r.bottom), width / 2.0);
            box.Add(r.right, std::max(r.top, r.bottom), width / 2.0);
        }
        line.ForEachOutlineSet([&](int32_t, PathArray& outlines) {
            for (EPath& outline : outlines)
                AddPath(box, outline, outline.m_pen.style, outline.m_pen.width, outline.m_lineJoin,
                        outline.m_miterLimit, outline.m_lineCap);
        });
        return;
    }
    if (element.IsPath()) {
        auto& path = static_cast<EPath&>(element);
        box.Add(path.GetBoundRect(false));
        AddPath(box, path, path.m_pen.style, path.m_pen.width, path.m_lineJoin, path.m_miterLimit, path.m_lineCap);
        return;
    }
    box.Add(element.GetBoundRect(true));
}

} // namespace

IRect SDoc::GetInkBounds(bool selectedOnly)
{
    InkBox box;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted)
            continue;
        if (selectedOnly) {
            if (!element.IsSelected() || (!CurrentSettings().TemplateEditMode && element.IsTemplate()))
                continue;
        } else if (!element.IsPrintable() ||
                   (element.IsTextLine() && static_cast<ETextLine&>(element).m_chars.size() < 2)) {
            continue; // a text line of its end marker alone shows nothing
        }
        AddInk(box, element);
    }
    return box.Rect();
}
