// Pixels and block transfers of the device context.

#include "platform/gdi/DC.h"

#include "platform/gdi/DCNote.h"
#include "platform/gdi/DCQt.h"

#include <QPainter>

#include <cmath>

namespace plat::gdi {

namespace {
// Whether a block raster operation reads the pattern (the selected brush).
bool UsesPattern(uint32_t op)
{
    // Bits 16 to 23 of the operation are a truth table whose high four bits hold the results with
    // the pattern bit set and whose low four bits hold those with it clear. The pattern matters
    // only when the halves differ: table 0xF0 gives 15 against 0 and reads the brush, 0x55 gives 5
    // against 5 and does not.
    const unsigned table = (op >> 16) & 0xFF;
    return ((table >> 4) & 0x0F) != (table & 0x0F);
}
} // namespace

Color DC::SetPixel(int32_t x, int32_t y, Color color)
{
    Note("SetPixel", x, y, color);
    const QPoint p = impl_->ToDeviceRounded(Point{x, y});
    if (impl_->pagePainter) {
        // The clip lives in the state and is not set on the page painter, so it has to be tested
        // by hand here.
        if (impl_->state.hasClip && !impl_->state.clip.contains(p))
            return InvalidColor;
        impl_->pagePainter->fillRect(QRect(p, QSize(1, 1)), ToQColor(color));
        return color & 0xFFFFFF;
    }
    // The test against the visible region also keeps the raw scan line access below inside the
    // image.
    if (!impl_->image || !impl_->VisibleRegion().contains(p))
        return InvalidColor;
    reinterpret_cast<uint32_t*>(impl_->image->scanLine(p.y()))[p.x()] = ToRgb32(color);
    return color & 0xFFFFFF;
}

Color DC::GetPixel(int32_t x, int32_t y) const
{
    const QPoint p = impl_->ToDeviceRounded(Point{x, y});
    // Without an image there are no pixels to read back, so the answer is InvalidColor for every
    // point.
    if (!impl_->image || !impl_->VisibleRegion().contains(p))
        return InvalidColor;
    return FromRgb32(reinterpret_cast<const uint32_t*>(impl_->image->constScanLine(p.y()))[p.x()]);
}

bool DC::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC& source, int32_t sourceX,
                int32_t sourceY, uint32_t op)
{
    Note("BitBlt", Rect{x, y, x + width, y + height}, Point{sourceX, sourceY}, op);
    // StretchBlt notes itself too; recording is off meanwhile so that one call leaves one entry.
    const bool wasRecording = IsRecording();
    SetRecording(false);
    // Equal logical extents can still be scaled, since each context applies its own mapping: 10
    // units at scale 2 here and scale 1 in the source stretch 10 pixels to 20.
    const bool done = StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, op);
    SetRecording(wasRecording);
    return done;
}

bool DC::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC& source, int32_t sourceX,
                    int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, uint32_t op)
{
    Note("StretchBlt", Rect{x, y, x + width, y + height},
         Rect{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight}, op);
    const QImage* sourceImage = source.impl().image;
    if (!sourceImage || !impl_->CanDraw())
        return false;
    // Corners are rounded, not extents, so a block that ends at a logical x and the next one
    // starting there share the same device edge, without gap or overlap.
    const QPoint d0 = impl_->ToDeviceRounded(Point{x, y});
    const QPoint d1 = impl_->ToDeviceRounded(Point{x + width, y + height});
    const QPoint s0 = source.impl().ToDeviceRounded(Point{sourceX, sourceY});
    const QPoint s1 = source.impl().ToDeviceRounded(Point{sourceX + sourceWidth, sourceY + sourceHeight});
    const int dw = d1.x() - d0.x();
    const int dh = d1.y() - d0.y();
    const int sw = s1.x() - s0.x();
    const int sh = s1.y() - s0.y();
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return true;

    const QRect sourceRect =
        QRect(QPoint(std::min(s0.x(), s1.x()), std::min(s0.y(), s1.y())), QSize(std::abs(sw), std::abs(sh)));
    // The copy lets source and destination be the same image, even overlapping. It ignores the
    // source's clip, and parts of the rectangle outside the source image come out black.
    QImage block = sourceImage->copy(sourceRect).convertToFormat(QImage::Format_RGB32);
    // Extents of opposite signs mirror the picture.
    const bool mirrorX = (dw < 0) != (sw < 0);
    // Two negative extents cancel out: dh = -20 with sh = -20 keeps the row order, dh = -20 with
    // sh = 20 flips it.
    const bool mirrorY = (dh < 0) != (sh < 0);
    if (mirrorX || mirrorY)
        block = block.mirrored(mirrorX, mirrorY);
    const QRect destination(QPoint(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y())),
                            QSize(std::abs(dw), std::abs(dh)));
    // Fast scaling picks existing pixels and blends none, so no new colours reach the raster
    // operation. From here on the block has exactly the destination's size, which the indexing
    // below relies on.
    if (block.size() != destination.size())
        block = block.scaled(destination.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);

    if (impl_->pagePainter) {
        impl_->pagePainter->save();
        if (impl_->state.hasClip)
            impl_->pagePainter->setClipRegion(impl_->state.clip);
        // The page gets a plain copy; op is not consulted.
        impl_->pagePainter->drawImage(destination, block);
        impl_->pagePainter->restore();
        return true;
    }
    QImage& target = *impl_->image;
    for (const QRect& r : impl_->VisibleRegion() & QRegion(destination)) {
        for (int row = r.top(); row <= r.bottom(); ++row) {
            auto* out = reinterpret_cast<uint32_t*>(target.scanLine(row));
            const auto* in = reinterpret_cast<const uint32_t*>(block.constScanLine(row - destination.y()));
            for (int column = r.left(); column <= r.right(); ++column) {
                uint32_t value = 0;
                ApplyRop3(op, in[column - destination.x()] & 0xFFFFFF, out[column] & 0xFFFFFF, value);
                // The operation works on 24 colour bits; the top byte is put back as opaque.
                out[column] = 0xFF000000u | value;
            }
        }
    }
    return true;
}

bool DC::PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t op)
{
    Note("PatBlt", Rect{x, y, x + width, y + height}, op);
    if (!impl_->CanDraw())
        return false;
    const DCState& s = impl_->state;
    // A null brush makes a pattern operation a successful no-op, while an operation that only
    // changes the destination still runs.
    if (UsesPattern(op) && s.brush.style == brush::Null)
        return true;
    const QRect device = impl_->DeviceRect(Rect{x, y, x + width, y + height});
    if (device.isEmpty())
        return true;
    QPainterPath path;
    path.addRect(QRectF(device));
    if (impl_->pagePainter) {
        impl_->pagePainter->save();
        if (s.hasClip)
            impl_->pagePainter->setClipRegion(s.clip);
        impl_->pagePainter->translate(SampleShift, SampleShift);
        FillWithBrush(*impl_->pagePainter, path, s.brush, s.bkMode, s.bkColor);
        impl_->pagePainter->restore();
        return true;
    }
    // Cutting to the surface first bounds the layer's size, however large the rectangle is.
    const QRect area = device & impl_->SurfaceRect();
    if (area.isEmpty())
        return true;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (UsesPattern(op)) {
        layer.fill(0);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Device coordinates are moved to the layer's origin: with area at (100, 50), device pixel
        // (100, 50) lands on layer pixel (0, 0).
        painter.translate(-area.x() + SampleShift, -area.y() + SampleShift);
        FillWithBrush(painter, path, s.brush, s.bkMode, s.bkColor);
    } else {
        // No brush is needed, but the layer must be opaque or the alpha test below would skip
        // every pixel.
        layer.fill(0xFF000000u);
    }
    QImage& target = *impl_->image;
    for (const QRect& r : impl_->VisibleRegion() & QRegion(area)) {
        for (int row = r.top(); row <= r.bottom(); ++row) {
            auto* out = reinterpret_cast<uint32_t*>(target.scanLine(row));
            const auto* in = reinterpret_cast<const uint32_t*>(layer.constScanLine(row - area.y()));
            for (int column = r.left(); column <= r.right(); ++column) {
                const uint32_t pattern = in[column - area.x()];
                // Pixels the brush left unpainted, such as hatch gaps in a non-opaque background
                // mode, keep the destination as it is.
                if ((pattern >> 24) < 0x80)
                    continue;
                uint32_t value = 0;
                // The brush pixel takes the argument in which StretchBlt passes the source pixel.
                ApplyRop3(op, pattern & 0xFFFFFF, out[column] & 0xFFFFFF, value);
                out[column] = 0xFF000000u | value;
            }
        }
    }
    return true;
}

} // namespace plat::gdi
