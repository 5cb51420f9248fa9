// Fonts and character metrics: the outline-size font, advances, glyph widths, kerning and the
// change of font of a whole text line.

#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"

#include "elements/TrueTypeFonts.h"
#include "fonts/elements/CurrentTextFont.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/GeoMath.h"
#include "platform/settings/Profile.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <cstring>

namespace {

// One font is shared by all callers, so each method loads the character's own font file before
// reading a width or kerning entry.
strokefont::LoadedFont& Loaded()
{
    return strokefont::LoadedFont::Instance();
}

// Two font records are the same font over their first 28 bytes and the face name.
bool SameFont(const plat::gdi::FontRecord& a, const plat::gdi::FontRecord& b)
{
    if (std::memcmp(&a, &b, 28) != 0)
        return false;
    // A name that fills the whole array has no closing zero, hence the bounded length here and the
    // test for the full size below. The check for a zero after the common part keeps Arial from
    // matching Arial Black.
    const std::size_t length = strnlen(b.faceName, sizeof b.faceName);
    return std::memcmp(a.faceName, b.faceName, length) == 0 &&
           (length == sizeof a.faceName || a.faceName[length] == 0);
}

// Accented letters kern as the plain letter the stroke fonts' table knows them by.
int32_t KerningLetter(int32_t code)
{
    // The low byte selects the case: 233 gives 101, the plain e. A code that is not listed comes
    // back whole, not cut to its low byte.
    switch (code & 0xFF) {
    case 196:
    case 241:
        return 110;
    case 197:
    case 209:
        return 78;
    case 199:
        return 67;
    case 201:
    case 230:
        return 69;
    case 214:
        return 65;
    case 220:
        return 85;
    case 224:
    case 226:
    case 228:
        return 97;
    case 229:
    case 249:
    case 251:
    case 252:
        return 117;
    case 231:
        return 99;
    case 232:
    case 233:
    case 234:
    case 235:
        return 101;
    case 236:
    case 237:
    case 238:
    case 239:
        return 105;
    case 242:
    case 243:
    case 244:
    case 246:
        return 111;
    default:
        return code;
    }
}

bool IsLetter(int32_t code)
{
    // Plain A to Z and a to z. GetKerning reads the stroke font's table only when both codes pass
    // this test.
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
}

} // namespace

// Makes the character's font the current one in m_font, from which the TrueType queries below
// read. The size is a fixed one for measuring, not that of the text, and the factor returned is
// 1.0 in each case.
double ETextLine::SelectCharacterFont(plat::gdi::DC*, CCaractere& c, int32_t emFlag)
{
    plat::gdi::FontRecord current = m_fontSelected ? m_font : plat::gdi::FontRecord{};
    int32_t height = 1000;
    // Chosen so that the ascent comes to 1000 units: an ascent of 800 gives a height of 1250. With
    // emFlag set, or an ascent of zero, the em height stays at 1000.
    if (emFlag == 0 && c.m_ascent != 0)
        height = static_cast<int32_t>(1000000 / c.m_ascent);
    const int32_t oldHeight = c.m_logFont.height;
    const int32_t oldWidth = c.m_logFont.width;
    const uint8_t oldUnderline = c.m_logFont.underline;
    // In a font record a negative height means the em height rather than the cell height. Height,
    // width and underline are changed only for the comparison and the copy into m_font, and are
    // put back below.
    c.m_logFont.height = -height;
    c.m_logFont.width = 0;
    c.m_logFont.underline = 0;
    c.m_logFont.outPrecision = 4;
    c.m_logFont.clipPrecision = 0;
    current.outPrecision = 4;
    current.clipPrecision = 0;
    // The same font is not selected twice, as the metrics calls come character by character.
    if (!m_fontSelected || !SameFont(c.m_logFont, current)) {
        if (m_fontSelected)
            ReleaseTextFont(nullptr);
        m_fontSelected = 1;
        m_font = c.m_logFont;
        m_fontHandle = 1;
    }
    c.m_logFont.height = oldHeight;
    c.m_logFont.width = oldWidth;
    c.m_logFont.underline = oldUnderline;
    return 1.0;
}

// Divides by the ascent's share of the em: at 800 of 1000 a visible height of 4000 becomes 5000.
// EmHeightToVisibleHeight does the reverse. Stroke fonts and height option 1 make no such
// difference.
double ETextLine::VisibleHeightToEmHeight(plat::gdi::DC* dc, CCaractere& c, double height)
{
    if (CurrentSettings().TrueTypeHeightOption == 1 || c.m_fontKind == 0)
        return height;
    SelectCharacterFont(dc, c, 1);
    truetype::Metrics metrics;
    // Without metrics, or with a zero ascent that would divide by zero, the height passes
    // unchanged.
    if (!truetype::OutlineMetrics(m_font, metrics) || metrics.outlineAscent == 0)
        return height;
    return height / (metrics.outlineAscent / 1000.0);
}

double ETextLine::EmHeightToVisibleHeight(ViewMapping*, CCaractere& c, double height)
{
    if (CurrentSettings().TrueTypeHeightOption == 1 || c.m_fontKind == 0)
        return height;
    // The flag 1 asks for an em of 1000, which is what makes the division by 1000 below a share of
    // the em.
    SelectCharacterFont(nullptr, c, 1);
    truetype::Metrics metrics;
    const bool known = truetype::OutlineMetrics(m_font, metrics);
    ReleaseTextFont(nullptr);
    const double ratio = known ? metrics.outlineAscent / 1000.0 : 0.0;
    return ratio == 0.0 ? height : height * ratio;
}

double ETextLine::TabAdvance(double originX)
{
    int32_t interval = plat::Profile::Application().GetInt("Preference", "TABULATEUR", 5000);
    // A tab interval of zero or less would divide by zero: the default stands in for it.
    if (interval <= 0)
        interval = 5000;
    // The stops are multiples of the interval, counted from the document's origin and not from the
    // start of the text. At 12300 with an interval of 5000 the remainder is 2300 and the advance
    // 2700, which leads to 15000.
    const int32_t remainder = TruncateToInt(originX) % interval;
    const int32_t advance = interval - remainder;
    // A stop closer than 10 units would leave no visible gap, so a whole interval is used: at 4995
    // the advance is 5000, not 5.
    return advance < 10 ? interval : advance;
}

double ETextLine::AbcAdvance(const CharacterAbc& abc, double factor, double letterSpacing)
{
    // Signed: a glyph whose A and C parts overhang its box has a small or negative advance,
    // which an unsigned sum would wrap into a huge one.
    const int64_t sum = static_cast<int64_t>(abc.a) + static_cast<int64_t>(abc.b) + abc.c;
    // A letter spacing of 0.12 is the neutral value and adds nothing. Parts of 50, 500 and 50 with
    // factor 1 give 6000, and a spacing of 0.22 makes it 7000.
    return static_cast<double>(sum) * factor * 10.0 + (letterSpacing - 0.12) * 10000.0;
}

// Gives -1.0 when the font cannot be loaded, so a caller has to test for it before using the
// width.
double ETextLine::StrokeWidthOfI(CCaractere& c)
{
    if (!LoadStrokeFont(c.m_fontFile))
        return -1.0;
    return Loaded().Width(73) / m_unitHeight;
}

// The advance in the character's own units, before its matrix. GetCharacterAdvance gives the
// length after the matrix, so the two must not be mixed in one sum.
double ETextLine::GetPlainAdvance(int32_t code, plat::gdi::DC* dc, ViewMapping*, CCaractere& c)
{
    if (code == 9)
        return TabAdvance(c.m_matrix.m02);
    if (c.m_fontKind != 0) {
        SelectCharacterFont(dc, c, 0);
        int32_t width = 0;
        truetype::CharWidth(m_font, code, width);
        double advance = 10 * width + (c.m_scaleD - 0.12) * 10000.0;
        if (code == 32)
            advance *= m_wordSpacing;
        return advance;
    }
    // The character's own font gives its width, whatever font was read last.
    if (!LoadStrokeFont(c.m_fontFile))
        return 0.0;
    const int32_t glyph = MapToFontCode(code);
    // The space takes the width of glyph 73 instead of one of its own, and the word spacing
    // stretches the letter spacing along with it.
    if (glyph == 32)
        return (Loaded().Width(73) / m_unitHeight + c.m_scaleD * 10000.0) * m_wordSpacing;
    return Loaded().Width(glyph) / m_unitHeight + c.m_scaleD * 10000.0;
}

double ETextLine::GetCharacterAdvance(int32_t code, plat::gdi::DC* dc, CCaractere& c, int32_t spacing,
                                      int32_t select)
{
    if (code == 1)
        return 0.0;
    // A tab is worked out from the document position, so it does not go through the matrix as the
    // other advances do.
    if (code == 9)
        return TabAdvance(c.m_matrix.m02);
    double letterSpacing = spacing ? c.m_scaleD : 0.0;
    if (c.m_fontKind != 0) {
        double factor = 1.0;
        if (select)
            SelectCharacterFont(dc, c, 0);
        else if (c.m_ascent != 0)
            factor = 1000.0 / c.m_ascent;
        if (!truetype::AbcWidths(m_font, code, c.m_abc)) {
            int32_t width = 0;
            if (!truetype::CharWidth(m_font, code, width))
                return 1.0;
            c.m_abc = {0, static_cast<uint32_t>(10 * width), 0};
        }
        // Cancels the 0.12 that AbcAdvance subtracts, so that no letter spacing remains.
        if (!spacing)
            letterSpacing = 0.12;
        double advance = GetLocalDistance(c, 0.0, 0.0, AbcAdvance(c.m_abc, factor, letterSpacing), 0.0);
        if (code == 32)
            advance *= m_wordSpacing;
        return advance;
    }
    if (!LoadStrokeFont(c.m_fontFile))
        return -1.0;
    const int32_t glyph = MapToFontCode(code);
    if (glyph == 32) {
        const double a = Loaded().Width(73) / m_unitHeight + letterSpacing * 10000.0;
        return GetLocalDistance(c, 0.0, 0.0, a, 0.0) * m_wordSpacing;
    }
    const double a = Loaded().Width(glyph) / m_unitHeight + letterSpacing * 10000.0;
    return std::fabs(GetLocalDistance(c, 0.0, 0.0, a, 0.0));
}

// Takes the character by value because SelectCharacterFont writes into its font record. The
// selected font is released before returning, so a caller that relied on it has to select again.
double ETextLine::GetGlyphWidth(CCaractere c, plat::gdi::DC* dc)
{
    if (c.m_fontKind != 0 || !IsDrawableCharacter(c)) {
        SelectCharacterFont(dc, c, 0);
        int32_t width = 0;
        truetype::CharWidth(m_font, c.m_code, width);
        ReleaseTextFont(dc);
        return 10 * width;
    }
    // The character's own font, whatever font was read last.
    if (!LoadStrokeFont(c.m_fontFile))
        return 0.0;
    const int32_t width = Loaded().Width(MapToFontCode(c.m_code));
    return width < 0 ? 0.0 : width / m_unitHeight;
}

int16_t ETextLine::GetKerning(const CCaractere& p, const CCaractere& q, plat::gdi::DC* dc)
{
    // Characters of different scale are not kerned with each other.
    if (GetCharacterScale(p) != GetCharacterScale(q))
        return 0;
    if (p.m_fontKind != 0) {
        CCaractere first = p;
        const double factor = SelectCharacterFont(dc, first, 0);
        // A positive result brings the two characters closer together, which is why callers
        // subtract it from the advance.
        return static_cast<int16_t>(TruncateToInt(GetTrueTypeKerning(p.m_code, q.m_code, dc) * factor));
    }
    std::string path = p.m_fontFile;
    if (!LoadStrokeFont(path))
        return -1;
    const int32_t a = KerningLetter(p.m_code);
    const int32_t b = KerningLetter(q.m_code);
    if (!IsLetter(a) || !IsLetter(b))
        return 0;
    return static_cast<int16_t>(TruncateToInt(Loaded().KerningEntry(a, b) / m_unitHeight));
}

int16_t ETextLine::GetKerningAt(int32_t index, plat::gdi::DC* dc)
{
    // The last character has no follower to kern with.
    if (index >= static_cast<int32_t>(m_chars.size()) - 1)
        return 0;
    return GetKerning(At(index), At(index + 1), dc);
}

int32_t ETextLine::GetTrueTypeKerning(int32_t first, int32_t second, plat::gdi::DC*)
{
    for (const truetype::Pair& pair : truetype::KerningPairs(m_font)) {
        // Relies on the pairs being sorted by their first character.
        if (pair.first > first)
            break;
        // Font tables give a tightening as a negative amount, so the sign is turned: -40 becomes
        // 40.
        if (pair.first == first && pair.second == second)
            return -pair.amount;
    }
    return 0;
}

void ETextLine::AdjustKerning(int32_t mode, int32_t index, int32_t code, plat::gdi::DC* dc)
{
    // Builds a character with another code but the same font and scale, so that a pair can be
    // measured without changing the text.
    auto withCode = [this](int32_t i, int32_t newCode) {
        CCaractere copy = At(i);
        copy.m_code = newCode;
        return copy;
    };
    auto kerning = [&](const CCaractere& p, const CCaractere& q) { return GetKerning(p, q, dc); };
    switch (mode) {
    case 1:
        if (index > 0) {
            const int16_t k = kerning(At(index - 1), withCode(index - 1, code));
            MoveCharacterLocal(At(index), -k, 0.0);
        }
        break;
    case 2:
        if (index > 0) {
            // The character at index now stands between two that were a pair. Their kerning is
            // given back, and then each of the two new pairs is applied from its second character
            // on. With 30 for the old pair and 10 and 5 for the new ones, index moves by 20 and
            // the rest by 15.
            ShiftLineLocal(kerning(At(index - 1), At(index + 1)), index);
            ShiftLineLocal(-kerning(At(index - 1), At(index)), index);
            ShiftLineLocal(-kerning(At(index), At(index + 1)), index + 1);
        } else {
            ShiftLineLocal(-kerning(At(0), At(1)), 1);
        }
        break;
    case 3:
        if (index > 0) {
            // For a changed code, the text moves by the kerning of the stored pair less that of
            // the pair with the new code, first before the character and then behind it.
            ShiftLineLocal(kerning(At(index - 1), At(index)) - kerning(At(index - 1), withCode(index, code)),
                           index);
            ShiftLineLocal(kerning(At(index), At(index + 1)) -
                               kerning(withCode(index + 1, code), At(index + 1)),
                           index + 1);
        } else {
            ShiftLineLocal(kerning(At(0), At(1)) - kerning(withCode(0, code), At(1)), 1);
        }
        break;
    default:
        break;
    }
}

// Gives the whole text one font and sets it again from left to right, each character placed by the
// advance and kerning of the one before. On a circle the characters keep their matrices and only
// the font and outlines change.
void ETextLine::SetFont(ViewMapping* view, plat::gdi::DC* dc, int32_t trueType, const std::string& fontFile,
                        int32_t caret)
{
    if (m_chars.empty())
        return;
    const bool circle = m_circleRadius != 0.0;
    m_letterSpacing = CurrentTextSettings().CurrentTextStyle.letterSpacing;
    std::string path = fontFile;
    if (trueType == 0) {
        LoadStrokeFont(path);
    } else {
        m_logFont = CurrentTextSettings().CurrentTextFont.record;
        m_currentLogFont = CurrentTextSettings().CurrentTextFont.record;
        CCaractere first = At(0);
        ApplyCurrentFont(dc, first);
    }
    double x0 = 0.0, y0 = 0.0;
    GetCharacterOrigin(At(0), x0, y0);
    // Off the circle every matrix derives from the first character's, so mixed sizes and slopes
    // become uniform.
    const Matrice firstMatrix = At(0).m_matrix;
    Matrice previousMatrix = firstMatrix;
    double advance = 0.0;
    double kerning = 0.0;
    int32_t line = 1;
    const int32_t count = static_cast<int32_t>(m_chars.size());
    for (int32_t i = 0; i < count; ++i) {
        CCaractere r = At(i);
        r.m_fontFile = path;
        r.m_attachedPaths.clear();
        r.m_fontKind = trueType;
        if (!circle)
            r.m_matrix = previousMatrix;
        if (trueType != 0) {
            r.m_logFont = CurrentTextSettings().CurrentTextFont.record;
            ComputeTrueTypeMetrics(view, dc, r, 1);
            At(i) = r;
        }
        if (i > 0) {
            if (!circle)
                MoveCharacterLocal(r, advance - kerning, 0.0);
            BuildStrokeOutline(At(i - 1), i - 1);
            if (At(i - 1).m_code == 13 && !circle) {
                double x = 0.0, y = 0.0;
                TransformPoint(r.m_matrix, x, y);
                Matrice move;
                // After a break the character first goes back to the origin of the first one and
                // then down in its own coordinates. With a spacing of 1.5 the third line has line
                // = 2 and goes down 30000.
                move.SetTranslation(x0 - x, y0 - y);
                MultiplyMatrices(r.m_matrix, move, r.m_matrix);
                MoveCharacterLocal(r, 0.0, -m_lineSpacing * 10000.0 * line);
                ++line;
            }
            if (!circle)
                previousMatrix = r.m_matrix;
        }
        BuildStrokeOutline(r, i);
        r.m_fontKind = trueType;
        At(i) = r;
        // Measured with the new font and used on the next turn of the loop, where it places the
        // following character.
        advance = GetPlainAdvance(r.m_code, dc, view, r);
        if (i != count - 1)
            kerning = GetKerning(r, At(i + 1), dc);
    }
    ShowCaret(view, dc, caret);
    // The caret can lie outside the text, so it is brought into range first.
    SetInsertionStyle(std::min(std::max(m_caretIndex, 0), count - 1));
    ReleaseTextFont(dc);
}

// Here -1 stands for the caret, and another index outside the text gives an empty name.
std::string ETextLine::GetCharacterFontName(int32_t index) const
{
    if (index == -1)
        index = m_caretIndex;
    return IsValidIndex(index) ? At(index).m_fontFile : std::string();
}

int32_t ETextLine::IsCharacterTrueType(int32_t index) const
{
    // Unlike GetCharacterFontName, an index outside the text falls back on the caret too.
    if (index == -1 || !IsValidIndex(index))
        index = m_caretIndex;
    return At(index).m_fontKind;
}

// Breaks, end marks, spaces and tabs do not count as text, and an empty text is blank.
bool ETextLine::IsBlankText() const
{
    for (const CCaractere& c : m_chars)
        if (c.m_code != 13 && c.m_code != 32 && c.m_code != 9 && c.m_code != 1)
            return false;
    return true;
}

// The angle at v between the directions to a and b, in degrees from 0 to 180 and without a sign
// for the side. For a (1,0), v (0,0) and b (1,1) the cosine is about 0.707 and the result 45.
double ETextLine::GetAngleAtVertex(double ax, double ay, double vx, double vy, double bx, double by)
{
    const double ux = ax - vx, uy = ay - vy, wx = bx - vx, wy = by - vy;
    const double lengths = std::hypot(ux, uy) * std::hypot(wx, wy);
    // With a or b on the vertex there is no direction to measure, and a right angle is returned
    // instead of dividing by zero.
    if (lengths == 0.0)
        return 90.0;
    // Rounding can carry the quotient just past 1 for points in line, where acos would give no
    // number.
    const double cosine = std::clamp((ux * wx + uy * wy) / lengths, -1.0, 1.0);
    return std::acos(cosine) * 180.0 / 3.141592653589793;
}
