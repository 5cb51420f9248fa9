/*
 * Turns a click on a picture into a recolouring of its pixels with the current brush colour. The
 * press handler finds the pixel under the mouse, reads its colour and hands the work to one of two
 * fills, chosen by the stored mode. BeginChange comes after the tests that can refuse the click,
 * and only a fill that changed something repaints the view and marks the document modified.
 */
#include "tools/SToolColBmp.h"

#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <algorithm>
#include <cctype>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::Color;

constexpr int IDS_MODE_WHOLE = 2416; // "Tout"

bool SameText(const std::string& a, const std::string& b)
{
    // The size test must come first, because std::equal is given no end for b. The casts matter
    // too: tolower is undefined for a negative char, which an accented letter can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

SToolColBmp::SToolColBmp(int32_t id) : SToolBitmap(id)
{
    mode = Region;
}

void SToolColBmp::SetMode(const std::string& name, double newTolerance)
{
    tolerance = newTolerance;
    mode = SameText(name, plat::ui::LoadString(IDS_MODE_WHOLE)) ? WholeImage : Region;
}

void SToolColBmp::OnLButtonDown(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    if (!view || !view->GetDocument())
        return;
    // Only the low 24 bits count, here and in the pixel reads below, so a differing top byte
    // cannot make two equal colours look different.
    const Color brush = CurrentSettings().currentBrushColour & 0xFFFFFF;
    EBitmap* bitmap = PickBitmap(*view, x, y);
    if (!bitmap || !bitmap->HasPixels())
        return;
    RowOrderKeeper rowOrder(*bitmap);
    imaging::Bitmap& image = bitmap->m_imageData->bitmap;
    // Pictures of few colours could not hold the brush colour: they become 24-bit first.
    if (image.bitsPerPixel < 16)
        bitmap->ChangeBitsPerPixel(24, 4);
    const IPoint pixel = PixelAt(*view, *bitmap, x, y);
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= image.width || pixel.y >= image.height)
        return;
    const Color clicked = image.GetPixelColor(pixel.x, pixel.y) & 0xFFFFFF;
    if (clicked == brush)
        return;
    BeginChange(*view, *bitmap);
    bool changed = false;
    if (mode == WholeImage)
        changed = ReplaceEverywhere(image, clicked, brush);
    else
        changed = bitmap->FloodFillImage(view, pixel.x, pixel.y, clicked, brush) != 0;
    if (changed) {
        view->GetDocument()->InvalidateArea(view, bitmap->GetBoundRect(false));
        view->GetDocument()->SetModified(true);
    }
}

bool SToolColBmp::ReplaceEverywhere(imaging::Bitmap& image, Color clicked, Color brush)
{
    ProgressWindow progress;
    progress.Create();
    progress.SetRange(0, image.width);
    progress.SetStep(1);
    progress.SetPos(0);
    // The fraction is dropped: a tolerance of 2.7 compares as 2.
    const auto limit = static_cast<int32_t>(tolerance);
    bool changed = false;
    for (int32_t column = 0; column < image.width; ++column) {
        progress.StepIt();
        // Columns painted before the stop stay painted, and the result still reports them, so the
        // caller repaints.
        if (progress.CheckCancelButton())
            break;
        for (int32_t row = 0; row < image.height; ++row) {
            // The button is polled once per column: per pixel would make large pictures crawl
            // for no gain in how soon the work stops.
            const Color colour = image.GetPixelColor(column, row) & 0xFFFFFF;
            // Each pixel is compared with the clicked colour, not with its neighbours, and is
            // visited once, so the replacement cannot creep from shade to shade.
            if (colour == clicked || EBitmap::IsColorWithinTolerance(colour, clicked, limit)) {
                image.SetPixelColor(column, row, brush);
                changed = true;
            }
        }
    }
    progress.DestroyWindow();
    return changed;
}
