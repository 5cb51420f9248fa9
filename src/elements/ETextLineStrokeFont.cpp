// The text line's side of the stroke fonts: loading a character's font, glyph codes, glyph
// figures and outline paths, the stroke character box, and the drawing of a stroke glyph.

#include "elements/ETextLine.h"

#include "cutting/elements/CutSettings.h"
#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// Every font query below goes through this one shared object. The figure, outline and drawing
// methods therefore call LoadStrokeFont for their character before they map its code or read its
// words; the small wrappers for codes, counts and offsets load nothing themselves.
strokefont::LoadedFont& Loaded()
{
    return strokefont::LoadedFont::Instance();
}

// The right-to-left stroke fonts (Arabic scripts), by file name.
constexpr const char* RightToLeftFonts[] = {
    "ARABIC.VEX", "ARABIC1.VEX", "ARABIC2.VEX", "ARABIC3.VEX", "FARSI.VEX", "FARSI1.VEX",
    "KUFI.VEX",   "NASKH.VEX",   "THULUTH.VEX", "DIWANI.VEX",  "RUQAA.VEX", "URDU.VEX",
};

} // namespace

std::string ETextLine::GetFontIndexFileName(const std::string& fontPath)
{
    return strokefont::IndexFileName(fontPath);
}

// The path travels by non-const reference, so Load is able to change the caller's string, which is
// the character's own m_fontFile in the calls below.
bool ETextLine::LoadStrokeFont(std::string& path)
{
    strokefont::LoadedFont& font = Loaded();
    const bool loaded = font.Load(path);
    // A failed load leaves the previous code count in place.
    if (loaded)
        m_fontCodeCount = static_cast<int16_t>(font.CodeCount());
    return loaded;
}

bool ETextLine::FetchFontFromCdDrive(const std::string& fileName)
{
    return Loaded().FetchFromDisc(fileName);
}

int32_t ETextLine::MapToFontCode(int32_t code)
{
    return Loaded().MapToFontCode(code);
}

int32_t ETextLine::GetGlyphWordCount(int32_t code)
{
    return Loaded().GlyphWordCount(code);
}

int32_t ETextLine::GetGlyphOffset(int32_t code)
{
    return Loaded().GlyphOffset(code);
}

// Callers count in bytes while the font counts in 16-bit words, so both values are halved and an
// odd byte is dropped: 7 bytes ask for 3 words. The buffer's old content is replaced.
void ETextLine::ReadGlyphWords(std::vector<int16_t>& buffer, int32_t byteCount, int32_t byteOffset)
{
    buffer = Loaded().ReadWords(byteOffset / 2, byteCount / 2);
}

void ETextLine::FreeFontTables()
{
    Loaded().FreeTables();
}

// Asks about the line's m_fontFile, not the font of a single character, and compares the base name
// exactly.
bool ETextLine::IsRightToLeftFont() const
{
    const std::string name = strokefont::BaseName(m_fontFile);
    return std::any_of(std::begin(RightToLeftFonts), std::end(RightToLeftFonts),
                       [&](const char* font) { return name == font; });
}

// Appends one character's outline to the caller's lists, one entry in kinds per stroke segment and
// as many points as that kind takes. With transform zero the stroke points stay in font units. If
// the stroke font cannot be loaded, both lists stay as they were.
void ETextLine::GetCharacterFigure(PointList& points, std::vector<int32_t>& kinds, CCaractere& c,
                                   plat::gdi::DC* dc, int32_t transform)
{
    // Points before this index were there on entry, so the conversion to document coordinates must
    // start here or they would be converted twice.
    const std::size_t first = points.size();
    if (c.m_fontKind != 0) {
        // TrueType: the outline records of the glyph, read at the outline size.
        SelectCharacterFont(dc, c, 0);
        // Without a usable handle no outline is added, but the font selection is still released
        // below.
        if (m_fontHandle != 0 && m_fontHandle != -1)
            BuildTrueTypeFigure(points, kinds, c, 3);
        ReleaseTextFont(dc);
        for (std::size_t i = first; i < points.size() && transform; ++i)
            points[i] = GlyphToDocument(points[i].x, points[i].y, c);
        return;
    }
    if (!LoadStrokeFont(c.m_fontFile))
        return;
    const int32_t glyph = MapToFontCode(c.m_code);
    const std::vector<int16_t> words = Loaded().ReadGlyph(glyph);
    strokefont::WalkGlyphWords(words, false, [&](int32_t kind, std::span<const IPoint> segment) {
        if (kind == PathBezier) {
            points.insert(points.end(), segment.begin(), segment.end());
            kinds.push_back(kind);
        } else {
            kinds.push_back(kind);
            points.insert(points.end(), segment.begin(), segment.end());
        }
    });
    if (transform)
        for (std::size_t i = first; i < points.size(); ++i)
            points[i] = GlyphToDocument(points[i].x, points[i].y, c);
}

// Turns a stroke glyph into separate paths in c.m_glyphPaths, one for each pen stroke. A TrueType
// character returns before the clearing and keeps its paths.
void ETextLine::BuildStrokeOutline(CCaractere& c, int32_t)
{
    if (c.m_fontKind != 0)
        return;
    // Cleared before the load, so a missing font or a code outside its range leaves no paths
    // instead of those of an earlier glyph.
    c.m_glyphPaths.clear();
    if (!LoadStrokeFont(c.m_fontFile))
        return;
    const int32_t glyph = MapToFontCode(c.m_code);
    if (glyph < Loaded().FirstCode() || glyph > Loaded().LastCode())
        return;
    const std::vector<int16_t> words = Loaded().ReadGlyph(glyph);
    if (words.empty())
        return;
    EPath working;
    // Stores the stroke collected so far and empties the working path for the next one. The
    // closing must come before push_back, which stores a copy. The check for no kinds covers the
    // first move-to, when nothing has been collected.
    auto finish = [&] {
        if (working.m_kinds.empty())
            return;
        working.CloseIfNearlyClosed();
        c.m_glyphPaths.push_back(working);
        working.m_kinds.clear();
        working.m_points.clear();
        working.m_closed = 0;
    };
    working.m_closed = 0;
    const double unit = m_unitHeight;
    // Shifts a point to the glyph origin and scales it by the unit height. The two inner control
    // points of a Bezier are rounded and the other points truncated, so 3.7 becomes 4 for a
    // control point and 3 for an end point.
    auto toCharacter = [unit](const IPoint& p, bool round) {
        const double x = (p.x - strokefont::OriginX) / unit;
        const double y = (p.y - strokefont::OriginY) / unit;
        return round ? IPoint{RoundToInt(x), RoundToInt(y)} : IPoint{TruncateToInt(x), TruncateToInt(y)};
    };
    strokefont::WalkGlyphWords(words, true, [&](int32_t kind, std::span<const IPoint> segment) {
        if (kind == PathMoveTo)
            finish();
        working.m_kinds.push_back(kind);
        for (std::size_t i = 0; i < segment.size(); ++i)
            working.m_points.push_back(toCharacter(segment[i], kind == PathBezier && (i == 0 || i == 1)));
    });
    // No move-to follows the last stroke, so it is stored here.
    finish();
}

// Takes the character by value: the changed code and the box worked out while measuring stay in
// the copy.
IRect ETextLine::GetCharacterBox(CCaractere c, int32_t code, plat::gdi::DC* dc, ViewMapping* view)
{
    c.m_code = code;
    if (!IsDrawableCharacter(c)) {
        double x = 0.0, y = 0.0;
        GetCharacterOrigin(c, x, y);
        // Two units wide, inside the range at its end.
        const int32_t left = TruncateToInt(std::min(x, INT32_MAX - 2.0));
        const int32_t top = TruncateToInt(std::min(y, INT32_MAX - 2.0));
        return {left, top, left + 2, top + 2};
    }
    IRect result{0, 0, 0, 0};
    // Draw is 0 and index is -1, so this only measures. The empty target rectangle counts as
    // small, which means curves are bounded from 6 samples instead of 20.
    IRect box = RenderStrokeGlyph(result, 0, view, dc, code, 0.0, c, -1, 0, 0, IRect{0, 0, 0, 0});
    // A glyph without words comes back as an all-zero box and leaves here 20 units wide.
    if (box.left == box.right)
        box.right += 20;
    return textline::Normalized(box);
}

// ---- Drawing a stroke glyph ---------------------------------------------------------------------

IRect ETextLine::RenderStrokeGlyph(IRect& result, int32_t draw, ViewMapping* view, plat::gdi::DC* dc, int32_t code,
                                   double, CCaractere& c, int32_t index, int32_t print, int32_t closeFigure,
                                   const IRect& target)
{
    // Until the glyph is known to exist, the character's earlier box is the answer, both in result
    // and as the return value.
    result = c.m_box;
    if (!LoadStrokeFont(c.m_fontFile))
        return c.m_box;
    // One rule for both kinds of font: the translated code is the glyph that is drawn.
    const int32_t glyph = MapToFontCode(code);
    if (glyph < Loaded().FirstCode() || glyph > Loaded().LastCode())
        return c.m_box;
    c.m_box = {0, 0, 0, 0};
    // The points of all strokes lie in one flat list and m_glyphCounts holds the length of each
    // stroke, so the counts must always add up to the number of points. Both are members used as
    // scratch space and are emptied again on the way out.
    m_glyphPoints.clear();
    m_glyphCounts.clear();
    const std::vector<int16_t> words = Loaded().ReadGlyph(glyph);
    if (words.empty()) {
        result = c.m_box;
        return c.m_box;
    }

    int32_t minX = 100000000, minY = 100000000, maxX = -100000000, maxY = -100000000;
    auto bound = [&](const IPoint& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    const bool small = (target.right - target.left) < 20 || (target.bottom - target.top) < 20;
    IPoint current{0, 0};
    // Sample 0 is the curve's start, already stored as the end of the segment before, so it is
    // skipped: 20 samples add 19 points. The count of the current stroke grows with each point.
    auto appendCurve = [&](const IPoint* control, int count, int samples) {
        std::vector<IPoint> points(static_cast<std::size_t>(samples));
        EvaluateBezierPoints(control, count, points.data(), samples);
        for (int s = 1; s < samples; ++s) {
            m_glyphPoints.push_back(points[static_cast<std::size_t>(s)]);
            bound(points[static_cast<std::size_t>(s)]);
            ++m_glyphCounts.back();
        }
    };
    strokefont::WalkGlyphWords(words, false, [&](int32_t kind, std::span<const IPoint> segment) {
        if (kind == PathMoveTo) {
            m_glyphCounts.push_back(1);
            m_glyphPoints.push_back(segment[0]);
            bound(segment[0]);
            current = segment[0];
            return;
        }
        // A segment before any stroke start has no stroke to join: it is left out.
        if (m_glyphCounts.empty()) {
            current = segment.back();
            return;
        }
        if (kind == PathLineTo) {
            ++m_glyphCounts.back();
            m_glyphPoints.push_back(segment[0]);
            bound(segment[0]);
        } else if (kind == PathBezier) {
            // The glyph words give only the points after the start, so the pen position supplies
            // the first control point.
            m_pointsA[0] = current;
            std::copy(segment.begin(), segment.end(), m_pointsA + 1);
            int samples = small ? 6 : 20;
            // For print the sample count comes from the curve's turn in document coordinates, at
            // most 100, and replaces the 6 or 20 chosen above.
            if (print) {
                std::array<IPoint, 4> mapped{};
                for (int k = 0; k < 4; ++k)
                    mapped[static_cast<std::size_t>(k)] = GlyphToDocument(m_pointsA[k].x, m_pointsA[k].y, c);
                samples = std::min(
                    100, BezierSegmentCountByTurn(mapped.data(), 4, CurrentGeometrySettings().CutResolution));
            }
            appendCurve(m_pointsA, 4, samples);
        } else if (kind == PathQuadratic) {
            m_pointsC[0] = current;
            std::copy(segment.begin(), segment.end(), m_pointsC + 1);
            appendCurve(m_pointsC, 3, print ? 25 : 20);
        }
        current = segment.back();
    });

    if (m_glyphPoints.empty()) {
        m_glyphCounts.clear();
        result = c.m_box;
        return c.m_box;
    }
    IRect box = GlyphBox(c, minX, minY, maxX, maxY);
    // An upright bar has no width of its own and gets 30 units.
    if (box.right == box.left)
        box.right = box.left + 30;
    c.m_box = box;
    if (c.m_logFont.underline)
        c.m_box = textline::Join(box, GetUnderlineRect(c));
    result = c.m_box;
    // Measuring ends here, with the box complete and nothing sent to a device.
    if (!draw || !dc) {
        m_glyphPoints.clear();
        m_glyphCounts.clear();
        return c.m_box;
    }

    // The character goes back into the line with its new box before the line's bound rectangle is
    // taken from the characters.
    if (!print && IsValidIndex(index))
        m_chars[static_cast<std::size_t>(index)] = c;
    SetBoundRect(GetCharactersBox(0, 0, 0));
    PointList mapped;
    mapped.reserve(m_glyphPoints.size());
    for (const IPoint& p : m_glyphPoints) {
        IPoint d = GlyphToDocument(p.x, p.y, c);
        if (!print && view)
            d = view->DocToClient(d);
        else if (print)
            d = {TruncateToInt(d.x / PrintScale), TruncateToInt(d.y / PrintScale)};
        mapped.push_back(d);
    }
    bool closed = true;
    std::size_t start = 0;
    for (int32_t count : m_glyphCounts) {
        const IPoint& a = mapped[start];
        const IPoint& b = mapped[start + static_cast<std::size_t>(count) - 1];
        // Ends count as meeting when they differ by at most 3 output units on each axis: (10,10)
        // and (13,12) meet, (10,10) and (14,10) do not. One open stroke keeps the whole glyph from
        // being filled.
        if (std::abs(a.x - b.x) > 3 || std::abs(a.y - b.y) > 3) {
            closed = false;
            m_closed = 0;
            break;
        }
        start += static_cast<std::size_t>(count);
    }
    const bool fill = closed && c.m_brushStyle != 1 && !CurrentSettings().WireFrameMode && !DrawsAsStrokes(c);
    if (m_glyphCounts.size() == 1) {
        if (fill) {
            // The last point nearly repeats the first and Polygon closes the figure itself, so it
            // is left out.
            dc->Polygon(std::span<const IPoint>(mapped.data(), mapped.size() - 1));
            if (closeFigure)
                dc->CloseFigure();
        } else if (mapped.size() == 2) {
            dc->MoveTo(mapped[0]);
            dc->LineTo(mapped[1]);
        } else {
            dc->Polyline(mapped);
        }
    } else if (fill) {
        // Here the repeated end points stay, because m_glyphCounts includes them.
        dc->PolyPolygon(mapped, m_glyphCounts);
        if (closeFigure)
            dc->CloseFigure();
    } else {
        dc->PolyPolyline(mapped, m_glyphCounts);
    }
    m_glyphPoints.clear();
    m_glyphCounts.clear();
    return c.m_box;
}
