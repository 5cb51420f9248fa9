// The device context's path bracket: figures collected between BeginPath and EndPath, then
// stroked, filled or turned into the clip.

#include "platform/gdi/DC.h"

#include "platform/gdi/DCClip.h"
#include "platform/gdi/DCNote.h"
#include "platform/gdi/DCQt.h"

#include <QPainter>

#include <cmath>

namespace plat::gdi {

QRegion RegionFromPath(const QPainterPath& path, const QRect& limit)
{
    const QRect area = path.controlPointRect().toAlignedRect().adjusted(-1, -1, 1, 1) & limit;
    if (area.isEmpty())
        return QRegion();
    // Rasterised exactly as a fill, so that a clip made from an outline and the fill of the
    // same outline cover the same pixels.
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-area.x() + SampleShift, -area.y() + SampleShift);
        painter.fillPath(path, Qt::black);
    }
    std::vector<QRect> rects;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(mask.constScanLine(y));
        int x = 0;
        while (x < mask.width()) {
            while (x < mask.width() && (row[x] >> 24) < 0x80)
                ++x;
            const int start = x;
            while (x < mask.width() && (row[x] >> 24) >= 0x80)
                ++x;
            if (x > start)
                rects.emplace_back(area.x() + start, area.y() + y, x - start, 1);
        }
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

bool DC::BeginPath()
{
    Note("BeginPath");
    impl_->state.path = PathData();
    impl_->state.pathState = DCState::PathState::Open;
    return true;
}

bool DC::EndPath()
{
    Note("EndPath");
    if (impl_->state.pathState != DCState::PathState::Open)
        return false;
    impl_->state.pathState = DCState::PathState::Closed;
    return true;
}

bool DC::AbortPath()
{
    Note("AbortPath");
    impl_->state.path = PathData();
    impl_->state.pathState = DCState::PathState::None;
    return true;
}

bool DC::CloseFigure()
{
    Note("CloseFigure");
    if (impl_->state.pathState != DCState::PathState::Open || impl_->state.path.Empty())
        return false;
    impl_->state.path.CloseFigure();
    return true;
}

namespace {
// Takes the finished path out of the state for a stroke, fill or clip.
bool TakePath(DCState& state, PathData& path)
{
    if (state.pathState != DCState::PathState::Closed)
        return false;
    path = std::move(state.path);
    state.path = PathData();
    state.pathState = DCState::PathState::None;
    return true;
}

// Paints the finished path with the brush, the pen or both; false when there is none.
bool RenderPath(DC::Impl& impl, bool fill, bool stroke)
{
    PathData path;
    if (!TakePath(impl.state, path))
        return false;
    return impl.Render(path, fill, stroke);
}
} // namespace

bool DC::StrokePath()
{
    Note("StrokePath");
    return RenderPath(*impl_, false, true);
}

bool DC::FillPath()
{
    Note("FillPath");
    return RenderPath(*impl_, true, false);
}

bool DC::StrokeAndFillPath()
{
    Note("StrokeAndFillPath");
    return RenderPath(*impl_, true, true);
}

bool DC::SelectClipPath(int mode)
{
    Note("SelectClipPath", mode);
    if (mode < rgn::And || mode > rgn::Copy)
        return false;
    PathData path;
    if (!TakePath(impl_->state, path))
        return false;
    // A figure-keeping backend keeps no clip: it has no pixels to confine.
    if (impl_->sink)
        return true;
    const QRegion area = RegionFromPath(path.ToPainterPath(impl_->state.polyFillMode), impl_->SurfaceRect());
    const bool combined = CombineClip(impl_->state, area, mode, impl_->SurfaceRect());
    impl_->ConfineClip(impl_->state);
    return combined;
}

int DC::GetPath(std::vector<Point>& points, std::vector<uint8_t>& types) const
{
    const DCState& s = impl_->state;
    if (s.pathState != DCState::PathState::Closed)
        return -1;
    points.clear();
    types = s.path.types;
    for (const QPointF& p : s.path.points) {
        const QPointF l = impl_->ToLogical(p.x(), p.y());
        points.push_back(
            Point{static_cast<int32_t>(std::lround(l.x())), static_cast<int32_t>(std::lround(l.y()))});
    }
    return static_cast<int>(points.size());
}

bool DC::FlattenPath()
{
    Note("FlattenPath");
    if (impl_->state.pathState != DCState::PathState::Closed)
        return false;
    impl_->state.path.FlattenCurves();
    return true;
}

} // namespace plat::gdi
