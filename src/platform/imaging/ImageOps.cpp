// The imaging kit's whole-picture operations. Moves of whole pixels (flips, quarter turns,
// rectangle copies) work on the stored pixel values, so palette pictures keep their indices;
// everything that mixes pixels goes through Qt's painter at full colour.

#include "platform/imaging/ImageOps.h"

#include "platform/gdi/DCQt.h"
#include "platform/imaging/BitmapQt.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace plat::imaging {

namespace {

// The stored value of a pixel (a palette index, a grey level, or the packed colour bytes).
uint32_t RawPixel(const Bitmap& bitmap, int32_t x, int32_t y)
{
    // The shifts and masks here and in PutRawPixel must stay mirror images: Remap reads with one
    // and writes with the other. Nothing here checks x, so callers keep it inside the picture.
    const uint8_t* row = bitmap.Row(y);
    switch (bitmap.bitsPerPixel) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 looks in byte 1 and shifts it right by 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
        // Even columns sit in the high half of the byte: x = 5 takes the low four bits of byte 2,
        // x = 4 the high four.
        return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    case 8:
        return row[x];
    case 16:
        return row[2 * x] | (row[2 * x + 1] << 8);
    case 24:
        return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    default:
        // The last byte is widened to unsigned before its shift, because a byte of 128 or more
        // moved up 24 places does not fit a signed int. Returning all four bytes lets whole-pixel
        // moves keep the fourth one.
        return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) | (uint32_t{row[4 * x + 3]} << 24);
    }
}

// Stores a value in the form RawPixel returns. Below 8 bits several pixels share a byte, so the
// byte is read, changed in the pixel's own bits and written back. A value too large for the depth
// is cut to its low bits, except at 1 bit, where anything but 0 sets the pixel.
void PutRawPixel(Bitmap& bitmap, int32_t x, int32_t y, uint32_t value)
{
    uint8_t* row = bitmap.Row(y);
    switch (bitmap.bitsPerPixel) {
    case 1: {
        // For x = 10 the mask is 0x80 >> 2 = 0x20, the third bit from the left of byte 1.
        const auto mask = static_cast<uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<uint8_t>(value ? row[x >> 3] | mask : row[x >> 3] & ~mask);
        break;
    }
    case 4:
        // The half that belongs to the neighbouring pixel is kept by the first mask; the new value
        // goes into the other half.
        row[x >> 1] = static_cast<uint8_t>((x & 1) ? (row[x >> 1] & 0xF0) | (value & 0x0F)
                                                   : (row[x >> 1] & 0x0F) | ((value & 0x0F) << 4));
        break;
    case 8:
        row[x] = static_cast<uint8_t>(value);
        break;
    case 16:
        for (int i = 0; i < 2; ++i)
            row[2 * x + i] = static_cast<uint8_t>(value >> (8 * i));
        break;
    case 24:
        for (int i = 0; i < 3; ++i)
            row[3 * x + i] = static_cast<uint8_t>(value >> (8 * i));
        break;
    default:
        for (int i = 0; i < 4; ++i)
            row[4 * x + i] = static_cast<uint8_t>(value >> (8 * i));
        break;
    }
}

// A new picture like `model` (depth, orders, palette, resolution) of another size.
int CreateLike(Bitmap& fresh, const Bitmap& model, int32_t width, int32_t height, int32_t bitsPerPixel)
{
    // CreateBitmap takes no resolution, so it is set on the new bitmap separately.
    fresh.xResolution = model.xResolution;
    fresh.yResolution = model.yResolution;
    // A palette is carried over only at an unchanged depth, where the stored indices still point
    // at the same entries. PaintTransformed, which may widen to 24 bits, gets none.
    const bool samePalette = bitsPerPixel == model.bitsPerPixel && !model.palette.empty();
    return CreateBitmap(fresh, width, height, bitsPerPixel, model.colorOrder, model.viewPerspective,
                        samePalette ? &model.palette : nullptr);
}

// Makes the bitmap the picture `width` x `height` whose pixel (x, y) is the source's pixel
// given by `from`, keeping the stored values.
template <typename From> int Remap(Bitmap& bitmap, int32_t width, int32_t height, From from)
{
    // The result is built apart from the source, since pixels are still read from places that an
    // in-place move would have overwritten. It also leaves the bitmap as it was when the creation
    // fails.
    Bitmap fresh;
    if (const int result = CreateLike(fresh, bitmap, width, height, bitmap.bitsPerPixel);
        result != status::Success)
        return result;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The mapping runs backwards, from a place in the new picture to one in the old, so
            // each new pixel is written exactly once and no holes can appear. `from` has to return
            // a point inside the source; it is not checked.
            const Point source = from(x, y);
            PutRawPixel(fresh, x, y, RawPixel(bitmap, source.x, source.y));
        }
    bitmap = std::move(fresh);
    return status::Success;
}

// Paints the picture through the transform into a new picture that holds all of it, on `fill`.
int PaintTransformed(Bitmap& bitmap, const QTransform& transform, gdi::Color fill)
{
    // The transform's bounding box decides the new size, the picture is painted moved into that
    // box, and the result is stored in a bitmap of the kit. The caller's bitmap is replaced only
    // at the end, so a refusal on the way leaves it unchanged.
    const QImage source = ToQImage(bitmap);
    const QRectF area = transform.mapRect(QRectF(0, 0, bitmap.width, bitmap.height));
    // The small allowance absorbs floating-point noise: a width of 100.0000000001 would otherwise
    // round up to 101 and add a stray column of the fill colour.
    const double width = std::ceil(area.width() - 1e-6), height = std::ceil(area.height() - 1e-6);
    // Smoothing blends neighbouring pixels into colours that a palette need not hold, so pictures
    // of 8 bits or less come out at 24. Deeper ones keep their depth.
    const int32_t depth = bitmap.bitsPerPixel <= 8 ? 24 : bitmap.bitsPerPixel;
    // Asked before the QImage is made, so that an oversized result is refused before memory is
    // taken for it.
    if (!SizeAllowed(static_cast<int64_t>(width), static_cast<int64_t>(height), depth))
        return status::NoMemory;
    QImage target(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    // The fill goes in first, because a turned or slanted picture leaves corners of its bounding
    // box uncovered.
    target.fill(QColor(gdi::RedOf(fill), gdi::GreenOf(fill), gdi::BlueOf(fill)));
    {
        // The inner block ends the painter before the target is read; a painter still active on an
        // image would get in the way of using it.
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Qt applies the left factor first, so the picture is transformed and then shifted to
        // bring the box's corner to (0, 0). A 100 x 100 picture turned by 45 degrees spans x from
        // about -70.7 to 70.7; the shift moves it right by 70.7 into a target 142 wide.
        painter.setTransform(transform * QTransform::fromTranslate(-area.left(), -area.top()));
        painter.drawImage(0, 0, source);
    }
    Bitmap fresh;
    if (const int result = CreateLike(fresh, bitmap, target.width(), target.height(), depth);
        result != status::Success)
        return result;
    StoreQImage(target, fresh);
    bitmap = std::move(fresh);
    return status::Success;
}

// The count is met by the next of three sizes: 2, 16 or 256 entries. Asking for 3 gives 16, asking
// for 17 gives 256, so callers must not expect the exact number they passed.
std::vector<PaletteEntry> StandardPalette(int32_t colours)
{
    std::vector<PaletteEntry> palette;
    const auto add = [&palette](int r, int g, int b) {
        // Palette entries hold blue first and red third, while `add` takes red, green, blue; the
        // swap happens here.
        palette.push_back({static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 0});
    };
    if (colours <= 2) {
        add(0, 0, 0);
        add(255, 255, 255);
    } else if (colours <= 16) {
        // The sixteen colours of the system palette.
        const int table[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                  {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : table)
            add(c[0], c[1], c[2]);
    } else {
        // A 6 x 6 x 6 colour cube, then grey levels.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    add(r * 51, g * 51, b * 51);
        // The cube fills 216 entries, which leaves 40 greys with levels from 8 up to 8 + 39 * 6 =
        // 242. None of them repeats one of the cube's own greys, which are multiples of 51.
        for (int i = 0; palette.size() < 256; ++i) {
            const int level = 8 + i * 6;
            add(level, level, level);
        }
    }
    return palette;
}

} // namespace

// Builds a QImage that keeps the stored indices and the palette at 8 bits or less, where going
// through full colour would lose both. Deeper pictures take the ordinary conversion.
QImage ToFileQImage(const Bitmap& bitmap)
{
    if (bitmap.bitsPerPixel > 8)
        return ToQImage(bitmap);
    QImage image(bitmap.width, bitmap.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    // Without a palette the stored values are taken as grey levels, so the table maps each index
    // to the grey of the same number. The loop below it then adds nothing.
    if (bitmap.palette.empty())
        for (int level = 0; level < 256; ++level)
            table.push_back(qRgb(level, level, level));
    for (const PaletteEntry& e : bitmap.palette)
        table.push_back(qRgb(e.red, e.green, e.blue));
    image.setColorTable(table);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        uchar* out = image.scanLine(y);
        // Each pixel is unpacked to a byte of its own, since the image has 8 bits a pixel even
        // when the bitmap has 1 or 4.
        for (int32_t x = 0; x < bitmap.width; ++x)
            out[x] = static_cast<uchar>(RawPixel(bitmap, x, y));
    }
    // One-bit pictures are packed into Qt's one-bit format with the same table; 4-bit ones stay at
    // a byte a pixel.
    return bitmap.bitsPerPixel == 1 ? image.convertToFormat(QImage::Format_Mono, table) : image;
}

// Turns the picture upside down: with a height of 10, row 0 takes the old row 9. Size, depth and
// palette stay.
int FlipPicture(Bitmap& bitmap)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    const int32_t h = bitmap.height;
    return Remap(bitmap, bitmap.width, h, [h](int32_t x, int32_t y) { return Point{x, h - 1 - y}; });
}

// Mirrors left and right: with a width of 8, column 0 takes the old column 7.
int ReversePicture(Bitmap& bitmap)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    const int32_t w = bitmap.width;
    return Remap(bitmap, w, bitmap.height, [w](int32_t x, int32_t y) { return Point{w - 1 - x, y}; });
}

// Angles are in hundredths of a degree. Quarter turns only move stored pixels, so they lose
// nothing and keep depth and palette; other angles are repainted with smoothing, grow the picture
// to its bounding box and turn palette pictures into 24-bit ones. `fill` matters only for those.
int Rotate(Bitmap& bitmap, int32_t hundredths, gdi::Color fill)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    // Positive angles turn clockwise on screen, as the picture is seen.
    const int32_t turn = ((hundredths % 36000) + 36000) % 36000;
    const int32_t w = bitmap.width, h = bitmap.height;
    // The angle has been brought into 0 to 35999, negative ones included: -9000 becomes 27000, and
    // 45000 becomes 9000.
    switch (turn) {
    case 0:
        return status::Success;
    case 9000:
        // Width and height change places. The new top left pixel comes from (0, h - 1), the old
        // bottom left, which is what a clockwise quarter turn does.
        return Remap(bitmap, h, w, [h](int32_t x, int32_t y) { return Point{y, h - 1 - x}; });
    case 18000:
        return Remap(bitmap, w, h, [w, h](int32_t x, int32_t y) { return Point{w - 1 - x, h - 1 - y}; });
    case 27000:
        // Here the new top left pixel comes from (w - 1, 0), the old top right: a quarter turn
        // counter-clockwise, the same as three clockwise.
        return Remap(bitmap, h, w, [w](int32_t x, int32_t y) { return Point{w - 1 - y, x}; });
    default:
        // The angle as given can be used, since whole turns change nothing. Qt's y axis points
        // down, so its positive rotation is clockwise as well.
        return PaintTransformed(bitmap, QTransform().rotate(hundredths / 100.0), fill);
    }
}

// Slants the picture by an angle in hundredths of a degree, up to 45 either way; the tangent would
// grow without bound towards 90. The result is widened to hold the slant.
int Shear(Bitmap& bitmap, int32_t hundredths, gdi::Color fill)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (hundredths < -4500 || hundredths > 4500)
        return status::InvalidParameter;
    if (hundredths == 0)
        return status::Success;
    // Rows higher up (smaller y on screen) move right for a positive angle.
    const double slope = std::tan(hundredths / 100.0 * std::numbers::pi / 180.0);
    // The transform gives x - slope * y, so row 0 stays and lower rows go left; PaintTransformed
    // then shifts everything right into view. At 4500 the slope is 1, and a 100 x 100 picture
    // becomes 200 wide.
    return PaintTransformed(bitmap, QTransform(1, 0, -slope, 1, 0, 0), fill);
}

// Scales to exactly the given size, without regard to proportions. Unlike a free rotation it keeps
// the depth, so a palette picture is stored back into its own palette.
int Resample(Bitmap& bitmap, int32_t width, int32_t height)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    // Refused before scaling, so that a huge size costs no memory.
    if (!SizeAllowed(width, height, bitmap.bitsPerPixel))
        return status::InvalidParameter;
    const QImage scaled =
        ToQImage(bitmap).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Bitmap fresh;
    if (const int result = CreateLike(fresh, bitmap, width, height, bitmap.bitsPerPixel);
        result != status::Success)
        return result;
    StoreQImage(scaled, fresh);
    bitmap = std::move(fresh);
    return status::Success;
}

// Cuts out a rectangle whose right and bottom edges are exclusive. The destination is written last
// and only on success, so it may be the source itself.
int CopyRect(Bitmap& destination, const Bitmap& source, const Rect& rect)
{
    if (!source.allocated)
        return status::NotAllocated;
    // The corners may come in either order, and what lies outside the picture is cut off. With a
    // source 40 wide, a left of 50 and a right of -10 give the columns 0 to 39.
    const int32_t left = std::max(0, std::min(rect.left, rect.right));
    const int32_t top = std::max(0, std::min(rect.top, rect.bottom));
    const int32_t right = std::min(source.width, std::max(rect.left, rect.right));
    const int32_t bottom = std::min(source.height, std::max(rect.top, rect.bottom));
    // Nothing left after the clipping counts as an error, and the destination is not touched.
    if (right <= left || bottom <= top)
        return status::InvalidParameter;
    // Remap replaces the bitmap it is given, so it works on a copy of the const source.
    Bitmap copy = source;
    // The region belongs to the whole picture and its coordinates, so it does not go with the
    // piece.
    copy.region.reset();
    const int result = Remap(copy, right - left, bottom - top, [left, top](int32_t x, int32_t y) {
        return Point{x + left, y + top};
    });
    if (result == status::Success)
        destination = std::move(copy);
    return result;
}

namespace {

// The picture reduced to the palette by Floyd-Steinberg error diffusion: each pixel takes the
// nearest entry and passes what it missed by on to the pixels right of and below it.
QImage DiffuseToPalette(const QImage& picture, const std::vector<PaletteEntry>& palette)
{
    // The palette must have between 1 and 256 entries, because each index is stored in one byte
    // and entry 0 is the fallback; ConvertDepth sees to both before calling.
    const int width = picture.width(), height = picture.height();
    QImage indexed(width, height, QImage::Format_Indexed8);
    // The nearest entry of a colour, remembered at 6 bits a channel for large palettes.
    std::vector<int16_t> cache(palette.size() > 16 ? std::size_t{1} << 18 : 0, -1);
    const auto nearest = [&](int red, int green, int blue) {
        std::size_t key = 0;
        if (!cache.empty()) {
            // Six bits of each channel make an 18-bit key, hence the 2^18 slots. Reds of 100 and
            // 103 both give 25, so colours this close share the answer found for whichever came
            // first: slightly less exact, but the palette is searched once a slot and not once a
            // pixel.
            key = static_cast<std::size_t>((red >> 2) << 12 | (green >> 2) << 6 | (blue >> 2));
            // A slot holds -1 until its first search.
            if (cache[key] >= 0)
                return static_cast<int>(cache[key]);
        }
        int best = 0;
        int64_t bestDistance = std::numeric_limits<int64_t>::max();
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const int dr = red - palette[i].red, dg = green - palette[i].green, db = blue - palette[i].blue;
            const int64_t distance = int64_t{dr} * dr + int64_t{dg} * dg + int64_t{db} * db;
            // The strict comparison lets the earlier entry win a tie, duplicates included.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        if (!cache.empty())
            cache[key] = static_cast<int16_t>(best);
        return best;
    };
    // Errors in sixteenths, for this row and the next, one pixel of margin on each side.
    std::vector<std::array<int, 3>> current(static_cast<std::size_t>(width) + 2, {0, 0, 0});
    std::vector<std::array<int, 3>> next = current;
    for (int y = 0; y < height; ++y) {
        // The row is read as 32-bit QRgb values, so the picture has to be in a 32-bit format.
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Slot x + 1 belongs to pixel x, because of the margin on the left. The sums stay in
            // sixteenths until this division, so small shares add up before anything is rounded
            // off.
            const int wanted[3] = {qRed(in[x]) + current[x + 1][0] / 16,
                                   qGreen(in[x]) + current[x + 1][1] / 16,
                                   qBlue(in[x]) + current[x + 1][2] / 16};
            const int index = nearest(std::clamp(wanted[0], 0, 255), std::clamp(wanted[1], 0, 255),
                                      std::clamp(wanted[2], 0, 255));
            out[x] = static_cast<uchar>(index);
            const int got[3] = {palette[index].red, palette[index].green, palette[index].blue};
            for (int c = 0; c < 3; ++c) {
                // The error is taken from the clamped value, so light beyond 0 to 255 is dropped
                // and cannot pile up across the picture. With a black and white palette, a grey of
                // 100 becomes black and misses by 100; the pixel to its right gets 700 / 16 = 43
                // more, and at 143 turns white.
                const int error = std::clamp(wanted[c], 0, 255) - got[c];
                // The shares 7, 3, 5 and 1 add up to 16: right, below left, below, below right. At
                // the last column x + 2 falls in the right margin, which is why no edge test is
                // needed.
                current[x + 2][c] += error * 7;
                next[x][c] += error * 3;
                next[x + 1][c] += error * 5;
                next[x + 2][c] += error;
            }
        }
        // The errors gathered for the row below become the current ones. The other buffer still
        // holds the finished row's errors and must be cleared before it collects new ones.
        current.swap(next);
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
    }
    return indexed;
}

} // namespace

// Depths of 16, 24 and 32 take the given colour order and ignore `palette` and `dither`. Depths of
// 1, 4 and 8 ignore `colorOrder`, keep the bitmap's own and match each pixel to a palette entry.
// In both cases the bitmap is replaced only after everything has succeeded.
int ConvertDepth(Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder,
                 const std::vector<PaletteEntry>* palette, bool dither)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32) {
        if (colorOrder != order::Rgb && colorOrder != order::Bgr)
            return status::InvalidParameter;
        // This shortcut exists only for full colour. A palette picture is matched again even at
        // the same depth, since the palette wanted may be another.
        if (bitsPerPixel == bitmap.bitsPerPixel && colorOrder == bitmap.colorOrder)
            return status::Success;
        Bitmap fresh;
        fresh.xResolution = bitmap.xResolution;
        fresh.yResolution = bitmap.yResolution;
        if (const int result = CreateBitmap(fresh, bitmap.width, bitmap.height, bitsPerPixel, colorOrder,
                                            bitmap.viewPerspective);
            result != status::Success)
            return result;
        StoreQImage(ToQImage(bitmap), fresh);
        // The size is unchanged, so the region still fits. It is moved after the last step that
        // can fail, since moving it earlier would strip the bitmap on a failure.
        fresh.region = std::move(bitmap.region);
        bitmap = std::move(fresh);
        return status::Success;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return status::InvalidParameter;
    // A missing or empty palette means the standard one that fills the depth: 16 entries at 4
    // bits.
    const std::vector<PaletteEntry> chosen =
        palette && !palette->empty() ? *palette : StandardPalette(1 << bitsPerPixel);
    // An index has to fit the depth: with 17 entries at 4 bits, index 16 would be stored as 0. A
    // shorter palette is accepted.
    if (chosen.size() > (std::size_t{1} << bitsPerPixel))
        return status::InvalidParameter;
    QList<QRgb> table;
    for (const PaletteEntry& e : chosen)
        table.push_back(qRgb(e.red, e.green, e.blue));
    // Qt matches a given colour table without dithering whatever the flags: the error diffusion
    // is the kit's own.
    const QImage indexed = dither ? DiffuseToPalette(ToQImage(bitmap), chosen)
                                  : ToQImage(bitmap).convertToFormat(QImage::Format_Indexed8, table,
                                                                     Qt::ThresholdDither | Qt::AvoidDither);
    Bitmap fresh;
    fresh.xResolution = bitmap.xResolution;
    fresh.yResolution = bitmap.yResolution;
    if (const int result = CreateBitmap(fresh, bitmap.width, bitmap.height, bitsPerPixel, bitmap.colorOrder,
                                        bitmap.viewPerspective, &chosen);
        result != status::Success)
        return result;
    // The indices come as one byte a pixel, whatever the depth, and are packed to 1, 4 or 8 bits
    // here.
    for (int32_t y = 0; y < bitmap.height; ++y) {
        const uchar* in = indexed.constScanLine(y);
        for (int32_t x = 0; x < bitmap.width; ++x)
            PutRawPixel(fresh, x, y, in[x]);
    }
    fresh.region = std::move(bitmap.region);
    bitmap = std::move(fresh);
    return status::Success;
}

// A front to ConvertDepth that picks a standard palette. Bit 2 of `flags` asks for error
// diffusion, and `colours` may hold the palette below what the depth allows.
int ChangeDepth(Bitmap& bitmap, int32_t bitsPerPixel, int32_t flags, int32_t colours)
{
    // A picture with opacities is already at 32 bits: it keeps them.
    if (bitsPerPixel == 32 && HasAlpha(bitmap))
        return status::Success;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return ConvertDepth(bitmap, bitsPerPixel, bitmap.colorOrder == order::Rgb ? order::Rgb : order::Bgr,
                            nullptr, false);
    // At 8 bits, 16 colours give the sixteen-entry palette in an 8-bit picture; 0 or less means as
    // many as the depth holds, and 300 is cut to 256.
    const std::vector<PaletteEntry> palette =
        StandardPalette(std::min(colours > 0 ? colours : 1 << bitsPerPixel, 1 << bitsPerPixel));
    return ConvertDepth(bitmap, bitsPerPixel, bitmap.colorOrder, &palette, (flags & 2) != 0);
}

namespace {

// The weights add up to 1000, so a grey comes back as exactly its own level, which MergePlanes
// relies on when it reads grey planes. Fractions are cut off: pure red gives 76245 / 1000 = 76.
int Luminance(gdi::Color colour)
{
    return (gdi::RedOf(colour) * 299 + gdi::GreenOf(colour) * 587 + gdi::BlueOf(colour) * 114) / 1000;
}

// Hue planes: the hue is a turn of the colour circle in 256 steps from red (0) through
// yellow, green, cyan, blue and magenta, so that the level after 255 is red again.
constexpr double HueSteps = 256.0;

// The hue level of a colour of that largest channel and chroma (largest minus smallest),
// 0 for greys.
int HueLevel(int r, int g, int b, int largest, int chroma)
{
    // Greys have no hue, and the divisions below need a chroma other than 0.
    if (chroma == 0)
        return 0;
    // Sixths of the turn, 0 to 6.
    double sixths;
    // The largest channel places the hue around red (0), green (2) or blue (4), and the other two
    // move it by up to 1 either way.
    if (largest == r)
        sixths = static_cast<double>(g - b) / chroma;
    else if (largest == g)
        sixths = static_cast<double>(b - r) / chroma + 2.0;
    else
        sixths = static_cast<double>(r - g) / chroma + 4.0;
    // Hues between magenta and red come out negative: pure magenta gives -1, which becomes 5 and
    // then level 213.
    if (sixths < 0.0)
        sixths += 6.0;
    // Rounding can reach 256 just short of a full turn, as for red 255, green 0, blue 1; the
    // remainder brings it back to 0, which is red too.
    return static_cast<int>(std::lround(sixths * HueSteps / 6.0)) % 256;
}

// The colour of that hue level and chroma (both 0 to 1 as fractions of full light) over the
// smallest channel.
gdi::Color ColourOfHue(int hue, double chroma, double smallest)
{
    // Levels 0 to 255 give 0 up to just under 6, so the switch covers the six sectors with its
    // last one as default.
    const double sixths = hue * 6.0 / HueSteps;
    // The middle channel rises and falls between 0 and the chroma from sector to sector. Level 64
    // is 1.5 sixths, so it is at half: with full chroma over 0 the colour is (128, 255, 0).
    const double middle = chroma * (1.0 - std::abs(std::fmod(sixths, 2.0) - 1.0));
    double r = 0.0, g = 0.0, b = 0.0;
    switch (static_cast<int>(sixths)) {
    case 0:
        r = chroma, g = middle;
        break;
    case 1:
        r = middle, g = chroma;
        break;
    case 2:
        g = chroma, b = middle;
        break;
    case 3:
        g = middle, b = chroma;
        break;
    case 4:
        r = middle, b = chroma;
        break;
    default:
        r = chroma, b = middle;
        break;
    }
    // The smallest channel is added to all three alike, which lifts the colour without changing
    // its hue. The clamp catches rounding just past the ends.
    const auto level = [smallest](double channel) {
        return static_cast<uint8_t>(std::clamp(std::lround((channel + smallest) * 255.0), 0L, 255L));
    };
    return gdi::MakeColor(level(r), level(g), level(b));
}

// Hue, saturation (chroma over value) and value (the largest channel).
std::array<int, 3> HsvLevels(int r, int g, int b)
{
    const int largest = std::max({r, g, b});
    const int chroma = largest - std::min({r, g, b});
    // Black has no largest channel to divide by, so it gets saturation 0. For (200, 100, 100) the
    // chroma is 100 and the saturation 127.5, rounded to 128.
    const int saturation = largest == 0 ? 0 : static_cast<int>(std::lround(255.0 * chroma / largest));
    return {HueLevel(r, g, b, largest, chroma), saturation, largest};
}

gdi::Color ColourOfHsv(int hue, int saturation, int value)
{
    // Undoes HsvLevels up to rounding: value 200 with saturation 128 gives a chroma of about 100.4
    // and a smallest channel of 99.6, so (200, 100, 100) returns.
    const double chroma = value / 255.0 * (saturation / 255.0);
    return ColourOfHue(hue, chroma, value / 255.0 - chroma);
}

// Hue, lightness (the mean of the largest and smallest channels) and saturation (chroma
// over the most that lightness allows).
std::array<int, 3> HlsLevels(int r, int g, int b)
{
    const int largest = std::max({r, g, b});
    const int smallest = std::min({r, g, b});
    const int chroma = largest - smallest;
    const int sum = largest + smallest;
    // The divisor is the largest chroma possible at this lightness. It is 0 only for black and
    // white, whose chroma is 0, so the test covers it. (200, 100, 100) has the sum 300, the
    // divisor 210 and the saturation 121.
    const int saturation =
        chroma == 0 ? 0 : static_cast<int>(std::lround(255.0 * chroma / (255 - std::abs(sum - 255))));
    // Adding 1 rounds a half upwards: a sum of 255 gives lightness 128.
    return {HueLevel(r, g, b, largest, chroma), (sum + 1) / 2, saturation};
}

gdi::Color ColourOfHls(int hue, int lightness, int saturation)
{
    const double light = lightness / 255.0;
    // Lightness allows the most chroma at the middle and none at either end. Half the chroma lies
    // on each side of the lightness, hence the smallest channel passed below.
    const double chroma = (1.0 - std::abs(2.0 * light - 1.0)) * (saturation / 255.0);
    return ColourOfHue(hue, chroma, light - chroma / 2.0);
}

PaletteEntry GreyEntry(const PaletteEntry& e)
{
    const auto level = static_cast<uint8_t>(Luminance(gdi::MakeColor(e.red, e.green, e.blue)));
    return {level, level, level, e.reserved};
}

// The byte offsets of red, green and blue inside a 24- or 32-bit pixel.
std::array<int, 3> ChannelOffsets(const Bitmap& bitmap)
{
    // An order other than Rgb is read as blue first.
    return bitmap.colorOrder == order::Rgb ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{2, 1, 0};
}

} // namespace

// Runs `work` on a 24-bit copy and brings the result back to the bitmap's depth, for operations
// that need whole bytes for each channel. A failure in any of the three steps leaves the bitmap
// unchanged. The way back passes no palette, so at 8 bits or less the result would get the
// standard one.
int ThroughTwentyFourBits(Bitmap& bitmap, const std::function<int(Bitmap&)>& work)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    Bitmap wide = bitmap;
    const int32_t colorOrder = bitmap.colorOrder == order::Rgb ? order::Rgb : order::Bgr;
    if (const int result = ConvertTo24(wide, colorOrder); result != status::Success)
        return result;
    if (const int result = work(wide); result != status::Success)
        return result;
    if (const int result = ConvertDepth(wide, bitmap.bitsPerPixel, colorOrder, nullptr, false);
        result != status::Success)
        return result;
    bitmap = std::move(wide);
    return status::Success;
}

// A depth of 0 greys the picture at the depth it has; 8 makes it an 8-bit picture.
int ConvertToGrey(Bitmap& bitmap, int32_t bitsPerPixel)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (bitsPerPixel != 0 && bitsPerPixel != 8)
        return status::InvalidParameter;
    // The inner call sees 24 bits, so it does not come through this branch again.
    if (bitmap.bitsPerPixel == 16 && bitsPerPixel == 0)
        return ThroughTwentyFourBits(bitmap, [](Bitmap& wide) { return ConvertToGrey(wide, 0); });
    // A 1- or 4-bit picture asked for at 8 bits is not handled here: it has to be rebuilt at the
    // end of the function.
    if (bitmap.bitsPerPixel <= 8 && (bitsPerPixel == 0 || bitmap.bitsPerPixel == 8)) {
        // Greying the palette greys every pixel and keeps the indices; without a palette the
        // pixels are grey levels already.
        for (PaletteEntry& e : bitmap.palette)
            e = GreyEntry(e);
        return status::Success;
    }
    if (bitsPerPixel == 0) {
        const int32_t bytes = bitmap.bitsPerPixel / 8;
        // Luminance weighs the channels differently, so the colour order matters here, unlike in
        // Invert.
        const auto offsets = ChannelOffsets(bitmap);
        for (int32_t y = 0; y < bitmap.height; ++y) {
            uint8_t* row = bitmap.Row(y);
            for (int32_t x = 0; x < bitmap.width; ++x) {
                uint8_t* p = row + x * bytes;
                const auto grey = static_cast<uint8_t>(
                    Luminance(gdi::MakeColor(p[offsets[0]], p[offsets[1]], p[offsets[2]])));
                // Only the three colour bytes are set; the fourth byte of a 32-bit pixel keeps its
                // value.
                p[0] = p[1] = p[2] = grey;
            }
        }
        return status::Success;
    }
    // The new 8-bit picture is created without a palette, so its stored values are themselves the
    // grey levels.
    Bitmap fresh;
    fresh.xResolution = bitmap.xResolution;
    fresh.yResolution = bitmap.yResolution;
    if (const int result =
            CreateBitmap(fresh, bitmap.width, bitmap.height, 8, bitmap.colorOrder, bitmap.viewPerspective);
        result != status::Success)
        return result;
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x)
            PutRawPixel(fresh, x, y, static_cast<uint32_t>(Luminance(bitmap.GetPixelColor(x, y))));
    fresh.region = std::move(bitmap.region);
    bitmap = std::move(fresh);
    return status::Success;
}

// Judges the colours the pixels show, not the palette: coloured entries that no pixel uses do not
// count. It stops at the first coloured pixel, so a picture that is grey throughout takes the
// longest.
bool IsGrey(const Bitmap& bitmap)
{
    if (!bitmap.allocated)
        return false;
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const gdi::Color c = bitmap.GetPixelColor(x, y);
            if (gdi::RedOf(c) != gdi::GreenOf(c) || gdi::GreenOf(c) != gdi::BlueOf(c))
                return false;
        }
    return true;
}

// The reverse of SeparatePlanes, with the same types: 0 for blue, green, red; 1 for inks with
// black; 2 for hue, saturation, value; 3 for hue, lightness, saturation; 4 for inks without black.
// The result has 24 bits.
int MergePlanes(const Bitmap planes[4], int32_t type, Bitmap& destination)
{
    if (type < 0 || type > 4)
        return status::InvalidParameter;
    // Type 1 alone has a fourth plane; for the others planes[3] is not looked at.
    const int count = type == 1 ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        if (!planes[i].allocated)
            return status::NotAllocated;
        // Plane 0 is the measure for the rest, and its own allocation has been checked by the time
        // it is compared.
        if (planes[i].width != planes[0].width || planes[i].height != planes[0].height)
            return status::InvalidParameter;
    }
    Bitmap fresh;
    fresh.xResolution = planes[0].xResolution;
    fresh.yResolution = planes[0].yResolution;
    if (const int result =
            CreateBitmap(fresh, planes[0].width, planes[0].height, 24, order::Bgr, planes[0].viewPerspective);
        result != status::Success)
        return result;
    for (int32_t y = 0; y < fresh.height; ++y)
        for (int32_t x = 0; x < fresh.width; ++x) {
            // The fourth value stays 0 without a black plane, so types 1 and 4 can share the ink
            // formula.
            int v[4] = {0, 0, 0, 0};
            // A plane may have any depth or even colours: its brightness is what counts.
            for (int i = 0; i < count; ++i)
                v[i] = Luminance(planes[i].GetPixelColor(x, y));
            gdi::Color colour;
            if (type == 0)
                colour = gdi::MakeColor(static_cast<uint8_t>(v[2]), static_cast<uint8_t>(v[1]),
                                        static_cast<uint8_t>(v[0]));
            else if (type == 2)
                colour = ColourOfHsv(v[0], v[1], v[2]);
            else if (type == 3)
                colour = ColourOfHls(v[0], v[1], v[2]);
            else {
                // Ink amounts back to light: black ink adds to every colour's ink.
                const auto light = [k = v[3]](int ink) {
                    // Ink 100 with black 50 leaves 105. Ink 200 with black 100 is held at 255 and
                    // leaves 0, where an unbounded sum would wrap in the byte.
                    return static_cast<uint8_t>(255 - std::min(255, ink + k));
                };
                colour = gdi::MakeColor(light(v[0]), light(v[1]), light(v[2]));
            }
            fresh.SetPixelColor(x, y, colour);
        }
    // The planes are all read by now, so the destination may be one of them.
    destination = std::move(fresh);
    return status::Success;
}

// Replaces every level of the chosen channels by its table entry, where the picture keeps its
// colours: in the palette, in the grey pixels, or in the colour bytes.
int RemapLevels(Bitmap& bitmap, const uint8_t table[256], int32_t channels)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (!table || channels < channel::All || channels > channel::Blue)
        return status::InvalidParameter;
    const bool red = channels == channel::All || channels == channel::Red;
    const bool green = channels == channel::All || channels == channel::Green;
    const bool blue = channels == channel::All || channels == channel::Blue;
    // At 16 bits the channels share bytes, so a table of byte levels cannot be applied to them
    // directly.
    if (bitmap.bitsPerPixel == 16)
        return ThroughTwentyFourBits(bitmap, [&](Bitmap& wide) { return RemapLevels(wide, table, channels); });
    if (bitmap.bitsPerPixel <= 8) {
        if (bitmap.palette.empty()) {
            // Grey levels without palette: only a change of every channel keeps them grey.
            if (channels != channel::All)
                return status::InvalidParameter;
            for (int32_t y = 0; y < bitmap.height; ++y) {
                uint8_t* row = bitmap.Row(y);
                for (int32_t x = 0; x < bitmap.width; ++x)
                    row[x] = table[row[x]];
            }
            return status::Success;
        }
        // Changing the entries changes every pixel that uses them, and the indices stay as they
        // are.
        for (PaletteEntry& e : bitmap.palette) {
            if (red)
                e.red = table[e.red];
            if (green)
                e.green = table[e.green];
            if (blue)
                e.blue = table[e.blue];
        }
        return status::Success;
    }
    const int32_t bytes = bitmap.bitsPerPixel / 8;
    const auto offsets = ChannelOffsets(bitmap);
    // In the order red, green, blue, the same as the offsets, so that one index serves both.
    const bool chosen[3] = {red, green, blue};
    for (int32_t y = 0; y < bitmap.height; ++y) {
        uint8_t* row = bitmap.Row(y);
        for (int32_t x = 0; x < bitmap.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (chosen[c]) {
                    // The offset reaches one of the three colour bytes, so a fourth byte is never
                    // changed.
                    uint8_t& level = row[x * bytes + offsets[c]];
                    level = table[level];
                }
    }
    return status::Success;
}

// Counts the levels of the shown colours at whatever depth. With all channels each pixel is
// counted three times, once a channel, so the counts add up to three times the number of pixels.
int Histogram(const Bitmap& bitmap, int32_t channels, uint32_t counts[256])
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (!counts || channels < channel::All || channels > channel::Blue)
        return status::InvalidParameter;
    // Cleared here, so the caller need not prepare the array.
    std::fill(counts, counts + 256, 0u);
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const gdi::Color c = bitmap.GetPixelColor(x, y);
            if (channels == channel::All || channels == channel::Red)
                ++counts[gdi::RedOf(c)];
            if (channels == channel::All || channels == channel::Green)
                ++counts[gdi::GreenOf(c)];
            if (channels == channel::All || channels == channel::Blue)
                ++counts[gdi::BlueOf(c)];
        }
    return status::Success;
}

int Invert(Bitmap& bitmap)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (bitmap.bitsPerPixel == 16)
        return ThroughTwentyFourBits(bitmap, [](Bitmap& wide) { return Invert(wide); });
    if (!bitmap.palette.empty()) {
        // The braces follow the entry's own layout, blue first, and carry the reserved byte over
        // unchanged.
        for (PaletteEntry& e : bitmap.palette)
            e = {static_cast<uint8_t>(255 - e.blue), static_cast<uint8_t>(255 - e.green),
                 static_cast<uint8_t>(255 - e.red), e.reserved};
        return status::Success;
    }
    // Reached at 8 bits for grey levels without a palette, and at 24 or 32. The inversion is the
    // same for all channels, so the colour order plays no part.
    const int32_t bytes = bitmap.bitsPerPixel == 32 ? 4 : bitmap.bitsPerPixel / 8;
    for (int32_t y = 0; y < bitmap.height; ++y) {
        uint8_t* row = bitmap.Row(y);
        for (int32_t x = 0; x < bitmap.width; ++x)
            for (int32_t i = 0; i < std::min(bytes, 3); ++i)
                row[x * bytes + i] = static_cast<uint8_t>(255 - row[x * bytes + i]);
    }
    return status::Success;
}

// Splits a picture into 8-bit grey planes, three of them or four for type 1, numbered as
// MergePlanes expects them.
int SeparatePlanes(const Bitmap& source, Bitmap planes[4], int32_t type)
{
    if (!source.allocated)
        return status::NotAllocated;
    if (type < 0 || type > 4)
        return status::InvalidParameter;
    const int count = type == 1 ? 4 : 3;
    // The planes are made here first, so that a creation failing halfway leaves the caller's
    // planes as they were.
    Bitmap made[4];
    for (int i = 0; i < count; ++i) {
        made[i].xResolution = source.xResolution;
        made[i].yResolution = source.yResolution;
        if (const int result =
                CreateBitmap(made[i], source.width, source.height, 8, order::Bgr, source.viewPerspective);
            result != status::Success)
            return result;
    }
    for (int32_t y = 0; y < source.height; ++y)
        for (int32_t x = 0; x < source.width; ++x) {
            const gdi::Color colour = source.GetPixelColor(x, y);
            const int r = gdi::RedOf(colour), g = gdi::GreenOf(colour), b = gdi::BlueOf(colour);
            // Type 0 uses these as they stand: blue is plane 0 and red is plane 2.
            int values[4] = {b, g, r, 0};
            if (type == 2 || type == 3) {
                const std::array<int, 3> levels = type == 2 ? HsvLevels(r, g, b) : HlsLevels(r, g, b);
                std::copy(levels.begin(), levels.end(), values);
            } else if (type != 0) {
                // Ink amounts: full ink is 255.
                int c = 255 - r, m = 255 - g, ye = 255 - b, k = 0;
                // Type 1 takes the part common to the three inks out as black. (200, 100, 50) has
                // the inks 55, 155, 205, which become 0, 100, 150 with black 55; type 4 keeps the
                // first three as they are.
                if (type == 1) {
                    k = std::min({c, m, ye});
                    c -= k;
                    m -= k;
                    ye -= k;
                }
                values[0] = c;
                values[1] = m;
                values[2] = ye;
                values[3] = k;
            }
            for (int i = 0; i < count; ++i)
                PutRawPixel(made[i], x, y, static_cast<uint32_t>(values[i]));
        }
    // All four are replaced, so after a type of three planes planes[3] is an empty bitmap, not an
    // earlier picture.
    for (int i = 0; i < 4; ++i)
        planes[i] = std::move(made[i]);
    return status::Success;
}

// Spreads the levels away from their mean or draws them towards it, with the change in
// thousandths: -1000 turns every level into the mean, 0 keeps them, 1000 doubles the distance.
int HistogramContrast(Bitmap& bitmap, int32_t change)
{
    if (change < -1000 || change > 1000)
        return status::InvalidParameter;
    uint32_t counts[256];
    // This call also catches a bitmap that is not allocated.
    if (const int result = Histogram(bitmap, channel::All, counts); result != status::Success)
        return result;
    // Sums need 64 bits: a white picture of 6 million pixels gives 3 * 6 million * 255, about 4.6
    // thousand million, more than 32 bits hold.
    uint64_t total = 0, sum = 0;
    for (int level = 0; level < 256; ++level) {
        total += counts[level];
        sum += uint64_t{counts[level]} * static_cast<uint64_t>(level);
    }
    // A picture without pixels would divide by 0. The mean is one figure over all three channels,
    // not one for each.
    const double mean = total ? static_cast<double>(sum) / static_cast<double>(total) : 0.0;
    const double factor = (1000.0 + change) / 1000.0;
    uint8_t table[256];
    // With a mean of 100 and a change of 500 the factor is 1.5: level 120 becomes 130, and level
    // 20 would become -20 and is held at 0.
    for (int level = 0; level < 256; ++level)
        table[level] =
            static_cast<uint8_t>(std::clamp(std::lround(mean + (level - mean) * factor), 0L, 255L));
    return RemapLevels(bitmap, table, channel::All);
}

// Fills the area of exactly the colour `surface` that is joined to (x, y) through the four sides;
// diagonal contact does not count. A start outside the picture or on another colour is a failure
// and changes nothing.
int FloodFill(Bitmap& bitmap, int32_t x, int32_t y, gdi::Color surface, gdi::Color fill)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height || bitmap.GetPixelColor(x, y) != surface)
        return status::Failure;
    // The fill colour as the picture stores it (the nearest palette entry at 8 bits or less).
    bitmap.SetPixelColor(x, y, fill);
    // Filled pixels are told from waiting ones by their colour alone. If the stored fill still
    // reads as `surface`, the loop below would find the same pixels again without end, so it stops
    // here.
    if (bitmap.GetPixelColor(x, y) == surface)
        return status::Success;
    // A list of its own takes the place of recursion, which could exhaust the stack on a large
    // area.
    std::vector<Point> pending{{x, y}};
    while (!pending.empty()) {
        const Point p = pending.back();
        pending.pop_back();
        const Point next[] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (const Point& n : next)
            if (n.x >= 0 && n.y >= 0 && n.x < bitmap.width && n.y < bitmap.height &&
                bitmap.GetPixelColor(n.x, n.y) == surface) {
                // Coloured before it is put on the list, so no pixel is listed twice and the list
                // cannot outgrow the picture.
                bitmap.SetPixelColor(n.x, n.y, fill);
                pending.push_back(n);
            }
    }
    return status::Success;
}

int Print(gdi::DC& dc, const Bitmap& bitmap, const Rect& destination)
{
    return Paint(dc, bitmap, nullptr, destination);
}

// Gives callers elsewhere the same palettes that ConvertDepth falls back on, so a picture
// converted without a palette can be matched with them.
std::vector<PaletteEntry> StandardColours(int32_t colours)
{
    return StandardPalette(colours);
}

} // namespace plat::imaging
