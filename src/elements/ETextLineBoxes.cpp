// Character boxes and their unions, the drawing of one typed character, the word spacing
// change, and the small style and outline utilities of characters.

#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "elements/PictureDouble.h"
#include "elements/TrueTypeFonts.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Grown in 64 bits and held to 32 bits: a character laid out from a damaged record may stand at
// the end of the range, and its reader refuses it only once the layout is done.
IRect GrownClamped(const IRect& r, int64_t dx, int64_t dy)
{
    // With a right edge of 2147483640 and dx of 10, the sum is held at 2147483647 instead of
    // wrapping round to a negative number.
    auto held = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {held(r.left - dx), held(r.top - dy), held(r.right + dx), held(r.bottom + dy)};
}

} // namespace

// Joins the stored boxes from first up to the end of the text, or through the next line break when
// lineOnly is set. Nothing is measured again, so the boxes must be up to date. An index out of
// range gives an empty rectangle.
IRect ETextLine::GetCharactersBox(int32_t first, int32_t lineOnly, int32_t withPen) const
{
    const int32_t count = static_cast<int32_t>(m_chars.size());
    if (first > count - 1 || first < 0)
        return {0, 0, 0, 0};
    // Skips leading characters that draw nothing, so that the box used as the starting value
    // belongs to a drawable one. If none is found, the last character supplies it.
    if (!lineOnly)
        while (first < count - 1 && !IsDrawableCharacter(At(first)))
            ++first;
    IRect result = textline::Normalized(At(first).m_box);
    for (int32_t i = first; i < count; ++i) {
        const CCaractere& c = At(i);
        if (IsDrawableCharacter(c)) {
            IRect box = textline::Normalized(c.m_box);
            // A box without width or height is widened by 10 on both sides: left and right at 50
            // become 40 and 60.
            box = GrownClamped(box, box.left == box.right ? 10 : 0, box.top == box.bottom ? 10 : 0);
            if (withPen)
                box = GrownClamped(box, c.m_penWidth, c.m_penWidth);
            // The width is taken in 64 bits because clamped edges can lie further apart than 32
            // bits can hold. Boxes of 100000000 or more are left out of the union.
            if (static_cast<int64_t>(box.right) - box.left < 100000000)
                result = textline::Join(result, box);
        }
        if (lineOnly && c.m_code == 13)
            break;
    }
    return result;
}

// Measures the characters from first to last inclusive again, unlike GetCharactersBox, and adds
// room for pen, underline and attached paths. A range with first above last gives an empty
// rectangle.
IRect ETextLine::GetRangeBoxWithPen(ViewMapping* view, plat::gdi::DC* dc, int32_t first, int32_t last,
                                    int32_t lineOnly)
{
    IRect result{0, 0, 0, 0};
    bool any = false;
    for (int32_t i = first; i <= last; ++i) {
        CCaractere c = At(i);
        IRect box =
            c.m_fontKind != 0 ? GetTrueTypeCharacterBox(c.m_code, c) : GetCharacterBox(c, c.m_code, dc, view);
        box = textline::Normalized(box);
        double grow = c.m_penWidth;
        // An underlined character gets a further tenth of its scaled height on all sides: m_scaleB
        // of 0.05 adds 50.
        if (c.m_logFont.underline)
            grow += TruncateToInt(c.m_scaleB * 10000.0 * 0.1);
        // Held in the 32-bit range: a character at its end stays there.
        box = {TruncateToInt(box.left - grow), TruncateToInt(box.top - grow), TruncateToInt(box.right + grow),
               TruncateToInt(box.bottom + grow)};
        // The first box is taken as it is; joining it to the zero rectangle could pull the origin
        // into the result.
        result = any ? textline::Join(result, box) : box;
        any = true;
        if (IsDrawableCharacter(c) && !c.m_attachedPaths.empty()) {
            const IRect paths = GetAttachedPathsBox(c);
            if (!textline::IsEmptyRect(paths))
                result = textline::Join(result, paths);
        }
        // The measuring worked on a copy, so whatever it changed in the character is kept only by
        // this store.
        At(i) = c;
        if (lineOnly && c.m_code == 13)
            break;
    }
    return textline::Normalized(result);
}

// Maps the path points to document coordinates and encloses them. Bezier control points count too,
// so the box can be larger than the visible curve. Without points the result is an empty
// rectangle.
IRect ETextLine::GetAttachedPathsBox(const CCaractere& c)
{
    bool any = false;
    IRect box{0, 0, 0, 0};
    auto take = [&](const IPoint& p) {
        const IPoint d = GlyphToDocument(p.x, p.y, c);
        box = any ? textline::Join(box, {d.x, d.y, d.x, d.y}) : IRect{d.x, d.y, d.x, d.y};
        any = true;
    };
    for (const EPath& path : c.m_attachedPaths) {
        std::size_t index = 0;
        for (int32_t kind : path.m_kinds) {
            const std::size_t taken = kind == PathMoveTo || kind == PathLineTo ? 1
                                      : kind == PathBezier                     ? 3
                                                                               : 0;
            // The bound on index keeps a path with fewer points than its kinds call for from being
            // read past its end.
            for (std::size_t k = 0; k < taken && index < path.m_points.size(); ++k)
                take(path.m_points[index++]);
            // Points of other kinds are not measured, but must be stepped over so that the next
            // kind starts at its own points.
            if (kind != PathMoveTo && kind != PathLineTo && kind != PathBezier)
                index += static_cast<std::size_t>(PointsOfKind(kind));
        }
    }
    return any ? textline::Normalized(box) : IRect{0, 0, 0, 0};
}

// Draws one character with its own pen and brush and puts the previous ones back at the end. The
// branch is chosen by the code passed in, not by c.m_code, and c.m_box may be rewritten on the
// way. Without a device context nothing happens.
void ETextLine::DrawCharacter(int32_t code, ViewMapping* view, plat::gdi::DC* dc, CCaractere& c, int32_t index)
{
    if (!dc)
        return;
    // The pen width in pixels on screen, at least one.
    const int32_t width =
        view && view->scaleX > 0.0 ? std::max(1, RoundToInt(c.m_penWidth / view->scaleX)) : c.m_penWidth;
    const plat::gdi::PenRecord oldPen =
        dc->SelectPen({static_cast<uint32_t>(c.m_penStyle), width, width, c.m_penColor});
    // Brush style 1 is the hollow GDI brush, so wire frame mode leaves the shapes unfilled.
    const plat::gdi::BrushRecord oldBrush = dc->SelectBrush(
        {static_cast<uint32_t>(CurrentSettings().WireFrameMode ? 1 : c.m_brushStyle), c.m_brushColor, 0});
    // Nothing is drawn for these, but they still get a box of 2 by 2 at their matrix position.
    if (code == 13 || code == 32 || m_hideCharacters) {
        const int32_t x = TruncateToInt(c.m_matrix.m02), y = TruncateToInt(c.m_matrix.m12);
        c.m_box = {x, y, x + 2, y + 2};
    } else if (c.m_fontKind != 0) {
        ComputeTrueTypeMetrics(view, dc, c, 0);
        // The same answer must pick the font and tell the renderer which way to draw, so it is
        // asked once and kept.
        const bool plain = CanDrawAsPlainText(c);
        if (plain)
            SelectPlainTextFont(view, dc, c, 0, 1);
        else
            SelectCharacterFont(dc, c, 0);
        RenderTrueTypeGlyph(view, c, dc, index, 0, plain ? 1 : 0);
        ReleaseTextFont(dc);
    } else {
        IRect result;
        c.m_box = RenderStrokeGlyph(result, 1, view, dc, code, 0.0, c, index, 0, 0, IRect{0, 0, 100, 100});
    }
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}

void ETextLine::ApplyWordSpacingChange(double change, plat::gdi::DC* dc)
{
    // Starts at 1, so a space at the very beginning of the text is left as it is.
    for (int32_t i = 1; i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere space = At(i);
        if (space.m_code != 32)
            continue;
        if (space.m_fontKind != 0) {
            SelectCharacterFont(dc, space, 0);
            int32_t width = 0;
            // Code 73 is the letter I: if it is 300 wide, a change of 0.5 shifts by 150.
            truetype::CharWidth(m_font, 73, width);
            ShiftLineLocal(width * change, i);
            ReleaseTextFont(dc);
        } else {
            // The space's own font gives the width of I, not whichever font was read last.
            const double widthOfI = StrokeWidthOfI(space);
            // A negative width ends the whole pass, not just this space; spaces already handled
            // keep their shift.
            if (widthOfI < 0.0)
                return;
            ShiftLineLocal((widthOfI + m_letterSpacing * 10000.0) * change, i);
        }
        // The copy dates from before the shift. Without taking over the current matrix, storing it
        // back would undo the move of this space.
        space.m_matrix = At(i).m_matrix;
        At(i) = space;
    }
}

// ---- Style and outline utilities ------------------------------------------------------------

void ETextLine::ApplyCurrentFont(plat::gdi::DC* dc, CCaractere& c)
{
    if (c.m_fontKind == 0)
        return;
    // The record goes to the line as well as to the character, and both are set before the font is
    // selected.
    m_logFont = CurrentTextSettings().CurrentTextFont.record;
    c.m_logFont = CurrentTextSettings().CurrentTextFont.record;
    SelectCharacterFont(dc, c, 0);
}

// Plain text output fills with a single colour and draws no outline. It is therefore allowed only
// for an upright, solidly filled character whose pen is the null pen (style 5) or has the brush
// colour and a width of at most 100.
bool ETextLine::CanDrawAsPlainText(const CCaractere& c) const
{
    return !CurrentSettings().WireFrameMode && c.IsUpright() && c.m_brushStyle == 0 &&
           m_hideCharacters == 0 &&
           (c.m_penStyle == 5 || (c.m_penColor == c.m_brushColor && c.m_penWidth < 101));
}

int32_t ETextLine::CopyCharacterStyle(PictureDouble& target, int32_t index) const
{
    const CCaractere& c = At(index);
    target.m_penColor = c.m_penColor;
    target.m_penStyle = static_cast<uint32_t>(c.m_penStyle);
    target.m_brushStyle = static_cast<uint32_t>(c.m_brushStyle);
    target.m_penWidth = c.m_penWidth;
    target.m_brushColor = c.m_brushColor;
    target.m_brushHatch = c.m_hatch;
    return 1;
}

void ETextLine::ClearCharacterPaths(CCaractere& c)
{
    // Read before clearing, so that a character without paths costs no recalculation.
    const bool had = !c.m_attachedPaths.empty();
    c.m_attachedPaths.clear();
    if (had)
        Recalc(1);
}

// Returns the character's box if at least one path was removed, not the box of the paths. It does
// not recalculate; RemoveAllFlaggedPaths does that once for all characters.
IRect ETextLine::RemoveFlaggedPaths(CCaractere& c)
{
    IRect result{0, 0, 0, 0};
    // Runs backwards, so that erasing a path does not shift those still to be looked at.
    for (std::size_t i = c.m_attachedPaths.size(); i-- > 0;) {
        if (c.m_attachedPaths[i].m_reserved == 0)
            continue;
        c.m_attachedPaths.erase(i);
        result = textline::Unite(result, c.m_box);
    }
    return result;
}

IRect ETextLine::RemoveAllFlaggedPaths()
{
    IRect result{0, 0, 0, 0};
    for (CCaractere& c : m_chars)
        result = textline::Unite(result, RemoveFlaggedPaths(c));
    if (!textline::IsEmptyRect(result))
        Recalc(1);
    return result;
}

// The mark is passed as a pointer to member, so one search serves both queries below; it stops at
// the first path whose mark is not zero.
bool ETextLine::HasAttachedPathMarked(int32_t EPath::*mark) const
{
    for (const CCaractere& c : m_chars)
        for (const EPath& path : c.m_attachedPaths)
            if (path.*mark != 0)
                return true;
    return false;
}

bool ETextLine::HasFlaggedPath() const
{
    return HasAttachedPathMarked(&EPath::m_reserved);
}

bool ETextLine::HasPreviewOutlines() const
{
    return HasAttachedPathMarked(&EPath::m_previewMark);
}

// Prepares the current style for typing at index: the look comes from the character before it, the
// position from the character now there. The index must therefore name an existing character.
void ETextLine::SetInsertionStyle(int32_t index)
{
    const CCaractere& current = At(index);
    // There is no previous character here, so only the matrix is set and the other current values
    // stay as they were.
    if (index == 0) {
        m_currentMatrix = current.m_matrix;
        return;
    }
    const CCaractere& previous = At(index - 1);
    m_currentMatrix = previous.m_matrix;
    m_currentMatrix.m12 = current.m_matrix.m12;
    // When the previous character has script position 1 and this one does not, the new text keeps
    // the raised height: a scale of 0.05 adds 300 to m12.
    if (previous.m_scriptPosition == 1 && current.m_scriptPosition != 1)
        m_currentMatrix.m12 = current.m_matrix.m12 + 0.6 * GetCharacterScale(current) * 10000.0;
    m_currentMatrix.m02 = current.m_matrix.m02;
    m_currentIndex = index;
    m_currentItalic = previous.m_logFont.italic ? 1 : 0;
    m_currentUnderline = previous.m_logFont.underline;
    m_currentFontKind = previous.m_fontKind;
    m_currentLogFont = previous.m_logFont;
    m_currentPenColor = previous.m_penColor;
    m_currentBrushColor = previous.m_brushColor;
    m_currentBrushStyle = previous.m_brushStyle;
    m_currentHatch = previous.m_hatch;
    m_currentPenStyle = previous.m_penStyle;
    m_currentPenWidth = previous.m_penWidth;
    m_currentScriptPosition = previous.m_scriptPosition;
    m_currentFontFile = previous.m_fontFile;
}
