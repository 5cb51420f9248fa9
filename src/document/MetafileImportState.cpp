// Metafile records turned into elements in document units (1/10000 inch, y upward).

#include "document/MetafileImportState.h"

#include "elements/CoordinateLimit.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "fonts/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/metafile/MetafileRecord.h"
#include "platform/system/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace emr = plat::metafile::emr;
namespace stock = plat::metafile::stock;

namespace {

bool IsEmptyRect(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

std::unique_ptr<EPath> NewOpenPath()
{
    auto path = std::make_unique<EPath>();
    path->m_closed = 0;
    return path;
}

} // namespace

void MetafileImportState::Reset()
{
    *this = MetafileImportState();
}

// ---- Mapping -----------------------------------------------------------------------------------

void MetafileImportState::FollowExtents()
{
    if (!anisotropic)
        return;
    // The x quotient keeps its sign, so a picture whose x runs leftward stays as drawn; the y
    // direction is the y factor's business, so only the size of the y quotient counts. A zero
    // extent (not set yet) leaves the scale as it was rather than divide by it or flatten
    // the drawing.
    if (windowExtentX != 0.0 && viewportExtentX != 0.0)
        scaleX = viewportExtentX / windowExtentX;
    if (windowExtentY != 0.0 && viewportExtentY != 0.0)
        scaleY = std::fabs(viewportExtentY / windowExtentY);
}

void MetafileImportState::OrientFromExtents()
{
    // Logical y grows upward when the window and the viewport run opposite ways in y.
    const bool opposite =
        (windowExtentY < 0 && viewportExtentY > 0) || (windowExtentY > 0 && viewportExtentY < 0);
    yFactor = opposite ? 1 : -1;
}

IPoint MetafileImportState::Map(int32_t x, int32_t y)
{
    FollowExtents();
    // Kept inside the drawable range, so that the sizes and centres made of mapped points
    // cannot overflow.
    return {ClampCoordinate(std::trunc(x * scaleX)), ClampCoordinate(std::trunc(y * scaleY * yFactor))};
}

IRect MetafileImportState::MapBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const IPoint a = Map(left, top);
    const IPoint b = Map(right, bottom);
    return NormalizedRect(a.x, a.y, b.x, b.y);
}

// ---- Styles --------------------------------------------------------------------------------------

void MetafileImportState::ApplyStyle(SElem& element) const
{
    element.SetPenColor(penColour, 0);
    element.SetPenWidth(penWidth, 0);
    element.SetPenStyle(penStyle, 0);
    element.SetBrushColor(brushColour, 0);
    element.SetBrushStyle(brushStyle, 0);
}

void MetafileImportState::ApplyPenOnly(SElem& element) const
{
    element.SetPenColor(penColour, 0);
    element.SetPenWidth(penWidth, 0);
    element.SetPenStyle(penStyle, 0);
}

void MetafileImportState::SelectObject(uint32_t handle)
{
    for (const MetafileObjectEntry& entry : objects) {
        if (entry.handle != handle)
            continue;
        if (entry.kind == MetafileObjectEntry::Brush) {
            brushColour = entry.colour;
            brushStyle = entry.style;
        } else {
            penColour = entry.colour;
            penStyle = entry.style;
            // A pen of width 0 draws one pixel wide: it must not vanish.
            penWidth = std::max(entry.width, 1);
        }
    }
    struct StockBrush {
        uint32_t handle;
        plat::gdi::Color colour;
    };
    static constexpr StockBrush stockBrushes[] = {
        {stock::WhiteBrush, 0xFFFFFF},
        {stock::LtGrayBrush, 0xC0C0C0},
        {stock::GrayBrush, 0x808080},
        {stock::BlackBrush, 0x000000},
    };
    for (const StockBrush& brush : stockBrushes) {
        if (brush.handle == handle) {
            brushColour = brush.colour;
            brushStyle = plat::gdi::brush::Solid;
        }
    }
}

void MetafileImportState::EndOfFile()
{
    clipRect = {};
    savedClipRects.clear();
    objects.clear();
    penColour = 0;
    penWidth = 150;
    penStyle = plat::gdi::pen::Solid;
    brushColour = 0;
    brushStyle = plat::gdi::brush::Solid;
}

// ---- Elements ------------------------------------------------------------------------------------

void MetafileImportState::AppendClipped(std::unique_ptr<EPath> path, SElem::ElemList& elements) const
{
    if (IsEmptyRect(clipRect)) {
        elements.push_back(std::move(path));
        return;
    }
    SElem::ElemList pieces;
    path->ClipPolylineToRect(clipRect.left, clipRect.top, clipRect.right, clipRect.bottom, pieces);
    for (auto& piece : pieces) {
        piece->Recalc(0);
        ApplyStyle(*piece);
        elements.push_back(std::move(piece));
    }
}

void MetafileImportState::AppendArc(const plat::metafile::Record& record, SElem::ElemList& elements)
{
    const IRect box = MapBox(record.box.left, record.box.top, record.box.right, record.box.bottom);
    const IPoint start = Map(record.arcStart.x, record.arcStart.y);
    const IPoint end = Map(record.arcEnd.x, record.arcEnd.y);
    if (start != end) {
        auto path = NewOpenPath();
        path->m_kinds = {PathMoveTo, PathArc};
        path->m_points = {start, {(box.left + box.right) / 2, (box.top + box.bottom) / 2}, {0, 0}, end};
        path->Recalc(0);
        ApplyPenOnly(*path);
        elements.push_back(std::move(path));
        return;
    }
    // Equal ends draw the whole outline.
    auto ellipse = std::make_unique<EEllipse>(box.left, box.top, box.right, box.bottom);
    ApplyPenOnly(*ellipse);
    ellipse->SetBrushStyle(plat::gdi::brush::Null, 0);
    elements.push_back(std::move(ellipse));
}

void MetafileImportState::AppendText(const plat::metafile::Record& record, SView* view,
                                     SElem::ElemList& elements)
{
    const bool wide = record.type == emr::ExtTextOutW;
    double heightInches = 0.0;
    if (wide) {
        heightInches = std::fabs(font.height / 10000.0);
    } else {
        // The 8-bit record measures its font against the window extent; without one the text
        // cannot be sized, and is left out rather than divided by zero.
        if (windowExtentX == 0.0)
            return;
        heightInches = std::fabs(font.height / windowExtentX);
    }
    const std::string text = record.text.ToUtf8();
    if (text.empty())
        return;
    FollowExtents();
    const int32_t x = TruncateToInt(record.text.reference.x * scaleX);
    const int32_t y = TruncateToInt(record.text.reference.y * scaleY * yFactor);

    CurrentTextFont.kind = 1;
    if (wide || fontSeen)
        CurrentTextFont.record = font;
    auto line = std::make_unique<ETextLine>();
    const std::string faceName(font.faceName, ::strnlen(font.faceName, sizeof font.faceName));
    line->SetText(text, heightInches, x, y, nullptr, view, faceName, 1, font, 0);
    line->SetPenStyle(plat::gdi::pen::Null, 0);
    line->SetBrushColor(textColour, 0);
    elements.push_back(std::move(line));
}

void MetafileImportState::ConvertRecord(const plat::metafile::Record& record, SView* view,
                                        SElem::ElemList& elements)
{
    if (screenPixelsPerInch == 0)
        screenPixelsPerInch = plat::system::ScreenPixelsPerInchX();

    const auto& points = record.points;
    auto mapped = [this](const plat::Point& p) { return Map(p.x, p.y); };

    switch (record.type) {
    case emr::PolyBezier:
    case emr::PolyBezier16:
    case emr::PolyBezierTo:
    case emr::PolyBezierTo16: {
        const bool fromCurrent = record.type == emr::PolyBezierTo || record.type == emr::PolyBezierTo16;
        if (points.empty())
            break;
        auto path = NewOpenPath();
        std::size_t next = 0;
        path->m_kinds.push_back(PathMoveTo);
        path->m_points.push_back(fromCurrent ? currentPosition : mapped(points[next++]));
        for (; next + 3 <= points.size(); next += 3) {
            path->m_kinds.push_back(PathBezier);
            for (std::size_t k = 0; k < 3; ++k)
                path->m_points.push_back(mapped(points[next + k]));
        }
        path->Recalc(0);
        ApplyStyle(*path);
        elements.push_back(std::move(path));
        if (fromCurrent)
            currentPosition = mapped(points.back());
        break;
    }
    case emr::Polygon:
    case emr::Polygon16: {
        if (points.empty())
            break;
        auto path = NewOpenPath();
        for (const plat::Point& p : points) {
            path->m_kinds.push_back(path->m_kinds.empty() ? PathMoveTo : PathLineTo);
            path->m_points.push_back(mapped(p));
        }
        path->m_kinds.push_back(PathLineTo);
        path->m_points.push_back(path->m_points.front());
        path->m_closed = 1;
        path->Recalc(0);
        ApplyStyle(*path);
        elements.push_back(std::move(path));
        break;
    }
    case emr::Polyline:
    case emr::Polyline16:
    case emr::PolylineTo:
    case emr::PolylineTo16: {
        const bool fromCurrent = record.type == emr::PolylineTo || record.type == emr::PolylineTo16;
        if (points.size() < 2)
            break;
        auto path = NewOpenPath();
        if (fromCurrent) {
            path->m_kinds.push_back(PathMoveTo);
            path->m_points.push_back(currentPosition);
        }
        for (const plat::Point& p : points) {
            path->m_kinds.push_back(path->m_kinds.empty() ? PathMoveTo : PathLineTo);
            path->m_points.push_back(mapped(p));
        }
        if (path->m_points.back() == path->m_points.front())
            path->m_closed = 1;
        path->Recalc(0);
        ApplyStyle(*path);
        if (fromCurrent)
            currentPosition = path->m_points.back();
        AppendClipped(std::move(path), elements);
        break;
    }
    case emr::PolyPolyline:
    case emr::PolyPolyline16:
    case emr::PolyPolygon:
    case emr::PolyPolygon16: {
        auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
        std::size_t first = 0;
        for (uint32_t count : record.polyCounts) {
            if (count == 0)
                continue;
            auto part = NewOpenPath();
            for (std::size_t k = first; k < first + count; ++k) {
                part->m_kinds.push_back(k == first ? PathMoveTo : PathLineTo);
                part->m_points.push_back(mapped(points[k]));
            }
            part->m_kinds.push_back(PathLineTo);
            part->m_points.push_back(part->m_points.front());
            part->m_closed = 1;
            part->Recalc(0);
            group->AddChildCopy(*part, view);
            first += count;
        }
        if (group->GetChildCount() == 0)
            break;
        ApplyStyle(*group);
        group->Recalc(0);
        elements.push_back(std::move(group));
        break;
    }
    case emr::SetWindowExtEx:
        windowExtentX = record.extent.cx;
        windowExtentY = record.extent.cy;
        OrientFromExtents();
        break;
    case emr::SetViewportExtEx:
        viewportExtentX = record.extent.cx;
        viewportExtentY = record.extent.cy;
        // Extents above 0 leave the y factor to the window extent and the mapping mode; a
        // flipped extent turns it at once.
        if (viewportExtentY < 0 || windowExtentY < 0)
            OrientFromExtents();
        break;
    case emr::Eof:
        EndOfFile();
        break;
    case emr::SetMapMode: {
        mapMode = static_cast<int32_t>(record.mapMode);
        anisotropic = false;
        auto fixed = [this](double unitsPerLogical, int32_t factor) {
            scaleX = scaleY = unitsPerLogical;
            yFactor = factor;
        };
        switch (record.mapMode) {
        case plat::metafile::mapmode::Text:
            fixed(10000.0 / screenPixelsPerInch, -1);
            break;
        case plat::metafile::mapmode::LoMetric:
            fixed(10000.0 / 254.0, 1);
            break;
        case plat::metafile::mapmode::HiMetric:
            fixed(10000.0 / 2540.0, 1);
            break;
        case plat::metafile::mapmode::LoEnglish:
            fixed(10000.0 / 100.0, 1);
            break;
        case plat::metafile::mapmode::HiEnglish:
            fixed(10000.0 / 1000.0, 1);
            break;
        case plat::metafile::mapmode::Twips:
            fixed(10000.0 / 1440.0, 1);
            break;
        case plat::metafile::mapmode::Isotropic:
            fixed(1.0, -1);
            break;
        case plat::metafile::mapmode::Anisotropic:
            scaleX = 10000.0 / 96.0;
            anisotropic = true;
            yFactor = -1;
            break;
        default:
            break;
        }
        break;
    }
    case emr::SetTextColor:
        textColour = record.color;
        break;
    case emr::MoveToEx:
        currentPosition = Map(record.point.x, record.point.y);
        break;
    case emr::IntersectClipRect: {
        const IRect rect = MapBox(record.box.left, record.box.top, record.box.right, record.box.bottom);
        if (IsEmptyRect(clipRect)) {
            clipRect = rect;
            break;
        }
        const IRect both{std::max(clipRect.left, rect.left), std::max(clipRect.top, rect.top),
                         std::min(clipRect.right, rect.right), std::min(clipRect.bottom, rect.bottom)};
        if (!IsEmptyRect(both))
            clipRect = both;
        break;
    }
    case emr::SaveDC:
        savedClipRects.push_back(clipRect);
        savedExtents = {windowExtentX, windowExtentY, viewportExtentX, viewportExtentY};
        break;
    case emr::RestoreDC:
        if (savedClipRects.empty())
            break;
        clipRect = savedClipRects.back();
        savedClipRects.pop_back();
        windowExtentX = savedExtents[0];
        windowExtentY = savedExtents[1];
        viewportExtentX = savedExtents[2];
        viewportExtentY = savedExtents[3];
        break;
    case emr::SelectObject:
        SelectObject(record.handle);
        break;
    case emr::CreatePen: {
        if (anisotropic && windowExtentX != 0.0)
            scaleX = 10000.0 / std::fabs(windowExtentX);
        MetafileObjectEntry entry;
        entry.handle = record.handle;
        entry.kind = MetafileObjectEntry::Pen;
        entry.style = record.pen.style;
        entry.width = ClampCoordinate(std::trunc(record.pen.width * scaleX));
        entry.colour = record.pen.color;
        objects.push_back(entry);
        break;
    }
    case emr::CreateBrushIndirect: {
        MetafileObjectEntry entry;
        entry.handle = record.handle;
        entry.kind = MetafileObjectEntry::Brush;
        entry.style = record.brush.style;
        entry.colour = record.brush.color;
        objects.push_back(entry);
        break;
    }
    case emr::DeleteObject:
        std::erase_if(objects, [&](const MetafileObjectEntry& e) { return e.handle == record.handle; });
        break;
    case emr::Ellipse:
    case emr::Pie: {
        const IRect box = MapBox(record.box.left, record.box.top, record.box.right, record.box.bottom);
        auto ellipse = std::make_unique<EEllipse>(box.left, box.top, box.right, box.bottom);
        if (record.type == emr::Pie) {
            const IPoint start = Map(record.arcStart.x, record.arcStart.y);
            const IPoint end = Map(record.arcEnd.x, record.arcEnd.y);
            ellipse->SetPiePoints(start.x, start.y, end.x, end.y);
        }
        ApplyStyle(*ellipse);
        elements.push_back(std::move(ellipse));
        break;
    }
    case emr::Rectangle:
    case emr::RoundRect: {
        // A rounded rectangle comes in with square corners.
        const IRect box = MapBox(record.box.left, record.box.top, record.box.right, record.box.bottom);
        auto path = NewOpenPath();
        path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        path->m_points = {{box.left, box.top},
                          {box.right, box.top},
                          {box.right, box.bottom},
                          {box.left, box.bottom},
                          {box.left, box.top}};
        path->m_closed = 1;
        path->Recalc(0);
        ApplyStyle(*path);
        elements.push_back(std::move(path));
        break;
    }
    case emr::Arc:
        AppendArc(record, elements);
        break;
    case emr::ArcTo:
        currentPosition = Map(record.arcEnd.x, record.arcEnd.y);
        AppendArc(record, elements);
        break;
    case emr::LineTo: {
        const IPoint to = Map(record.point.x, record.point.y);
        auto path = NewOpenPath();
        path->m_kinds = {PathMoveTo, PathLineTo};
        path->m_points = {currentPosition, to};
        path->Recalc(0);
        ApplyStyle(*path);
        currentPosition = to;
        AppendClipped(std::move(path), elements);
        break;
    }
    case emr::ExtCreateFontIndirectW:
        font = record.font.record;
        font.height = TruncateToInt(font.height * scaleX);
        font.width = TruncateToInt(font.width * scaleX);
        fontSeen = true;
        break;
    case emr::ExtTextOutA:
    case emr::ExtTextOutW:
        AppendText(record, view, elements);
        break;
    default:
        // Pictures (stretch-blit and stretch-DIB records) and every other record produce
        // nothing.
        break;
    }
}
