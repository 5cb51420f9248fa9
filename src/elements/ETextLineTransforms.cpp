// Transformations of single characters of a text line: mirroring, slanting and italic.

#include "elements/ETextLine.h"

#include "elements/ETextLineSupport.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ItalicDegrees = 12.0;
// Compared with m_penStyle, and the same value as the GDI null pen style.
constexpr int32_t NullPen = 5;

} // namespace

// One map about the centre of the bounds is applied to every character, so the line is mirrored as
// a whole, not letter by letter in place.
void ETextLine::MirrorCharacters()
{
    // The pivot comes from the bounds, so they must be current before they are read; the second
    // Recalc brings them in line with the new matrices.
    Recalc(1);
    const IRect bounds = GetBoundRect(false);
    Matrice mirror;
    mirror.SetMirrorX();
    // The centre is halved in whole units: edges at 0 and 101 give 50.
    const Matrice map =
        textline::AboutPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, mirror);
    for (CCaractere& c : m_chars)
        c.m_matrix = c.m_matrix.Multiply(map);
    Recalc(1);
}

// Slants the characters first to last about (px, py). `factor` is handled as an angle in radians,
// and m_slant is set to it in degrees, replacing the former value: 0.2094 stores about 12.
void ETextLine::SlantCharacters(int32_t px, int32_t py, double factor, int32_t first, int32_t last,
                                int32_t recalcFirst)
{
    const int32_t count = static_cast<int32_t>(m_chars.size());
    // A -1 in either bound selects the whole line. Other bounds are cut to the existing characters
    // by the loop, and an empty line passes through untouched.
    if (first == -1 || last == -1) {
        first = 0;
        last = count - 1;
    }
    if (recalcFirst)
        Recalc(1);
    Matrice shear;
    shear.SetSlant(factor);
    const Matrice map = textline::AboutPoint(px, py, shear);
    for (int32_t i = std::max(first, 0); i <= last && i < count; ++i) {
        CCaractere& c = m_chars[static_cast<std::size_t>(i)];
        c.m_matrix = c.m_matrix.Multiply(map);
        c.m_slant = RadiansToDegrees(factor);
    }
    Recalc(1);
}

// Sets or removes italic by slanting each letter's matrix. `out`, also returned, collects the
// letters' boxes before and after the change, so it covers both the old and the new places.
IRect ETextLine::SlantRange(IRect& out, ViewMapping* view, int32_t first, int32_t last, int32_t italic)
{
    // Starting from an empty rectangle is harmless because Unite leaves empty ones out; a plain
    // Join would stretch the result to the point (0, 0).
    out = {0, 0, 0, 0};
    const int32_t count = static_cast<int32_t>(m_chars.size());
    // The end character follows the last typed one.
    if (last == count - 2)
        last = count - 1;
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    for (int32_t k = first; k <= last; ++k) {
        CCaractere& c = m_chars[static_cast<std::size_t>(k)];
        // A TrueType letter without a pen is passed over entirely: matrix, italic flag and slant
        // stay as they are, and its box is not added to `out`.
        if (c.m_fontKind != 0 && c.m_penStyle == NullPen)
            continue;
        // The letter is looked up by index again after the slant, so nothing relies on `c` staying
        // valid through Recalc. m_slant is cleared at the end, as the matrix now holds the slant.
        const auto slantBy = [&](double degrees, int32_t recalcFirst, bool strokeBox) {
            // Recalc keeps the bounds current; the pivot is their lower-right corner.
            const IRect bounds = GetBoundRect(false);
            out = textline::Unite(out, m_chars[static_cast<std::size_t>(k)].m_box);
            SlantCharacters(bounds.right, bounds.top, degrees * Pi / 180.0, k, k, recalcFirst);
            CCaractere& slanted = m_chars[static_cast<std::size_t>(k)];
            if (strokeBox)
                UpdateStrokeCharacterBox(view, slanted);
            slanted.m_slant = 0.0;
            out = textline::Unite(out, slanted.m_box);
        };
        if (italic == 0) {
            // Takes back both the italic angle and any slant of its own: an italic letter with a
            // slant of 3 turns by -15 degrees, an upright one by -3.
            const double angle = (c.m_logFont.italic ? -ItalicDegrees : 0.0) - c.m_slant;
            slantBy(angle, k == first ? 1 : 0, false);
            m_chars[static_cast<std::size_t>(k)].m_logFont.italic = 0;
        } else if (c.m_logFont.italic) {
            if (c.m_slant != 0.0)
                slantBy(-c.m_slant, 0, true);
        } else {
            // Only the difference is added, so a letter already slanted by 5 degrees gets 7 more
            // and ends at 12.
            slantBy(ItalicDegrees - c.m_slant, 0, true);
            m_chars[static_cast<std::size_t>(k)].m_logFont.italic = 1;
        }
        CCaractere& done = m_chars[static_cast<std::size_t>(k)];
        out = textline::Unite(out, done.m_box);
        done.m_logFont.italic = italic ? 1 : 0;
        done.m_slant = 0.0;
    }
    Recalc(1);
    return out;
}

namespace {

// Half size about `from`, then moved to `to`.
Matrice HalveOnto(double fromX, double fromY, double toX, double toY)
{
    Matrice half;
    half.SetScaleAbout(-fromX, -fromY, 0.5, 0.5);
    return half.Multiply(textline::Translation(toX, toY));
}

// Double size about (x, y), then moved up by dy.
Matrice DoubleAndMove(double x, double y, double dy)
{
    Matrice twice;
    twice.SetScaleAbout(x, y, 2.0, 2.0);
    return twice.Multiply(textline::Translation(0.0, dy));
}

} // namespace

// Switches a raised or lowered position on or off. A character already in the other position is
// left alone, so it must be switched off before it can change sides.
void ETextLine::ToggleScript(int32_t index, int32_t state, double rise)
{
    if (index < 0 || index >= static_cast<int32_t>(m_chars.size()))
        return;
    CCaractere c = m_chars[static_cast<std::size_t>(index)];
    if (c.m_scriptPosition != 0 && c.m_scriptPosition != state)
        return;
    double ox = 0.0, oy = 0.0;
    GetCharacterOrigin(c, ox, oy);
    // Read before the matrix changes, so the scale is the full one when switching on and the
    // halved one when switching off. With a rise of 0.6, a size of 100 moves up by 60; later the
    // size is 50, and -2 * 0.6 * 50 brings it down by 60.
    const double s = GetCharacterScale(c) * GlyphUnits;
    const bool on = c.m_scriptPosition == 0;
    // Off: the height is halved, so twice the rise comes back down.
    c.m_matrix = c.m_matrix.Multiply(on ? HalveOnto(ox, oy, ox, oy + rise * s)
                                        : DoubleAndMove(ox, oy, -2.0 * rise * s));
    // The line's current style follows this character, matrix included, which is why it is taken
    // after the change of size.
    m_currentMatrix = c.m_matrix;
    m_currentLogFont = c.m_logFont;
    m_currentFontKind = c.m_fontKind;
    m_currentFontFile = c.m_fontFile;
    m_currentPenColor = c.m_penColor;
    m_currentBrushColor = c.m_brushColor;
    m_currentBrushStyle = c.m_brushStyle;
    m_currentHatch = c.m_hatch;
    m_currentPenStyle = c.m_penStyle;
    m_currentPenWidth = c.m_penWidth;
    m_currentItalic = c.m_logFont.italic ? 1 : 0;
    m_currentUnderline = c.m_logFont.underline;
    c.m_scriptPosition = on ? state : 0;
    m_currentScriptPosition = c.m_scriptPosition;
    StoreCharacter(index, c);
}

void ETextLine::ToggleExponent(int32_t index)
{
    ToggleScript(index, 1, 0.6);
}

// The negative rise lowers the character by 0.2 of its height; the same sign in the way back lifts
// it again.
void ETextLine::ToggleSubscript(int32_t index)
{
    ToggleScript(index, 2, -0.2);
}

// Halves all characters from `first` to the end of the line about one point, the reference box's
// lower-left corner, so their spacing shrinks with them. A box 100 high lifts them by 60.
// m_scriptPosition is not set, so ToggleScript does not regard them as raised.
void ETextLine::RaiseCharacters(int32_t reference, int32_t first)
{
    const int32_t count = static_cast<int32_t>(m_chars.size());
    if (reference < 0 || reference >= count)
        return;
    const IRect& box = m_chars[static_cast<std::size_t>(reference)].m_box;
    const double bx = box.left, by = box.top, h = box.bottom - box.top;
    const Matrice raise = HalveOnto(bx, by, bx, by + 0.6 * h);
    for (int32_t i = std::max(first, 0); i < count; ++i) {
        CCaractere& c = m_chars[static_cast<std::size_t>(i)];
        c.m_matrix = c.m_matrix.Multiply(raise);
    }
    Recalc(1);
}

void ETextLine::FormatCents(int32_t index)
{
    RaiseCharacters(index, index);
}

// Character 44 is the comma. It replaces the one at `index` and keeps its full size, because
// raising starts one further on.
void ETextLine::FormatCentsWithComma(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_chars.size()))
        return;
    CCaractere comma = m_chars[static_cast<std::size_t>(index)];
    comma.m_code = 44;
    StoreCharacter(index, comma);
    RaiseCharacters(index, index + 1);
}

void ETextLine::FormatCentSymbol(int32_t)
{
    // The last typed character stands before the end character, so a line holding just the end
    // character has nothing to change.
    const int32_t last = static_cast<int32_t>(m_chars.size()) - 2;
    if (last < 0)
        return;
    CCaractere cent = m_chars[static_cast<std::size_t>(last)];
    cent.m_code = cent.m_fontKind != 0 ? 162 : 152;
    StoreCharacter(last, cent);
    RaiseCharacters(last, last);
}

// Lays the line out again from the origin with plain matrices, then moves it back so that its
// upper-left corner is kept.
void ETextLine::ResetTransformation(plat::gdi::DC* dc, ViewMapping* view)
{
    if (m_chars.empty())
        return;
    const IRect bounds = GetBoundRect(false);
    double x0 = bounds.left, y0 = bounds.bottom;
    // With a single character the position comes from its matrix instead of the bounds; the
    // GlyphUnits added here are taken off again by the final offset.
    if (m_chars.size() == 1) {
        x0 = std::trunc(m_chars[0].m_matrix.m02);
        y0 = std::trunc(m_chars[0].m_matrix.m12 + GlyphUnits);
    }
    m_lineSpacing = CurrentSettings().TrueTypeHeightMode ? 1.4 : 1.2;
    CCaractere running;
    for (int32_t i = 0; i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere c = m_chars[static_cast<std::size_t>(i)];
        c.m_logFont.italic = 0;
        if (i == 0) {
            m_letterSpacing = 0.12;
            c.m_matrix.SetIdentity();
            c.m_angle = 0.0;
        } else {
            c.m_matrix = running.m_matrix;
        }
        c.m_scaleD = 0.12;
        GetCharacterOrigin(c, c.m_rotationCenterX, c.m_rotationCenterY);
        c.m_circlePointX = c.m_rotationCenterX;
        c.m_circlePointY = c.m_rotationCenterY;
        c.m_circleAngle = 0.0;
        // Stored before kerning, which is given only the index, and read back afterwards so that
        // `running` starts from the kerned place.
        StoreCharacter(i, c);
        if (i > 0)
            AdjustKerning(1, i, c.m_code, dc);
        CCaractere& placed = m_chars[static_cast<std::size_t>(i)];
        running = placed;
        // Code 13 ends a line: the next character drops by the line spacing and returns to x = 0,
        // the left edge until the final offset.
        if (i > 0 && placed.m_code == 13) {
            MoveCharacterLocal(running, 0.0, -m_lineSpacing * GlyphUnits);
            running.m_matrix.m02 = 0.0;
        } else {
            MoveCharacterLocal(running, GetPlainAdvance(placed.m_code, dc, view, placed), 0.0);
        }
    }
    m_circleRadius = 0.0;
    m_rotation = 0.0;
    // The layout began with its baseline at zero, so the baseline goes one glyph height below the
    // kept top edge.
    OffsetCharacters(x0, y0 - GlyphUnits);
    m_currentScaleX = m_currentScaleY = 1.0;
    // The next text made or typed starts plain as well.
    EditTextSettings().CurrentTextStyle.condenseX = EditTextSettings().CurrentTextStyle.condenseY = 1.0;
    EditTextSettings().GlobalMatrix.SetIdentity();
    ResetCurrentStyle();
    if (m_fontSelected)
        ReleaseTextFont(dc);
    Recalc(1);
}
