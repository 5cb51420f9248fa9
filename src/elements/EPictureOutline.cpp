// The compound outline of a transparency group: a run of its leaves as one set of polygons
// filled together with the group's fill rule, so that overlapping leaves punch holes. Also the
// antialiased drawing of such a run, and the group's thumbnails and one-colour renderings.

#include "elements/EPicture.h"

#include "elements/EPath.h"
#include "elements/EPictureSupport.h"
#include "elements/EShape.h"
#include "elements/ETextLine.h"
#include "elements/GroupLeafServices.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/imaging/Bitmap.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>

namespace {

plat::gdi::FillMode GraphicsFillMode(int32_t groupKind)
{
    // Only EvenOdd takes the alternate rule; every other kind gets winding. Where two leaves drawn
    // in the same direction overlap, alternate counts two crossings and leaves a hole, while
    // winding adds up to 2 and fills.
    return groupKind == EPicture::EvenOdd ? plat::gdi::FillMode::Alternate : plat::gdi::FillMode::Winding;
}

// The glyph outlines of a text line, or the path itself.
PathCopies OutlinePaths(SElem& element, ViewMapping* view, plat::gdi::DC* dc)
{
    PathCopies paths;
    // An element that is not a text line, or has none to give, yields an empty list.
    // AddToGraphicsPath therefore deals with paths before it asks here.
    if (ETextLine* line = element.IsTextLine() ? element.GetTextLine() : nullptr)
        line->ConvertToPaths(view, dc, paths);
    return paths;
}

// Adds the outlines of a path or a text line to an antialiased path, each as figures of its own.
void AddToGraphicsPath(SElem& element, plat::gdi::GraphicsPath& path)
{
    Matrice identity;
    identity.SetIdentity();
    // The identity matrix keeps the points in document units, because the transform handed to
    // DrawAntialiased later does the mapping. StartFigure stops an outline from being joined to
    // the end of the one before it, and an outline that is not closed stays open.
    auto add = [&](EPath& outline) {
        path.StartFigure();
        outline.ToGraphicsPath(path, false, identity);
        if (outline.m_closed != 0)
            path.CloseFigure();
    };
    if (element.IsPath()) {
        add(static_cast<EPath&>(element));
    } else if (element.IsTextLine()) {
        for (auto& glyph : OutlinePaths(element, nullptr, nullptr))
            add(*glyph);
    }
}

// Gathers the group's leaves from `index` up to the next nested group, which then draws itself,
// into one antialiased path; the white-mask paths among them narrow the region. Leaves `index`
// on the run's last leaf; true when the region clips.
bool GatherRun(EPicture& group, int32_t& index, plat::gdi::GraphicsPath& path,
               plat::gdi::GraphicsRegion& region)
{
    path.StartFigure();
    bool clipUsed = false;
    // The caller must not start on a nested group: the loop would stop at once and step `index`
    // back by one, and a calling loop would then come to the same child forever. Both drawing
    // loops test IsPicture first.
    int32_t i = std::max(index, 0);
    for (; i < group.GetChildCount(); ++i) {
        SElem& child = *group.m_children[static_cast<std::size_t>(i)];
        if (child.IsPicture())
            break;
        AddToGraphicsPath(child, path);
        auto* shape = dynamic_cast<EShape*>(&child);
        if (child.IsPath() && shape && shape->m_whiteMask != 0) {
            // The path holds all the outlines up to and including this mask at this point, so the
            // order of the leaves matters. Each further mask intersects again and can only shrink
            // the region.
            region.Intersect(plat::gdi::GraphicsRegion(path));
            clipUsed = true;
        }
    }
    // With leaves at 0 to 2 and a nested group at 3, the loop breaks at 3 and leaves 2 here. The
    // caller's own ++i then lands on the group.
    index = i - 1;
    return clipUsed;
}

} // namespace

// ---- Building the outline cache -------------------------------------------------------------------

void EPicture::AppendOutline(SElem& element, ViewMapping* view, plat::gdi::DC* dc, double scale, bool addingChild)
{
    // Works in two steps: first collects flat copies of the element's outlines, then maps their
    // points and appends them to m_outlinePoints, with one entry in m_outlineCounts for each
    // polygon. It never clears the cache, so BuildCompoundOutline can call it leaf after leaf.
    PathCopies polygons;
    auto addPolygon = [&polygons](EPath& outline) {
        if (std::unique_ptr<EPath> flat = outline.CreatePathCopy(0, 100))
            polygons.push_back(std::move(flat));
    };
    if (ETextLine* line = element.IsTextLine() ? element.GetTextLine() : nullptr) {
        PathCopies glyphs;
        line->ConvertToPaths(view, dc, glyphs);
        for (auto& glyph : glyphs) {
            EPath copy;
            copy.CopyPathData(*glyph);
            addPolygon(copy);
        }
    } else if (element.IsPath()) {
        // The element itself is only read for a copy; the mapping below works from that copy and
        // leaves the document's points alone.
        addPolygon(static_cast<EPath&>(element));
    } else if (addingChild) {
        // Only with addingChild does an element that is neither a path nor a text line contribute
        // an outline.
        if (std::unique_ptr<EPath> flat = element.CreatePathCopy(0, 100))
            polygons.push_back(std::move(flat));
    }

    if (scale == 0.0)
        scale = 1.0;
    // A view takes precedence and the scale is then ignored. Without one, each coordinate is
    // divided and truncated: at scale 10, x = 1234 becomes 123.
    auto map = [&](IPoint p) {
        if (view)
            return view->DocToClient(p);
        return IPoint{TruncateToInt(p.x / scale), TruncateToInt(p.y / scale)};
    };
    for (auto& polygon : polygons) {
        const PointList& source = polygon->m_points;
        // An empty polygon must not leave a zero in the counts. Each entry stands for at least one
        // point, and the entries appended here add up to the points appended.
        if (source.empty())
            continue;
        const std::size_t start = m_outlinePoints.size();
        const IPoint first = map(source.front());
        m_outlinePoints.push_back(first);
        for (std::size_t k = 1; k < source.size(); ++k) {
            const IPoint p = map(source[k]);
            // In client pixels, points that fall on the pixel before them add nothing.
            if (view && p == m_outlinePoints.back())
                continue;
            m_outlinePoints.push_back(p);
        }
        // An open path gets its first point again at the end, so three points are stored as four.
        // A closed path is taken as it stands unless addingChild is set.
        if (addingChild || polygon->m_closed == 0)
            m_outlinePoints.push_back(first);
        m_outlineCounts.push_back(static_cast<int32_t>(m_outlinePoints.size() - start));
    }
}

void EPicture::BuildCompoundOutline(int32_t& index, double scale, plat::gdi::DC* dc, ViewMapping* view)
{
    // A plain group has no compound outline: the cache and `index` stay as they were.
    if (m_groupKind == Plain)
        return;
    // The cache holds one run at a time. A caller has to use or copy the points and counts before
    // it builds the next run.
    m_outlineCounts.clear();
    m_outlinePoints.clear();
    const int32_t start = index;
    int32_t i = std::max(index, 0);
    for (; i < GetChildCount(); ++i) {
        SElem& child = *m_children[static_cast<std::size_t>(i)];
        if (child.IsPicture())
            break;
        // Leaves that are neither paths nor text lines add nothing, but they do not end the run;
        // only a nested group does.
        if (child.IsPath() || child.IsTextLine())
            AppendOutline(child, view, dc, scale, false);
    }
    // Same convention as GatherRun: `index` ends on the run's last leaf, so a calling loop's
    // increment moves on to the nested group or past the end.
    index = i - 1;

    // The stamp records what the cached points were built from. A view decides the units even when
    // the device context is printing, and runStart keeps the index as it was passed in, not the
    // run's end.
    OutlineStamp stamp;
    stamp.units =
        view ? OutlineStamp::Units::Client
             : (dc && dc->IsPrinting() ? OutlineStamp::Units::Device : OutlineStamp::Units::Document);
    stamp.runStart = start;
    stamp.generation = m_generation;
    stamp.bounds = m_bounds;
    if (view) {
        // The mapping values are copied beside the pointer because a view can scroll or zoom while
        // its address stays the same.
        stamp.view = view;
        stamp.originX = view->originX;
        stamp.originY = view->originY;
        stamp.clientBottom = view->clientBottom;
        stamp.scaleX = view->scaleX;
        stamp.scaleY = view->scaleY;
    }
    m_outlineStamp = stamp;
}

// ---- Antialiased runs --------------------------------------------------------------------------------

void EPicture::DrawCompoundRunAntialiased(plat::gdi::DC* dc, ViewMapping* view, SElem* reference, int32_t& index)
{
    namespace gdi = plat::gdi;
    gdi::GraphicsRegion region;
    gdi::GraphicsPath path(GraphicsFillMode(m_groupKind));
    // Gathering comes before the checks on dc and reference, so `index` moves past the run even
    // when nothing can be drawn.
    const bool clipUsed = GatherRun(*this, index, path, region);

    gdi::Matrix transform;
    if (view) {
        const double sx = view->scaleX == 0.0 ? 1.0 : view->scaleX;
        const double sy = view->scaleY == 0.0 ? 1.0 : view->scaleY;
        // Maps x to (x - originX) / sx and y to clientBottom + (originY - y) / sy, which turns the
        // upward document axis into the downward client axis. With originY 200, sy 10 and
        // clientBottom 400, y = 1200 lands on 400 + 20 - 120 = 300.
        transform = gdi::Matrix(static_cast<float>(1.0 / sx), 0.0f, 0.0f, static_cast<float>(-1.0 / sy),
                                static_cast<float>(-view->originX / sx),
                                static_cast<float>(view->clientBottom + view->originY / sy));
    }
    if (!dc || !reference || !reference->IsPath())
        return;
    auto& leaf = static_cast<EPath&>(*reference);
    gdi::Graphics graphics(*dc);
    // The reference leaf lends its attributes, while the geometry is the whole run's path. The
    // region is passed only if a mask was met; null means no clipping by masks.
    leaf.DrawAntialiased(view, dc, leaf.m_clockwise, graphics, path, clipUsed ? &region : nullptr, transform);
}

// The counterpart of DrawCompoundRunAntialiased for bitmaps: there is no view, so the caller
// supplies the mapping from document units to pixels.
void EPicture::DrawThumbnailRunAntialiased(plat::gdi::DC* dc, SElem* reference, int32_t& index,
                                           const plat::gdi::Matrix& transform)
{
    namespace gdi = plat::gdi;
    gdi::GraphicsRegion region;
    gdi::GraphicsPath path(GraphicsFillMode(m_groupKind));
    const bool clipUsed = GatherRun(*this, index, path, region);
    if (!dc || !reference || !reference->IsPath())
        return;
    gdi::Graphics graphics(*dc);
    static_cast<EPath&>(*reference)
        .DrawAntialiased(nullptr, dc, 1, graphics, path, clipUsed ? &region : nullptr, transform);
}

// ---- Thumbnails ------------------------------------------------------------------------------------

bool EPicture::DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc,
                             const IRect& area, int32_t offsetX, int32_t offsetY, int32_t fit,
                             int32_t smoothing)
{
    namespace gdi = plat::gdi;
    PurgeNestedGroups();
    if (!RectsOverlap(GetBoundRect(false), area) || !plat::imaging::IsAllocated(bitmap))
        return false;
    // Only the outermost call, made without a dc, opens one. Children receive that dc and draw
    // into the same bitmap, so only the call that opened it closes it.
    std::unique_ptr<plat::imaging::BitmapDC> own;
    if (!dc) {
        own = plat::imaging::BitmapDC::Open(bitmap);
        if (!own)
            return false;
        dc = own.get();
    }
    const int saved = dc->SaveDC();

    const IRect source = Normalized(area);
    // sx and sy are document units per pixel: a resolution of 100 gives 100 units. The lower bound
    // of 1 avoids a division by zero when the bitmap states no resolution.
    double sx = 10000.0 / std::max(plat::imaging::GetXResolution(bitmap), 1);
    double sy = 10000.0 / std::max(plat::imaging::GetYResolution(bitmap), 1);
    if (fit != 0 && bitmap.width > 0 && bitmap.height > 0) {
        // Fitting stretches the area over the whole bitmap, each axis on its own: 2000 units
        // across 200 pixels give 10 units per pixel. An area without width or height gives 0,
        // which is replaced by 1 below.
        sx = static_cast<double>(source.Width()) / bitmap.width;
        sy = static_cast<double>(source.Height()) / bitmap.height;
    }
    if (sx == 0.0)
        sx = 1.0;
    if (sy == 0.0)
        sy = 1.0;
    const bool flipY = bitmap.viewPerspective == plat::imaging::perspective::TopLeft;
    auto mapPoint = [&](IPoint p) {
        const double x = offsetX + (p.x - static_cast<double>(source.left)) / sx;
        const double dy = (p.y - static_cast<double>(source.top)) / sy;
        const double y = flipY ? bitmap.height - offsetY - dy : offsetY + dy;
        return IPoint{TruncateToInt(x), TruncateToInt(y)};
    };
    // The same mapping as mapPoint, in matrix form. Gradient runs go through mapPoint and the
    // others through this matrix, so a change to one must be made to the other or the runs drift
    // apart. Flipped, with height 100, sy 10 and no offset or source top, y = 300 gives 70 in
    // both.
    const gdi::Matrix transform =
        flipY ? gdi::Matrix(static_cast<float>(1.0 / sx), 0.0f, 0.0f, static_cast<float>(-1.0 / sy),
                            static_cast<float>(offsetX - source.left / sx),
                            static_cast<float>(source.top / sy + bitmap.height - offsetY))
              : gdi::Matrix(static_cast<float>(1.0 / sx), 0.0f, 0.0f, static_cast<float>(1.0 / sy),
                            static_cast<float>(offsetX - source.left / sx),
                            static_cast<float>(offsetY - source.top / sy));

    bool drew = false;
    if (m_groupKind == Plain) {
        // Consecutive clip children draw into one open path, which the first child after them
        // turns into the clip of every later child.
        bool clipOpen = false;
        for (auto& child : m_children) {
            auto* shape = dynamic_cast<EShape*>(child.get());
            const bool clip = shape && shape->m_whiteMask != 0;
            if (clip && !clipOpen) {
                dc->BeginPath();
                clipOpen = true;
            } else if (!clip && clipOpen) {
                dc->EndPath();
                // Combining with And keeps the clip already in force, so each later row of clip
                // children narrows it further. The RestoreDC at the end of the method lifts it
                // again.
                dc->SelectClipPath(gdi::rgn::And);
                clipOpen = false;
            }
            const bool childDrew =
                child->DrawThumbnail(step, bitmap, dc, area, offsetX, offsetY, fit, smoothing);
            // A clip child only adds to the path being recorded, so it does not count as something
            // drawn.
            if (!clip)
                drew = drew || childDrew;
        }
        // Clip children at the very end have nothing left to clip; their open path is dropped so
        // that it does not stay pending in the dc.
        if (clipOpen)
            dc->AbortPath();
    } else {
        for (int32_t i = 0; i < GetChildCount(); ++i) {
            // The reference is taken before `i` moves, so pen, brush and gradient all come from
            // the run's first leaf even after the run has been gathered.
            SElem& leaf = *m_children[static_cast<std::size_t>(i)];
            if (leaf.IsPicture()) {
                // The call stands to the left of ||, otherwise a group would no longer be drawn
                // once `drew` is true.
                drew = leaf.DrawThumbnail(step, bitmap, dc, area, offsetX, offsetY, fit, smoothing) || drew;
                continue;
            }
            const uint32_t style = leaf.GetPenStyle() & gdi::pen::StyleMask;
            int32_t width = TruncateToInt(leaf.GetPenWidth() / sx);
            // Solid, null and inside-frame pens keep their scaled width: 500 units at 100 per
            // pixel give 5. Other styles, and results under two pixels, use 1.
            if (width <= 1 ||
                (style != gdi::pen::Solid && style != gdi::pen::Null && style != gdi::pen::InsideFrame))
                width = 1;
            const int level = dc->SaveDC();
            dc->SetMiterLimit(GetMiterLimit());
            dc->SelectPen(gdi::PenRecord{style | gdi::pen::Geometric |
                                             static_cast<uint32_t>(leaf.GetLineCap()) |
                                             static_cast<uint32_t>(leaf.GetLineJoin()),
                                         width, 0, leaf.GetPenColor()});
            auto* shape = dynamic_cast<EShape*>(&leaf);
            const bool gradient = shape && shape->m_gradientFlag == 1 && shape->m_gradient;
            if (!gradient) {
                dc->SelectBrush(
                    gdi::BrushRecord{leaf.GetBrushStyle(), leaf.GetBrushColor(), GetBrushHatch()});
                DrawThumbnailRunAntialiased(dc, &leaf, i, transform);
            } else {
                BuildCompoundOutline(i, 1.0, nullptr, nullptr);
                PointList mapped;
                mapped.reserve(m_outlinePoints.size());
                for (IPoint p : m_outlinePoints)
                    mapped.push_back(mapPoint(p));
                dc->SetPolyFillMode(epicture::PolyFillMode(m_groupKind));
                dc->BeginPath();
                epicture::DrawPolygons(*dc, mapped, m_outlineCounts);
                dc->EndPath();
                const IRect fill = epicture::GradientArea(*shape);
                // The corners are mapped singly and not put in order again, so in a flipped bitmap
                // from.y can be greater than to.y.
                const IPoint from = mapPoint({fill.left, fill.top}), to = mapPoint({fill.right, fill.bottom});
                const int32_t resolution[2] = {std::max(1, plat::imaging::GetXResolution(bitmap)),
                                               std::max(1, plat::imaging::GetYResolution(bitmap))};
                epicture::StrokeGradientOutline(*dc, !m_outlineCounts.empty(), shape->m_gradient.get(), nullptr,
                                                {from.x, from.y, to.x, to.y}, resolution);
                drew = true;
            }
            dc->RestoreDC(level);
        }
    }
    dc->RestoreDC(saved);
    if (own)
        own->Close();
    return drew;
}

// ---- One-colour rendering ----------------------------------------------------------------------------

bool EPicture::RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                              const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                              ViewMapping* view)
{
    namespace gdi = plat::gdi;
    // The base class goes first, and the group draws over the bitmap it leaves behind. If it
    // fails, nothing is opened.
    if (!SElem::RenderToBitmap(bitmap, colour, placement, bitmapRect, marginX, marginY, filter, view))
        return false;
    std::unique_ptr<plat::imaging::BitmapDC> dc = plat::imaging::BitmapDC::Open(bitmap);
    if (!dc)
        return false;

    // Document points to pixels of the bitmap: through the view's mapping relative to the
    // group's client bounds, or stretched from the group's bounds over the bitmap without
    // its margins, as a path renders itself.
    const IRect bounds = GetBoundRect(false);
    const int32_t shiftX = placement.left - bitmapRect.left + marginX;
    const int32_t shiftY = placement.top - bitmapRect.top + marginY;
    // Normalized because the view turns the y axis round, which can swap top and bottom; the
    // offsets in `map` need the true upper left corner.
    const IRect clientBounds = view ? Normalized(view->DocRectToClient(bounds)) : IRect{};
    auto map = [&](IPoint p) {
        if (view) {
            const IPoint c = view->DocToClient(p);
            return IPoint{c.x - clientBounds.left + shiftX, c.y - clientBounds.top + shiftY};
        }
        // At least 1, so a group without width or height does not divide by zero. With bounds 0 to
        // 1000, a bitmap 110 wide, a margin of 5 and shiftX 5, x = 500 gives 0.5 * 100 + 5 = 55.
        const double w = std::max(bounds.Width(), 1);
        const double h = std::max(bounds.Height(), 1);
        IPoint q{TruncateToInt((p.x - static_cast<double>(bounds.left)) / w * (bitmap.width - 2 * marginX)) +
                     shiftX,
                 TruncateToInt((p.y - static_cast<double>(bounds.top)) / h * (bitmap.height - 2 * marginY)) +
                     shiftY};
        if (bitmap.viewPerspective == plat::imaging::perspective::TopLeft)
            q.y = bitmap.height - q.y;
        return q;
    };

    bool drew = false;
    dc->SelectPen(gdi::PenRecord{gdi::pen::Solid, 1, 0, colour});
    dc->SelectBrush(gdi::BrushRecord{gdi::brush::Solid, colour, 0});
    if (m_groupKind == EvenOdd) {
        // Every run of the group, in document units.
        PointList points;
        std::vector<int32_t> counts;
        for (int32_t i = 0; i < GetChildCount(); ++i) {
            if (m_children[static_cast<std::size_t>(i)]->IsPicture())
                continue;
            BuildCompoundOutline(i, 1.0, nullptr, nullptr);
            // Mapped and copied at once, since the next run overwrites the cache. Painting all
            // runs as one path lets leaves of different runs punch holes in each other too.
            for (IPoint p : m_outlinePoints)
                points.push_back(map(p));
            counts.insert(counts.end(), m_outlineCounts.begin(), m_outlineCounts.end());
        }
        if (!counts.empty()) {
            SElem& first = *m_children.front();
            // The first child decides for all runs. A closed one with neither pen nor brush is
            // filled as well, although it shows nothing of its own.
            const bool fill =
                first.m_closed != 0 && (first.IsFilled() || (first.IsPenNull() && first.IsBrushNull()));
            dc->SetPolyFillMode(gdi::fill::Alternate);
            dc->BeginPath();
            epicture::DrawPolygons(*dc, points, counts);
            dc->EndPath();
            if (fill)
                dc->StrokeAndFillPath();
            else
                dc->StrokePath();
            drew = true;
        }
    } else {
        // For the other kinds each leaf is rendered into a bitmap of its own and laid over the
        // result, so overlaps add up and leave no holes.
        std::vector<SElem*> leaves;
        ListChildrenFlat(leaves, true);
        const IRect target{0, 0, bitmap.width, bitmap.height};
        for (SElem* leaf : leaves) {
            const IRect b = leaf->GetBoundRect(false);
            const IPoint a = map({b.left, b.top});
            const IPoint c = map({b.right, b.bottom});
            IRect r = NormalizedRect(a.x, a.y, c.x, c.y);
            r = {r.left - marginX, r.top - marginY, r.right + marginX, r.bottom + marginY};
            // The part of the leaf's rectangle that lies inside the bitmap. A rectangle from -5 to
            // 20 is cut to 0 to 20; `r` still goes along as placement, so the leaf can work out
            // its shift from the difference. Leaves wholly outside are skipped.
            const IRect part{std::max(r.left, target.left), std::max(r.top, target.top),
                             std::min(r.right, target.right), std::min(r.bottom, target.bottom)};
            if (part.right <= part.left || part.bottom <= part.top)
                continue;
            plat::imaging::Bitmap piece;
            if (!leaf->RenderToBitmap(piece, colour, r, part, marginX, marginY, filter, view))
                continue;
            // SrcPaint ORs the pixels, so a piece cannot wipe out what earlier leaves left in the
            // same place.
            plat::imaging::Paint(*dc, piece, nullptr, part, nullptr, gdi::blt::SrcPaint);
            plat::imaging::FreeBitmap(piece);
            drew = true;
        }
    }
    dc->Close();
    return drew;
}
