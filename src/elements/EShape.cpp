/*
 * Keeps the pen, brush and gradient that every pen-and-brush element shares, and answers questions
 * about fill and bounds from them. A new shape resets its attributes, then loads the current pen
 * and brush from the settings, then clears its bounds. The setters for brush colour, style and
 * hatch drop the gradient, so code that changes both sets the gradient last, as CopyAttributesFrom
 * does. GetBoundRect builds on the element's bounds and adds the pen only on request.
 */
#include "elements/EShape.h"

#include "settings/ModelSettings.h"
#include "colours/elements/PenBrushSettings.h"
#include "elements/DocumentHost.h"
#include "elements/ElementStrings.h"
#include "elements/SGradient.h"
#include "geometry/Rects.h"
#include "platform/ui/StringTable.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

PLAT_IMPLEMENT_SERIAL(EShape, 105 | plat::VersionableSchema)

EShape::EShape()
{
    InitAttributes();
    LoadCurrentPenBrush();
    ClearBoundRect();
}

EShape::~EShape() = default;

void EShape::InitAttributes()
{
    m_recordVersion = 6;
    DeleteGradient();
    m_useGradientRect = 0;
    m_gradientRect = IRect{};
    m_machining = MachiningParams{};
    m_whiteMask = 0;
}

void EShape::LoadCurrentPenBrush()
{
    m_pen = plat::gdi::PenRecord{CurrentSettings().currentPenStyle, CurrentSettings().currentPenWidth, 0,
                                 CurrentSettings().currentPenColour};
    m_brush =
        plat::gdi::BrushRecord{CurrentSettings().CurrentBrushStyle, CurrentSettings().currentBrushColour,
                               CurrentSettings().CurrentBrushHatch};
}

void EShape::DeleteGradient()
{
    m_gradient.reset();
    m_gradientFlag = 0;
}

void EShape::CopyAttributesFrom(SElem& other)
{
    SetBrushColor(other.GetBrushColor(), 0);
    // The colour has to precede the style: EShape's SetPenColor turns a null pen solid, and
    // SetPenStyle then puts the source's null style back.
    SetPenColor(other.GetPenColor(), 0);
    SetBrushStyle(other.GetBrushStyle(), 0);
    SetPenStyle(other.GetPenStyle(), 0);
    SetPenWidth(other.GetPenWidth(), 0);

    // Elements that are not shapes have no gradient of their own.
    const auto* shape = dynamic_cast<const EShape*>(&other);
    m_useGradientRect = shape ? shape->m_useGradientRect : 0;
    m_gradientRect = shape ? shape->m_gradientRect : IRect{};
    // Flag and gradient are taken only together; if either is absent, both are cleared, so the
    // flag is not copied without a gradient behind it.
    if (shape && shape->m_gradientFlag != 0 && shape->m_gradient) {
        m_gradient = shape->m_gradient->Clone();
        m_gradientFlag = shape->m_gradientFlag;
    } else {
        DeleteGradient();
    }
}

// Gradient, gradient rectangle and white mask are not taken; a caller that needs them copies them
// itself.
void EShape::TakeShapeState(const EShape& source)
{
    Select(false);
    m_undoLevel = 0;
    m_undoAction = 0;
    m_pen = source.m_pen;
    m_brush = source.m_brush;
    m_doc = source.m_doc;
    m_bounds = source.m_bounds;
    m_deleted = source.m_deleted;
    m_closed = source.m_closed;
}

void EShape::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    SElem::GetDescription(view, lines);
    if (IsPicture() || IsBitmap())
        return;

    // Colours are named by the palette; without its window a temporary one does it.
    DocumentHost& palette = DocumentHost::Get();
    const std::string transparent = plat::ui::LoadString(IDS_TRANSPARENT_COLOUR);

    lines.push_back(plat::ui::LoadString(IDS_SHAPE_PEN_WIDTH) + DescribeLength(view, m_pen.width));
    lines.push_back(plat::ui::LoadString(IDS_SHAPE_PEN_COLOUR) +
                    (IsPenNull() ? transparent : palette.ColourName(m_pen.color)));
    std::string fill;
    // Tested before the brush, because the brush record keeps its style and colour underneath a
    // gradient.
    if (m_gradientFlag != 0)
        fill = plat::ui::LoadString(IDS_SHAPE_GRADIENT);
    else if (IsBrushNull())
        fill = transparent;
    else
        fill = palette.ColourName(m_brush.color);
    lines.push_back(plat::ui::LoadString(IDS_SHAPE_BRUSH_COLOUR) + fill);
}

bool EShape::IsFilled()
{
    // A solid brush fills closed shapes only, while a hatched brush or a gradient flag of 1 counts
    // even for an open one.
    return (m_closed != 0 && m_brush.style == plat::gdi::brush::Solid) ||
           m_brush.style == plat::gdi::brush::Hatched || m_gradientFlag == 1;
}

void EShape::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    SElem::Draw(view, dc, clip, rasterOp);
}

IRect EShape::GetBoundRect(bool withPen)
{
    IRect r = SElem::GetBoundRect(withPen);
    if (withPen && !CurrentSettings().WireFrameMode && m_pen.style == plat::gdi::pen::Solid) {
        // Integer halving: a pen 5 wide adds 2 on each side.
        const int32_t half = m_pen.width / 2;
        r = {r.left - half, r.top - half, r.right + half, r.bottom + half};
    }
    r = NormalizedRect(r.left, r.top, r.right, r.bottom);
    // Gives flat shapes some extent, so that a vertical line at x = 50 reports 48 to 52.
    if (r.Width() == 0) {
        r.left -= 2;
        r.right += 2;
    }
    if (r.Height() == 0) {
        r.top -= 2;
        r.bottom += 2;
    }
    return r;
}

// Copies nothing, so a kind without its own CopyFrom stays unchanged.
void EShape::CopyFrom(const SElem&) {}

bool EShape::IsPenNull()
{
    return m_pen.style == plat::gdi::pen::Null;
}
bool EShape::IsBrushNull()
{
    return m_brush.style == plat::gdi::brush::Null;
}

void EShape::SetBrushColor(plat::gdi::Color colour, int32_t)
{
    DeleteGradient();
    m_brush.color = colour;
}

void EShape::SetPenColor(plat::gdi::Color colour, int32_t)
{
    m_pen.color = colour;
    // Giving a colour to a shape without a pen makes its outline visible.
    if (m_pen.style == plat::gdi::pen::Null)
        m_pen.style = plat::gdi::pen::Solid;
}

void EShape::SetBrushStyle(uint32_t style, int32_t)
{
    DeleteGradient();
    m_brush.style = style;
}

void EShape::SetPenStyle(uint32_t style, int32_t)
{
    m_pen.style = style;
}

void EShape::SetBrushHatch(int32_t hatch, int32_t)
{
    DeleteGradient();
    m_brush.hatch = hatch;
}

void EShape::SetPenWidth(int32_t width, int32_t)
{
    m_pen.width = width;
}

plat::gdi::Color EShape::GetPenColor()
{
    return m_pen.color;
}
plat::gdi::Color EShape::GetBrushColor()
{
    return m_brush.color;
}
int32_t EShape::GetBrushHatch()
{
    return m_brush.hatch;
}
uint32_t EShape::GetBrushStyle()
{
    return m_brush.style;
}
uint32_t EShape::GetPenStyle()
{
    return m_pen.style;
}
int32_t EShape::GetPenWidth()
{
    return m_pen.width;
}
