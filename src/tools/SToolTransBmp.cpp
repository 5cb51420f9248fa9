/*
 * Handles a click by finding the bitmap under the pointer and passing it to the handler of the
 * current mode. Each handler opens its dialog through ToolWindowHost first, and a cancelled dialog
 * returns before anything has changed. BeginChange comes after the dialog is accepted and before
 * the pixels are altered, so the order ask, begin, change, repaint has to stay as it is. The
 * answer comes back as an object that applies itself to a bitmap, except for noise, where it is
 * two plain numbers.
 */
#include "tools/SToolTransBmp.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/imaging/ColourTone.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <memory>
#include <vector>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_OIL_PAINT_DEPTH = 2707; // "Cette fonction utilise seulement des images de 16 bits ..."
// The oil-paint previews are made on a copy whose larger side is at most this many pixels.
constexpr int32_t OilPaintPreviewSide = 75;

} // namespace

void SToolTransBmp::OnLButtonDown(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    if (!view || !view->GetDocument())
        return;
    EBitmap* bitmap = PickBitmap(*view, x, y);
    if (!bitmap || !bitmap->HasPixels())
        return;
    // Lives until the switch has ended, so it spans the dialog and the pixel work of whichever
    // mode runs.
    RowOrderKeeper rowOrder(*bitmap);
    switch (mode) {
    case ColourResolution:
        ChangeResolution(*view, *bitmap);
        break;
    case Noise:
        AddNoise(*view, *bitmap);
        break;
    case SpecialEffects:
        ApplySpecialEffects(*view, *bitmap);
        break;
    case OilPaint:
        ApplyOilPaint(*view, *bitmap);
        break;
    default:
        break;
    }
}

void SToolTransBmp::ChangeResolution(SView& view, EBitmap& bitmap)
{
    imaging::Bitmap& image = bitmap.m_imageData->bitmap;
    std::unique_ptr<PictureChoice> choice = ToolWindowHost::Get().AskColourResolution(image.bitsPerPixel);
    if (!choice)
        return;
    // The conversion works on a copy: a refused one leaves no undo level behind.
    imaging::Bitmap converted = image;
    {
        plat::ui::WaitCursor wait;
        if (choice->ApplyTo(converted) != imaging::status::Success)
            return;
    }
    BeginChange(view, bitmap);
    image = std::move(converted);
    view.GetDocument()->InvalidateArea(&view, bitmap.GetBoundRect(false));
}

void SToolTransBmp::AddNoise(SView& view, EBitmap& bitmap)
{
    int32_t amount = 0;
    int32_t channel = 0;
    if (!ToolWindowHost::Get().AskNoise(amount, channel))
        return;
    BeginChange(view, bitmap);
    {
        plat::ui::WaitCursor wait;
        imaging::AddNoise(bitmap.m_imageData->bitmap, amount, channel);
    }
    RepaintElement(view, bitmap);
}

void SToolTransBmp::ApplySpecialEffects(SView& view, EBitmap& bitmap)
{
    std::unique_ptr<PictureChoice> choice;
    {
        // The picture and the outline pointers shown in the dialog come from the preview, so it
        // must outlive that call. The block then drops it before the full-size bitmap is changed,
        // and only the choice is kept.
        ReducedPreview preview(bitmap);
        const std::vector<EPath*> outlines = preview.RegionPaths();
        choice = ToolWindowHost::Get().AskSpecialEffects(preview.Picture(), preview.HasRegions() ? &outlines : nullptr);
    }
    if (!choice)
        return;
    BeginChange(view, bitmap);
    {
        plat::ui::WaitCursor wait;
        choice->ApplyTo(bitmap.m_imageData->bitmap);
    }
    choice.reset();
    RepaintElement(view, bitmap);
}

void SToolTransBmp::ApplyOilPaint(SView& view, EBitmap& bitmap)
{
    // Depth is tested before a preview is built: 8 bits a pixel stops here with the message, 16
    // goes on.
    if (bitmap.m_imageData->bitmap.bitsPerPixel < 16) {
        plat::ui::ShowMessage(IDS_OIL_PAINT_DEPTH);
        return;
    }
    std::unique_ptr<PictureChoice> choice;
    {
        ReducedPreview preview(bitmap, OilPaintPreviewSide);
        const std::vector<EPath*> outlines = preview.RegionPaths();
        choice = ToolWindowHost::Get().AskOilPaint(preview.Picture(), preview.HasRegions() ? &outlines : nullptr);
    }
    if (!choice)
        return;
    BeginChange(view, bitmap);
    choice->ApplyTo(bitmap.m_imageData->bitmap);
    RepaintElement(view, bitmap);
}
