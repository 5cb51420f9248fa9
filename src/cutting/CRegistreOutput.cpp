// The mark on screen, on paper, in the cut job and as working paths of the output lists.

#include "cutting/CRegistre.h"

#include "elements/CutOutput.h"
#include "elements/EPath.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <algorithm>

namespace gdi = plat::gdi;

namespace {

// The figures of an outline in device points as GDI paths, each stroked when the next one
// starts; the last one, optionally closed, is stroked, or stroked and filled. Points before
// the first move belong to no figure and are not drawn.
void StrokeFigures(gdi::DC& dc, const std::vector<plat::Point>& points, const std::vector<uint8_t>& kinds,
                   bool closeLast, bool fillLast)
{
    const std::size_t count = std::min(points.size(), kinds.size());
    bool open = false;
    std::size_t i = 0;
    while (i < count) {
        const uint8_t kind = kinds[i];
        if (kind == CRegistre::KindMove) {
            if (open) {
                dc.EndPath();
                dc.StrokePath();
            }
            dc.BeginPath();
            dc.MoveTo(points[i].x, points[i].y);
            open = true;
            ++i;
        } else if (kind == CRegistre::KindLine && open) {
            dc.LineTo(points[i].x, points[i].y);
            ++i;
        } else if (kind == CRegistre::KindBezier && open && i + 3 <= count) {
            dc.PolyBezierTo(std::span<const plat::Point>(points.data() + i, 3));
            i += 3;
        } else {
            ++i;
        }
    }
    if (!open)
        return;
    if (closeLast)
        dc.CloseFigure();
    dc.EndPath();
    if (fillLast)
        dc.StrokeAndFillPath();
    else
        dc.StrokePath();
}

} // namespace

void CRegistre::Draw(ViewMapping* view, gdi::DC* dc, const IRect&, int32_t rasterOp)
{
    if (!view || !dc || m_outlinePoints.empty())
        return;
    const int saved = dc->SaveDC();
    if (rasterOp != 0)
        dc->SetROP2(rasterOp);
    std::vector<plat::Point> client;
    client.reserve(m_outlinePoints.size());
    for (IPoint p : m_outlinePoints) {
        const IPoint c = view->DocToClient(TransformPoint(p));
        client.push_back({c.x, c.y});
    }

    if (m_markType == CornerMark) {
        m_pen.color = gdi::MakeColor(7, 0, 0);
        m_pen.style = gdi::pen::Solid;
        const int32_t width = view->scaleX != 0.0 ? static_cast<int32_t>(m_pen.width / view->scaleX) : 1;
        const gdi::PenRecord previous = dc->SelectPen({gdi::pen::Solid, width, 0, m_pen.color});
        std::vector<plat::Point> run;
        auto flush = [&] {
            if (!run.empty())
                dc->Polyline(run);
            run.clear();
        };
        const std::size_t count = std::min(client.size(), m_outlineKinds.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (m_outlineKinds[i] == KindMove) {
                flush();
                run.push_back(client[i]);
            } else if (m_outlineKinds[i] == KindLine) {
                run.push_back(client[i]);
            }
        }
        flush();
        dc->SelectPen(previous);
    } else {
        const gdi::BrushRecord previous = dc->SelectBrush(m_markBrush);
        StrokeFigures(*dc, client, m_outlineKinds, true, m_markType == SquareMark);
        dc->SelectBrush(previous);
    }
    dc->RestoreDC(saved);
}

void CRegistre::Print(gdi::DC* dc, double scale, const IRect&)
{
    if (!dc || m_outlinePoints.empty() || scale == 0.0)
        return;
    const gdi::BrushRecord previousBrush = dc->SelectBrush(m_markBrush);
    const gdi::PenRecord previousPen = dc->GetPen();
    if (m_markType == CornerMark)
        CreatePenBrush(dc, scale * 1000.0);
    else
        dc->SelectPen(gdi::stock::BlackPen());
    std::vector<plat::Point> device;
    device.reserve(m_outlinePoints.size());
    for (IPoint p : m_outlinePoints) {
        const IPoint q = TransformPoint(p);
        device.push_back({static_cast<int32_t>(q.x / scale), static_cast<int32_t>(q.y / scale)});
    }
    StrokeFigures(*dc, device, m_outlineKinds, false, m_markType == SquareMark);
    if (m_markType == CornerMark)
        ReleasePenBrush(dc);
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
}

std::vector<std::unique_ptr<EPath>> CRegistre::FigurePaths() const
{
    std::vector<std::unique_ptr<EPath>> figures;
    const std::size_t count = std::min(m_outlinePoints.size(), m_outlineKinds.size());
    std::size_t i = 0;
    while (i < count) {
        const uint8_t kind = m_outlineKinds[i];
        if (kind == KindMove) {
            auto figure = std::make_unique<EPath>();
            figure->m_kinds = {PathMoveTo};
            figure->m_points = {TransformPoint(m_outlinePoints[i])};
            figures.push_back(std::move(figure));
            ++i;
        } else if (kind == KindLine || kind == KindBezier) {
            // A line or curve with no figure to belong to ends the outline here.
            if (figures.empty())
                break;
            EPath& figure = *figures.back();
            if (kind == KindLine) {
                figure.m_kinds.push_back(PathLineTo);
                figure.m_points.push_back(TransformPoint(m_outlinePoints[i]));
                ++i;
            } else {
                if (i + 3 > count)
                    break;
                figure.m_kinds.push_back(PathBezier);
                for (int k = 0; k < 3; ++k)
                    figure.m_points.push_back(TransformPoint(m_outlinePoints[i + k]));
                i += 3;
            }
        } else {
            ++i;
        }
    }
    for (auto& figure : figures) {
        // A corner's arms are an open figure: closing it would cut the diagonal between them.
        figure->m_closed = figure->m_points.front() == figure->m_points.back() ? 1 : 0;
        figure->m_doc = m_doc;
        figure->Recalc(0);
    }
    return figures;
}

void CRegistre::AppendToCutJob(int32_t, int32_t, CutOutput* output, CCutInfo*)
{
    if (!output || m_markType == SquareMark)
        return;
    for (auto& figure : FigurePaths())
        output->OutputPath(figure.get());
}

void CRegistre::AppendWorkingPaths(std::vector<SElem*>& target)
{
    m_workingPaths = FigurePaths();
    for (std::size_t i = 0; i < m_workingPaths.size(); ++i) {
        EPath& path = *m_workingPaths[i];
        path.m_pen.color = 0;
        path.m_pen.style = gdi::pen::Solid;
        if (i == 0) {
            path.m_brush.color = gdi::MakeColor(255, 255, 255);
            path.m_brush.style = gdi::brush::Null;
        } else {
            path.m_brush = m_markBrush;
        }
        path.Select(m_selected != 0);
        target.push_back(&path);
    }
}

void CRegistre::AppendWorkingPaths(std::vector<std::unique_ptr<SElem>>& target)
{
    std::vector<SElem*> paths;
    AppendWorkingPaths(paths);
    for (SElem* path : paths) {
        std::unique_ptr<SElem> copy = path->Clone();
        copy->Select(m_selected != 0);
        target.push_back(std::move(copy));
    }
}

void CRegistre::WritePostScriptPath(PostScriptOutput*, int32_t) {}

void CRegistre::WritePostScriptPaint(PostScriptOutput*, int32_t) {}
