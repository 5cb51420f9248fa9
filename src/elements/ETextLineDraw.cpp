// The text line drawn character by character on screen and for the vector export: each
// character with its own pen, brush and font, tiny characters reduced to a box, the gradient
// clipped to the glyphs, the outline levels under and over the letters, and the underline bars.

#include "elements/ETextLine.h"

#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "elements/SGradient.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/StrokeFont.h"
#include "generated/ToolIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>

namespace {

bool Intersects(const IRect& a, const IRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Normalised after the mapping, because the view may hand back swapped edges; the width, height
// and overlap tests below would then see negative sizes.
IRect ClientBox(ViewMapping* view, const IRect& box)
{
    return textline::Normalized(view->DocRectToClient(box));
}

const plat::gdi::PenRecord BlackPen{plat::gdi::pen::Solid, 1, 1, 0};
const plat::gdi::BrushRecord HollowBrush{plat::gdi::brush::Null, 0, 3};

} // namespace

// Converts by dividing by the document units per pixel and truncating: width 50 at scaleX 20 gives
// 2.5, hence 2. The result never drops below 1, so hairlines stay visible. Without a view, or with
// a zero scale, it answers 1 instead of dividing.
int32_t ETextLine::PenWidthToDevice(int32_t width, ViewMapping* view)
{
    if (!view || view->scaleX == 0.0)
        return 1;
    int32_t w = TruncateToInt(width / view->scaleX);
    if (w <= 1)
        w = 1;
    return CurrentSettings().WireFrameMode ? 1 : w;
}

// A single-line font has no area to fill; its letters exist as pen strokes alone. StrokePenOf
// relies on this to decide when a missing pen must be replaced.
bool ETextLine::DrawsAsStrokes(const CCaractere& c)
{
    return c.m_fontKind == 0 && strokefont::IsSingleLineFont(c.m_fontFile);
}

// Gives the pen in document units, and callers convert it for their device. A null pen on a
// single-line font would leave the letter invisible, so a solid one in the brush colour takes its
// place.
plat::gdi::PenRecord ETextLine::StrokePenOf(const CCaractere& c)
{
    // A fiftieth of the letter's height: a line that stays whole when a preview is scaled
    // down, and thin beside the letter at any size.
    if (c.m_penStyle == static_cast<int32_t>(plat::gdi::pen::Null) && DrawsAsStrokes(c)) {
        // With a scaled letter height of 1000 units the pen is 20 wide; very small letters are
        // held at 1.
        const int32_t width = std::max(1, RoundToInt(GetCharacterScale(c) * GlyphUnits / 50.0));
        return {plat::gdi::pen::Solid, width, width, c.m_brushColor};
    }
    return {static_cast<uint32_t>(c.m_penStyle), c.m_penWidth, 0, c.m_penColor};
}

// Returns the pen that was selected before, which the caller must select again once the character
// is done. A null pen is passed on without width conversion.
plat::gdi::PenRecord ETextLine::SelectCharacterPen(ViewMapping* view, plat::gdi::DC* dc, CCaractere c)
{
    const plat::gdi::PenRecord pen = StrokePenOf(c);
    if (pen.style == plat::gdi::pen::Null)
        return dc->SelectPen({plat::gdi::pen::Null, 1, 1, 0});
    const int32_t width = PenWidthToDevice(pen.width, view);
    return dc->SelectPen({pen.style, width, width, pen.color});
}

// Returns the brush to put back later. With apply false the DC is not touched and the given
// previous brush comes straight back.
plat::gdi::BrushRecord ETextLine::SelectCharacterBrush(plat::gdi::DC* dc, const CCaractere& c,
                                                       const plat::gdi::BrushRecord& previous, bool apply)
{
    if (!apply)
        return previous;
    // The line's own m_brush is overwritten as a side effect, so after a drawing pass it holds the
    // brush of the last character selected here.
    m_brush = {static_cast<uint32_t>(c.m_brushStyle), c.m_brushColor, c.m_hatch};
    return dc->SelectBrush(m_brush);
}

// Finishes what the caller began with SaveDC and BeginPath: the glyphs drawn since then form one
// path, which becomes the clip for the gradient and is then stroked. As there is one path for the
// whole text, there is one pen too, that of the last character.
void ETextLine::StrokeGradientClip(ViewMapping* view, plat::gdi::DC* dc, const CCaractere& last, int32_t savedState,
                                   bool exportUnits)
{
    dc->EndPath();
    // Selecting the clip uses up the path. This second saved state holds it, so that
    // RestoreDC(afterPath) both lifts the clip and brings the path back for StrokePath; without it
    // there would be nothing left to stroke.
    const int afterPath = dc->SaveDC();
    dc->SelectClipPath(plat::gdi::rgn::And);
    if (m_gradient) {
        // The gradient spreads over the fixed rectangle when one is set, otherwise over the line's
        // current bounds, and so changes with the text.
        IRect area = m_useGradientRect ? m_gradientRect : GetBoundRect(false);
        // The export device counts thousandths of an inch; the screen, the view's pixels.
        if (exportUnits)
            area = {area.left / 10, area.top / 10, area.right / 10, area.bottom / 10};
        else if (view)
            area = view->DocRectToClient(area);
        m_gradient->Draw(view, dc, textline::Normalized(area), nullptr);
    }
    dc->RestoreDC(afterPath);
    const int32_t width = PenWidthToDevice(last.m_penWidth, view);
    const plat::gdi::PenRecord previous =
        dc->SelectPen({static_cast<uint32_t>(last.m_penStyle), width, width, last.m_penColor});
    dc->StrokePath();
    dc->SelectPen(previous);
    dc->RestoreDC(savedState);
}

// Order matters here: lower outline levels, letters, gradient, selection highlight, underlines,
// upper outline levels, then the base class. Characters may be rebuilt and stored back on the way,
// so drawing alters the line's state.
void ETextLine::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    // The stroke branch below moves m_caretIndex to the character it builds; the saved value is
    // put back after the loop.
    const int32_t savedCaret = m_caretIndex;
    const int oldRop = dc->SetROP2(rasterOp);
    plat::gdi::PenRecord wirePrevious{};
    if (CurrentSettings().WireFrameMode)
        wirePrevious = dc->SelectPen(BlackPen);
    // Painted before BeginPath, or the contours would be recorded into the gradient's path along
    // with the glyphs.
    FillOutlineLevelsInView(view, dc, 0);
    const bool gradient = m_gradientFlag == 1 && !CurrentSettings().WireFrameMode;
    int32_t savedState = 0;
    if (gradient) {
        savedState = dc->SaveDC();
        dc->BeginPath();
    }
    bool underlined = false;
    bool drewSomething = false;
    // Declared outside the loop because StrokeGradientClip needs the last character afterwards. It
    // is assigned before the clip test, so it is the text's last character even when that one was
    // skipped.
    CCaractere work;
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        work = At(i);
        // Noted before the clip test, so a bar is still considered when its letters lie outside
        // the clip.
        underlined = underlined || work.m_logFont.underline != 0;
        const IRect box = ClientBox(view, work.m_box);
        // A collapsed box can fail the strict overlap test although it lies on the clip: left =
        // right = 0 against a clip starting at 0 fails on 0 < 0. Flat boxes are therefore let
        // through.
        const bool flat = box.right == box.left || box.bottom == box.top;
        if (!Intersects(box, clip) && !flat && !m_fullRedraw)
            continue;
        drewSomething = true;
        plat::gdi::PenRecord previousPen{};
        if (!CurrentSettings().WireFrameMode)
            previousPen = SelectCharacterPen(view, dc, work);
        const int32_t width = box.right - box.left, height = box.bottom - box.top;
        if (work.m_fontKind != 0) {
            if (IsDrawableCharacter(work)) {
                // Both sides must be under 3 pixels, so a thin but tall letter such as 2 by 12 is
                // still drawn in full. The box grows by one pixel on each side: 10..12 becomes
                // 9..13. A full redraw bypasses this shortcut.
                if (width < 3 && height < 3 && !m_fullRedraw) {
                    // Too small to read: a box in black stands for the letter.
                    const plat::gdi::PenRecord before = dc->SelectPen(BlackPen);
                    dc->Rectangle(box.left - 1, box.top - 1, box.right + 1, box.bottom + 1);
                    dc->SelectPen(before);
                } else {
                    // Plain text needs its font but no brush. The other route selects a brush for
                    // the glyph's area: hollow in wireframe, the character's own otherwise, and
                    // none under a gradient, where the glyph merely adds to the path.
                    const bool plain = CanDrawAsPlainText(work);
                    bool brushSelected = false;
                    plat::gdi::BrushRecord previousBrush{};
                    if (plain) {
                        SelectPlainTextFont(view, dc, work, 1, 1);
                    } else {
                        SelectCharacterFont(dc, work, 0);
                        if (CurrentSettings().WireFrameMode) {
                            previousBrush = dc->SelectBrush(HollowBrush);
                            brushSelected = true;
                        } else if (!gradient) {
                            previousBrush = SelectCharacterBrush(dc, work, previousBrush, true);
                            brushSelected = true;
                        }
                    }
                    // If the glyph cannot be rendered, its box is drawn so that the character
                    // still shows.
                    if (!RenderTrueTypeGlyph(view, work, dc, i, 0, plain ? 1 : 0))
                        dc->Rectangle(box.left, box.top, box.right, box.bottom);
                    if (brushSelected)
                        dc->SelectBrush(previousBrush);
                }
            }
        } else {
            bool brushSelected = false;
            plat::gdi::BrushRecord previousBrush{};
            if (!gradient && !CurrentSettings().WireFrameMode) {
                previousBrush = SelectCharacterBrush(dc, work, previousBrush, true);
                brushSelected = true;
            }
            if (IsDrawableCharacter(work)) {
                if (width < 4 && height < 4 && !m_fullRedraw) {
                    dc->Rectangle(box.left, box.top, box.right, box.bottom);
                } else {
                    // The outline is kept with the character and built when missing; right-to-left
                    // fonts rebuild it on each pass. The copy is then read again from the line, so
                    // that it carries what the build stored.
                    if (work.m_glyphPaths.empty() || IsRightToLeftFont()) {
                        m_caretIndex = i;
                        BuildStrokeOutline(work, i);
                        work = At(i);
                    }
                    DrawStrokeCharacter(view, dc, work, 0, m_gradientFlag == 1 ? 1 : 0);
                    // work is a copy, so changes made to it while drawing would be lost unless
                    // stored.
                    StoreCharacter(i, work);
                    work = At(i);
                }
            }
            if (brushSelected)
                dc->SelectBrush(previousBrush);
        }
        if (!CurrentSettings().WireFrameMode)
            dc->SelectPen(previousPen);
    }
    if (CurrentSettings().WireFrameMode)
        dc->SelectPen(wirePrevious);
    // The font is released after the whole loop, since characters may leave one selected between
    // them.
    if (m_fontSelected)
        ReleaseTextFont(dc);
    if (gradient)
        StrokeGradientClip(view, dc, work, savedState, false);
    // The text tool's highlight lies over the letters: drawn again after them, inverted.
    if (m_textEditFlag && drewSomething && DocumentHost::Get().CurrentTool() == tool::Text) {
        // With this raster operation, drawing the same highlight a second time restores the pixels
        // beneath it.
        const int rop = dc->SetROP2(plat::gdi::rop::NotXorPen);
        DocumentHost::Get().RedrawTextSelection(view, dc);
        dc->SetROP2(rop);
    }
    // The full redraw request lasts for one pass. The bounds are then taken afresh from the
    // characters, which the loop may have changed.
    m_fullRedraw = 0;
    SetBoundRect(GetCharactersBox(0, 0, 0));
    m_caretIndex = savedCaret;
    if (underlined && m_drawUnderlines) {
        IRect ignored;
        DrawUnderlines(ignored, clip, dc, view, 0, 0, 0, nullptr);
    }
    FillOutlineLevelsInView(view, dc, 1);
    dc->SetROP2(oldRop);
    EShape::Draw(view, dc, clip, rasterOp);
}

// Writes each drawable character without testing its box against the clip, and without the
// tiny-letter boxes of the screen. The view may be null.
void ETextLine::DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clipIn, int32_t)
{
    if (!dc)
        return;
    const IRect clip = textline::Normalized(clipIn);
    const int32_t savedCaret = m_caretIndex;
    const bool gradient = m_gradientFlag == 1 && !CurrentSettings().WireFrameMode;
    int32_t savedState = 0;
    // The path stays open through the character loop and is closed by StrokeGradientClip. The
    // contours below open a path of their own, which would discard this one, so they are left out
    // under a gradient.
    if (gradient) {
        savedState = dc->SaveDC();
        dc->BeginPath();
    }
    // The contours round the letters, the outermost level first, under the letters as on the
    // screen, in the export device's units as every path writes itself. (The screen's drawing
    // of them maps to the view and paints through an antialiased picture, which a metafile
    // does not record.) Each character's set of one level is one area, filled by the winding
    // rule as the screen fills it (the counter of a contour round an "O" runs the other way and
    // stays open), in the pen and brush of its last outline.
    if (!gradient)
        ForEachOutlineSet([&](int32_t, PathArray& outlines) {
            if (outlines.empty())
                return;
            // Figures are laid end to end with their lengths beside them, as PolyPolygon expects:
            // figures of 4 and 5 points give 9 points and counts {4, 5}.
            PointList points;
            std::vector<int32_t> counts;
            for (const EPath& outline : outlines) {
                PointList figure;
                int32_t index = 0;
                // Closes the current figure and drops it if it has fewer than two points. A move
                // starts the next figure, and the last one has no move after it, hence the extra
                // call after the loop.
                const auto flush = [&] {
                    if (figure.size() >= 2) {
                        for (IPoint p : figure)
                            points.push_back({p.x / 10, p.y / 10}); // thousandths of an inch
                        counts.push_back(static_cast<int32_t>(figure.size()));
                    }
                    figure.clear();
                };
                for (int32_t kind : outline.m_kinds) {
                    if (kind == PathMoveTo)
                        flush();
                    outline.FlattenSegment(kind, index, figure, 1.0);
                }
                flush();
            }
            if (counts.empty())
                return;
            const EPath& last = outlines.back();
            // Pen, brush and fill mode are all undone by the matching RestoreDC, so none of them
            // leaks into the letters that follow.
            const int saved = dc->SaveDC();
            const int32_t width = std::max(1, RoundToInt(last.m_pen.width / 10.0));
            dc->SelectPen({last.m_pen.style, width, width, last.m_pen.color});
            dc->SelectBrush(last.m_brush);
            dc->SetPolyFillMode(plat::gdi::fill::Winding);
            dc->BeginPath();
            if (counts.size() == 1)
                dc->Polygon(points);
            else
                dc->PolyPolygon(points, counts);
            dc->EndPath();
            // With a null brush there is no area to paint, so the path is merely stroked.
            if (last.m_brush.style == plat::gdi::brush::Null)
                dc->StrokePath();
            else
                dc->StrokeAndFillPath();
            dc->RestoreDC(saved);
        });
    CCaractere work;
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        work = At(i);
        // The export device counts thousandths of an inch: the width in document units over ten,
        // kept in floating point so that thin pens do not fall to zero.
        const plat::gdi::PenRecord pen = StrokePenOf(work);
        // A width of 24 becomes 2; a width of 3 would round to 0 and is raised to 1.
        const int32_t penWidth = std::max(1, RoundToInt(pen.width / 10.0));
        const plat::gdi::PenRecord previousPen = dc->SelectPen({pen.style, penWidth, penWidth, pen.color});
        plat::gdi::BrushRecord previousBrush{};
        if (!gradient)
            previousBrush = SelectCharacterBrush(dc, work, previousBrush, true);
        if (IsDrawableCharacter(work)) {
            if (work.m_fontKind != 0) {
                if (CanDrawAsPlainText(work)) {
                    SelectPlainTextFont(view, dc, work, 0, 0);
                    double x = 0.0, y = 0.0;
                    GetCharacterOrigin(work, x, y);
                    dc->SetBkMode(plat::gdi::bkmode::Transparent);
                    // Text output takes the text colour and ignores the brush, so the letter's
                    // fill colour has to be set here.
                    dc->SetTextColor(work.m_brushColor);
                    const char text = static_cast<char>(static_cast<uint8_t>(work.m_code));
                    // The origin is the letter's baseline, as on paper: a reader puts the letter's
                    // top there otherwise, an ascent too low.
                    const uint32_t align = dc->SetTextAlign(plat::gdi::textalign::Baseline);
                    dc->TextOut(RoundToInt(x / 10.0), RoundToInt(y / 10.0), std::string_view(&text, 1));
                    dc->SetTextAlign(align);
                } else {
                    SelectCharacterFont(dc, work, 0);
                    // PrintScale is shared by the rendering methods. It is set to 10 for this
                    // glyph, matching the division by ten used for the other coordinates, and put
                    // back at once.
                    const double kept = PrintScale;
                    PrintScale = 10.0;
                    RenderTrueTypeGlyph(nullptr, work, dc, i, 1, 0);
                    PrintScale = kept;
                }
            } else {
                const double kept = static_cast<double>(TruncateToInt(PrintScale));
                PrintScale = 10.0;
                IRect result;
                RenderStrokeGlyph(result, 1, nullptr, dc, work.m_code, work.m_scaleA, work, i, 1,
                                  gradient ? 1 : 0, clip);
                PrintScale = kept;
            }
        }
        if (!gradient)
            dc->SelectBrush(previousBrush);
        dc->SelectPen(previousPen);
    }
    if (gradient)
        StrokeGradientClip(view, dc, work, savedState, true);
    m_caretIndex = savedCaret;
    ReleaseTextFont(dc);
}

// ---- Underlines --------------------------------------------------------------------------------

bool ETextLine::UnderlineBar(int32_t& i, const std::function<bool(const CCaractere&)>& visible, IPoint& s,
                             IPoint& e, IPoint& t, IRect& bounds, IPoint& reference)
{
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 1;
    bool first = true;
    bool haveBounds = false;
    Matrice refMatrix;
    double refScale = 0.0;
    for (; i < last; ++i) {
        CCaractere& c = At(i);
        if (!c.m_logFont.underline || c.m_code == 13)
            break;
        if (!IsDrawableCharacter(c) || !visible(c))
            continue;
        const IPoint origin{TruncateToInt(c.m_matrix.m02), TruncateToInt(c.m_matrix.m12)};
        if (first) {
            int32_t refIndex = i;
            // The line number passed is one-based. The character index that comes back in refIndex
            // supplies the direction and thickness for the entire run, so letters of different
            // sizes share one straight bar.
            refScale = GetLineScale(GetLineOfCharacter(i) + 1, refIndex);
            refMatrix = At(refIndex).m_matrix;
            reference = {TruncateToInt(refMatrix.m02), TruncateToInt(refMatrix.m12)};
            s = origin;
        }
        const double a = GetCharacterAdvance(c.m_code, nullptr, c, 1, 1);
        const int32_t left = first ? origin.x : c.m_box.left;
        // The piece's height is a thousand times the line scale: 0.05 gives 50 units. These pieces
        // serve the width test at the end, not the bar's corners.
        const IRect piece = textline::Normalized(
            {left, origin.y, left + TruncateToInt(a), origin.y + TruncateToInt(refScale * 10000.0 * 0.1)});
        bounds = haveBounds ? textline::Join(bounds, piece) : piece;
        haveBounds = true;
        // The direction comes from the reference matrix, the length from the advance. With m00 =
        // 0.5, m10 = 0 and an advance of 400, the end first lies 200 away and is then extended by
        // 400 - 200 to the full 400. Each visible character overwrites e, so the last one sets the
        // bar's end.
        double ex = c.m_matrix.m02 + refMatrix.m00 * a, ey = c.m_matrix.m12 + refMatrix.m10 * a;
        const double along = PointDistanceD(origin.x, origin.y, ex, ey);
        ExtendSegmentD(origin.x, origin.y, ex, ey, a - along);
        e = {TruncateToInt(ex), TruncateToInt(ey)};
        first = false;
    }
    // The thickness vector follows the reference's vertical axis, so it slants with the text: m01
    // = 0 and m11 = -0.05 give (0, 50). A run no wider than 2 units yields no bar.
    t = {TruncateToInt(refMatrix.m01 * -1000.0), TruncateToInt(refMatrix.m11 * -1000.0)};
    return haveBounds && bounds.right - bounds.left > 2;
}

// Splits the text into runs and paints each in the style of the character just before the stop.
// With characters 0-1 and 3-4 underlined out of six, the first run stops at 2 and uses character
// 1; the second starts at 3, stops at 5 and uses character 4.
void ETextLine::ForEachUnderlineBar(int32_t start, int32_t oneLine,
                                    const std::function<bool(const CCaractere&)>& visible,
                                    const std::function<void(const UnderlineQuad&, const CCaractere&)>& paint)
{
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 1;
    int32_t i = start;
    while (i >= 0 && i < last) {
        IPoint s, e, t, reference;
        IRect bounds{0, 0, 0, 0};
        const bool drawn = UnderlineBar(i, visible, s, e, t, bounds, reference);
        const bool lastRun = oneLine && i > start && i >= 1 && At(i - 1).m_code == 13;
        if (drawn)
            paint({s, e, t, reference}, At(i > 0 ? i - 1 : 0));
        if (lastRun)
            break;
        // Without this step the next call would stop on the same character again and the loop
        // would not end.
        ++i; // past the character that ended the run
    }
}

// Bars go either to output as paths or to the DC as rectangles. An all-zero clip means no
// clipping; result is merely cleared.
void ETextLine::DrawUnderlines(IRect& result, const IRect& clip, plat::gdi::DC* dc, ViewMapping* view,
                               int32_t start, int32_t oneLine, int32_t asPaths, PathArray* output)
{
    result = {0, 0, 0, 0};
    const bool noClip = clip == IRect{0, 0, 0, 0};
    const auto visible = [&](const CCaractere& c) {
        if (noClip || !view)
            return true;
        const IRect box = ClientBox(view, c.m_box);
        return Intersects(box, clip) || box.right == box.left;
    };
    ForEachUnderlineBar(start, oneLine, visible, [&](const UnderlineQuad& q, const CCaractere& style) {
        // The bar begins one thickness from the baseline and is one thickness deep. With s =
        // (0,100), e = (400,100) and t = (0,50), its corners are (0,150), (400,150), (400,200) and
        // (0,200).
        const IPoint a{q.s.x + q.t.x, q.s.y + q.t.y}, b{q.e.x + q.t.x, q.e.y + q.t.y};
        const IPoint c2{q.e.x + 2 * q.t.x, q.e.y + 2 * q.t.y}, d{q.s.x + 2 * q.t.x, q.s.y + 2 * q.t.y};
        if (asPaths && output) {
            // The first corner is repeated to close the contour, and each point needs its entry in
            // kinds.
            const PointList points{a, b, c2, d, a};
            const std::vector<int32_t> kinds{0, 1, 1, 1, 1};
            PathArray bar;
            OutlineToPaths(points, kinds, bar, style, 0);
            for (EPath& path : bar) {
                path.m_pen = {static_cast<uint32_t>(style.m_penStyle), style.m_penWidth, style.m_penWidth,
                              style.m_penColor};
                path.m_brush = {static_cast<uint32_t>(style.m_brushStyle), style.m_brushColor, style.m_hatch};
                output->push_back(path);
            }
        } else if (dc && view) {
            PaintUnderlineRect(dc, view, style, view->DocRectToClient({a.x, a.y, c2.x, c2.y}));
        }
    });
}

void ETextLine::PrintUnderlines(IRect& result, double scale, const IRect& printed, plat::gdi::DC* dc,
                                ViewMapping* view, int32_t start, int32_t oneLine)
{
    result = {0, 0, 0, 0};
    // The scale divides each coordinate below, so zero has to be turned away first.
    if (!dc || scale == 0.0)
        return;
    const bool everything = printed == IRect{0, 0, 0, 0};
    // The test runs in document units, as the printed area does, whereas the screen version
    // compares client pixels.
    const auto visible = [&](const CCaractere& c) {
        const IRect box = textline::Normalized(c.m_box);
        return everything || Intersects(box, printed) || box.right == box.left;
    };
    ForEachUnderlineBar(start, oneLine, visible, [&](const UnderlineQuad& q, const CCaractere& style) {
        // The far corner adds the thickness vector as it prints at the line's tallest character.
        const IPoint p1 = q.reference, p2{q.reference.x + q.t.x, q.reference.y + q.t.y};
        const auto device = [scale](double v) { return RoundToInt(v / scale); };
        // The thickness is rounded from the shared reference point, not from each bar's own end,
        // so bars with the same reference print equally thick. With reference.y = 100, t.y = 54
        // and scale 10 it is 15 - 10 = 5 device units.
        const IRect r{device(q.s.x + q.t.x), device(q.s.y + q.t.y),
                      device(q.e.x + q.t.x) + device(p2.x) - device(p1.x),
                      device(q.e.y + q.t.y) + device(p2.y) - device(p1.y)};
        PaintUnderlineRect(dc, view, style, r);
    });
}

// Expects r in device units already. A null view is allowed: the pen is then one unit wide.
void ETextLine::PaintUnderlineRect(plat::gdi::DC* dc, ViewMapping* view, const CCaractere& style, const IRect& r)
{
    plat::gdi::PenRecord previousPen{};
    plat::gdi::BrushRecord previousBrush{};
    if (!CurrentSettings().WireFrameMode) {
        previousPen = SelectCharacterPen(view, dc, style);
        previousBrush = SelectCharacterBrush(dc, style, previousBrush, true);
    }
    // The bar is painted opaquely whatever raster operation the caller has set, and that operation
    // is put back afterwards.
    const int rop = dc->SetROP2(plat::gdi::rop::CopyPen);
    dc->Rectangle(r.left, r.top, r.right, r.bottom);
    dc->SetROP2(rop);
    if (!CurrentSettings().WireFrameMode) {
        dc->SelectPen(previousPen);
        dc->SelectBrush(previousBrush);
    }
}
