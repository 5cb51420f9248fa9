#include "logos/GroupPicture.h"

#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace {

constexpr int32_t Side = 48;

void FillRect(plat::imaging::Bitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
              plat::gdi::Color color)
{
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            bitmap.SetPixelColor(x, y, color);
}

void FrameRect(plat::imaging::Bitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
               plat::gdi::Color color)
{
    FillRect(bitmap, left, top, right, top + 1, color);
    FillRect(bitmap, left, bottom - 1, right, bottom, color);
    FillRect(bitmap, left, top, left + 1, bottom, color);
    FillRect(bitmap, right - 1, top, right, bottom, color);
}

} // namespace

bool MakeGroupPicture(plat::imaging::Bitmap& bitmap)
{
    namespace imaging = plat::imaging;
    using plat::gdi::MakeColor;
    if (imaging::CreateBitmap(bitmap, Side, Side, 24) != imaging::status::Success ||
        imaging::FillBitmap(bitmap, MakeColor(255, 255, 255)) != imaging::status::Success)
        return false;
    const plat::gdi::Color edge = MakeColor(112, 112, 112);
    // The sheet behind, then the sheet in front.
    FillRect(bitmap, 12, 6, 42, 38, MakeColor(214, 214, 214));
    FrameRect(bitmap, 12, 6, 42, 38, edge);
    FillRect(bitmap, 6, 11, 36, 43, MakeColor(250, 250, 250));
    FrameRect(bitmap, 6, 11, 36, 43, edge);
    // A disc and a bar on the front sheet: the shapes a logo is made of.
    const plat::gdi::Color shape = MakeColor(40, 96, 176);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const int32_t dx = 2 * x - 11;
            const int32_t dy = 2 * y - 11;
            if (dx * dx + dy * dy <= 121)
                bitmap.SetPixelColor(10 + x, 16 + y, shape);
        }
    FillRect(bitmap, 24, 18, 32, 26, MakeColor(208, 64, 48));
    FillRect(bitmap, 10, 32, 32, 36, shape);
    return true;
}
