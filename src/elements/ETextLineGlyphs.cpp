// Glyph outlines: the glyph-to-document mapping, TrueType metrics and outline records, their
// drawing and their paths, and glyph point lists turned into outer contours and holes.

#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "elements/GroupLeafServices.h"
#include "elements/PathEngineConversion.h"
#include "elements/TrueTypeFonts.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Size limit in bytes for one outline buffer. RequestOutline compares the ten-times outline with
// it to decide whether the smaller reading is needed, and RefreshTrueTypeMetrics makes the same
// choice for its metrics, so both have to use the same limit.
constexpr uint32_t LargestOutline = 55000;
constexpr uint32_t PolygonType = 24;
constexpr uint16_t PrimLine = 1;
constexpr uint16_t PrimQSpline = 2;

// An outline read at ten times the outline size, or at the outline size and multiplied by ten
// afterwards when the larger one would not fit.
struct Outline {
    std::vector<uint8_t> bytes;
    uint32_t size = 0;
    // Multiplier that brings coordinates and metrics read from this outline to the ten-times size:
    // 1 when the outline was read at ten times, 10 when it was read at the plain size. The metrics
    // beside it are stored as read, so users multiply them by the factor themselves.
    int32_t factor = 1;
    CharacterGlyphMetrics metrics;
};

// Asks for the size first, with no buffer, then reads the bytes at the scale that was settled on.
// An outline of 80000 bytes at ten times, for instance, is asked for again at the plain size and
// gets factor 10. False means there is nothing to draw, which covers a glyph with an empty outline
// as well as a failed call.
bool RequestOutline(const plat::gdi::FontRecord& font, int32_t code, Outline& outline)
{
    uint32_t size = truetype::GlyphOutline(font, code, 10, outline.metrics, nullptr);
    int32_t scale = 10;
    if (size != truetype::OutlineError && size > LargestOutline) {
        scale = 1;
        outline.factor = 10;
        size = truetype::GlyphOutline(font, code, 1, outline.metrics, nullptr);
    }
    if (size == truetype::OutlineError || size == 0 || size >= LargestOutline)
        return false;
    outline.size = truetype::GlyphOutline(font, code, scale, outline.metrics, &outline.bytes);
    return outline.size != truetype::OutlineError && outline.size != 0;
}

uint16_t Word(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t DWord(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint32_t>(Word(bytes, at)) | (static_cast<uint32_t>(Word(bytes, at + 2)) << 16);
}

// A 16.16 value as the glyph code reads it: the integer part, one more only for a fraction of
// 0xFFFF.
int32_t FixedValue(const std::vector<uint8_t>& bytes, std::size_t at)
{
    // The low word holds the fraction and the high word the signed integer part. A fraction of
    // 0x8000 with integer part 2 gives 2, because 32768 / 65535 is zero in integer division; a
    // fraction of 0xFFFF gives 3.
    const uint16_t fract = Word(bytes, at);
    const auto value = static_cast<int16_t>(Word(bytes, at + 2));
    return value + fract / 65535;
}

IPoint FixedPoint(const std::vector<uint8_t>& bytes, std::size_t at, int32_t factor)
{
    return {FixedValue(bytes, at) * factor, FixedValue(bytes, at + 4) * factor};
}

// Walks the polygons of an outline: `start` gets each contour's first point, `line` each line
// point, `quadratic` each quadratic piece (control point, end point), `end` the contour's
// close. Every record is checked against its polygon and the outline before it is read.
template <typename Start, typename LinePoint, typename Quadratic, typename End>
void WalkOutline(const Outline& outline, Start start, LinePoint line, Quadratic quadratic, End end)
{
    const std::vector<uint8_t>& b = outline.bytes;
    const std::size_t total = std::min<std::size_t>(outline.size, b.size());
    std::size_t at = 0;
    while (at + 16 <= total) {
        const uint32_t cb = DWord(b, at);
        // A polygon size below the 16 header bytes ends the walk. That keeps the loop moving
        // forward, since `at` advances by this size, and a polygon reaching past the data is
        // refused before a field beyond its header is read.
        if (cb < 16 || DWord(b, at + 4) != PolygonType || at + cb > total)
            break;
        const std::size_t polygonEnd = at + cb;
        const IPoint first = FixedPoint(b, at + 8, outline.factor);
        start(first);
        IPoint current = first;
        std::size_t record = at + 16;
        while (record + 4 <= polygonEnd) {
            const uint16_t type = Word(b, record);
            const uint16_t count = Word(b, record + 2);
            // A bad record ends its contour only. The contour's `end` callback still runs with the
            // points reached so far, and the walk goes on at the next polygon.
            if ((type != PrimLine && type != PrimQSpline) || count == 0 ||
                record + 4 + 8 * static_cast<std::size_t>(count) > polygonEnd)
                break;
            std::vector<IPoint> points;
            for (uint16_t k = 0; k < count; ++k)
                points.push_back(FixedPoint(b, record + 4 + 8 * static_cast<std::size_t>(k), outline.factor));
            if (type == PrimLine) {
                for (const IPoint& p : points)
                    line(p);
            } else {
                IPoint from = current;
                // A spline record lists control points followed by one end point, and the on-curve
                // points between two controls are implied at their midpoint. From P, the points A,
                // B, C give two pieces: P, A, midpoint of A and B; then that midpoint, B, C. Only
                // the last piece ends on a point that is in the record.
                for (std::size_t k = 1; k < points.size(); ++k) {
                    const IPoint control = points[k - 1];
                    const IPoint to = k + 1 == points.size() ? points.back()
                                                             : IPoint{(points[k - 1].x + points[k].x) / 2,
                                                                      (points[k - 1].y + points[k].y) / 2};
                    quadratic(from, control, to);
                    from = to;
                }
            }
            current = points.back();
            record += 4 + 8 * static_cast<std::size_t>(count);
        }
        end(first, current);
        at = polygonEnd;
    }
}

} // namespace

// Takes glyph coordinates to the document through the character's matrix. Stroke font coordinates
// are first moved to the font's origin and divided by 1.2192, so that 12192 font units come to
// about 10000; TrueType coordinates enter the matrix as they are. The result is truncated toward
// zero, not rounded.
IPoint ETextLine::GlyphToDocument(double x, double y, const CCaractere& c)
{
    double u = x, v = y;
    if (c.m_fontKind == 0) {
        constexpr double unit = 12192.0 / 10000.0;
        u = (x - strokefont::OriginX) / unit;
        v = (y - strokefont::OriginY) / unit;
    }
    TransformPoint(c.m_matrix, u, v);
    return {TruncateToInt(u), TruncateToInt(v)};
}

// Returns the factor that brings the font's ascent to 1000: an ascent of 800 gives 1.25. With
// `store` zero the record stays untouched and the result is 1.0. Outline metrics are preferred;
// the plain text metrics stand in for both pairs when those can't be had, and if both calls fail
// the values become zero and the ratio stays 1.0, which also avoids a division by zero.
double ETextLine::ReadFontMetrics(plat::gdi::DC*, CCaractere& c, int32_t store)
{
    double ratio = 1.0;
    if (!store)
        return ratio;
    truetype::Metrics metrics;
    if (truetype::OutlineMetrics(m_font, metrics)) {
        c.m_descent = metrics.outlineDescent;
        c.m_ascent = metrics.outlineAscent;
        c.m_textAscent = metrics.textAscent;
        c.m_textDescent = metrics.textDescent;
    } else if (truetype::TextMetrics(m_font, metrics)) {
        c.m_descent = c.m_textDescent = metrics.textDescent;
        c.m_ascent = c.m_textAscent = metrics.textAscent;
    } else {
        c.m_descent = c.m_ascent = c.m_attrO = c.m_textAscent = c.m_textDescent = 0;
    }
    if (c.m_ascent != 0)
        ratio = 1000.0 / c.m_ascent;
    return ratio;
}

void ETextLine::ComputeTrueTypeMetrics(ViewMapping*, plat::gdi::DC* dc, CCaractere& c, int32_t glyph)
{
    if (c.m_fontKind == 0)
        return;
    // A character that can't be drawn is marked as measured, so that RenderTrueTypeGlyph does not
    // come back to measure it on each plain text drawing. A space is let through because its width
    // is still needed.
    if (c.m_code != 32 && !IsDrawableCharacter(c)) {
        c.m_metricsReady = 1;
        return;
    }
    if (glyph)
        c.m_ascent = c.m_descent = c.m_textAscent = c.m_textDescent = 0;
    SelectCharacterFont(dc, c, 0);
    // Widths are multiplied by ten to match the outline, which is requested at ten times as well.
    // When the three-part widths can't be had, the whole advance goes into `b` and the side
    // bearings are zero.
    if (truetype::AbcWidths(m_font, c.m_code, c.m_abc)) {
        c.m_abc = {c.m_abc.a * 10, c.m_abc.b * 10, c.m_abc.c * 10};
    } else {
        int32_t width = 0;
        truetype::CharWidth(m_font, c.m_code, width);
        c.m_abc = {0, static_cast<uint32_t>(width * 10), 0};
    }
    ReadFontMetrics(dc, c, glyph);
    if (c.m_code == 32)
        return;
    if (glyph) {
        CharacterGlyphMetrics metrics;
        truetype::GlyphOutline(m_font, c.m_code, 10, metrics, nullptr);
        // Brings the glyph box and cell advance to a font whose ascent is 1000. With an ascent of
        // 800 the factor is 1.25, so a black box 4000 wide is stored as 5000. A zero ascent leaves
        // the metrics as they were read.
        if (c.m_ascent != 0) {
            const double k = 1000.0 / c.m_ascent;
            metrics.blackBoxX = static_cast<uint32_t>(metrics.blackBoxX * k);
            metrics.blackBoxY = static_cast<uint32_t>(metrics.blackBoxY * k);
            metrics.cellIncX = static_cast<int16_t>(metrics.cellIncX * k);
            metrics.cellIncY = static_cast<int16_t>(metrics.cellIncY * k);
            metrics.originX = TruncateToInt(metrics.originX * k);
            metrics.originY = TruncateToInt(metrics.originY * k);
        }
        c.m_glyphMetrics = metrics;
    }
    c.m_metricsReady = 1;
}

void ETextLine::RefreshTrueTypeMetrics(plat::gdi::DC* dc)
{
    for (CCaractere& stored : m_chars) {
        if (stored.m_fontKind == 0 || stored.m_code == 32)
            continue;
        CCaractere c = stored;
        SelectCharacterFont(dc, c, 0);
        if (!truetype::AbcWidths(m_font, c.m_code, c.m_abc)) {
            int32_t width = 0;
            truetype::CharWidth(m_font, c.m_code, width);
            c.m_abc = {0, static_cast<uint32_t>(10 * width), 0};
        }
        Outline outline;
        uint32_t size = truetype::GlyphOutline(m_font, c.m_code, 10, outline.metrics, nullptr);
        int32_t factor = 1;
        // When the ten-times outline is too large, the metrics are read again at the plain size
        // and multiplied by ten below. An origin of 70 is then stored as 700, the same scale as
        // for glyphs that fit.
        if (size != truetype::OutlineError && size > LargestOutline) {
            factor = 10;
            truetype::GlyphOutline(m_font, c.m_code, 1, outline.metrics, nullptr);
        }
        CharacterGlyphMetrics& m = outline.metrics;
        c.m_glyphMetrics = {m.blackBoxX * static_cast<uint32_t>(factor),
                            m.blackBoxY * static_cast<uint32_t>(factor),
                            m.originX * factor,
                            m.originY * factor,
                            static_cast<int16_t>(m.cellIncX * factor),
                            static_cast<int16_t>(m.cellIncY * factor)};
        stored = c;
    }
    ReleaseTextFont(dc);
}

IRect ETextLine::GetTrueTypeCharacterBox(int32_t code, CCaractere& c)
{
    // A space and a carriage return have no outline to take a box from, so they get a two by two
    // square at their origin. This path refreshes the record's origin but leaves c.m_box alone;
    // the caller gets the square only as the result.
    if (code == 32 || code == 13) {
        GetCharacterOrigin(c, c.m_originX, c.m_originY);
        const int32_t x = TruncateToInt(c.m_originX), y = TruncateToInt(c.m_originY);
        return {x, y, x + 2, y + 2};
    }
    const CharacterGlyphMetrics& m = c.m_glyphMetrics;
    const double ox = m.originX, oy = m.originY, w = m.blackBoxX, h = m.blackBoxY;
    // The glyph origin is the top left of the black box with y pointing up, so the bottom is oy -
    // h: an origin of 7000 and a height of 9000 reach down to -2000. The box must be stored before
    // the underline is joined, because GetUnderlineRect takes its left and right ends from
    // c.m_box.
    c.m_box = GlyphBox(c, ox, oy - h, ox + w, oy);
    if (c.m_logFont.underline)
        c.m_box = textline::Join(c.m_box, GetUnderlineRect(c));
    return c.m_box;
}

IRect ETextLine::GlyphBox(const CCaractere& c, double left, double low, double right, double high)
{
    // All four corners are mapped because the matrix may rotate or slant the glyph, and two
    // opposite corners would then give too small a box. The result is the upright rectangle around
    // the mapped corners.
    const IPoint corners[4] = {GlyphToDocument(left, high, c), GlyphToDocument(right, low, c),
                               GlyphToDocument(left, low, c), GlyphToDocument(right, high, c)};
    IRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const IPoint& p : corners)
        box = textline::Join(box, {p.x, p.y, p.x, p.y});
    return box;
}

IRect ETextLine::GetUnderlineRect(const CCaractere& c)
{
    // Without an underline the character's own box comes back, so joining the result to that box
    // changes nothing. SetUnderline sets the flag for a moment to get past this test.
    if (!c.m_logFont.underline)
        return c.m_box;
    const double s = GetCharacterScale(c);
    // The bar hangs from the matrix's vertical position, not from the glyph's lower edge, so
    // letters with descenders share one line with the others. At a scale of 1 it is 1000 high and
    // shifted by -2500, which makes it run from y - 2500 to y - 1500.
    const int32_t y = TruncateToInt(c.m_matrix.m12);
    const int32_t shift = TruncateToInt(-s * 0.25 * 10000.0);
    const IRect bar =
        textline::Normalized({c.m_box.left, y, c.m_box.right, y + TruncateToInt(s * 10000.0 * 0.1)});
    return textline::Offset(bar, 0, shift);
}

void ETextLine::SelectPlainTextFont(ViewMapping* view, plat::gdi::DC* dc, CCaractere& c, int32_t keep,
                                    int32_t viewFlag)
{
    const double s = GetCharacterScale(c);
    double height = viewFlag && view ? view->DocToClientYd(s * 10000.0) - view->DocToClientYd(0.0)
                                     : RoundToInt(s * 1000.0);
    if (keep)
        m_lastFontHeight = height;
    const uint8_t underline = c.m_logFont.underline;
    // The underline is drawn as a separate bar, so it is cleared before the records are compared
    // and the font is selected; otherwise two characters differing only in underline would need
    // two fonts. Both ways out put the flag back into the character.
    c.m_logFont.underline = 0;
    c.m_logFont.outPrecision = 4;
    if (m_fontSelected && SameFontRecord(c.m_logFont, m_font)) {
        c.m_logFont.underline = underline;
        return;
    }
    // ReleaseTextFont clears m_fontSelected, so the flag has to be set after it. The selected
    // record gets width 0 and a height corrected by the ascent: a height of 40 with an ascent of
    // 800 becomes 50. m_font is filled even without a device context, since the TrueType calls
    // read the font from there.
    if (m_fontSelected)
        ReleaseTextFont(dc);
    m_fontSelected = 1;
    if (c.m_ascent != 0)
        height = height * 1000.0 / c.m_ascent;
    c.m_logFont.height = RoundToInt(height);
    const int32_t width = c.m_logFont.width;
    c.m_logFont.width = 0;
    m_font = c.m_logFont;
    m_fontHandle = 1;
    if (dc)
        dc->SelectFont(m_font);
    c.m_logFont.width = width;
    c.m_logFont.underline = underline;
}

bool ETextLine::SameFontRecord(const plat::gdi::FontRecord& a, const plat::gdi::FontRecord& b)
{
    const std::size_t length = strnlen(b.faceName, sizeof b.faceName);
    // The record is 60 bytes, of which the last 32 are the face name. Only the 28 bytes before the
    // name and the length of b's name are compared, so leftover bytes behind the terminator don't
    // matter: for "Arial" that is 33 bytes.
    const std::size_t compared = 60 - (32 - length);
    return std::memcmp(&a, &b, compared) == 0;
}

// Forgets the selected font, so that the next selection can't match it and starts afresh.
// BuildTrueTypeGlyphPaths gives up when the handle is zero, so glyph paths have to be built before
// this is called.
void ETextLine::ReleaseTextFont(plat::gdi::DC*)
{
    m_font = {};
    m_fontHandle = 0;
    m_fontSelected = 0;
}

int32_t ETextLine::RenderTrueTypeGlyph(ViewMapping* view, CCaractere& c, plat::gdi::DC* dc, int32_t index,
                                       int32_t print, int32_t plainText)
{
    // Writes the record with its new box back to the line and grows the line's bounds. Index 0
    // replaces the old bounds first, so drawing a line from its first character rebuilds them; an
    // index outside the line stores no record but still widens the bounds.
    auto storeBox = [&] {
        if (IsValidIndex(index))
            m_chars[static_cast<std::size_t>(index)] = c;
        if (index == 0)
            SetBoundRect(c.m_box);
        SetBoundRect(textline::Unite(GetBoundRect(false), c.m_box));
    };
    if (plainText) {
        if (!dc)
            return 1;
        double x = 0.0, y = 0.0;
        GetCharacterOrigin(c, x, y);
        IPoint at{TruncateToInt(x), TruncateToInt(y)};
        if (view)
            at = {RoundToInt(view->DocToClientXd(x)), RoundToInt(view->DocToClientYd(y))};
        // Measuring goes through SelectCharacterFont, so the plain text font is selected after it
        // and not before. The ready flag is set here too, since ComputeTrueTypeMetrics returns for
        // a space without setting it.
        if (!c.m_metricsReady) {
            ComputeTrueTypeMetrics(view, dc, c, 0);
            c.m_metricsReady = 1;
            SelectPlainTextFont(view, dc, c, 1, 1);
        }
        dc->SetBkMode(plat::gdi::bkmode::Transparent);
        dc->SetTextColor(c.m_brushColor);
        const uint32_t align = dc->SetTextAlign(plat::gdi::textalign::Baseline);
        const char text = static_cast<char>(static_cast<uint8_t>(c.m_code));
        dc->TextOut(at.x, at.y, std::string_view(&text, 1));
        dc->SetTextAlign(align);
        GetTrueTypeCharacterBox(c.m_code, c);
        storeBox();
        return 1;
    }
    const int32_t yFactor = dc && dc->GetMapMode() == plat::gdi::mapmode::HiEnglish ? 1 : -1;
    Outline outline;
    if (!RequestOutline(m_font, c.m_code, outline))
        return 1;
    if (!print) {
        const CharacterGlyphMetrics& m = outline.metrics;
        const double ox = m.originX * outline.factor, oy = m.originY * outline.factor;
        const double w = static_cast<double>(m.blackBoxX) * outline.factor;
        const double h = static_cast<double>(m.blackBoxY) * outline.factor;
        // For origins of zero or more this is the same box as in GetTrueTypeCharacterBox. Negative
        // origins make it larger: with ox = -200 and w = 1000 the right side is 1200 instead of
        // 800, and with oy = -500 and h = 300 the bottom is -1800 instead of -800.
        c.m_box = GlyphBox(c, ox, 2 * oy - std::fabs(oy) - h, std::fabs(ox) + w, oy);
        if (c.m_logFont.underline)
            c.m_box = textline::Join(c.m_box, GetUnderlineRect(c));
        storeBox();
    }
    m_glyphPoints.clear();
    m_glyphCounts.clear();
    int32_t count = 0;
    // Flattens each contour into m_glyphPoints and puts its point count into m_glyphCounts. The
    // counts must add up to the number of points, because PolyPolygon splits the list by them. A
    // contour of a start and three line points gets its start again at the end and counts 5.
    WalkOutline(
        outline,
        [&](const IPoint& p) {
            m_glyphPoints.push_back(p);
            count = 1;
        },
        [&](const IPoint& p) {
            m_glyphPoints.push_back(p);
            ++count;
        },
        [&](const IPoint& from, const IPoint& control, const IPoint& to) {
            const IPoint curve[3] = {from, control, to};
            IPoint samples[15];
            EvaluateBezierPoints(curve, 3, samples, 15);
            // Sample 0 is the start of the curve, which is already in the list, so 14 of the 15
            // samples are added.
            for (int s = 1; s < 15; ++s)
                m_glyphPoints.push_back(samples[s]);
            count += 14;
        },
        [&](const IPoint& first, const IPoint&) {
            m_glyphPoints.push_back(first);
            m_glyphCounts.push_back(count + 1);
        });
    bool clipped = false;
    for (IPoint& p : m_glyphPoints) {
        p = GlyphToDocument(p.x, p.y, c);
        // On screen the points go through the view, and one coordinate of 32767 or more sends the
        // whole glyph to the clipped drawing. Printing, or drawing without a view, divides by
        // PrintScale instead, and y changes sign unless the map mode is HiEnglish.
        if (!print && view) {
            p = view->DocToClient(p);
            clipped = clipped || p.x >= 32767 || p.y >= 32767;
        } else {
            p = {TruncateToInt(p.x / PrintScale), TruncateToInt(p.y / (yFactor * PrintScale))};
        }
    }
    if (dc && !m_glyphCounts.empty()) {
        if (clipped && view)
            DrawPolyPolylineClipped(view, dc, m_glyphPoints, m_glyphCounts);
        else if (m_glyphCounts.size() == 1)
            dc->Polygon(m_glyphPoints);
        else
            dc->PolyPolygon(m_glyphPoints, m_glyphCounts);
    }
    m_glyphPoints.clear();
    m_glyphCounts.clear();
    return 1;
}

void ETextLine::BuildTrueTypeGlyphPaths(plat::gdi::DC*, CCaractere& c)
{
    c.m_glyphPaths.clear();
    if (m_fontHandle == 0 || m_fontHandle == -1)
        return;
    PointList points;
    std::vector<int32_t> kinds;
    BuildTrueTypeFigure(points, kinds, c, 0);
    // One path per contour, in design units: every contour has come back to its start.
    EPath path;
    std::size_t at = 0;
    // The loop runs one step past the last kind so that the final contour is stored like the
    // others, which are stored when the next move arrives. `at` follows the point list separately,
    // as a quadratic takes two points and the other kinds take one.
    for (std::size_t k = 0; k <= kinds.size(); ++k) {
        if (k == kinds.size() || kinds[k] == PathMoveTo) {
            if (!path.m_kinds.empty()) {
                path.CloseIfNearlyClosed();
                c.m_glyphPaths.push_back(path);
            }
            if (k == kinds.size())
                break;
            path.m_kinds.clear();
            path.m_points.clear();
            path.m_closed = 0;
        }
        const std::size_t count = kinds[k] == PathQuadratic ? 2 : 1;
        path.m_kinds.push_back(kinds[k]);
        path.m_points.insert(path.m_points.end(), points.begin() + static_cast<std::ptrdiff_t>(at),
                             points.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
    }
}

// Appends the outline's kinds and points to the caller's lists without clearing them; if the
// outline can't be read, both stay as they were. A contour gets a closing line when the horizontal
// plus vertical gap to its start exceeds closeBeyond. With 0, a gap of 3 units is already closed
// by a line.
void ETextLine::BuildTrueTypeFigure(PointList& points, std::vector<int32_t>& kinds, const CCaractere& c,
                                    int32_t closeBeyond)
{
    Outline outline;
    if (!RequestOutline(m_font, c.m_code, outline))
        return;
    IPoint current;
    WalkOutline(
        outline,
        [&](const IPoint& p) {
            kinds.push_back(PathMoveTo);
            points.push_back(p);
            current = p;
        },
        [&](const IPoint& p) {
            kinds.push_back(PathLineTo);
            points.push_back(p);
            current = p;
        },
        [&](const IPoint&, const IPoint& control, const IPoint& to) {
            kinds.push_back(PathQuadratic);
            points.push_back(control);
            points.push_back(to);
            current = to;
        },
        [&](const IPoint& first, const IPoint&) {
            if (std::abs(current.x - first.x) + std::abs(current.y - first.y) > closeBeyond) {
                kinds.push_back(PathLineTo);
                points.push_back(first);
            }
        });
}

void ETextLine::OutlineToPaths(const PointList& points, const std::vector<int32_t>& kinds, PathArray& output,
                               const CCaractere& c, int32_t classify)
{
    if (points.size() <= 1 || kinds.size() <= 1)
        return;
    PathArray local;
    EPath working;
    // Finishes the collected contour and stores a copy. If its ends are nearer than the threshold,
    // the first point is moved onto the last and the path is marked closed. Callers check for more
    // than one kind first, so the point list is not empty here.
    auto finish = [&](double threshold) {
        working.Recalc(1);
        const IPoint first = working.m_points.front();
        const IPoint last = working.m_points.back();
        if (PointDistance(first.x, first.y, last.x, last.y) < threshold) {
            working.m_points.front() = last;
            working.m_closed = 1;
        } else {
            working.m_closed = 0;
        }
        working.m_pen.style = static_cast<uint32_t>(GetPenStyle());
        local.push_back(working);
    };
    std::size_t at = 0;
    for (int32_t kind : kinds) {
        const std::size_t needed = kind == PathMoveTo || kind == PathLineTo ? 1
                                   : kind == PathQuadratic                  ? 2
                                                                            : 3;
        // A list that runs out in the middle of a segment stops the reading, but the contour
        // collected up to there is still finished after the loop.
        if (at + needed > points.size())
            break;
        if (kind == PathMoveTo) {
            if (working.m_kinds.size() > 1)
                finish(20.0);
            working.m_kinds.assign(1, PathMoveTo);
            working.m_points.assign(1, points[at]);
        } else if (kind == PathQuadratic) {
            if (working.m_points.empty())
                break;
            const IPoint p0 = working.m_points.back();
            const IPoint p1 = points[at];
            const IPoint p2 = points[at + 1];
            // Turns the quadratic piece into an equal cubic by placing each control point two
            // thirds of the way from its end point to p1. For p0 = (0,0), p1 = (300,0), p2 =
            // (300,300) the controls are (200,0) and (300,100).
            IPoint c1 = p1, c2 = p1;
            const double d0 = PointDistance(p0.x, p0.y, p1.x, p1.y);
            const double d2 = PointDistance(p2.x, p2.y, p1.x, p1.y);
            ExtendSegment(p0.x, p0.y, c1.x, c1.y, -d0 / 3.0);
            ExtendSegment(p2.x, p2.y, c2.x, c2.y, -d2 / 3.0);
            working.m_kinds.push_back(PathBezier);
            working.m_points.insert(working.m_points.end(), {c1, c2, p2});
        } else {
            if (working.m_points.empty())
                break;
            working.m_kinds.push_back(kind);
            working.m_points.insert(working.m_points.end(), points.begin() + static_cast<std::ptrdiff_t>(at),
                                    points.begin() + static_cast<std::ptrdiff_t>(at + needed));
        }
        at += needed;
    }
    if (working.m_kinds.size() > 1)
        finish(60.0);
    if (classify)
        ClassifyOutlineContours(local, c);
    for (const EPath& path : local)
        output.push_back(path);
}

// Decides by even and odd nesting which contours are outer ones. A contour inside no other is
// outer, one inside a single contour is a hole, and an island within that hole lies inside two and
// is outer again. A single contour is outer without a test and keeps the colours it has.
void ETextLine::ClassifyOutlineContours(PathArray& paths, const CCaractere& c)
{
    if (paths.size() == 1) {
        SettlePathDirection(paths[0], 1);
        paths[0].m_clockwise = 1;
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].m_points.empty())
            continue;
        const IPoint probe = paths[i].m_points.front();
        int32_t containing = 0;
        for (std::size_t j = 0; j < paths.size(); ++j) {
            if (j == i)
                continue;
            DoubleChemin engine;
            LoadFromPath(engine, paths[j], 1.0, 1, false, 0);
            // A small shift, different at every node, keeps the probe off the contour's own
            // nodes and edges.
            double shift = (static_cast<double>(engine.nodes.size()) + 4) * 0.001;
            for (CSuperAray& node : engine.nodes) {
                node.x += shift;
                node.y += shift;
                shift -= 0.001;
            }
            containing += engine.ContainsPoint(probe.x, probe.y);
        }
        // An outer contour turns clockwise and takes the character's fill; a hole turns the
        // other way and is filled white.
        EPath& path = paths[i];
        const bool outer = containing % 2 == 0;
        SettlePathDirection(path, outer ? 1 : 0);
        path.m_clockwise = outer ? 1 : 0;
        path.SetPenColor(c.m_penColor, 0);
        path.SetPenStyle(static_cast<uint32_t>(c.m_penStyle), 0);
        path.SetBrushColor(outer ? c.m_brushColor : plat::gdi::MakeColor(255, 255, 255), 0);
    }
}
