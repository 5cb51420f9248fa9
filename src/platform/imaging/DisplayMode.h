#pragma once
// The kit's display mode: a set of flags that the program sets around its painting and that
// the painting of a bitmap reads. It stands apart from Display.h, whose paint palette needs the
// bitmap.

#include <cstdint>

namespace plat::imaging {

// Display mode flags.
namespace display {
constexpr uint32_t FixedPalette = 0x01;  // the paint palette is the standard one, not the picture's
constexpr uint32_t DitherPaint = 0x02;   // on a device of few colours, colours are dithered
constexpr uint32_t Resample = 0x04;      // a picture shown smaller averages the pixels it covers
constexpr uint32_t ScaleToGrey = 0x08;   // a 1-bit picture shown smaller shows its share of white as grey
constexpr uint32_t OrderedDither = 0x10; // dithering in a fixed pattern rather than by spreading the error
constexpr uint32_t HalftonePrint = 0x20; // printers of few colours halftone the picture
constexpr uint32_t FavourBlack = 0x40;   // a 1-bit picture shown smaller keeps every black pixel seen
constexpr uint32_t All = 0xFFFFFFFFu;
} // namespace display

// Sets the flags of the mask to those of the values; returns the mode before.
uint32_t SetDisplayMode(uint32_t mask, uint32_t values);
uint32_t GetDisplayMode();

// Sets the display mode for a stretch of painting and clears every flag at its end.
class DisplayModeScope {
public:
    DisplayModeScope(uint32_t mask, uint32_t values) { SetDisplayMode(mask, values); }
    ~DisplayModeScope() { SetDisplayMode(display::All, 0); }
    DisplayModeScope(const DisplayModeScope&) = delete;
    DisplayModeScope& operator=(const DisplayModeScope&) = delete;
};

} // namespace plat::imaging
