// The gradient through pictures: the bands of a gradient drawn into one picture for the
// printer, and the picture model, stretched over the fill rectangle or laid out in tiles.

#include "elements/SGradient.h"

#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>

namespace imaging = plat::imaging;

namespace {

plat::Rect ToRect(const IRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// The clip box comes back rounded to whole units: one more on each side keeps every tile that
// reaches a pixel it shows.
IRect GrownByOne(const IRect& r)
{
    return {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

// Rectangles meet when they overlap or touch.
bool Meet(const IRect& a, const IRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The picture painted whole into the target rectangle.
void PaintWhole(plat::gdi::DC& dc, const imaging::Bitmap& picture, const IRect& target)
{
    if (!imaging::IsAllocated(picture))
        return;
    imaging::Paint(dc, picture, nullptr, ToRect(Normalized(target)));
}

// Only the part of the target rectangle inside the clip box is painted, from the matching
// part of the picture.
void PaintVisible(plat::gdi::DC& dc, const imaging::Bitmap& picture, const IRect& target,
                  const IRect& clipBox)
{
    if (picture.width < 1 || picture.height < 1 || !imaging::IsAllocated(picture))
        return;
    IRect visible = target;
    if (Meet(target, clipBox))
        visible = {std::max(target.left, clipBox.left), std::max(target.top, clipBox.top),
                   std::min(target.right, clipBox.right), std::min(target.bottom, clipBox.bottom)};
    double sx = static_cast<double>(target.right - target.left) / picture.width;
    double sy = static_cast<double>(target.bottom - target.top) / picture.height;
    if (sx == 0.0)
        sx = 1.0;
    if (sy == 0.0)
        sy = 1.0;
    const IRect source = NormalizedRect(
        TruncateToInt((visible.left - target.left) / sx), TruncateToInt((visible.top - target.top) / sy),
        TruncateToInt((visible.right - target.left) / sx), TruncateToInt((visible.bottom - target.top) / sy));
    if (source.right <= source.left || source.bottom <= source.top || visible.right <= visible.left ||
        visible.bottom <= visible.top)
        return;
    const plat::Rect from = ToRect(source);
    imaging::Paint(dc, picture, &from, ToRect(visible));
}

// The picture at the size of one tile when tiles are smaller, so that each tile converts only
// its own pixels.
const imaging::Bitmap& TileSized(const imaging::Bitmap& picture, int32_t width, int32_t height,
                                 imaging::Bitmap& resized)
{
    if (width >= picture.width && height >= picture.height)
        return picture;
    if (imaging::CopyBitmap(resized, picture) != imaging::status::Success ||
        imaging::Resample(resized, width, height) != imaging::status::Success)
        return picture;
    return resized;
}

int32_t RoundHalfUp(double value)
{
    return static_cast<int32_t>(std::floor(value + 0.5));
}

} // namespace

bool SGradient::DrawBandPicture(plat::gdi::DC& dc, const IRect& rect)
{
    const bool circular = model == 1;
    const IRect area = circular ? CircumscribedSquare(rect) : Normalized(rect);
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    if (width < 1 || height < 1 || !imaging::SizeAllowed(width, height, 24))
        return false;
    imaging::Bitmap picture;
    if (imaging::CreateBitmap(picture, width, height, 24, imaging::order::Bgr,
                              imaging::perspective::BottomLeft) != imaging::status::Success)
        return false;
    {
        std::unique_ptr<imaging::BitmapDC> pictureDc = imaging::BitmapDC::Open(picture);
        if (!pictureDc)
            return false;
        // The picture's own pixels, y down from its origin.
        const IRect local{0, 0, width, height};
        const int previousRop = pictureDc->SetROP2(plat::gdi::rop::CopyPen);
        if (model == 0)
            DrawLinear(pictureDc.get(), local, 0);
        else if (model == 4)
            DrawRectangular(pictureDc.get(), local, 0);
        else
            DrawCircular(pictureDc.get(), local, true);
        pictureDc->SetROP2(previousRop);
        pictureDc->Close();
    }
    if (circular)
        imaging::Smooth(picture, 3);
    return imaging::Paint(dc, picture, nullptr, ToRect(area)) == imaging::status::Success;
}

void SGradient::DrawPicture(ViewMapping* view, plat::gdi::DC& dc, const IRect& rect, const int32_t* resolution)
{
    if (!imaging::IsAllocated(image))
        return;
    const IRect area = Normalized(rect);
    imaging::Bitmap resized;

    if (view) {
        plat::Rect box;
        dc.GetClipBox(box);
        const IRect clipBox{box.left, box.top, box.right, box.bottom};
        int32_t tw = 0, th = 0;
        if (resolution) {
            tw = RoundHalfUp(tileWidth / 10000.0 * resolution[0]);
            th = RoundHalfUp(tileHeight / 10000.0 * resolution[1]);
        } else {
            const IRect tile = view->DocRectToClient({0, 0, tileWidth, tileHeight});
            tw = std::abs(tile.right - tile.left);
            th = std::abs(tile.bottom - tile.top);
        }
        // Tiles below one pixel cannot show the picture: it is stretched over the rectangle.
        if (mosaic == 0 || tw < 1 || th < 1) {
            PaintVisible(dc, image, area, clipBox);
            return;
        }
        if (!Meet(clipBox, area))
            return;
        const IRect visible{std::max(area.left, clipBox.left), std::max(area.top, clipBox.top),
                            std::min(area.right, clipBox.right), std::min(area.bottom, clipBox.bottom)};
        const imaging::Bitmap& tilePicture = TileSized(image, tw, th, resized);
        // The grid lies on the rectangle's left and top edges; only the rows and columns
        // that reach the visible part are visited.
        const int64_t firstRow = std::max<int64_t>(0, (int64_t{visible.top} - area.top) / th);
        const int64_t firstColumn = std::max<int64_t>(0, (int64_t{visible.left} - area.left) / tw);
        const int64_t lastY = std::min(area.bottom, visible.bottom);
        const int64_t lastX = std::min(area.right, visible.right);
        for (int64_t y = int64_t{area.top} - th + firstRow * th; y <= lastY; y += th)
            for (int64_t x = int64_t{area.left} - tw + firstColumn * tw; x <= lastX; x += tw) {
                const IRect tile{static_cast<int32_t>(x), static_cast<int32_t>(y),
                                 static_cast<int32_t>(x + tw), static_cast<int32_t>(y + th)};
                if (Meet(tile, visible))
                    PaintVisible(dc, tilePicture, tile, clipBox);
            }
        return;
    }

    if (resolution) {
        // Into an image: the grid lies on the rectangle's left and bottom edges.
        const int32_t tw = RoundHalfUp(tileWidth / 10000.0 * resolution[0]);
        const int32_t th = RoundHalfUp(tileHeight / 10000.0 * resolution[0]);
        if (mosaic == 0 || tw < 1 || th < 1) {
            PaintWhole(dc, image, area);
            return;
        }
        // Only the rows and columns of tiles that reach the clip box are visited.
        plat::Rect box;
        dc.GetClipBox(box);
        const IRect clip = GrownByOne(NormalizedRect(box.left, box.top, box.right, box.bottom));
        if (!Meet(clip, area))
            return;
        const imaging::Bitmap& tilePicture = TileSized(image, tw, th, resized);
        const int64_t firstRow = std::max<int64_t>(0, (int64_t{area.bottom} - clip.bottom) / th);
        const int64_t firstColumn = std::max<int64_t>(0, (int64_t{clip.left} - area.left) / tw);
        const int64_t lowestY = std::max(area.top, clip.top);
        const int64_t lastX = std::min(area.right, clip.right);
        for (int64_t y = int64_t{area.bottom} - firstRow * th; y > area.top && y >= lowestY; y -= th)
            for (int64_t x = int64_t{area.left} + firstColumn * tw; x < area.right && x <= lastX; x += tw)
                PaintWhole(dc, tilePicture,
                           {static_cast<int32_t>(x), static_cast<int32_t>(y - th),
                            static_cast<int32_t>(x + tw), static_cast<int32_t>(y)});
        return;
    }

    // On paper: the rectangle and the tiles in device pixels, each tile painted whole.
    const plat::Rect device = dc.LPtoDP(ToRect(area));
    const IRect deviceArea = NormalizedRect(device.left, device.top, device.right, device.bottom);
    const plat::Size window = dc.GetWindowExt(), viewport = dc.GetViewportExt();
    const double scaleX = window.cx != 0 ? static_cast<double>(viewport.cx) / window.cx : 1.0;
    const double scaleY = window.cy != 0 ? static_cast<double>(viewport.cy) / window.cy : 1.0;
    const int saved = dc.SaveDC();
    dc.SetMapMode(plat::gdi::mapmode::Text);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    const plat::gdi::DeviceCaps caps = dc.GetDeviceCaps();
    const double unitsX = 10000.0 / std::max(1, caps.pixelsPerInchX);
    const double unitsY = 10000.0 / std::max(1, caps.pixelsPerInchY);
    const int32_t tw = std::abs(TruncateToInt(tileWidth / unitsX * scaleX));
    const int32_t th = std::abs(TruncateToInt(tileHeight / unitsY * scaleY));
    if (mosaic == 0 || tw < 1 || th < 1) {
        PaintWhole(dc, image, deviceArea);
    } else {
        // Only the rows and columns of tiles that reach the clip box are visited.
        plat::Rect box;
        dc.GetClipBox(box);
        const IRect clip = GrownByOne(NormalizedRect(box.left, box.top, box.right, box.bottom));
        const imaging::Bitmap& tilePicture = TileSized(image, tw, th, resized);
        const int64_t firstRow = std::max<int64_t>(0, (int64_t{clip.top} - deviceArea.top) / th);
        const int64_t firstColumn = std::max<int64_t>(0, (int64_t{clip.left} - deviceArea.left) / tw);
        const int64_t lastY = std::min(deviceArea.bottom, clip.bottom);
        const int64_t lastX = std::min(deviceArea.right, clip.right);
        for (int64_t y = int64_t{deviceArea.top} + firstRow * th; y <= lastY; y += th)
            for (int64_t x = int64_t{deviceArea.left} + firstColumn * tw; x <= lastX; x += tw)
                PaintWhole(dc, tilePicture,
                           {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + tw),
                            static_cast<int32_t>(y + th)});
    }
    dc.RestoreDC(saved);
}
