#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "elements/GroupLeafServices.h"
#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/Checked.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"
#include "platform/text/Text.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>

PLAT_IMPLEMENT_SERIAL(ETextLine, 105 | plat::VersionableSchema)

namespace {

constexpr double GlyphUnits = ETextLine::GlyphUnits;
constexpr double PlainAdvance = 0.6 * GlyphUnits;

[[noreturn]] void RefuseTextRecord()
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                 "text lines cannot be read or written by this version");
}

IPoint Apply(const Matrice& m, double x, double y)
{
    return {TruncateToInt(m.m00 * x + m.m01 * y + m.m02), TruncateToInt(m.m10 * x + m.m11 * y + m.m12)};
}

Matrice Translation(double dx, double dy)
{
    Matrice m;
    m.SetTranslation(dx, dy);
    return m;
}

// A group reaches the cut preparation and the outlines of the text lines it holds through
// its leaf services.
[[maybe_unused]] const bool groupServicesInstalled = [] {
    GroupLeafServices& services = LeafServices();
    services.textLineApplyCaretStyle = [](SElem& element) {
        if (ETextLine* line = element.GetTextLine())
            line->ApplyCaretCharacterStyle();
    };
    services.textLinePathsByColor = [](SElem& element, SElem::ElemList& list, plat::gdi::Color colour) {
        ETextLine* line = element.GetTextLine();
        if (!line)
            return;
        PathCopies outlines;
        line->ConvertToPaths(nullptr, nullptr, outlines);
        for (auto& outline : outlines)
            if (outline->GetPenColor() == colour)
                list.push_back(std::move(outline));
    };
    return true;
}();

} // namespace

// ---- Characters -------------------------------------------------------------------------------

CCaractere::CCaractere()
{
    m_matrix.SetIdentity();
}

CCaractere::CCaractere(const CCaractere& other) = default;
CCaractere& CCaractere::operator=(const CCaractere& other) = default;
CCaractere::~CCaractere() = default;

void CCaractere::SetPosition(int32_t x, int32_t y)
{
    m_matrix.m02 = x;
    m_matrix.m12 = y;
}

void CCaractere::Rotate(double angle, int32_t centreX, int32_t centreY)
{
    Matrice turn;
    turn.SetRotation(angle * 180.0 / Pi);
    m_matrix = m_matrix.Multiply(Translation(-centreX, -centreY))
                   .Multiply(turn)
                   .Multiply(Translation(centreX, centreY));
}

// ---- Construction and layout -------------------------------------------------------------------

ETextLine::ETextLine()
{
    m_closed = 1;
    m_gradientFlag = 0;
    m_machining.passes = 1;
}

ETextLine::~ETextLine() = default;

bool ETextLine::IsDrawableCharacter(int32_t code)
{
    return code != 1 && code != 9 && code != 13 && code != 32;
}

double ETextLine::Advance(const CCaractere& character) const
{
    if (character.m_code == 1 || character.m_code == 13)
        return 0.0;
    return PlainAdvance * GetCharacterScale(character);
}

IPoint ETextLine::GlyphPoint(const CCaractere& character, double x, double y)
{
    return Apply(character.m_matrix, x, y);
}

double ETextLine::GetCharacterScale(const CCaractere& character) const
{
    return std::hypot(character.m_matrix.m01, character.m_matrix.m11);
}

void ETextLine::SetText(const std::string& text, double heightInches, int32_t x, int32_t y, plat::gdi::DC*,
                        SView*, const std::string& fontName, int32_t fontKind,
                        const plat::gdi::FontRecord& font, int32_t)
{
    m_chars.clear();
    m_scaleB = heightInches;
    m_origin = {x, y};
    m_fontFile = fontName;
    m_fontKind = fontKind;
    m_logFont = font;
    std::string codes = plat::text::Utf8ToCp1252(text);
    codes.push_back('\x01');
    double pen = x;
    for (char byte : codes) {
        CCaractere character;
        character.m_code = static_cast<uint8_t>(byte);
        character.m_scaleB = heightInches;
        character.m_penColor = m_pen.color;
        character.m_penStyle = static_cast<int32_t>(m_pen.style);
        character.m_penWidth = m_pen.width;
        character.m_brushColor = m_brush.color;
        character.m_brushStyle = static_cast<int32_t>(m_brush.style);
        character.m_hatch = m_brush.hatch;
        character.m_matrix.SetScale(heightInches, heightInches);
        character.SetPosition(TruncateToInt(pen), y);
        pen += Advance(character);
        m_chars.push_back(character);
    }
    m_caretIndex = static_cast<int32_t>(m_chars.size()) - 1;
    Recalc(1);
}

double ETextLine::MeasureLine(int32_t count, plat::gdi::DC*, SView*)
{
    double advance = 0.0;
    for (int32_t i = 0; i < count; ++i)
        advance += Advance(plat::At(m_chars, i));
    return advance;
}

double ETextLine::MeasureRange(int32_t first, int32_t last, plat::gdi::DC*, SView*)
{
    double width = 0.0;
    for (int32_t i = first; i <= last; ++i)
        width += Advance(plat::At(m_chars, i));
    return width;
}

void ETextLine::SetCaretIndex(SView*, int32_t index)
{
    m_caretIndex = index;
}

// The caret is drawn by the text tool once it edits text lines.
void ETextLine::ShowCaret(SView*, plat::gdi::DC*, int32_t) {}

bool ETextLine::HitTestCharacters(SView* view, int32_t x, int32_t y)
{
    if (!view)
        return false;
    for (const CCaractere& character : m_chars) {
        if (!IsDrawableCharacter(character.m_code))
            continue;
        const IRect client = view->DocRectToClient(character.m_box);
        const IRect r = NormalizedRect(client.left, client.top, client.right, client.bottom);
        if (x >= r.left - 4 && x <= r.right + 4 && y >= r.top - 4 && y <= r.bottom + 4)
            return true;
    }
    return false;
}

void ETextLine::Recalc(int32_t)
{
    IRect bounds;
    bool any = false;
    for (CCaractere& character : m_chars) {
        const double advance = Advance(character) / std::max(GetCharacterScale(character), 1e-12);
        const IPoint corners[4] = {
            Apply(character.m_matrix, 0.0, 0.0), Apply(character.m_matrix, advance, 0.0),
            Apply(character.m_matrix, advance, GlyphUnits), Apply(character.m_matrix, 0.0, GlyphUnits)};
        IRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const IPoint& p : corners) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
        character.m_box = box;
        if (!IsDrawableCharacter(character.m_code))
            continue;
        if (!any)
            bounds = box;
        else
            bounds = {std::min(bounds.left, box.left), std::min(bounds.top, box.top),
                      std::max(bounds.right, box.right), std::max(bounds.bottom, box.bottom)};
        any = true;
    }
    if (any)
        SetBoundRect(bounds);
    else
        SetBoundRect({m_origin.x, m_origin.y, m_origin.x, m_origin.y});
}

// ---- Cut preparation, outlines and lines -------------------------------------------------------

void ETextLine::ApplyCaretCharacterStyle()
{
    ForEachCharacter([](CCaractere& c) {
        if (c.m_penStyle == static_cast<int32_t>(plat::gdi::pen::Null))
            c.m_penStyle = static_cast<int32_t>(plat::gdi::pen::Solid);
    });
}

void ETextLine::ConvertToPaths(SView*, plat::gdi::DC*, std::vector<std::unique_ptr<EPath>>& paths)
{
    for (const CCaractere& character : m_chars) {
        if (!IsDrawableCharacter(character.m_code))
            continue;
        const double advance = Advance(character) / std::max(GetCharacterScale(character), 1e-12);
        const IPoint corner = Apply(character.m_matrix, 0.0, 0.0);
        auto path = std::make_unique<EPath>();
        path->m_kinds.assign({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo});
        path->m_points.assign({corner, Apply(character.m_matrix, advance, 0.0),
                               Apply(character.m_matrix, advance, GlyphUnits),
                               Apply(character.m_matrix, 0.0, GlyphUnits), corner});
        path->m_closed = 1;
        path->m_pen = {static_cast<uint32_t>(character.m_penStyle), character.m_penWidth,
                       character.m_penWidth, character.m_penColor};
        path->m_brush = {static_cast<uint32_t>(character.m_brushStyle), character.m_brushColor,
                         character.m_hatch};
        path->m_doc = m_doc;
        path->Recalc(0);
        // A box without extent has no outline to cut.
        if (path->m_deleted)
            continue;
        paths.push_back(std::move(path));
    }
}

void ETextLine::BuildLineRects()
{
    m_lineRects.clear();
    bool lineOpen = true;
    IRect line{0, 0, 0, 0};
    bool lineHasBox = false;
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        const CCaractere& character = m_chars[i];
        if (character.m_code == 13) {
            m_lineRects.push_back(line);
            line = {0, 0, 0, 0};
            lineHasBox = false;
            // A line break that ends the array starts no line.
            lineOpen = i + 1 < m_chars.size();
            continue;
        }
        if (!IsDrawableCharacter(character.m_code))
            continue;
        const IRect box = NormalizedRect(character.m_box.left, character.m_box.top, character.m_box.right,
                                         character.m_box.bottom);
        line = lineHasBox ? IRect{std::min(line.left, box.left), std::min(line.top, box.top),
                                  std::max(line.right, box.right), std::max(line.bottom, box.bottom)}
                          : box;
        lineHasBox = true;
    }
    if (lineOpen && !m_chars.empty())
        m_lineRects.push_back(line);
}

// ---- Element interface ---------------------------------------------------------------------

void ETextLine::Serialize(plat::Archive&)
{
    RefuseTextRecord();
}

void ETextLine::ReadRawStream(plat::File&, int32_t&)
{
    RefuseTextRecord();
}

void ETextLine::WriteRawStream(plat::File&, int32_t)
{
    RefuseTextRecord();
}

bool ETextLine::IsSameKind(const SElem* other) const
{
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

bool ETextLine::IsPointInside(int32_t x, int32_t y)
{
    for (const CCaractere& character : m_chars)
        if (IsDrawableCharacter(character.m_code) &&
            IsPointInRectInclusive(x, y, character.m_box.left, character.m_box.top, character.m_box.right,
                                   character.m_box.bottom))
            return true;
    return false;
}

plat::gdi::Color ETextLine::GetCharacterPenColor(int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_chars.size())
        return m_pen.color;
    return m_chars[static_cast<std::size_t>(index)].m_penColor;
}

plat::gdi::Color ETextLine::GetCharacterBrushColor(int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_chars.size())
        return m_brush.color;
    return m_chars[static_cast<std::size_t>(index)].m_brushColor;
}

void ETextLine::Draw(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    SelectPenBrush(view, dc, 1);
    const int oldRop = dc->SetROP2(rasterOp);
    for (const CCaractere& character : m_chars) {
        if (!IsDrawableCharacter(character.m_code))
            continue;
        const double advance = Advance(character) / std::max(GetCharacterScale(character), 1e-12);
        const PointList outline = {view->DocToClient(Apply(character.m_matrix, 0.0, 0.0)),
                                   view->DocToClient(Apply(character.m_matrix, advance, 0.0)),
                                   view->DocToClient(Apply(character.m_matrix, advance, GlyphUnits)),
                                   view->DocToClient(Apply(character.m_matrix, 0.0, GlyphUnits))};
        dc->Polygon(outline);
    }
    dc->SetROP2(oldRop);
    ReleasePenBrush(dc);
    m_fullRedraw = 0;
    EShape::Draw(view, dc, clip, rasterOp);
}

template <typename ApplyTo> void ETextLine::ForEachCharacter(ApplyTo apply)
{
    for (CCaractere& character : m_chars)
        apply(character);
}

void ETextLine::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    const int32_t dx = toX - fromX, dy = toY - fromY;
    ForEachCharacter([&](CCaractere& c) {
        c.m_matrix.m02 += dx;
        c.m_matrix.m12 += dy;
        c.m_box = {c.m_box.left + dx, c.m_box.top + dy, c.m_box.right + dx, c.m_box.bottom + dy};
    });
    m_origin = {m_origin.x + dx, m_origin.y + dy};
    SElem::Move(fromX, fromY, toX, toY);
}

void ETextLine::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t)
{
    Matrice scale;
    scale.SetScaleAbout(centreX, centreY, factor, factor);
    ForEachCharacter([&](CCaractere& c) { c.m_matrix = c.m_matrix.Multiply(scale); });
    m_scaleB *= std::fabs(factor);
    Recalc(1);
}

void ETextLine::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                             double factorY, int32_t scalePen)
{
    const IRect old = GetBoundRect(false);
    Matrice map;
    map.SetIdentity();
    map.m00 = factorX;
    map.m02 = left - factorX * old.left;
    map.m11 = factorY;
    map.m12 = bottom - factorY * old.bottom;
    ForEachCharacter([&](CCaractere& c) { c.m_matrix = c.m_matrix.Multiply(map); });
    m_fullRedraw = 1;
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, scalePen);
    Recalc(1);
}

void ETextLine::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    ForEachCharacter([&](CCaractere& c) { c.Rotate(angle, centreX, centreY); });
    Recalc(1);
}

void ETextLine::RotateText(double angle, double centreX, double centreY)
{
    // The centre keeps its fractions: it is not rounded to a document unit first.
    Matrice turn;
    turn.SetRotation(angle - m_rotationAngle);
    const Matrice about =
        Translation(-centreX, -centreY).Multiply(turn).Multiply(Translation(centreX, centreY));
    ForEachCharacter([&](CCaractere& c) { c.m_matrix = c.m_matrix.Multiply(about); });
    m_rotationAngle = angle;
    m_rotationCenterX = centreX;
    m_rotationCenterY = centreY;
    m_fullRedraw = 1;
    Recalc(1);
}

void ETextLine::SetBrushColor(plat::gdi::Color colour, int32_t flag)
{
    EShape::SetBrushColor(colour, flag);
    ForEachCharacter([&](CCaractere& c) { c.m_brushColor = colour; });
}

void ETextLine::SetPenColor(plat::gdi::Color colour, int32_t flag)
{
    EShape::SetPenColor(colour, flag);
    ForEachCharacter([&](CCaractere& c) {
        c.m_penColor = colour;
        c.m_penStyle = static_cast<int32_t>(m_pen.style);
    });
}

void ETextLine::SetBrushStyle(uint32_t style, int32_t flag)
{
    EShape::SetBrushStyle(style, flag);
    ForEachCharacter([&](CCaractere& c) { c.m_brushStyle = static_cast<int32_t>(style); });
}

void ETextLine::SetPenStyle(uint32_t style, int32_t flag)
{
    EShape::SetPenStyle(style, flag);
    ForEachCharacter([&](CCaractere& c) { c.m_penStyle = static_cast<int32_t>(style); });
}

void ETextLine::SetBrushHatch(int32_t hatch, int32_t flag)
{
    EShape::SetBrushHatch(hatch, flag);
    ForEachCharacter([&](CCaractere& c) { c.m_hatch = hatch; });
}

void ETextLine::SetPenWidth(int32_t width, int32_t flag)
{
    EShape::SetPenWidth(width, flag);
    ForEachCharacter([&](CCaractere& c) { c.m_penWidth = width; });
}

// ---- Copies -------------------------------------------------------------------------------

void ETextLine::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const ETextLine*>(&other);
    if (!source || source == this)
        return;
    TakeShapeState(*source);
    m_chars = source->m_chars;
    m_caretIndex = source->m_caretIndex;
    m_fullRedraw = source->m_fullRedraw;
    m_origin = source->m_origin;
    m_scaleB = source->m_scaleB;
    m_fontFile = source->m_fontFile;
    m_fontKind = source->m_fontKind;
    m_logFont = source->m_logFont;
    m_pathPlacement = source->m_pathPlacement;
    m_pathDirection = source->m_pathDirection;
    m_pathInside = source->m_pathInside;
    m_pathShift = source->m_pathShift;
    m_pathDistance = source->m_pathDistance;
    m_onPath = source->m_onPath;
    m_rotationAngle = source->m_rotationAngle;
    m_rotationCenterX = source->m_rotationCenterX;
    m_rotationCenterY = source->m_rotationCenterY;
    m_lineRects = source->m_lineRects;
    m_gradientFlag = source->m_gradientFlag;
    m_gradient = source->m_gradient ? source->m_gradient->Clone() : nullptr;
    m_machining.engraveDepth = source->m_machining.engraveDepth;
    m_machining.passes = source->m_machining.passes;
}

std::unique_ptr<SElem> ETextLine::Clone()
{
    auto copy = std::make_unique<ETextLine>();
    copy->CopyFrom(*this);
    return copy;
}
