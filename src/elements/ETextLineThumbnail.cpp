// The text line drawn into pictures instead of a view: thumbnails of a part of the page in the
// characters' own colours, and one-colour silhouettes stretched over a picture. Both work from
// the character outlines and leave the characters as they are.

#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "elements/ETextLineThumbnailMap.h"
#include "elements/PrintQualityFlag.h"
#include "elements/SGradient.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/imaging/Bitmap.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

// Points of a gradient glyph closer than this (|dx| + |dy|, pixels) to the last one kept are
// left out, which keeps thumbnail polygons small.
constexpr int32_t PolygonThinning = 2;
// The strength of the smoothing filter of a silhouette.
constexpr int32_t SilhouetteSmoothing = 5;

// Strict comparisons, so rectangles that only share an edge do not meet: (0, 0, 10, 10) and (10,
// 0, 20, 10) fail at 10 < 10. Both must be normalised, as one with swapped edges can fail the test
// while it overlaps.
bool Meets(const IRect& a, const IRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Nothing stops the margins from crossing: a rectangle 10 wide shrunk by 6 on each side comes back
// with left greater than right, and Meets then has an unnormalised input.
IRect Shrunk(const IRect& r, int32_t dx, int32_t dy)
{
    return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

// Polylines with their point counts, as one GDI path.
void AddPolylines(gdi::DC& dc, const PointList& points, const std::vector<int32_t>& counts)
{
    // The finished path stays in the device context for the next call to use. GDI discards a path
    // once it has become a clip region or has been stroked, so a caller that needs both must add
    // the polylines twice.
    dc.BeginPath();
    if (counts.size() == 1)
        dc.Polyline(points);
    else
        dc.PolyPolyline(points, counts);
    dc.CloseFigure();
    dc.EndPath();
}

// A thumbnail is a picture for keeps, not a screen redrawn at the next zoom: its curves are
// sampled as finely as for printing.
std::unique_ptr<EPath> FinelyFlattened(EPath& contour)
{
    // The scope object needs a name: it has to live until the copy in the return statement is
    // made, while a temporary would end its effect before the curves are sampled.
    const PrintQualityScope fineCurves;
    return contour.CreatePathCopy(0, 0);
}

} // namespace

// Returns false when the text misses the area, or when the bitmap, the mapping or a device context
// is lacking; otherwise true, even if no letter was drawn. Letters take one of three routes: plain
// text output, an antialiased outline, or a gradient clipped to the glyph. On the way the members
// m_closed, m_pen, m_brush and the tracker lists are overwritten.
bool ETextLine::DrawThumbnail(int32_t, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                              int32_t offsetX, int32_t offsetY, int32_t fit, int32_t)
{
    const IRect source = textline::Normalized(area);
    if (!Meets(textline::Normalized(GetBoundRect(false)), source) || !imaging::IsAllocated(bitmap))
        return false;
    // With `fit`, a source of (100, 100, 1100, 600) on a 200 x 100 picture gives 5 units per pixel
    // both ways. With no offsets the point (600, 350) then lands on column 500 / 5 = 100 and row
    // 100 - 250 / 5 = 50.
    const std::optional<textline::ThumbnailMap> mapping =
        textline::MapForThumbnail(bitmap, source, fit, offsetX, offsetY);
    if (!mapping)
        return false;
    const textline::ThumbnailMap& map = *mapping;
    // Declared at function level because `dc` may point into it until the last outline is filled.
    // It stays empty when the caller passed a context.
    std::unique_ptr<imaging::BitmapDC> ownDc;
    dc = textline::ContextFor(bitmap, dc, ownDc);
    if (!dc)
        return false;

    // Fresh TrueType glyph outlines, within the time the tracker outline may take; stroke
    // letters keep the outlines of their layout.
    DrawTrackerOutline(nullptr, false, dc);

    // The attached outlines lie under every letter, whichever way the first one is drawn.
    FillOutlineLevelsInBitmap(dc, area, 0, bitmap, fit, offsetX, offsetY);
    const bool gradient = m_gradientFlag != 0;
    // One area serves the whole line, so the gradient runs on from letter to letter instead of
    // starting again in each.
    const IRect gradientArea = m_useGradientRect != 0 ? m_gradientRect : GetBoundRect(false);
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        // Copied only after DrawTrackerOutline has run, so the copy carries the glyph outlines
        // rebuilt there.
        CCaractere work = At(i);
        if (!IsDrawableCharacter(work) || !Meets(textline::Normalized(work.m_box), source))
            continue;
        // Without pen and brush there is nothing to see, except with a gradient, which fills the
        // glyph without using the character's brush.
        const bool nullPen = work.m_penStyle == static_cast<int32_t>(gdi::pen::Null);
        if (nullPen && work.m_brushStyle == static_cast<int32_t>(gdi::brush::Null) && !gradient)
            continue;
        // Only an upright, solid, unstroked TrueType letter can be left to GDI's text output; the
        // other cases need the outline, since the font record set up here carries no slant, turn,
        // pen or hatch from the character.
        if (work.m_fontKind != 0 && nullPen && work.IsUpright() &&
            work.m_brushStyle == static_cast<int32_t>(gdi::brush::Solid) && !gradient) {
            // The height in document units becomes pixels. A scale of 0.05 and an ascent of 800
            // give 500 * 1000 / 800 = 625, and at 5 units per pixel a height of -125. The minus
            // sign makes GDI match the character height rather than the cell height, and a zero
            // ascent skips the division.
            double h = GetCharacterScale(work) * 10000.0;
            if (work.m_ascent != 0)
                h *= 1000.0 / work.m_ascent;
            gdi::FontRecord font = work.m_logFont;
            font.height = -static_cast<int32_t>(std::floor(h / map.sy));
            font.width = 0;
            font.outPrecision = 4;
            const gdi::FontRecord previousFont = dc->SelectFont(font);
            dc->SetBkMode(gdi::bkmode::Transparent);
            dc->SetTextColor(work.m_brushColor);
            double x = 0.0, y = 0.0;
            GetCharacterOrigin(work, x, y);
            const IPoint at = map(x, y);
            // The mapped point is the letter's origin, so the text has to sit with its baseline on
            // it; under GDI's default alignment it would hang below that point.
            const uint32_t previousAlign = dc->SetTextAlign(gdi::textalign::Baseline);
            const char text = static_cast<char>(static_cast<uint8_t>(work.m_code));
            dc->TextOut(at.x, at.y, std::string_view(&text, 1));
            dc->SetTextAlign(previousAlign);
            dc->SelectFont(previousFont);
            continue;
        }
        if (!gradient) {
            // Alternate filling leaves the inner contours of a letter as holes, whichever way
            // round they run.
            gdi::GraphicsPath path(gdi::FillMode::Alternate);
            for (EPath& glyph : work.m_glyphPaths) {
                glyph.ToGraphicsPath(path, false, Matrice());
                if (glyph.m_closed == 0)
                    m_closed = 0;
            }
            // Matrice computes x as m00 * x + m01 * y + m02, while the GDI+ matrix lists the
            // coefficients of x first, then those of y. Hence m10 comes before m01; passing them
            // in row order would reverse slants and rotations.
            const Matrice& m = work.m_matrix;
            path.Transform(gdi::Matrix(static_cast<float>(m.m00), static_cast<float>(m.m10),
                                       static_cast<float>(m.m01), static_cast<float>(m.m11),
                                       static_cast<float>(m.m02), static_cast<float>(m.m12)));
            m_pen = StrokePenOf(work);
            m_brush = {static_cast<uint32_t>(work.m_brushStyle), work.m_brushColor, work.m_hatch};
            // A single-line letter is its strokes, never a filled shape.
            const int32_t closedBefore = m_closed;
            // m_closed is cleared just for the drawing call and put back after it, so a stroke
            // letter does not change the state for the letters that follow.
            if (DrawsAsStrokes(work))
                m_closed = 0;
            gdi::Graphics graphics(*dc);
            DrawAntialiased(nullptr, dc, 1, graphics, path, nullptr, map.Transform());
            m_closed = DrawsAsStrokes(work) ? closedBefore : m_closed;
            continue;
        }

        // A gradient glyph: its contours clip the gradient and are stroked over it.
        std::vector<std::unique_ptr<EPath>> contours;
        GetCharacterPaths(dc, contours, 1, work, 1, 0);
        PointList points;
        std::vector<int32_t> counts;
        bool allClosed = true;
        for (const std::unique_ptr<EPath>& owned : contours) {
            EPath& contour = *owned;
            // Closing comes before flattening, so that the flattened points of a nearly closed
            // contour can end where they began, which the test for closed polygons below requires.
            contour.CloseIfNearlyClosed();
            const std::unique_ptr<EPath> flat = FinelyFlattened(contour);
            PointList polygon;
            IPoint last{};
            for (const IPoint& p : flat->m_points) {
                last = map(p.x, p.y);
                // Measured from the last point kept, not the last one seen, so small steps add up.
                // After (10, 10) the point (11, 11) is 2 away and dropped, while (12, 11) is 3
                // away and kept.
                if (polygon.empty() ||
                    std::abs(last.x - polygon.back().x) + std::abs(last.y - polygon.back().y) >
                        PolygonThinning)
                    polygon.push_back(last);
            }
            // The end point is kept even if thinning dropped it. Otherwise a closed contour would
            // stop short of its first point and be thrown out below.
            if (!polygon.empty() && !(last == polygon.back()))
                polygon.push_back(last);
            const bool closed = contour.m_closed != 0;
            allClosed = allClosed && closed;
            // A closed contour must return to its first pixel and keep at least three points,
            // which drops shapes that shrink to a dot. Open contours pass with fewer.
            if (polygon.empty() || (closed && (!(polygon.back() == polygon.front()) || polygon.size() < 3)))
                continue;
            points.insert(points.end(), polygon.begin(), polygon.end());
            counts.push_back(static_cast<int32_t>(polygon.size()));
        }
        m_closed = allClosed ? 1 : 0;
        if (counts.empty())
            continue;
        AddPolylines(*dc, points, counts);
        // The clip is set between SaveDC and RestoreDC; left in place, it would cut the stroke and
        // the later letters to this glyph.
        const int saved = dc->SaveDC();
        dc->SelectClipPath(gdi::rgn::Copy);
        // The map mirrors y, so the corner with the smaller document y gets the larger row. The
        // rectangle is normalised again before the gradient sees it.
        const IPoint a = map(gradientArea.left, gradientArea.top),
                     b = map(gradientArea.right, gradientArea.bottom);
        if (m_gradient)
            m_gradient->Draw(nullptr, dc, textline::Normalized({a.x, a.y, b.x, b.y}), nullptr);
        dc->RestoreDC(saved);
        const uint32_t style = m_pen.style & gdi::pen::StyleMask;
        int32_t width = 1;
        // These styles scale with the picture but never vanish: at 5 units per pixel a width of 30
        // gives 6 pixels, and a width of 3 gives 0, raised to 1. Other styles stay at 1, because a
        // simple GDI pen shows dashes only at that width.
        if (style == gdi::pen::Solid || style == gdi::pen::Null || style == gdi::pen::InsideFrame)
            width = std::max(1, TruncateToInt(m_pen.width / map.sx));
        const gdi::PenRecord previousPen = dc->SelectPen({m_pen.style, width, width, work.m_penColor});
        AddPolylines(*dc, points, counts);
        dc->StrokePath();
        dc->SelectPen(previousPen);
    }
    FillOutlineLevelsInBitmap(dc, area, 1, bitmap, fit, offsetX, offsetY);
    return true;
}

// The base class goes first, and its refusal ends the call. With a view, points go through the
// view's mapping; without one, the line's bounds are stretched over the bitmap inside its margins.
// The result stays false when no letter gets as far as being drawn.
bool ETextLine::RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                               const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                               ViewMapping* view)
{
    if (!SElem::RenderToBitmap(bitmap, colour, placement, bitmapRect, marginX, marginY, filter, view))
        return false;
    auto dc = imaging::BitmapDC::Open(bitmap);
    if (!dc)
        return false;
    const gdi::BrushRecord previousBrush = dc->SelectBrush({gdi::brush::Solid, colour, 0});
    const gdi::PenRecord previousPen = dc->SelectPen({gdi::pen::Solid, 1, 1, colour});
    const IRect target = Shrunk(placement, marginX, marginY);
    const IRect clip = Shrunk(bitmapRect, marginX, marginY);
    // The margins cancel in the difference, so one is added back. With margins of 10, a placement
    // starting at (100, 50) and a bitmap rectangle at (80, 40), the shift is (30, 20).
    const IPoint shift{target.left - clip.left + marginX, target.top - clip.top + marginY};
    const IRect bounds = textline::Normalized(GetBoundRect(false));
    const double boundsWidth = bounds.right - bounds.left, boundsHeight = bounds.bottom - bounds.top;

    bool drew = false;
    for (const CCaractere& character : m_chars) {
        if (!IsDrawableCharacter(character))
            continue;
        const CCaractere work = character;
        const IRect box = textline::Normalized(work.m_box);
        std::function<IPoint(const IPoint&)> toPixel;
        if (view) {
            const IRect client = textline::Normalized(view->DocRectToClient(bounds));
            if (!Meets(textline::Normalized(view->DocRectToClient(box)), clip))
                continue;
            // The captures are copies because `client` ends with this block while the function is
            // called further down.
            toPixel = [view, client, shift](const IPoint& p) {
                const IPoint q = view->DocToClient(p);
                return IPoint{q.x - client.left + shift.x, q.y - client.top + shift.y};
            };
        } else {
            // Both sizes are divisors below. They belong to the whole line, so no later letter
            // could do better and the loop ends.
            if (boundsWidth == 0.0 || boundsHeight == 0.0)
                break;
            const double targetWidth = target.right - target.left, targetHeight = target.bottom - target.top;
            const auto scaled = [&](int32_t edge, int32_t boundsEdge, double size, double targetSize,
                                    int32_t targetEdge) {
                return TruncateToInt((edge - boundsEdge) / size * targetSize + targetEdge);
            };
            const IRect placed{scaled(box.left, bounds.left, boundsWidth, targetWidth, target.left),
                               scaled(box.top, bounds.top, boundsHeight, targetHeight, target.top),
                               scaled(box.right, bounds.left, boundsWidth, targetWidth, target.left),
                               scaled(box.bottom, bounds.top, boundsHeight, targetHeight, target.top)};
            if (!Meets(placed, clip))
                continue;
            const double spanX = bitmap.width - 2.0 * marginX, spanY = bitmap.height - 2.0 * marginY;
            const int32_t height = bitmap.height;
            // The result is counted from the other end of the rows. With a height of 100, a margin
            // of 10 and a shift of 10, the lowest document y gives 0 + 10 and lands on row 90, and
            // the highest gives 80 + 10 and lands on row 10.
            toPixel = [=](const IPoint& p) {
                const int32_t x = TruncateToInt((p.x - bounds.left) / boundsWidth * spanX) + shift.x;
                const int32_t y = TruncateToInt((p.y - bounds.top) / boundsHeight * spanY) + shift.y;
                return IPoint{x, height - y};
            };
        }

        std::vector<std::unique_ptr<EPath>> paths;
        GetCharacterPaths(nullptr, paths, 1, work, 0, 1);
        PointList points;
        std::vector<int32_t> counts;
        for (const std::unique_ptr<EPath>& owned : paths) {
            EPath& path = *owned;
            const std::unique_ptr<EPath> flat = path.CreatePathCopy(0, 0);
            m_closed = path.m_closed;
            if (flat->m_points.size() < 2)
                continue;
            for (const IPoint& p : flat->m_points)
                points.push_back(toPixel(p));
            counts.push_back(static_cast<int32_t>(flat->m_points.size()));
        }
        if (counts.empty())
            continue;
        // Between BeginPath and EndPath the polygon calls only record; the pixels are set by the
        // fill or stroke call after it.
        dc->BeginPath();
        const bool closed = m_closed != 0;
        drew = closed ? dc->PolyPolygon(points, counts) : dc->PolyPolyline(points, counts);
        dc->EndPath();
        EPath& first = *paths[0];
        // A contour with neither pen nor brush is filled too, since a silhouette has to show
        // letters that have no style of their own. paths[0] exists here, because `counts` is not
        // empty.
        if (closed && (first.IsFilled() || (first.IsPenNull() && first.IsBrushNull())))
            dc->StrokeAndFillPath();
        else
            dc->StrokePath();
    }
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    // The context is closed and released before smoothing, so that the filter works on the pixels
    // with no drawing still under way on the bitmap.
    dc->Close();
    dc.reset();
    if (filter != 0)
        imaging::Smooth(bitmap, SilhouetteSmoothing);
    return drew;
}
