#include "tools/SToolModifColorBmp.h"

#include "dialogs/CDlgPictureEffect.h"
#include "dialogs/CFiltreBitmap.h"
#include "elements/EBitmap.h"
#include "platform/imaging/ColourTone.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

constexpr plat::gdi::Color Black = MakeColor(0, 0, 0);
constexpr plat::gdi::Color White = MakeColor(255, 255, 255);

// Applies the operation to a copy; only when it succeeds does the change open its undo level
// and take the picture's place.
template <class Operation> bool ChangeThrough(SView& view, EBitmap& bitmap, const Operation& operation)
{
    imaging::Bitmap& image = bitmap.m_imageData->bitmap;
    imaging::Bitmap changed = image;
    {
        plat::ui::WaitCursor wait;
        if (operation(changed) != imaging::status::Success)
            return false;
    }
    SToolBitmap::BeginChange(view, bitmap);
    image = std::move(changed);
    return true;
}

} // namespace

void SToolModifColorBmp::OnLButtonDown(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    if (!view || !view->GetDocument())
        return;
    EBitmap* bitmap = PickBitmap(*view, x, y);
    if (!bitmap || !bitmap->HasPixels())
        return;
    bool repaint = false;
    {
        RowOrderKeeper rowOrder(*bitmap);
        switch (mode) {
        case ColourConfiguration:
            repaint = ConfigureColours(*view, *bitmap);
            break;
        case ShadedTint:
            repaint = TintHues(*view, *bitmap);
            break;
        case IntensityDetection:
            repaint = DetectIntensity(*view, *bitmap);
            break;
        case Negative:
            repaint = MakeNegative(*view, *bitmap);
            break;
        default:
            break;
        }
    }
    if (repaint)
        RepaintElement(*view, *bitmap);
}

bool SToolModifColorBmp::ConfigureColours(SView& view, EBitmap& bitmap)
{
    CFiltreBitmap dialog;
    {
        ReducedPreview preview(bitmap);
        dialog.SetImage(preview.Picture(), preview.RegionGroup());
    }
    if (dialog.DoModal() != plat::ui::Dialog::IDOK) {
        dialog.FreeImages();
        return false;
    }
    BeginChange(view, bitmap);
    {
        plat::ui::WaitCursor wait;
        dialog.ApplyToImage(bitmap.m_imageData->bitmap);
    }
    dialog.FreeImages();
    return true;
}

bool SToolModifColorBmp::TintHues(SView& view, EBitmap& bitmap)
{
    CDlgPictureEffect dialog("Teinte nuancée", {{"Angle (degrés) :", -360, 360, 0}});
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return false;
    const int32_t degrees = dialog.Value(0);
    return ChangeThrough(view, bitmap, [degrees](imaging::Bitmap& b) { return imaging::TintHues(b, degrees); });
}

bool SToolModifColorBmp::DetectIntensity(SView& view, EBitmap& bitmap)
{
    // The two colours need a true-colour picture; it stays so even when the dialog is cancelled.
    if (bitmap.m_imageData->bitmap.bitsPerPixel < 24)
        bitmap.ChangeBitsPerPixel(24, 4);
    CDlgPictureEffect dialog("Détection intensité", {{"Niveau bas :", 0, 255, 128},
                                                      {"Niveau haut :", 0, 255, 255},
                                                      {"Canal (0 tous, 1 rouge, 2 vert, 3 bleu) :", 0, 3, 0}});
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return false;
    const int32_t lower = dialog.Value(0);
    const int32_t upper = dialog.Value(1);
    const int32_t channel = dialog.Value(2);
    return ChangeThrough(view, bitmap, [=](imaging::Bitmap& b) {
        return imaging::DetectIntensity(b, lower, upper, Black, White, channel);
    });
}

bool SToolModifColorBmp::MakeNegative(SView& view, EBitmap& bitmap)
{
    return ChangeThrough(view, bitmap, [](imaging::Bitmap& b) { return imaging::Invert(b); });
}
