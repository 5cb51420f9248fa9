// The element operations a text line answers itself: moving, scaling, resizing, rotating and
// mirroring its characters, the pen and brush setters (the selected characters while the text
// is typed, all of them otherwise), its bounds, engraving depth and description, the refusal
// of knife cuts, the hit test on characters, and the measures between characters.

#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "elements/SGradient.h"
#include "elements/ETextLineSupport.h"

#include "elements/CutOutput.h"
#include "elements/DocumentHost.h"
#include "fonts/elements/StrokeFont.h"
#include "generated/ToolIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/Rects.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "elements/ViewMapping.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <cmath>

namespace {

// A text line keeps one matrix per character, and scaling, rotating and mirroring append a
// transform to each of these and then call Recalc, which rebuilds the character boxes and the
// line's bounds from the new matrices. Move adds the offset to boxes and bounds directly instead.
// The colour, style and hatch setters let ForTarget pick the characters, and ChangeRange copies,
// alters and stores each one, before or after the value is handed to EShape. Hit testing and the
// knife refusal read the boxes and bounds, so these must be current by then.
constexpr int TextLabel = 2676;         // "Texte"
constexpr int TrueTypeFontLabel = 2480; // "Police TrueType"
constexpr int StrokeFontLabel = 2481;   // "Police de découpe"
constexpr int FontNameLabel = 2650;     // "Nom de la police : "
constexpr int NoKnifeCutMessage = 2716; // "Impossible de couper le texte, ..."

// Both values equal GDI's PS_NULL and BS_NULL. IsPenNull and IsBrushNull compare the characters'
// styles with them.
constexpr int32_t NullPenStyle = 5;
constexpr int32_t NullBrushStyle = 1;

} // namespace

// ---- Geometry -----------------------------------------------------------------------------------

void ETextLine::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // Only the difference of the two points counts: from (10, 10) to (25, 5) shifts everything by
    // (15, -5).
    const int32_t dx = toX - fromX, dy = toY - fromY;
    SetBoundRect(textline::Offset(GetBoundRect(false), dx, dy));
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        CCaractere& c = m_chars[i];
        // The translation is multiplied in last, so it acts in document coordinates, after the
        // character's own scale and rotation.
        c.m_matrix = c.m_matrix.Multiply(textline::Translation(dx, dy));
        c.m_box = textline::Offset(c.m_box, dx, dy);
        c.m_circlePointX += dx;
        c.m_circlePointY += dy;
        if (static_cast<int32_t>(i) == m_caretIndex)
            SetCaretSegment(c);
    }
    // The origin and the circle centre belong to the whole line and move once, outside the loop.
    // An empty line still needs its origin moved, because Recalc places its bounds there.
    m_origin = {m_origin.x + dx, m_origin.y + dy};
    m_circleCenterX += dx;
    m_circleCenterY += dy;
    SetCurrentCharacter(m_caretIndex);
}

void ETextLine::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen)
{
    Matrice scale;
    scale.SetScale(factor, factor);
    // AboutPoint wraps the scale so that the given centre stays where it is; the same map then
    // serves every character.
    const Matrice map = textline::AboutPoint(centreX, centreY, scale);
    ForEachCharacter([&](CCaractere& c) { c.m_matrix = c.m_matrix.Multiply(map); });
    // The stored scale takes the factor without its sign, so a negative factor flips the
    // characters through their matrices while m_scaleB keeps its sign.
    m_scaleB *= std::fabs(factor);
    if (GetScalePenWidth() && scalePen)
        SetPenWidth(TruncateToInt(std::fabs(factor) * GetPenWidth()), 0);
    Recalc(1);
}

void ETextLine::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                             double factorY, int32_t scalePen)
{
    // The characters go first because ResizeCharacters measures from the bounds as they were
    // before the resize. The base class is then called with a zero pen flag, which leaves the pen
    // to the end of this method. An empty line passes -1 as the last index and is turned away
    // there.
    ResizeCharacters(0, static_cast<int32_t>(m_chars.size()) - 1, left, top, factorX, factorY);
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, 0);
    SetCurrentCharacter(m_caretIndex);
    Recalc(1);
    // One pen width cannot follow two factors, so it takes the mean of their absolute values:
    // factors 2 and 1 turn a width of 4 into 6.
    if (GetScalePenWidth() && scalePen)
        SetPenWidth(TruncateToInt((std::fabs(factorX) + std::fabs(factorY)) / 2.0 * GetPenWidth()), 0);
}

// Scales the characters first to last, both included, and moves the old top left corner of the
// line to (newLeft, newTop). The matrices and the reference points are mapped here, but the boxes
// are not; ResizeToRect calls Recalc for those.
void ETextLine::ResizeCharacters(int32_t first, int32_t last, int32_t newLeft, int32_t newTop, double sx,
                                 double sy)
{
    if (first < 0 || last < first)
        return;
    const IRect bounds = GetBoundRect(false);
    double ox = bounds.left, oy = bounds.top, nx = newLeft, ny = newTop;
    // A single character is scaled about its own origin and stays in place, so newLeft and newTop
    // have no effect on it.
    if (first == last) {
        GetCharacterOrigin(At(first), ox, oy);
        nx = ox;
        ny = oy;
    }
    double uniform = 1.0;
    for (int32_t i = first; i <= last; ++i) {
        CCaractere c = At(i);
        Matrice scale;
        // Factors closer than 0.01 count as one uniform scale, and sy wins: 1.504 and 1.5 both
        // become 1.5. Assigning sx keeps the point mapping below in step with the matrix. A
        // uniform scale is recorded in m_scaleA, an uneven one in m_scaleX and m_scaleY.
        if (std::fabs(sx - sy) < 0.01) {
            scale.SetScale(sy, sy);
            c.m_scaleA *= sy;
            sx = sy;
            uniform = sy;
        } else {
            scale.SetScale(sx, sy);
            c.m_scaleX *= sx;
            c.m_scaleY *= sy;
            // The line's current scale must take the factors once per resize, not once per
            // character, so the first character alone triggers it.
            if (i == 0) {
                m_currentScaleX *= sx;
                m_currentScaleY *= sy;
            }
        }
        // The factors apply from left to right: the reference corner goes to zero, the scale acts
        // there, and the result is carried to the new corner.
        c.m_matrix = c.m_matrix.Multiply(textline::Translation(-ox, -oy))
                         .Multiply(scale)
                         .Multiply(textline::Translation(nx, ny));
        const IRect now = GetBoundRect(false);
        // This is (x - left) * sx + nx written out. With left 100, nx 50 and sx 2, a point at 130
        // lands on 110.
        const auto mapX = [&](double x) { return x * sx - (now.left * sx - nx); };
        const auto mapY = [&](double y) { return y * sy - (now.top * sy - ny); };
        c.m_rotationCenterX = mapX(c.m_rotationCenterX);
        c.m_rotationCenterY = mapY(c.m_rotationCenterY);
        c.m_circlePointX = mapX(c.m_circlePointX);
        c.m_circlePointY = mapY(c.m_circlePointY);
        // The circle centre is shared by all characters; mapping it with each of them would scale
        // it repeatedly.
        if (i == 0) {
            m_circleCenterX = mapX(m_circleCenterX);
            m_circleCenterY = mapY(m_circleCenterY);
        }
        if (i == m_caretIndex)
            SetCaretSegment(c);
        // The loop worked on a copy, so nothing of the change reaches the line until it is stored.
        StoreCharacter(i, c);
    }
    // After an uneven resize this factor is still 1.0 and leaves m_scaleB alone.
    m_scaleB *= uniform;
    m_circleRadius *= sy;
    m_fullRedraw = 1;
}

// The angle comes in radians and is converted to degrees for the matrix, the gradient and
// m_rotation: Pi / 2 becomes 90. The gradient is turned with the opposite sign.
void ETextLine::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    if (m_gradient)
        m_gradient->Rotate(-angle * 180.0 / Pi);
    Recalc(1);
    Matrice turn;
    turn.SetRotation(angle * 180.0 / Pi);
    const Matrice map = textline::AboutPoint(centreX, centreY, turn);
    ForEachCharacter([&](CCaractere& c) { c.m_matrix = c.m_matrix.Multiply(map); });
    Recalc(1);
    // The total is summed without wrapping, so two turns of 270 degrees leave 540.
    m_rotation += angle * 180.0 / Pi;
}

// Mirrors about a vertical axis when x1 equals x2 and about a horizontal one when y1 equals y2,
// then shifts by dx or dy. If both pairs are equal, both mirrors run, which amounts to a half turn
// about that point. A slanted axis leaves the character matrices as they are.
void ETextLine::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    if (x1 == x2) {
        Matrice mirror;
        mirror.SetMirrorX();
        // Mirroring sends x to -x, and adding 2 * x1 brings the axis back to its place: with x1 =
        // 100 and dx = 0, a point at 130 goes to 70.
        const Matrice map = mirror.Multiply(textline::Translation(dx + 2.0 * x1, 0.0));
        ForEachCharacter([&](CCaractere& c) { c.m_matrix = c.m_matrix.Multiply(map); });
    }
    if (y1 == y2) {
        Matrice mirror;
        mirror.SetMirrorY();
        const Matrice map = mirror.Multiply(textline::Translation(0.0, dy + 2.0 * y1));
        ForEachCharacter([&](CCaractere& c) { c.m_matrix = c.m_matrix.Multiply(map); });
    }
    Recalc(1);
    if (m_gradient)
        m_gradient->Mirror(dx, dy);
}

// Moves the line sideways until the middle of its bounds lies on x. The equal y values keep its
// height: bounds from 20 to 60 aligned on 100 move by 60.
void ETextLine::AlignCenterX(int32_t x)
{
    const IRect bounds = GetBoundRect(false);
    const int32_t centre = (bounds.left + bounds.right) / 2;
    Move(centre, 0, x, 0);
}

// ---- Attributes -----------------------------------------------------------------------------------

bool ETextLine::IsBeingTyped()
{
    // The edit flag alone is not enough; once another tool is current, the setters act on the
    // whole text again.
    return m_textEditFlag != 0 && DocumentHost::Get().CurrentTool() == tool::Text;
}

bool ETextLine::HasTypedSelection() const
{
    // An index of -1 marks a missing end, and both ends are needed for a selection.
    return m_selectionFirst != -1 && m_selectionLast != -1;
}

// Applies a change to the characters first to last inclusive, after clamping the range to the
// line. On five characters, -3 to 50 becomes 0 to 4. An empty line or a reversed range runs no
// step.
template <typename Change> void ETextLine::ChangeRange(int32_t first, int32_t last, Change change)
{
    const int32_t end = std::min(last, static_cast<int32_t>(m_chars.size()) - 1);
    for (int32_t i = std::max(first, 0); i <= end; ++i) {
        CCaractere c = At(i);
        change(c);
        StoreCharacter(i, c);
    }
}

template <typename Apply> void ETextLine::ForTarget(Apply apply)
{
    if (IsBeingTyped()) {
        // While typing without a selection no existing character changes. The setters keep the
        // value in their m_current fields for this case.
        if (HasTypedSelection())
            apply(m_selectionFirst, m_selectionLast);
        return;
    }
    apply(0, static_cast<int32_t>(m_chars.size()) - 1);
}

void ETextLine::ApplyPenColorToRange(plat::gdi::Color colour, int32_t first, int32_t last)
{
    ChangeRange(first, last, [colour](CCaractere& c) {
        for (EPath& path : c.m_attachedPaths)
            path.SetPenColor(path.GetPenColor(), 0);
        // A character with a null pen would not show its new colour, so it is given style 0; other
        // styles are kept.
        if (c.m_penStyle == NullPenStyle)
            c.m_penStyle = 0;
        c.m_penColor = colour;
    });
}

void ETextLine::ApplyBrushColorToRange(plat::gdi::Color colour, int32_t first, int32_t last)
{
    ChangeRange(first, last, [colour](CCaractere& c) {
        for (EPath& path : c.m_attachedPaths)
            path.SetBrushColor(path.GetPenColor(), 0);
        // The style is reset along with the colour, so a character with a null or hatched brush
        // also ends up in the plain fill.
        c.m_brushStyle = 0;
        c.m_brushColor = colour;
    });
}

void ETextLine::ApplyPenStyleToRange(uint32_t style, int32_t first, int32_t last)
{
    ChangeRange(first, last, [this, style](CCaractere& c) {
        c.m_penStyle = static_cast<int32_t>(style);
        for (EPath& path : c.m_attachedPaths)
            path.SetPenStyle(style, 0);
        // After the loop m_styleChar holds a copy of the last character changed, taken once its
        // paths have the new style.
        m_styleChar = c;
    });
}

// The brush style stays as it is, so a hatch number alone does not turn a plain fill into a
// hatched one.
void ETextLine::ApplyHatchToRange(int32_t hatch, int32_t first, int32_t last)
{
    ChangeRange(first, last, [hatch](CCaractere& c) { c.m_hatch = hatch; });
}

void ETextLine::ApplyBrushStyleToRange(uint32_t style, int32_t first, int32_t last)
{
    ChangeRange(first, last, [style](CCaractere& c) { c.m_brushStyle = static_cast<int32_t>(style); });
}

void ETextLine::SetPenColor(plat::gdi::Color colour, int32_t flag)
{
    // An empty line returns before anything is recorded, shape colour included. SetBrushColor
    // differs: it stores its colour first and then checks.
    if (m_chars.empty())
        return;
    m_penColor = colour;
    // The current colour is updated during typing even when a selection exists, unlike the current
    // style and hatch, which change only without one.
    if (IsBeingTyped())
        m_currentPenColor = colour;
    ForTarget([&](int32_t first, int32_t last) { ApplyPenColorToRange(colour, first, last); });
    EShape::SetPenColor(colour, flag);
}

void ETextLine::SetBrushColor(plat::gdi::Color colour, int32_t flag)
{
    // The shape's own colour follows too: the document's colour commands and the composites
    // read the text's fill from it.
    EShape::SetBrushColor(colour, flag);
    // A plain colour takes over from the gradient by clearing the flag; the m_gradient object is
    // not touched here.
    m_gradientFlag = 0;
    m_brushColor = colour;
    if (m_chars.empty())
        return;
    if (IsBeingTyped())
        m_currentBrushColor = colour;
    ForTarget([&](int32_t first, int32_t last) { ApplyBrushColorToRange(colour, first, last); });
}

void ETextLine::SetPenStyle(uint32_t style, int32_t flag)
{
    // With a selection the style goes to the selected characters alone, and the current style
    // stays as it was.
    if (IsBeingTyped() && !HasTypedSelection())
        m_currentPenStyle = static_cast<int32_t>(style);
    ForTarget([&](int32_t first, int32_t last) { ApplyPenStyleToRange(style, first, last); });
    EShape::SetPenStyle(style, flag);
}

void ETextLine::SetBrushHatch(int32_t hatch, int32_t flag)
{
    if (IsBeingTyped() && !HasTypedSelection())
        m_currentHatch = hatch;
    ForTarget([&](int32_t first, int32_t last) { ApplyHatchToRange(hatch, first, last); });
    EShape::SetBrushHatch(hatch, flag);
}

void ETextLine::SetBrushStyle(uint32_t style, int32_t flag)
{
    if (IsBeingTyped() && !HasTypedSelection())
        m_currentBrushStyle = static_cast<int32_t>(style);
    ForTarget([&](int32_t first, int32_t last) { ApplyBrushStyleToRange(style, first, last); });
    EShape::SetBrushStyle(style, flag);
}

void ETextLine::SetPenWidth(int32_t width, int32_t flag)
{
    // The width does not go through ForTarget: during typing the characters already there keep
    // their width, selected or not.
    if (IsBeingTyped()) {
        m_currentPenWidth = width;
        EShape::SetPenWidth(width, flag);
        return;
    }
    if (m_chars.empty())
        return;
    ChangeRange(0, static_cast<int32_t>(m_chars.size()) - 1, [width](CCaractere& c) {
        c.m_penWidth = width;
        for (EPath& path : c.m_attachedPaths)
            path.SetPenWidth(width, 0);
    });
    EShape::SetPenWidth(width, flag);
}

bool ETextLine::IsPenNull()
{
    // One character with another style makes this false. An empty line answers true, since all_of
    // holds for an empty range; IsBrushNull does the same.
    return std::all_of(m_chars.begin(), m_chars.end(),
                       [](const CCaractere& c) { return c.m_penStyle == NullPenStyle; });
}

bool ETextLine::IsBrushNull()
{
    return std::all_of(m_chars.begin(), m_chars.end(),
                       [](const CCaractere& c) { return c.m_brushStyle == NullBrushStyle; });
}

// ---- Bounds, depth, description, knife cuts, hits ----------------------------------------------

void ETextLine::Recalc(int32_t)
{
    for (CCaractere& c : m_chars) {
        if (!IsDrawableCharacter(c))
            continue;
        // A font kind other than zero means a TrueType character; zero means a stroke font,
        // measured by its own routine.
        if (c.m_fontKind != 0)
            c.m_box = GetTrueTypeCharacterBox(c.m_code, c);
        else
            c.m_box = GetCharacterBox(c, c.m_code, nullptr, nullptr);
        if (!c.m_attachedPaths.empty())
            c.m_box = textline::Unite(c.m_box, GetAttachedPathsBox(c));
    }
    // Without characters the bounds shrink to the origin point, so the line keeps a position.
    if (m_chars.empty()) {
        SetBoundRect({m_origin.x, m_origin.y, m_origin.x, m_origin.y});
        return;
    }
    SetBoundRect(GetCharactersBox(0, 0, 0));
}

// The depth and the number of passes are kept in separate fields; GetEngraveDepth joins them again
// and returns 0 as the third value. SetDepth changes the depth and leaves the passes alone.
void ETextLine::SetEngraveDepth(EngraveDepth record)
{
    m_engraveDepth = record.depth;
    m_machining.passes = record.passes;
}

EngraveDepth ETextLine::GetEngraveDepth()
{
    return {m_engraveDepth, m_machining.passes, 0};
}

void ETextLine::SetDepth(double depth)
{
    m_engraveDepth = depth;
}

double ETextLine::GetDepth() const
{
    return m_engraveDepth;
}

void ETextLine::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    std::string start = GetText();
    // Keeps the first paragraph, at most 15 chars of it. Without a '\r' find gives npos, and the
    // minimum falls back to 15.
    start = start.substr(0, std::min(start.find('\r'), std::size_t{15}));
    lines.push_back(" -- " + plat::ui::LoadString(TextLabel) + ": " + start + "... --");
    // The first character's font file stands for the whole line; the line's own one is used while
    // there are no characters.
    const std::string fontFile = m_chars.empty() ? m_fontFile : m_chars.front().m_fontFile;
    const std::string name = plat::text::NameAfterLastSeparator(fontFile);
    if (m_fontKind != 0) {
        lines.push_back(plat::ui::LoadString(TrueTypeFontLabel));
        lines.push_back(plat::ui::LoadString(FontNameLabel) + name);
    } else {
        lines.push_back(plat::ui::LoadString(StrokeFontLabel));
        const std::string nameFile = FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, "WinFile.NAM");
        // The font's own name is the default, so a missing list or a missing entry both leave it
        // unchanged.
        std::string display =
            nameFile.empty() ? name : plat::IniFile(nameFile).GetString("FILE", name, name, 256);
        const std::size_t period = display.find('.');
        // The name is cut at its first period: "roman.v2.fnt" shows as "roman". A name without a
        // period leaves the label alone on its line.
        display = period == std::string::npos ? std::string() : display.substr(0, period);
        lines.push_back(plat::ui::LoadString(FontNameLabel) + display);
    }
    EShape::GetDescription(view, lines);
}

// Tells the user that text cannot be cut when the knife rectangle meets the bounds, and returns 0
// in either case.
int32_t ETextLine::RefuseCutInRect(const IRect& rect)
{
    IRect r = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    // The margin gives a straight knife stroke some area: a rectangle from x 10 to 10 is tested as
    // 8 to 12. Touching edges count as a meeting.
    r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    const IRect b = GetBoundRect(false);
    if (r.left <= b.right && b.left <= r.right && r.top <= b.bottom && b.top <= r.bottom)
        plat::ui::ShowMessage(plat::ui::LoadString(NoKnifeCutMessage), plat::ui::Buttons::Ok);
    return 0;
}

bool ETextLine::HitTestCharacters(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view || IsLocked())
        return false;
    for (const CCaractere& character : m_chars) {
        if (!IsDrawableCharacter(character))
            continue;
        // The box is compared in client coordinates, so the margin of 4 stays the same on screen
        // at any zoom. Normalizing makes the comparisons hold whichever way the mapping turns the
        // axes.
        const IRect client = view->DocRectToClient(character.m_box);
        const IRect r = NormalizedRect(client.left, client.top, client.right, client.bottom);
        if (x >= r.left - 4 && x <= r.right + 4 && y >= r.top - 4 && y <= r.bottom + 4)
            return true;
    }
    return false;
}

// ---- Measures between characters ------------------------------------------------------------------

bool ETextLine::GetBaselineFoot(const CCaractere& a, const CCaractere& b, IPoint& foot)
{
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    GetCharacterOrigin(a, ax, ay);
    GetCharacterOrigin(b, bx, by);
    // A second point far along the character's own x axis, sent through its matrix, gives the
    // baseline direction including any rotation.
    double ex = 1000.0, ey = 0.0;
    TransformPoint(a.m_matrix, ex, ey);
    double m1 = 0.0, k1 = 0.0, m2 = 0.0, k2 = 0.0;
    const int kind1 = LineEquationD(ax, ay, ex, ey, m1, k1);
    const int kind2 = PerpendicularLineEquationD(ax, ay, ex, ey, bx, by, m2, k2);
    int32_t x = 0, y = 0;
    if (IntersectLineEquations(m1, k1, kind1, m2, k2, kind2, x, y) != 1)
        return false;
    foot = {x, y};
    return true;
}

double ETextLine::GetAdvanceToNext(int32_t index)
{
    // The last character has no successor, so it gives 0.0, as does an index outside the line.
    if (index < 0 || index + 1 >= static_cast<int32_t>(m_chars.size()))
        return 0.0;
    const CCaractere& a = At(index);
    const CCaractere& b = At(index + 1);
    double ax = 0.0, ay = 0.0;
    GetCharacterOrigin(a, ax, ay);
    IPoint foot;
    // Measuring along the baseline ignores a vertical offset between the characters; the direct
    // distance between origins is the fallback.
    if (GetBaselineFoot(a, b, foot))
        return PointDistanceD(ax, ay, foot.x, foot.y);
    return GetOriginDistance(a, b);
}

double ETextLine::GetOriginDistance(const CCaractere& a, const CCaractere& b)
{
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    GetCharacterOrigin(a, ax, ay);
    GetCharacterOrigin(b, bx, by);
    return PointDistanceD(ax, ay, bx, by);
}

// Sends the attached paths to the cutter. A colour of -1 takes all of them; another value selects
// by the path's own pen colour, not the character's.
void ETextLine::CutCharacterPaths(const CCaractere& c, CutOutput& output, int64_t colour)
{
    for (const EPath& source : c.m_attachedPaths) {
        if (colour != -1 && static_cast<int64_t>(source.m_pen.color) != colour)
            continue;
        // Mapping works on a new path that holds just the kinds and points, so the stored outline
        // keeps its character coordinates. Recalc must follow the mapping, before the path is
        // output.
        EPath path;
        path.m_kinds = source.m_kinds;
        path.m_points = source.m_points;
        MapAttachedOutline(path, c);
        path.Recalc(0);
        output.OutputPath(&path);
    }
}
