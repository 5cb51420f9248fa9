// How a group looks on the screen, in exported pictures and on paper. A plain group lets its
// children draw themselves and adds clip paths; a transparency group draws each run of its
// leaves as one compound shape with the pen and brush of the run's first leaf.

#include "elements/EPicture.h"

#include "elements/EPath.h"
#include "elements/EPictureSupport.h"
#include "elements/EShape.h"
#include "elements/PrintWithValues.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

namespace {

inline constexpr int IDS_UNIT_LABEL = 2699;        // "Unité : "
inline constexpr int IDS_WIDTH_LABEL = 2461;       // "Lar.:"
inline constexpr int IDS_CLIP_NOT_HANDLED = 60723; // "pas traiter"

constexpr plat::gdi::Color DraftBlue = plat::gdi::MakeColor(0, 0, 128);

EShape* AsClipShape(SElem& element)
{
    auto* shape = dynamic_cast<EShape*>(&element);
    return shape && shape->m_whiteMask != 0 ? shape : nullptr;
}

bool HasGradient(SElem& element)
{
    auto* shape = dynamic_cast<EShape*>(&element);
    return shape && shape->m_gradientFlag == 1 && shape->m_gradient;
}

// The pen of a compound run: the leaf's style and colour with the group's cap and join, its
// width in device units. Only solid and inside-frame pens keep their width; every other style,
// a width under two units and the draft display draw one unit wide.
plat::gdi::PenRecord RunPen(SElem& leaf, EPicture& group, double scale, plat::gdi::Color colour,
                            uint32_t style)
{
    int32_t width = TruncateToInt(leaf.GetPenWidth() / (scale == 0.0 ? 1.0 : scale));
    const uint32_t line = style & plat::gdi::pen::StyleMask;
    if ((line != plat::gdi::pen::Solid && line != plat::gdi::pen::InsideFrame) || width <= 1 ||
        CurrentSettings().WireFrameMode)
        width = 1;
    const uint32_t word = line | plat::gdi::pen::Geometric | static_cast<uint32_t>(group.GetLineCap()) |
                          static_cast<uint32_t>(group.GetLineJoin());
    return plat::gdi::PenRecord{word, width, 0, colour};
}

} // namespace

// ---- Screen ---------------------------------------------------------------------------------------

void EPicture::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    namespace gdi = plat::gdi;
    const IRect visible = Normalized(clip);
    const int saved = dc->SaveDC();

    if (m_groupKind != Plain) {
        DrawTransparent(view, dc, visible);
    } else {
        gdi::GraphicsRegion region;
        // All zero means the caller does not cull: the clip paths alone restrict the children.
        if (visible != IRect{}) {
            const IRect doc = view->ClientRectToDoc(visible);
            region.Intersect(gdi::GraphicsRegion(
                gdi::RectF{static_cast<float>(doc.left), static_cast<float>(doc.top),
                           static_cast<float>(doc.Width()), static_cast<float>(doc.Height())}));
        }
        gdi::GraphicsPath clipPath(gdi::FillMode::Alternate);
        bool clipMet = false;
        Matrice identity;
        identity.SetIdentity();
        const int32_t count = GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            SElem& child = *m_children[static_cast<std::size_t>(i)];
            if (child.IsPath() && AsClipShape(child)) {
                // A clip path is never drawn: it narrows what the children after it show. The
                // region is narrowed once the clip paths in a row have been gathered.
                clipMet = true;
                clipPath.StartFigure();
                static_cast<EPath&>(child).ToGraphicsPath(clipPath, false, identity);
                clipPath.CloseFigure();
                SElem* next = i + 1 < count ? m_children[static_cast<std::size_t>(i + 1)].get() : nullptr;
                const bool lastOfRow = !next || !next->IsPath() || !AsClipShape(*next);
                if (lastOfRow) {
                    region.Intersect(gdi::GraphicsRegion(clipPath));
                    child.m_clipRegion = &region;
                }
                continue;
            }
            child.m_clipRegion = clipMet ? &region : nullptr;
            child.Draw(view, dc, clip, gdi::rop::CopyPen);
        }
        // The region dies with this call: no child may keep pointing at it.
        for (auto& child : m_children)
            child->m_clipRegion = nullptr;
    }

    SElem::Draw(view, dc, clip, rasterOp);
    dc->RestoreDC(saved);
}

void EPicture::DrawTransparent(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip)
{
    namespace gdi = plat::gdi;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        SElem& leaf = *m_children[static_cast<std::size_t>(i)];
        if (leaf.IsPicture()) {
            leaf.Draw(view, dc, clip, gdi::rop::CopyPen);
            continue;
        }
        if (AsClipShape(leaf) && !m_clipWarningShown) {
            m_clipWarningShown = true;
            plat::ui::ShowMessage(plat::ui::LoadString(IDS_CLIP_NOT_HANDLED), plat::ui::Buttons::Ok);
        }
        const int saved = dc->SaveDC();
        const bool gradient = HasGradient(leaf);
        dc->SetMiterLimit(GetMiterLimit());
        uint32_t brushStyle = leaf.GetBrushStyle();
        if (gradient) {
            dc->SelectPen(RunPen(leaf, *this, view->scaleX, leaf.GetPenColor(), leaf.GetPenStyle()));
            brushStyle = gdi::brush::Null;
        } else if (!dc->IsPrinting() && CurrentSettings().WireFrameMode) {
            dc->SelectPen(RunPen(leaf, *this, view->scaleX, DraftBlue, gdi::pen::Solid));
            brushStyle = gdi::brush::Null;
            dc->SelectBrush(gdi::BrushRecord{brushStyle, leaf.GetBrushColor(), GetBrushHatch()});
        } else {
            dc->SelectPen(RunPen(leaf, *this, view->scaleX, leaf.GetPenColor(), leaf.GetPenStyle()));
            dc->SelectBrush(gdi::BrushRecord{brushStyle, leaf.GetBrushColor(), GetBrushHatch()});
        }

        if (gradient || leaf.IsTextLine()) {
            BuildCompoundOutline(i, 1.0, nullptr, nullptr);
            PointList client;
            client.reserve(m_outlinePoints.size());
            for (IPoint p : m_outlinePoints)
                client.push_back(view->DocToClient(p));
            dc->SetPolyFillMode(epicture::PolyFillMode(m_groupKind));
            dc->BeginPath();
            epicture::DrawPolygons(*dc, client, m_outlineCounts);
            dc->EndPath();
            if (gradient) {
                // The gradient covers the leaf's fill rectangle in client pixels.
                auto& shape = dynamic_cast<EShape&>(leaf);
                epicture::StrokeGradientOutline(*dc, !m_outlineCounts.empty(), shape.m_gradient.get(), view,
                                                view->DocRectToClient(epicture::GradientArea(shape)));
            } else {
                const int stroked = dc->SaveDC();
                if (brushStyle == gdi::brush::Null)
                    dc->StrokePath();
                else
                    dc->StrokeAndFillPath();
                dc->RestoreDC(stroked);
            }
        } else {
            DrawCompoundRunAntialiased(dc, view, &leaf, i);
        }
        dc->RestoreDC(saved);
    }
}

void EPicture::DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (m_groupKind == Plain) {
        for (auto& child : m_children)
            child->DrawForExport(view, dc, clip, rasterOp);
        return;
    }
    // Each run of leaves goes out as one path of all its outlines, in thousandths of an inch
    // as the paths write themselves, under the group's fill rule: a reader fills the counters
    // and holes as the screen shows them. (The screen's own drawing maps to the view and
    // paints through an antialiased picture, which a metafile does not record.)
    namespace gdi = plat::gdi;
    constexpr double UnitsPerDot = 10.0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        SElem& leaf = *m_children[static_cast<std::size_t>(i)];
        if (leaf.IsPicture()) {
            leaf.DrawForExport(view, dc, clip, rasterOp);
            continue;
        }
        BuildCompoundOutline(i, UnitsPerDot, nullptr, nullptr);
        if (m_outlineCounts.empty())
            continue;
        const int saved = dc->SaveDC();
        dc->SetROP2(rasterOp);
        dc->SetMiterLimit(GetMiterLimit());
        dc->SelectPen(RunPen(leaf, *this, UnitsPerDot, leaf.GetPenColor(), leaf.GetPenStyle()));
        dc->SetPolyFillMode(epicture::PolyFillMode(m_groupKind));
        const bool gradient = HasGradient(leaf);
        const uint32_t brushStyle = gradient ? gdi::brush::Null : leaf.GetBrushStyle();
        dc->SelectBrush(gdi::BrushRecord{brushStyle, leaf.GetBrushColor(), GetBrushHatch()});
        dc->BeginPath();
        epicture::DrawPolygons(*dc, m_outlinePoints, m_outlineCounts);
        dc->EndPath();
        if (gradient) {
            auto& shape = dynamic_cast<EShape&>(leaf);
            const IRect area = epicture::GradientArea(shape);
            epicture::StrokeGradientOutline(
                *dc, true, shape.m_gradient.get(), nullptr,
                {TruncateToInt(area.left / UnitsPerDot), TruncateToInt(area.top / UnitsPerDot),
                 TruncateToInt(area.right / UnitsPerDot), TruncateToInt(area.bottom / UnitsPerDot)});
        } else if (brushStyle == gdi::brush::Null) {
            dc->StrokePath();
        } else {
            dc->StrokeAndFillPath();
        }
        dc->RestoreDC(saved);
    }
}

// ---- Paper ------------------------------------------------------------------------------------------

void EPicture::Print(plat::gdi::DC* dc, double scale, const IRect& clip)
{
    if (!dc)
        return;
    const int saved = dc->SaveDC();
    if (m_groupKind == Plain) {
        for (auto& child : m_children) {
            if (RectsOverlap(Normalized(child->GetBoundRect(false)), clip))
                child->Print(dc, scale, clip);
            if (PrintWithValues != 0)
                DrawLayoutNote(dc);
        }
    } else {
        PrintTransparent(dc, scale, clip);
    }
    SElem::Print(dc, scale, clip);
    dc->RestoreDC(saved);
}

void EPicture::PrintTransparent(plat::gdi::DC* dc, double scale, const IRect& clip)
{
    namespace gdi = plat::gdi;
    if (scale == 0.0)
        scale = 1.0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        SElem& leaf = *m_children[static_cast<std::size_t>(i)];
        if (leaf.IsPicture()) {
            leaf.Print(dc, scale, clip);
            continue;
        }
        // The run's first leaf gives the colours, as on the screen.
        BuildCompoundOutline(i, scale, dc, nullptr);
        const int saved = dc->SaveDC();
        dc->SetMiterLimit(GetMiterLimit());
        dc->SelectPen(RunPen(leaf, *this, scale, leaf.GetPenColor(), leaf.GetPenStyle()));
        dc->SetPolyFillMode(epicture::PolyFillMode(m_groupKind));
        if (HasGradient(leaf)) {
            dc->SelectBrush(gdi::stock::NullBrush());
            dc->BeginPath();
            epicture::DrawPolylines(*dc, m_outlinePoints, m_outlineCounts);
            dc->EndPath();
            // The gradient covers the leaf's fill rectangle divided by the scale.
            auto& shape = dynamic_cast<EShape&>(leaf);
            const IRect area = epicture::GradientArea(shape);
            epicture::StrokeGradientOutline(*dc, !m_outlineCounts.empty(), shape.m_gradient.get(), nullptr,
                                            {TruncateToInt(area.left / scale), TruncateToInt(area.top / scale),
                                             TruncateToInt(area.right / scale), TruncateToInt(area.bottom / scale)});
        } else {
            dc->SelectBrush(gdi::BrushRecord{leaf.GetBrushStyle(), leaf.GetBrushColor(), GetBrushHatch()});
            epicture::DrawPolygons(*dc, m_outlinePoints, m_outlineCounts);
        }
        dc->RestoreDC(saved);
    }
}

void EPicture::DrawLayoutNote(plat::gdi::DC* dc)
{
    if (!dc)
        return;
    const IRect bounds = GetBoundRect(false);
    const IRect& second = m_productionRect;
    auto number = [](double documentUnits) {
        return FormatNumber(InternalToUnit(documentUnits, 10000.0, CurrentGeometrySettings().MeasureUnit), 2);
    };
    const std::string text = "( X: " + number(second.left) + ", Y: " + number(second.top) + ") " +
                             plat::ui::LoadString(IDS_UNIT_LABEL) +
                             GetUnitName(CurrentGeometrySettings().MeasureUnit) + " <-- " +
                             plat::ui::LoadString(IDS_WIDTH_LABEL) +
                             number(static_cast<double>(second.right) - second.left) + " -->";
    dc->TextOut(bounds.left, bounds.top - 10, text);
}
