// The text line as paths: the whole line for the exporters, the path operations and the
// simulation, one character for the renderers and the PostScript writers, the cut output, and
// the character colours and cut preparation of the cut-by-colour lists.

#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"

#include "cutting/elements/CCutInfo.h"
#include "elements/CutOutput.h"
#include "geometry/GeoMath.h"
#include "platform/Errors.h"

#include <algorithm>

namespace {

namespace gdi = plat::gdi;

// Characters keep their pen style as a signed number, whereas paths compare with the platform
// constant directly; the cast makes the two comparable.
constexpr int32_t NullPen = static_cast<int32_t>(gdi::pen::Null);
constexpr int32_t SolidPen = static_cast<int32_t>(gdi::pen::Solid);

// The colour a character or a path is cut in: its pen's, or its fill's when it has no pen.
gdi::Color CutColour(int32_t penStyle, gdi::Color pen, gdi::Color fill)
{
    return penStyle == NullPen ? fill : pen;
}

gdi::Color PathCutColour(const EPath& path)
{
    return path.m_pen.style == gdi::pen::Null ? path.m_brush.color : path.m_pen.color;
}

std::unique_ptr<EPath> OwnedCopy(const EPath& path)
{
    auto copy = std::make_unique<EPath>();
    copy->CopyPathData(path);
    return copy;
}

} // namespace

// ---- Outline paths --------------------------------------------------------------------------------

void ETextLine::MapAttachedOutline(EPath& outline, const CCaractere& c) const
{
    // Moves the outline's points from their own units into the document, in place. Flags and
    // bounds are not renewed here, so the callers set m_closed and call Recalc afterwards.
    const Matrice toDocument = AttachedOutlineMatrix(c);
    auto map = [&](IPoint& p) {
        double x = p.x, y = p.y;
        TransformPoint(toDocument, x, y);
        p = {TruncateToInt(x), TruncateToInt(y)};
    };
    std::size_t at = 0;
    PointList& points = outline.m_points;
    for (int32_t kind : outline.m_kinds) {
        // The points form one flat list and each kind takes its share of it: a move, a Bezier and
        // a line use 1 + 3 + 1 = 5 items. A kind not named here takes none.
        const std::size_t count = kind == PathMoveTo || kind == PathLineTo ? 1
                                  : kind == PathQuadratic                  ? 2
                                  : kind == PathBezier || kind == PathArc  ? 3
                                                                           : 0;
        // A list shorter than its kinds demand ends the mapping, which keeps the access below
        // inside the vector.
        if (at + count > points.size())
            break;
        for (std::size_t k = 0; k < count; ++k)
            // An arc's middle item is its direction, not a point.
            if (!(kind == PathArc && k == 1))
                map(points[at + k]);
        at += count;
    }
}

// Fetches the glyph figure, splits it into one path per contour and gives each the character's pen
// and brush.
PathArray ETextLine::CharacterOutlines(CCaractere& character, plat::gdi::DC* dc, int32_t map, int32_t orient)
{
    PointList points;
    std::vector<int32_t> kinds;
    GetCharacterFigure(points, kinds, character, dc, map);
    PathArray outlines;
    OutlineToPaths(points, kinds, outlines, character, 0);
    // Every contour cuts and paints in its character's colours: the per-colour lists compare
    // the pen colour of each path, a one-contour glyph included.
    for (EPath& outline : outlines) {
        outline.m_pen = {static_cast<uint32_t>(character.m_penStyle), character.m_penWidth,
                         character.m_penWidth, character.m_penColor};
        outline.m_brush = {static_cast<uint32_t>(character.m_brushStyle), character.m_brushColor,
                           character.m_hatch};
    }
    // Classification comes after the colouring loop, so that loop cannot overwrite what it sets on
    // a contour. OutlineToPaths was given 0 for its own orientation step for this reason too.
    if (orient)
        ClassifyOutlineContours(outlines, character);
    return outlines;
}

void ETextLine::ConvertToPaths(ViewMapping* view, plat::gdi::DC* dc, std::vector<std::unique_ptr<EPath>>& output,
                               int32_t map, int32_t detach, int32_t tag)
{
    // The output order is underline bars, then attached outlines, then glyph contours. Each path
    // passes through append, which carries over the line's selection and the caller's tag.
    const bool selected = IsSelected();
    auto append = [&](std::unique_ptr<EPath> path) {
        if (selected)
            path->Select(true);
        path->m_tag = tag;
        output.push_back(std::move(path));
    };

    IRect unused;
    PathArray bars;
    DrawUnderlines(unused, IRect{0, 0, 0, 0}, dc, view, 0, 0, 1, &bars);
    for (const EPath& bar : bars)
        append(OwnedCopy(bar));

    // The attached outlines are copied out in a loop of their own before the next loop, which
    // removes them from the characters when detach is set.
    for (const CCaractere& stored : m_chars) {
        if (!IsDrawableCharacter(stored))
            continue;
        for (const EPath& outline : stored.m_attachedPaths) {
            std::unique_ptr<EPath> mapped = OwnedCopy(outline);
            MapAttachedOutline(*mapped, stored);
            // Closedness and bounds depend on the mapped points, so both are worked out after the
            // mapping.
            mapped->m_closed = mapped->TestClosed();
            mapped->Recalc(0);
            // A lone move has nothing to cut or draw.
            if (mapped->m_kinds.size() > 1)
                append(std::move(mapped));
        }
    }

    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        if (!IsDrawableCharacter(m_chars[i]))
            continue;
        CCaractere c = m_chars[i];
        // Detaching strips the outlines from the stored character, already copied to the output
        // above, and adds no glyph contours. StoreCharacter is needed because c is a copy.
        if (detach) {
            ClearCharacterPaths(c);
            StoreCharacter(static_cast<int32_t>(i), c);
            continue;
        }
        for (const EPath& contour : CharacterOutlines(c, dc, map, 1))
            append(OwnedCopy(contour));
    }
}

// Selector 0 gives the attached outlines and then the glyph contours; 1 gives the contours alone;
// 5 gives the outlines if m_valueC is above 0, and the contours as long as taken is 0. Other
// selectors append nothing.
int32_t ETextLine::GetCharacterPaths(plat::gdi::DC* dc, std::vector<std::unique_ptr<EPath>>& output,
                                     int32_t map, const CCaractere& character, int32_t selector,
                                     int32_t orient)
{
    if (!IsDrawableCharacter(character))
        return 0;
    CCaractere c = character;
    int32_t taken = 0;
    if (selector != 1) {
        taken = !m_chars.empty() && !m_chars.front().m_attachedPaths.empty() ? 1 : 0;
        for (const EPath& outline : c.m_attachedPaths) {
            std::unique_ptr<EPath> mapped = OwnedCopy(outline);
            MapAttachedOutline(*mapped, c);
            mapped->m_closed = mapped->TestClosed();
            mapped->Recalc(0);
            if (IsSelected())
                mapped->Select(true);
            const bool wanted = selector == 0 || (selector == 5 && c.m_valueC > 0.0);
            if (wanted && !mapped->m_kinds.empty()) {
                output.push_back(std::move(mapped));
                taken = 1;
            }
        }
    }
    if (selector == 0 || selector == 1 || (selector == 5 && !taken))
        for (const EPath& contour : CharacterOutlines(c, dc, map, orient))
            output.push_back(OwnedCopy(contour));
    // The result speaks of attached outlines, not of contours: with selector 1 it is 0 even though
    // contours were appended.
    return taken;
}

// ---- Cut output ------------------------------------------------------------------------------------

void ETextLine::AppendToCutJob(int32_t, int32_t, CutOutput* output, CCutInfo* settings)
{
    // Sends the letters and their attached outlines to the cut output. A router job repeats each
    // glyph path once per pass at growing depth; other jobs send it once.
    if (!output || !settings)
        return;
    const int64_t colour = settings->colour;
    const bool router = settings->routerMode != 0;
    // The job's depth and passes, when they replace the line's, serve this job only.
    const double ownDepth = m_engraveDepth;
    const int32_t ownPasses = m_machining.passes;
    const double depth = router && settings->depthOverride != 0 ? settings->depth : ownDepth;
    const int32_t passes = router && settings->depthOverride != 0 ? settings->passes : ownPasses;
    // A colour of -1 takes every drawable character. The pen colour decides alone, so a character
    // with a fill and no pen matches by its fill after PrepareOutlinesForCut has copied that
    // colour to the pen.
    auto cutsCharacter = [&](const CCaractere& c) {
        return IsDrawableCharacter(c) && (colour == -1 || colour == static_cast<int64_t>(c.m_penColor));
    };
    // Without a pass the letters would silently be left out of the job.
    if (router && passes < 1 && std::any_of(m_chars.begin(), m_chars.end(), cutsCharacter))
        throw plat::InvalidArgException("a router job needs at least one pass to cut a text line");
    // A depth of 6 in 3 passes gives steps of 2, cut at 2, 4 and 6. Fewer than one pass gets here
    // just when no character is to be cut, and the step is then not used.
    const double step = router ? depth / passes : 0.0;

    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        if (!IsDrawableCharacter(m_chars[i]))
            continue;
        CCaractere c = m_chars[i];
        if (cutsCharacter(c)) {
            // Font kind 0 is a stroke font, built without a device font. The other kinds select a
            // font first, and the release after the glyph loop pairs with that selection.
            const bool stroke = c.m_fontKind == 0;
            if (stroke) {
                BuildStrokeOutline(c, static_cast<int32_t>(i));
            } else {
                SelectCharacterFont(nullptr, c, 0);
                BuildTrueTypeGlyphPaths(nullptr, c);
            }
            for (const EPath& glyph : c.m_glyphPaths) {
                EPath path;
                path.CopyPathData(glyph);
                // Glyph paths are in character units already: the character's transform alone
                // places them.
                for (IPoint& p : path.m_points) {
                    double x = p.x, y = p.y;
                    TransformPoint(c.m_matrix, x, y);
                    p = {TruncateToInt(x), TruncateToInt(y)};
                }
                path.Recalc(0);
                // This depth serves jobs without a router; router passes replace it below.
                path.m_machining.engraveDepth = stroke ? m_engraveDepth : 0.0;
                if (!router) {
                    output->OutputPath(&path);
                    continue;
                }
                // One glyph path gets all its passes before the next path starts. The line's own
                // depth follows the pass.
                for (int32_t pass = 1; pass <= passes; ++pass) {
                    m_engraveDepth = pass * step;
                    path.m_machining.engraveDepth = m_engraveDepth;
                    output->OutputPath(&path);
                }
                // The depth is put back after each path, because the next one reads m_engraveDepth
                // again as its starting value.
                m_engraveDepth = ownDepth;
            }
            if (!stroke)
                ReleaseTextFont(nullptr);
        }
        // This runs even for a character whose pen colour did not match, since attached outlines
        // have colours of their own; the wanted colour is handed on.
        CutCharacterPaths(c, *output, colour);
    }
    m_engraveDepth = ownDepth;
    m_machining.passes = ownPasses;
    m_fullRedraw = 0;
    m_cutMode = 0;
    if (!m_chars.empty())
        SetBoundRect(GetCharactersBox(0, 0, 0));
}

// ---- Character colours and cut preparation ---------------------------------------------------------

plat::gdi::Color ETextLine::GetCharacterPenColor(int32_t index) const
{
    return At(index).m_penColor;
}

plat::gdi::Color ETextLine::GetCharacterBrushColor(int32_t index) const
{
    return At(index).m_brushColor;
}

// Appends without clearing the list or dropping repeats: three characters in one colour add it
// three times.
void ETextLine::CollectCutColors(std::vector<plat::gdi::Color>& colours) const
{
    for (const CCaractere& c : m_chars)
        colours.push_back(CutColour(c.m_penStyle, c.m_penColor, c.m_brushColor));
    // Every character's outlines count: a line whose outlines differ in colour from one
    // character to the next must offer each of those colours to the cut.
    for (const CCaractere& c : m_chars)
        for (const EPath& path : c.m_attachedPaths)
            colours.push_back(PathCutColour(path));
}

int32_t ETextLine::HasCharacterPaths() const
{
    // The last entry of the text is not examined. Writing i + 1 < size() also keeps an empty text
    // out of the loop, where size() - 1 would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < m_chars.size(); ++i)
        if (!m_chars[i].m_attachedPaths.empty())
            return 1;
    return 0;
}

// Returns 1 as well when there are no attached paths at all; a single path with a nonzero
// m_reserved makes it 0.
int32_t ETextLine::HasNoFlaggedCharacterPath() const
{
    for (std::size_t i = 0; i + 1 < m_chars.size(); ++i)
        for (const EPath& path : m_chars[i].m_attachedPaths)
            if (path.m_reserved != 0)
                return 0;
    return 1;
}

// Turns fills into pen lines so that cutting by pen colour finds them: a character with a red fill
// and no pen gets a solid red pen.
void ETextLine::PrepareOutlinesForCut()
{
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        CCaractere c = m_chars[i];
        if (c.m_penStyle == NullPen) {
            c.m_penColor = c.m_brushColor;
            c.m_penStyle = SolidPen;
        }
        // The line's own pen is changed once at most: the first character's fill colour makes it
        // solid, and later characters find it so.
        if (m_pen.style == gdi::pen::Null) {
            m_pen.color = c.m_brushColor;
            m_pen.style = gdi::pen::Solid;
        }
        for (EPath& path : c.m_attachedPaths) {
            // The pen takes the fill colour before the brush is switched off, leaving the outline
            // drawn but unfilled.
            if (path.IsPenNull()) {
                path.SetPenStyle(gdi::pen::Solid, 0);
                path.SetPenColor(path.GetBrushColor(), 0);
                path.SetPenWidth(1, 0);
            }
            path.SetBrushStyle(gdi::brush::Null, 0);
        }
        StoreCharacter(static_cast<int32_t>(i), c);
    }
}

// Appends the attached outlines of one colour as separate elements, followed by at most one text
// line for the letters. All changes are made on a clone, so this line keeps its outlines and pens.
void ETextLine::ExtractCharacterPathsByColor(ElemList& list, plat::gdi::Color colour)
{
    std::unique_ptr<SElem> cloned = Clone();
    auto& copy = static_cast<ETextLine&>(*cloned);
    for (std::size_t i = 0; i + 1 < copy.m_chars.size(); ++i) {
        if (!copy.IsDrawableCharacter(copy.m_chars[i]))
            continue;
        CCaractere c = copy.m_chars[i];
        for (EPath& path : c.m_attachedPaths) {
            // An outline without a pen is judged by its fill colour, the same rule as in
            // PathCutColour.
            if (path.IsPenNull()) {
                path.SetPenStyle(gdi::pen::Solid, 0);
                path.SetPenColor(path.GetBrushColor(), 0);
            }
            if (path.GetPenColor() != colour)
                continue;
            // The outline is cloned before it is mapped, so the list owns an element that does not
            // depend on the character, whose paths are cleared below.
            std::unique_ptr<SElem> outline = path.Clone();
            copy.MapAttachedOutline(static_cast<EPath&>(*outline), c);
            outline->m_closed = 1;
            outline->Recalc(0);
            outline->m_undoLevel = 0;
            list.push_back(std::move(outline));
        }
        copy.ClearCharacterPaths(c);
        copy.StoreCharacter(static_cast<int32_t>(i), c);
    }
    copy.m_undoLevel = 0;
    // This must precede the colour test at the end: characters with a fill and no pen receive
    // there the pen colour that is compared.
    copy.PrepareOutlinesForCut();
    // The loop above skipped the last entry and the characters that are not drawn; this clears
    // their outlines too, so the line stands for its letters alone.
    copy.ClearAllCharacterPaths();
    // Any drawn character of the colour makes the line part of that colour's cut; its cut
    // output then sends only the characters of the colour.
    for (const CCaractere& c : copy.m_chars) {
        if (copy.IsDrawableCharacter(c) && c.m_penColor == colour) {
            // The list takes over the clone, and the return keeps it from being added twice.
            // Without a matching character the clone is dropped, while outlines already listed
            // remain.
            list.push_back(std::move(cloned));
            return;
        }
    }
}

// Collects underline bars into paths, starting from first. ConvertToPaths makes the same call with
// 0 in that place. The two unnamed parameters have no effect.
void ETextLine::BuildCharacterBoxPaths(plat::gdi::DC* dc, ViewMapping* view, int32_t first, int32_t, int32_t,
                                       PathArray& paths)
{
    IRect ignored;
    DrawUnderlines(ignored, IRect{0, 0, 0, 0}, dc, view, first, 0, 1, &paths);
}
