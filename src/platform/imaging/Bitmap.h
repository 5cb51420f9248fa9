#pragma once
// The imaging kit's bitmap: a picture of 1, 4, 8, 16, 24 or 32 bits per pixel with its palette,
// row order (view perspective) and colour order, held as the record the program reads, and
// the kit's first operations on it: create, fill, copy, convert to 24 bits, free, a device
// context on it, a region from a 1-bit mask, a smoothing filter and painting into a device
// context. Later work adds loading, saving and effects.

#include "platform/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::imaging {

// Row order: which row of the picture is stored first.
namespace perspective {
constexpr int32_t TopLeft = 1;    // first stored row is the top of the picture
constexpr int32_t BottomLeft = 4; // first stored row is the bottom of the picture
} // namespace perspective

// Byte order of 24- and 32-bit pixels. 16-bit pixels are one little-endian word of 5 bits each
// of red, green and blue (blue in the low bits, the top bit unused) whatever the order.
namespace order {
constexpr int32_t Rgb = 0;  // red, green, blue in that byte order
constexpr int32_t Bgr = 1;  // blue, green, red (the order of Windows bitmaps)
constexpr int32_t Gray = 2; // 8-bit grey levels without palette
// 32-bit pixels of blue, green, red and the pixel's opacity (0 transparent to 255 opaque, the
// colour not multiplied by it). Read as a colour, such a pixel is its colour laid on white;
// painted, it shows what lies under it as its opacity lets it; a pixel set to a colour is opaque.
constexpr int32_t Bgra = 3;
} // namespace order

// The kit's answers.
namespace status {
constexpr int Success = 1;
constexpr int Failure = -1;
constexpr int NoMemory = -2;
constexpr int InvalidParameter = -13;
constexpr int NotAllocated = -14;
} // namespace status

// One palette entry, as stored in bitmap files.
struct PaletteEntry {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t bytesPerLine = 0; // rows padded to a multiple of 4 bytes
    int32_t viewPerspective = perspective::TopLeft;
    int32_t colorOrder = order::Bgr;
    int32_t xResolution = 96; // dots per inch
    int32_t yResolution = 96;
    bool allocated = false;
    std::vector<PaletteEntry> palette; // 2, 16 or 256 entries at 8 bits or less
    std::vector<uint8_t> data;         // height rows of bytesPerLine, in the row order
    // The area through which the picture is painted, in picture pixels (x right, y down from
    // the top of the picture); none when the whole picture is painted.
    std::unique_ptr<gdi::Region> region;

    Bitmap() = default;
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    // The stored row that holds picture row y (0 at the top).
    uint8_t* Row(int32_t y);
    const uint8_t* Row(int32_t y) const;
    // The colour of a pixel, x right and y down from the top of the picture.
    gdi::Color GetPixelColor(int32_t x, int32_t y) const;
    // Sets a pixel to the colour, or to the nearest palette entry at 8 bits or less.
    void SetPixelColor(int32_t x, int32_t y, gdi::Color color);
};

// The largest picture the kit makes: this many pixels, whatever the depth. Every size is
// checked against it in 64 bits before anything is allocated.
constexpr int64_t MaxPixelCount = int64_t{1} << 28;
// True when a picture of that size and depth may be allocated.
bool SizeAllowed(int64_t width, int64_t height, int32_t bitsPerPixel);

// Makes an allocated bitmap of that size and depth (1, 4, 8, 16, 24 or 32), zero-filled, with a
// grey palette at 8 bits or less (black and white at 1 bit) unless a palette is given.
// Returns status::Success, InvalidParameter for a bad size or depth, NoMemory when too big.
int CreateBitmap(Bitmap& bitmap, int32_t width, int32_t height, int32_t bitsPerPixel,
                 int32_t colorOrder = order::Bgr, int32_t viewPerspective = perspective::TopLeft,
                 const std::vector<PaletteEntry>* palette = nullptr);
// Fills every pixel with the colour (the nearest palette entry at 8 bits or less).
int FillBitmap(Bitmap& bitmap, gdi::Color color);
// Makes the destination a copy of the source (row order, colour order and region included).
int CopyBitmap(Bitmap& destination, const Bitmap& source);
// Frees the pixels and the region; the bitmap is then not allocated.
void FreeBitmap(Bitmap& bitmap);
// Converts to 24 bits in the given colour order, keeping the row order.
int ConvertTo24(Bitmap& bitmap, int32_t colorOrder = order::Bgr);
// Turns the stored rows upside down and switches the view perspective, so that the picture
// itself does not change.
int FlipRowOrder(Bitmap& bitmap);

bool IsAllocated(const Bitmap& bitmap);
// True for a picture with an opacity for each pixel (32 bits, order::Bgra).
bool HasAlpha(const Bitmap& bitmap);
plat::Size GetSize(const Bitmap& bitmap);
int32_t GetXResolution(const Bitmap& bitmap);
int32_t GetYResolution(const Bitmap& bitmap);
void SetResolution(Bitmap& bitmap, int32_t xResolution, int32_t yResolution);

// Sets the bitmap's region to the white (non-zero) pixels of a 1-bit mask of its size.
int SetRegionFromMask(Bitmap& bitmap, const Bitmap& mask);
void FreeRegion(Bitmap& bitmap);
bool HasRegion(const Bitmap& bitmap);

// Smooths the picture with a square box of that size (in pixels, at least 1); inside the
// region only when the bitmap has one.
int Smooth(Bitmap& bitmap, int32_t size);

// Paints the source rectangle of the picture (picture pixels, y down) stretched into the
// destination rectangle (logical units of the context) with a block raster operation
// (gdi::blt::SrcCopy, SrcPaint for OR, ...), through the bitmap's region when it has one, and
// never outside the destination clip rectangle when one is given.
int Paint(gdi::DC& dc, const Bitmap& bitmap, const Rect* source, const Rect& destination,
          const Rect* destinationClip = nullptr, uint32_t rasterOperation = gdi::blt::SrcCopy);

// A device context that draws into a bitmap; the pixels are written back into the bitmap
// when Close is called or the context is destroyed. Device pixels run from the top of the
// picture whatever its row order. Bitmaps of 8 bits or less receive the nearest palette
// colours.
class BitmapDC : public gdi::DC {
public:
    // Null when the bitmap is not allocated.
    static std::unique_ptr<BitmapDC> Open(Bitmap& bitmap);
    ~BitmapDC() override;
    // Writes the drawing back into the bitmap; further drawing is written back again later.
    void Close();

private:
    BitmapDC(std::unique_ptr<Impl> impl, Bitmap& bitmap);
    Bitmap& bitmap_;
};

} // namespace plat::imaging
