// The layout engine: storing and appending character records (the end-of-text character is
// the pen), the current style, starting a text line, and building one from a string.

#include "elements/ETextLine.h"

#include "colours/elements/PenBrushSettings.h"
#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/text/Text.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

void TwoByTwoBox(CCaractere& c)
{
    // Held two units inside the range, so that the box keeps its size at the range's end.
    const int32_t x = TruncateToInt(std::min(c.m_matrix.m02, INT32_MAX - 2.0));
    const int32_t y = TruncateToInt(std::min(c.m_matrix.m12, INT32_MAX - 2.0));
    c.m_box = {x, y, x + 2, y + 2};
}

// The slant of italic stroke text, about the transform's own origin.
Matrice SlantAboutOrigin(const Matrice& m, double factor)
{
    // Moving the transform's origin to zero first keeps the slant from acting on the translation.
    // Otherwise the text would also slide sideways, further the greater its distance from the
    // document's origin.
    Matrice toOrigin, slant, back;
    toOrigin.SetTranslation(-m.m02, -m.m12);
    slant.SetSlant(factor);
    back.SetTranslation(m.m02, m.m12);
    return m.Multiply(toOrigin).Multiply(slant).Multiply(back);
}

} // namespace

// Overwrites the record at an index that must already exist. The box and the stroke outline are
// made on the stored copy, so the caller's `c` does not get them and has to be read again through
// At if they are needed.
void ETextLine::StoreCharacter(int32_t index, const CCaractere& c)
{
    CCaractere& stored = At(index);
    stored = c;
    if (stored.m_code == 13 || stored.m_code == 32)
        TwoByTwoBox(stored);
    BuildStrokeOutline(stored, index);
}

void ETextLine::AppendCharacter(ViewMapping* view, CCaractere c, plat::gdi::DC* dc, int32_t outline)
{
    // A later record takes its pen, brush colour, slant and letter spacing from the record before
    // it, whatever the caller put there; its matrix, code and font stay the caller's. `last`
    // refers into m_chars, so everything needed from it is read before push_back, which may move
    // the records.
    if (!m_chars.empty()) {
        const CCaractere& last = m_chars.back();
        c.m_attrJ = m_spare1;
        c.m_valueJ = m_penWidthFactor;
        c.m_attrK = 0;
        c.m_attrI = 0;
        c.m_penColor = last.m_penColor;
        c.m_penWidth = last.m_penWidth;
        c.m_slant = last.m_slant;
        c.m_brushColor = last.m_brushColor;
        c.m_scaleD = last.m_scaleD;
        c.m_selected = 0;
        c.m_scaleA = m_scaleB;
        c.m_valueA = c.m_originX;
        c.m_valueB = c.m_originY;
        if (c.m_code == 13 || c.m_code == 32 || c.m_code == 1)
            TwoByTwoBox(c);
        c.m_scaleC = 1;
        c.m_glyphPaths.clear();
        if (c.m_fontKind == 0) {
            // The record isn't in the list yet, so the current size is passed as the index it is
            // about to get.
            BuildStrokeOutline(c, static_cast<int32_t>(m_chars.size()));
        } else if (outline) {
            ComputeTrueTypeMetrics(view, dc, c, 0);
            ReleaseTextFont(dc);
        }
        m_chars.push_back(c);
        return;
    }
    // The first record has no predecessor and takes its style from the line's own members. That
    // includes m_logFont, which replaces the font in `c`, so a caller such as SetText must set the
    // member first. Its TrueType metrics are computed whatever `outline` says, and m_scaleC is 0
    // here against 1 for later records.
    c.m_selected = 0;
    c.m_scaleA = m_scaleB;
    c.m_penColor = m_penColor;
    c.m_brushStyle = m_brushStyle;
    c.m_penWidth = m_penWidth;
    c.m_brushColor = m_brushColor;
    c.m_logFont = m_logFont;
    c.m_scaleD = CurrentTextSettings().CurrentTextStyle.letterSpacing;
    c.m_rotationCenterX = c.m_circlePointX = m_origin.x;
    c.m_rotationCenterY = c.m_circlePointY = m_origin.y;
    c.m_scaleC = 0;
    c.m_attrI = 0;
    c.m_valueA = c.m_originX;
    c.m_valueB = c.m_originY;
    c.m_box = {0, 0, 1, 1};
    c.m_attrJ = m_spare1;
    c.m_valueJ = m_penWidthFactor;
    c.m_attrK = 0;
    c.m_glyphPaths.clear();
    if (c.m_fontKind == 0) {
        BuildStrokeOutline(c, 0);
    } else {
        ComputeTrueTypeMetrics(view, dc, c, 1);
        ReleaseTextFont(dc);
    }
    m_chars.push_back(c);
}

void ETextLine::CopyFontOfPreviousCharacter(CCaractere& c) const
{
    if (m_chars.size() < 2)
        return;
    // The last record is the end of the text, so the one before it is the last real character.
    // Only the pen colour and the font record are copied; with fewer than two records the
    // character keeps its own.
    const CCaractere& previous = m_chars[m_chars.size() - 2];
    c.m_penColor = previous.m_penColor;
    c.m_logFont = previous.m_logFont;
}

IRect ETextLine::ApplyCurrentStyle(ViewMapping* view, plat::gdi::DC* dc, int32_t apply, CCaractere& c,
                                   int32_t index, int32_t respace)
{
    IRect area{0, 0, 0, 0};
    if (!apply)
        return area;
    c.m_matrix = m_currentMatrix;
    c.m_logFont = m_currentLogFont;
    c.m_fontKind = m_currentFontKind;
    c.m_fontFile = m_currentFontFile;
    c.m_penColor = m_currentPenColor;
    c.m_brushColor = m_currentBrushColor;
    c.m_brushStyle = m_currentBrushStyle;
    c.m_hatch = m_currentHatch;
    c.m_penWidth = m_currentPenWidth;
    c.m_penStyle = m_currentPenStyle;
    // Italic and underline have their own current values and must be written after the font
    // record, which would otherwise overwrite them.
    c.m_logFont.italic = static_cast<uint8_t>(m_currentItalic & 0xFF);
    c.m_logFont.underline = static_cast<uint8_t>(m_currentUnderline & 0xFF);
    c.m_scaleD = CurrentTextSettings().CurrentTextStyle.letterSpacing;
    c.m_scriptPosition = m_currentScriptPosition;
    if (respace)
        area = RespaceLinesForCharacter(view, dc, index, c);
    // Set a second time so that the record ends up with the current matrix, whatever the respacing
    // did to it.
    c.m_matrix = m_currentMatrix;
    return area;
}

// Copies the caret character's style into the edit settings, from which newly started text can
// take it. The matrix goes over with its translation; InitTextLine clears m02 and m12 in the
// record it builds, so the old position does not carry over to that record. The caret index must
// be valid.
void ETextLine::MakeCaretStyleCurrent()
{
    const CCaractere& k = At(m_caretIndex);
    EditSettings().currentBrushColour = k.m_brushColor;
    EditSettings().currentPenWidth = k.m_penWidth;
    EditSettings().currentPenColour = k.m_penColor;
    EditSettings().currentPenStyle = static_cast<uint32_t>(k.m_penStyle);
    EditSettings().CurrentBrushStyle = static_cast<uint32_t>(k.m_brushStyle);
    EditSettings().CurrentBrushHatch = k.m_hatch;
    EditTextSettings().CurrentTextStyle.height = GetCharacterScale(k);
    EditTextSettings().GlobalMatrix = k.m_matrix;
    EditTextSettings().CurrentTextFont.name = k.m_fontFile;
    EditTextSettings().CurrentTextFont.kind = k.m_fontKind;
    EditTextSettings().CurrentTextStyle.wordSpacing = m_wordSpacing;
    EditTextSettings().CurrentTextStyle.italic = k.m_logFont.italic ? 1.0 : 0.0;
    EditTextSettings().CurrentTextFont.record = k.m_logFont;
    m_currentScriptPosition = k.m_scriptPosition;
}

void ETextLine::AdjustItalicForFontKind(int32_t oldKind, const plat::gdi::FontRecord& oldFont,
                                        int32_t newKind, plat::gdi::FontRecord& target)
{
    if (!oldFont.italic)
        return;
    // Stroke text gets its italic from a slant in the matrix, TrueType text from the font record.
    // Going from stroke to TrueType takes the slant out, so that the letters don't lean twice; the
    // other way puts it in. The flag stays 1 in both cases, and a change within the same sort of
    // font alters nothing.
    if (oldKind == 0 && newKind != 0) {
        m_currentMatrix = SlantAboutOrigin(m_currentMatrix, -0.2094);
        target.italic = 1;
    } else if (oldKind != 0 && newKind == 0) {
        m_currentMatrix = SlantAboutOrigin(m_currentMatrix, 0.2094);
        target.italic = 1;
    }
}

void ETextLine::ResetCurrentStyle()
{
    m_currentItalic = 0;
    m_currentUnderline = 0;
    // Drops rotation, slant and any difference between width and height, keeping m00 as the size.
    // A matrix with m00 = 0.5, m01 = 0.1 and m11 = 0.4 becomes a plain 0.5 scale; the translation
    // stays.
    m_currentMatrix.m01 = 0.0;
    m_currentMatrix.m10 = 0.0;
    m_currentMatrix.m11 = m_currentMatrix.m00;
}

IRect ETextLine::SetUnderline(int32_t first, int32_t last, int32_t on)
{
    IRect area = At(first).m_box;
    for (int32_t i = first; i <= last; ++i) {
        CCaractere& c = At(i);
        // The flag is raised while the bar is measured because GetUnderlineRect returns just the
        // character box without it. The returned area thus includes the bar when the underline is
        // being removed as well, so the caller can repaint where it was. `last` is included in the
        // range.
        c.m_logFont.underline = 1;
        area = textline::Unite(area, GetUnderlineRect(c));
        c.m_logFont.underline = static_cast<uint8_t>(on);
    }
    Recalc(1);
    return area;
}

void ETextLine::CollectCharacterOutlines(PathArray& list)
{
    for (CCaractere& c : m_chars) {
        const Matrice glyph = AttachedOutlineMatrix(c);
        for (EPath& path : c.m_attachedPaths) {
            // The matrix is applied to the character's own path before the copy is handed over, so
            // the path left behind is no longer in its former coordinates. The character's paths
            // are cleared right after its outlines have been collected.
            path.ApplyMatrix(glyph, 0);
            list.push_back(path);
        }
        ClearCharacterPaths(c);
    }
}

void ETextLine::InitTextLine(ViewMapping* view, int32_t x, int32_t y, CCaractere& t)
{
    m_wordSpacing = CurrentTextSettings().CurrentTextStyle.wordSpacing;
    t.m_scaleB = CurrentTextSettings().CurrentTextStyle.height;
    m_currentSlant = CurrentTextSettings().CurrentTextStyle.italic;
    m_scaleB = t.m_scaleB;
    m_scaleC = t.m_scaleB * 10000.0;
    m_sparePoint1 = {-10000, -10000};
    m_sparePoint2 = {-10000, -10000};
    m_fontKind = CurrentTextSettings().CurrentTextFont.kind;
    m_currentScriptPosition = 0;
    t.m_fontKind = CurrentTextSettings().CurrentTextFont.kind;
    m_fontFile = CurrentTextSettings().CurrentTextFont.name;
    t.m_fontFile = m_fontFile;
    m_emHeight = CurrentTextSettings().CurrentTextStyle.formatFlag;
    m_penWidthFactor = m_scaleB;
    // With a view, x and y are client coordinates and are converted; without one they are taken as
    // document coordinates.
    m_origin = view ? view->ClientToDoc(IPoint{x, y}) : IPoint{x, y};
    t.m_slant = 0.0;
    t.m_scaleX = m_currentScaleX = CurrentTextSettings().CurrentTextStyle.condenseX;
    t.m_scaleY = m_currentScaleY = CurrentTextSettings().CurrentTextStyle.condenseY;
    t.m_valueC = t.m_valueD = 0.0;
    t.m_scaleD = CurrentTextSettings().CurrentTextStyle.letterSpacing;
    t.m_wordSpacing = t.m_scaleF = 1.0;
    t.m_attrF = t.m_attrG = 0;
    t.m_originX = t.m_originY = 0.0;
    t.m_code = 1;
    t.m_scaleA = m_scaleB;
    t.m_brushColor = CurrentSettings().currentBrushColour;
    t.m_penColor = CurrentSettings().currentPenColour;
    t.m_penStyle = static_cast<int32_t>(CurrentSettings().currentPenStyle);
    t.m_brushStyle = static_cast<int32_t>(CurrentSettings().CurrentBrushStyle);
    t.m_rotationCenterX = t.m_circlePointX = m_origin.x;
    t.m_rotationCenterY = t.m_circlePointY = m_origin.y;
    t.m_circleAngle = t.m_angle = 0.0;
    t.m_selected = 0;
    // The text transform is all zero until start-up sets it; a text line never takes that.
    if (CurrentTextSettings().GlobalMatrix.Determinant() == 0.0)
        t.m_matrix.SetIdentity();
    else
        t.m_matrix = CurrentTextSettings().GlobalMatrix;
    // Taken before the translation is cleared below, so the current matrix keeps the one from the
    // settings. The record's matrix loses it and is then moved to m_origin, which puts the first
    // character where the line starts.
    m_currentMatrix = t.m_matrix;
    t.m_box = {0, 0, 2, 2};
    t.m_valueA = t.m_valueB = 0.0;
    m_lineSpacing = CurrentTextSettings().CurrentTextStyle.lineSpacing;
    t.m_matrix.m02 = t.m_matrix.m12 = 0.0;
    t.m_attrI = t.m_textDescent = t.m_textAscent = t.m_ascent = t.m_descent = t.m_attrO = t.m_scriptPosition =
        0;
    t.m_logFont = CurrentTextSettings().CurrentTextFont.record;
    Matrice place;
    place.SetTranslation(m_origin.x, m_origin.y);
    MultiplyMatrices(t.m_matrix, place, t.m_matrix);
    m_penWidth = CurrentSettings().currentPenWidth;
    m_brushStyle = static_cast<int32_t>(CurrentSettings().CurrentBrushStyle);
    m_penColor = CurrentSettings().currentPenColour;
    m_brushColor = CurrentSettings().currentBrushColour;
    t.m_penWidth = m_penWidth;
    SetBoundRect({0, -3, 3, 3});
    m_letterSpacing = CurrentTextSettings().CurrentTextStyle.letterSpacing;
    m_startY = y;
    m_currentOrigin.y = TruncateToInt(m_scaleB * 10000.0);
    m_isNew = 0;
}

void ETextLine::ClearText(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    // The list must be empty before the append, so that AppendCharacter takes the branch for a
    // first record. Afterwards the line holds one record, the end of the text with code 1.
    m_chars.clear();
    InitTextLine(view, x, y, m_styleChar);
    ApplyCurrentFont(dc, m_styleChar);
    AppendCharacter(view, m_styleChar, dc, 1);
}

void ETextLine::SetText(const std::string& text, double height, int32_t x, int32_t y, plat::gdi::DC* dc,
                        ViewMapping* view, const std::string& fontFile, int32_t fontKind,
                        const plat::gdi::FontRecord& font, int32_t emHeight)
{
    m_origin = {0, 0};
    CCaractere t;
    InitTextLine(view, x, y, t);
    m_fontFile = fontFile;
    t.m_fontFile = fontFile;
    t.m_logFont = font;
    m_logFont = font;
    // The settings' transform is replaced by a plain scale of `height` at x, y, so rotation or
    // slant set for new text has no effect on this string.
    t.m_matrix.SetIdentity();
    t.m_matrix.m00 = t.m_matrix.m11 = height;
    t.m_matrix.m02 = x;
    t.m_matrix.m12 = y;
    t.m_fontKind = fontKind;
    if (fontKind != 0 && emHeight) {
        SelectCharacterFont(dc, t, 1);
        // Dividing by the ratio scales by ascent / 1000 about x, y: with an ascent of 800, a
        // height of 0.05 becomes 0.04 and the position stays. If no metrics can be read the ratio
        // is 1.0 and the size is unchanged.
        const double ratio = ReadFontMetrics(dc, t, 1);
        Matrice size;
        size.SetScaleAbout(x, y, 1.0 / ratio, 1.0 / ratio);
        MultiplyMatrices(t.m_matrix, size, t.m_matrix);
    }
    m_fontKind = fontKind;
    // The prepared record is used only when the line is empty. Otherwise the new string is typed
    // at the end of the text already there.
    if (m_chars.empty()) {
        CCaractere end = t;
        end.m_code = 1;
        AppendCharacter(view, end, dc, 1);
    }
    m_caretIndex = static_cast<int32_t>(m_chars.size()) - 1;
    for (char byte : plat::text::Utf8ToCp1252(text)) {
        // The cast through an unsigned byte keeps codes above 127 positive where char is signed:
        // 0xE9 is typed as 233, not -23. Line feeds are dropped, so a carriage return and line
        // feed pair gives one line break.
        const int32_t code = static_cast<uint8_t>(byte);
        if (code == 10)
            continue;
        IRect ignored;
        TypeCharacter(ignored, 0, view, dc, code, m_caretIndex,
                      CurrentTextSettings().TextInsertToggle ? 1 : 0, 0, 0);
    }
    Recalc(1);
    SyncTerminators();
    if (m_fontSelected)
        ReleaseTextFont(dc);
}

void ETextLine::PlaceTypedCharacter(ViewMapping* view, plat::gdi::DC* dc, int32_t i, int32_t code)
{
    // The record at i supplies the place and style for the typed character. At index 0 the copy is
    // first measured under the typed code, so that GetPlainAdvance gets metrics for it, and then
    // gets its end-of-text code back.
    CCaractere t = At(i);
    if (i == 0) {
        t.m_code = code;
        ComputeTrueTypeMetrics(view, dc, t, 1);
        t.m_code = 1;
    }
    const double advance = GetPlainAdvance(code, dc, view, t);
    AdjustKerning(1, i, code, dc);
    // Read again because AdjustKerning may have changed the record; the older copy would put back
    // the values from before.
    t = At(i);
    t.m_code = code;
    CopyFontOfPreviousCharacter(t);
    ClearCharacterPaths(t);
    ComputeTrueTypeMetrics(view, dc, t, 1);
    const bool atEnd = i == static_cast<int32_t>(m_chars.size()) - 1;
    if (atEnd) {
        // The typed character takes over the slot of the end-of-text record. It is stored before
        // `t` is moved, so it stays in place, and the moved copy with code 1 becomes the new end
        // one advance further on.
        StoreCharacter(i, t);
        MoveCharacterLocal(t, advance, 0.0);
        t.m_code = 1;
        AppendCharacter(view, t, dc, 1);
    } else {
        // Inside the text the character goes before the caret and the rest of its line moves
        // on by its advance.
        m_chars.insert(m_chars.begin() + i, t);
        StoreCharacter(i, t);
        ShiftLineLocal(advance, i + 1);
    }
}
