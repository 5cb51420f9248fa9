#include "tools/SToolTransBmp.h"

#include "dialogs/CDlgOilyField.h"
#include "dialogs/CDlgColorResolution.h"
#include "dialogs/CEffectsSpeciaux.h"
#include "dialogs/CNoise.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/imaging/ColourTone.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"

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
    CDlgColorResolution dialog(image.bitsPerPixel);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    // The conversion works on a copy: a refused one leaves no undo level behind.
    imaging::Bitmap converted = image;
    {
        plat::ui::WaitCursor wait;
        if (dialog.Convert(converted) != imaging::status::Success)
            return;
    }
    BeginChange(view, bitmap);
    image = std::move(converted);
    view.GetDocument()->InvalidateArea(&view, bitmap.GetBoundRect(false));
}

void SToolTransBmp::AddNoise(SView& view, EBitmap& bitmap)
{
    CNoise dialog;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    BeginChange(view, bitmap);
    {
        plat::ui::WaitCursor wait;
        imaging::AddNoise(bitmap.m_imageData->bitmap, dialog.GetValue(), dialog.GetChannel());
    }
    RepaintElement(view, bitmap);
}

void SToolTransBmp::ApplySpecialEffects(SView& view, EBitmap& bitmap)
{
    CEffectsSpeciaux dialog;
    {
        ReducedPreview preview(bitmap);
        if (preview.HasRegions())
            dialog.SetImage(preview.Picture(), preview.RegionPaths());
        else
            dialog.SetImage(preview.Picture());
    }
    if (dialog.DoModal() != plat::ui::Dialog::IDOK) {
        dialog.FreeImages();
        return;
    }
    BeginChange(view, bitmap);
    {
        plat::ui::WaitCursor wait;
        dialog.ApplyToImage(bitmap.m_imageData->bitmap);
    }
    dialog.FreeImages();
    RepaintElement(view, bitmap);
}

void SToolTransBmp::ApplyOilPaint(SView& view, EBitmap& bitmap)
{
    if (bitmap.m_imageData->bitmap.bitsPerPixel < 16) {
        plat::ui::ShowMessage(IDS_OIL_PAINT_DEPTH);
        return;
    }
    CDlgOilyField dialog;
    {
        ReducedPreview preview(bitmap, OilPaintPreviewSide);
        const std::vector<EPath*> outlines = preview.RegionPaths();
        dialog.SetPreviewBitmap(preview.Picture(), preview.HasRegions() ? &outlines : nullptr);
    }
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    BeginChange(view, bitmap);
    dialog.ApplyEffect(bitmap.m_imageData->bitmap);
    RepaintElement(view, bitmap);
}
