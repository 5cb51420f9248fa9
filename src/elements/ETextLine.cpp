/*
 * Implements the ownership and copying rules of a text line, along with its hit test and its
 * rotation. A text line holds its characters by value, and each character holds path arrays that
 * own their paths, so copying a line duplicates everything down to the single path. CopyFrom and
 * Clone both go through CopyFields, which takes the shape state first and the line's own fields
 * after it. Rotation changes each character's transform and then recomputes the bounds, because
 * the boxes used by the hit test depend on the transforms.
 */
#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"

#include "colours/elements/PenBrushSettings.h"
#include "elements/SGradient.h"
#include "fonts/elements/CurrentTextFont.h"
#include "fonts/elements/StrokeFont.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/Checked.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>

PLAT_IMPLEMENT_SERIAL(ETextLine, 105 | plat::VersionableSchema)

// ---- Path arrays ------------------------------------------------------------------------------

PathArray::PathArray(const PathArray& other)
{
    for (const EPath& path : other)
        push_back(path);
}

// The copy is completed before the swap, so if copying a path throws, this array keeps its old
// paths. The old ones are destroyed with the local copy.
PathArray& PathArray::operator=(const PathArray& other)
{
    if (this != &other) {
        PathArray copy(other);
        m_paths.swap(copy.m_paths);
    }
    return *this;
}

// Defaulted here rather than in the header, where EPath is only declared: destroying the
// unique_ptr elements needs the complete type.
PathArray::PathArray(PathArray&&) noexcept = default;
PathArray& PathArray::operator=(PathArray&&) noexcept = default;
PathArray::~PathArray() = default;

void PathArray::clear()
{
    m_paths.clear();
}

// Only what CopyPathData transfers reaches the new path. The caller keeps ownership of its own
// path, which may even be an element of this array.
void PathArray::push_back(const EPath& path)
{
    auto copy = std::make_unique<EPath>();
    copy->CopyPathData(path);
    m_paths.push_back(std::move(copy));
}

// The index must be below size(); it is not checked. Later paths move down by one, so a loop that
// erases index 2 finds the former path 3 there next.
void PathArray::erase(std::size_t index)
{
    m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- Characters -------------------------------------------------------------------------------

CCaractere::CCaractere()
{
    m_matrix.SetIdentity();
    m_brushStyle = static_cast<int32_t>(CurrentSettings().CurrentBrushStyle);
    m_hatch = CurrentSettings().CurrentBrushHatch;
}

// Assigns first and then corrects the pen style: 7 becomes 0, while 5 stays 5. The class declares
// no move constructor, so a vector of characters that reallocates also comes through here.
CCaractere::CCaractere(const CCaractere& other)
{
    *this = other;
    if (m_penStyle >= 7)
        m_penStyle = 0;
}

CCaractere& CCaractere::operator=(const CCaractere& other) = default;
CCaractere::~CCaractere() = default;

// Only the transform changes; the m_originX and m_originY cache and m_box keep their values.
void CCaractere::SetPosition(int32_t x, int32_t y)
{
    m_matrix.m02 = x;
    m_matrix.m12 = y;
}

void CCaractere::Rotate(double angle, int32_t centreX, int32_t centreY)
{
    Matrice turn;
    // SetRotation takes degrees while this method takes radians: Pi / 2 becomes 90. The products
    // that follow bring the centre to the origin, turn, and move it back, so their order matters.
    turn.SetRotation(angle * 180.0 / Pi);
    m_matrix = m_matrix.Multiply(textline::Translation(-centreX, -centreY))
                   .Multiply(turn)
                   .Multiply(textline::Translation(centreX, centreY));
}

bool CCaractere::IsUpright() const
{
    // The two scales must be exactly equal, while the off-diagonal terms may differ from zero by
    // less than 0.00001. Scales of 0.5 and 0.5000001 therefore do not count as upright.
    return m_matrix.m11 == m_matrix.m00 && std::fabs(m_matrix.m01) < 0.00001 &&
           std::fabs(m_matrix.m10) < 0.00001;
}

IRect CCaractere::GetBox(bool withPen) const
{
    if (!withPen)
        return m_box;
    // Grows by the full pen width, not half of it: a box from 100 to 300 with a pen of 5 becomes
    // 95 to 305.
    return {m_box.left - m_penWidth, m_box.top - m_penWidth, m_box.right + m_penWidth,
            m_box.bottom + m_penWidth};
}

// ---- Construction, copies, destruction ----------------------------------------------------------

ETextLine::ETextLine()
{
    m_workMatrix.SetIdentity();
    m_currentMatrix.SetIdentity();
    // The setting is an integer in thousandths, so the default 1099 gives a ratio of 1.099.
    m_heightRatio = plat::Profile::Application().GetInt("Preference", "HauteurRatio9to10", 1099) / 1000.0;
    m_penWidth = CurrentSettings().currentPenWidth;
    m_penColor = CurrentSettings().currentPenColour;
    m_brushColor = CurrentSettings().currentBrushColour;
    m_hatch = CurrentSettings().CurrentBrushHatch;
    m_brushStyle = static_cast<int32_t>(CurrentSettings().CurrentBrushStyle);
    m_fontKind = CurrentTextSettings().CurrentTextFont.kind;
    m_fontFile = CurrentTextSettings().CurrentTextFont.name;
    m_emHeight = CurrentTextSettings().CurrentTextStyle.formatFlag;
    // The spare points hold the caret segment; until a caret is placed, both ends stay at this
    // same position.
    m_sparePoint1 = {-1000, -1000};
    m_sparePoint2 = {-1000, -1000};
    m_machining.passes = 1;
    m_closed = 1;
    m_gradientFlag = 0;
    m_spare1 = 1;
}

ETextLine::~ETextLine()
{
    // FreeFontTables is static and gets no instance, so destroying a temporary clone runs it just
    // as destroying a line of the document does.
    FreeFontTables();
}

CCaractere& ETextLine::At(int32_t index)
{
    return plat::At(m_chars, index);
}

const CCaractere& ETextLine::At(int32_t index) const
{
    return plat::At(m_chars, index);
}

// Copies field by field, so a new member that copies should carry has to be added here. Working
// state such as m_trackerPoints, m_lineRects and the typed selection is left as it is in the
// target.
void ETextLine::CopyFields(const ETextLine& source)
{
    TakeShapeState(source);
    // A copy does not start out as being typed, even when its source is.
    m_textEditFlag = 0;
    SetBoundRect(source.m_bounds);
    m_fullRedraw = source.m_fullRedraw;
    m_cutMode = source.m_cutMode;
    m_optionI = source.m_optionI;
    m_styleChar = source.m_styleChar;
    m_logFont = source.m_logFont;
    m_isNew = source.m_isNew;
    m_fontKind = source.m_fontKind;
    m_fontFile = source.m_fontFile;
    m_fontCodeCount = source.m_fontCodeCount;
    m_origin = source.m_origin;
    m_currentOrigin = source.m_currentOrigin;
    m_caretIndex = source.m_caretIndex;
    m_letterSpacing = source.m_letterSpacing;
    m_valueC = source.m_valueC;
    m_spare1 = source.m_spare1;
    m_scaleC = source.m_scaleC;
    m_startY = source.m_startY;
    m_scaleA = source.m_scaleA;
    m_currentScaleX = source.m_currentScaleX;
    m_currentScaleY = source.m_currentScaleY;
    m_lineSpacing = source.m_lineSpacing;
    m_penWidth = source.m_penWidth;
    m_penColor = source.m_penColor;
    m_brushColor = source.m_brushColor;
    m_scaleB = source.m_scaleB;
    m_currentSlant = source.m_currentSlant;
    m_rotation = source.m_rotation;
    m_emHeight = source.m_emHeight;
    m_circleRadius = source.m_circleRadius;
    m_circleCenterX = source.m_circleCenterX;
    m_circleCenterY = source.m_circleCenterY;
    m_penWidthFactor = source.m_penWidthFactor;
    m_wordSpacing = source.m_wordSpacing;
    m_scaleD = source.m_scaleD;
    m_chars = source.m_chars;
    m_unitHeight = source.m_unitHeight;
    m_flagB = source.m_flagB;
    m_gradientFlag = source.m_gradientFlag;
    m_hideCharacters = source.m_hideCharacters;
    // The gradient has a single owner, so it is cloned; a source without one also clears the
    // gradient held here.
    m_gradient = source.m_gradient ? source.m_gradient->Clone() : nullptr;
    m_optionM = source.m_optionM;
    m_optionN = source.m_optionN;
    m_optionO = source.m_optionO;
    m_valueA = source.m_valueA;
    m_valueB = source.m_valueB;
    m_optionR = source.m_optionR;
    m_lastFontHeight = source.m_lastFontHeight;
    m_currentItalic = source.m_currentItalic;
    m_currentUnderline = source.m_currentUnderline;
    m_currentMatrix = source.m_currentMatrix;
    m_currentFontKind = source.m_currentFontKind;
    m_currentLogFont = source.m_currentLogFont;
    m_currentFontFile = source.m_currentFontFile;
    m_currentPenColor = source.m_currentPenColor;
    m_currentBrushColor = source.m_currentBrushColor;
    m_currentBrushStyle = source.m_currentBrushStyle;
    m_currentHatch = source.m_currentHatch;
    m_currentPenStyle = source.m_currentPenStyle;
    m_currentPenWidth = source.m_currentPenWidth;
    m_tag = source.m_tag;
    m_scalePenWidth = source.m_scalePenWidth;
    m_engraveDepth = source.m_engraveDepth;
    m_machining.engraveDepth = source.m_machining.engraveDepth;
    m_machining.passes = source.m_machining.passes;
    m_orderCounter = source.m_orderCounter;
}

void ETextLine::CopyFrom(const SElem& other)
{
    // An element of another kind is ignored without an error, and so is a copy onto itself.
    const auto* source = dynamic_cast<const ETextLine*>(&other);
    if (!source || source == this)
        return;
    CopyFields(*source);
}

std::unique_ptr<SElem> ETextLine::Clone()
{
    auto copy = std::make_unique<ETextLine>();
    copy->CopyFields(*this);
    // CopyFields leaves the caret segment out, so CopyFrom keeps the target's own segment while a
    // clone receives the source's.
    copy->m_sparePoint1 = m_sparePoint1;
    copy->m_sparePoint2 = m_sparePoint2;
    return copy;
}

// ---- Element interface ---------------------------------------------------------------------

bool ETextLine::IsSameKind(const SElem* other) const
{
    // The cast is needed because IsTextLine is not const. A null element gives false.
    return other && const_cast<SElem*>(other)->IsTextLine();
}

ETextLine* ETextLine::GetTextLine()
{
    return this;
}

bool ETextLine::IsTextLine()
{
    return true;
}

// Tests the character boxes rather than the bounds of the line, so a point in a wide gap between
// words misses. Edges count as inside, and the pen width is not added.
bool ETextLine::IsPointInside(int32_t x, int32_t y)
{
    for (const CCaractere& character : m_chars)
        if (IsDrawableCharacter(character) &&
            IsPointInRectInclusive(x, y, character.m_box.left, character.m_box.top, character.m_box.right,
                                   character.m_box.bottom))
            return true;
    return false;
}

void ETextLine::RotateCharacters(double angle, double centreX, double centreY)
{
    // The centre keeps its fractions: it is not rounded to a document unit first.
    Matrice turn;
    // The angle is in degrees here, unlike in CCaractere::Rotate. One combined matrix is built and
    // applied to every character, so they all turn about the same point and keep their relative
    // places.
    turn.SetRotation(angle);
    const Matrice about = textline::Translation(-centreX, -centreY)
                              .Multiply(turn)
                              .Multiply(textline::Translation(centreX, centreY));
    ForEachCharacter([&](CCaractere& c) {
        c.m_matrix = c.m_matrix.Multiply(about);
        c.m_angle = angle;
        c.m_rotationCenterX = centreX;
        c.m_rotationCenterY = centreY;
    });
    m_fullRedraw = 1;
    // The characters have moved, so the bounds must be computed again from them.
    Recalc(1);
    // The rotation accumulates over calls: turns of 30 and then 15 degrees add 45 in total, while
    // each character's m_angle holds only the last turn, 15.
    m_rotation += angle;
}
