/*
 * A press on a picture runs one of four colour adjustments, chosen by mode, and repaints the
 * element when the adjustment reports a change. Three of them go through ChangeThrough, whose
 * operation works on a copy, so a failure there neither opens an undo level nor replaces the
 * picture. The colour configuration takes its own path, because its dialog hands back a choice
 * that applies itself. Either way BeginChange runs before the adjusted pixels go in.
 */
#include "tools/SToolModifColorBmp.h"

#include "elements/EBitmap.h"
#include "platform/imaging/ColourTone.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/WaitCursor.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <memory>
#include <vector>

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
        // The block limits the wait cursor to the operation itself; the early return leaves it
        // too.
        plat::ui::WaitCursor wait;
        if (operation(changed) != imaging::status::Success)
            return false;
    }
    // The undo level has to be opened while the element still holds the old picture, so this comes
    // before the move.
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
        // The keeper lives only for this block, so it is gone before RepaintElement runs.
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
    std::unique_ptr<PictureChoice> choice;
    {
        // The preview ends with this block, before the real picture is changed; the choice is
        // declared outside because it must outlive it.
        ReducedPreview preview(bitmap);
        choice = ToolWindowHost::Get().AskColourConfiguration(preview.Picture(), preview.RegionGroup());
    }
    if (!choice)
        return false;
    // ApplyTo works directly on the element's picture, not on a copy, so the undo level must be
    // open first.
    BeginChange(view, bitmap);
    {
        plat::ui::WaitCursor wait;
        choice->ApplyTo(bitmap.m_imageData->bitmap);
    }
    return true;
}

bool SToolModifColorBmp::TintHues(SView& view, EBitmap& bitmap)
{
    std::vector<ToolValueField> fields{{"Angle (degrés) :", -360, 360, 0}};
    if (!ToolWindowHost::Get().AskEffectValues("Teinte nuancée", fields))
        return false;
    const int32_t degrees = fields[0].value;
    return ChangeThrough(view, bitmap, [degrees](imaging::Bitmap& b) { return imaging::TintHues(b, degrees); });
}

bool SToolModifColorBmp::DetectIntensity(SView& view, EBitmap& bitmap)
{
    // The two colours need a true-colour picture; it stays so even when the dialog is cancelled.
    if (bitmap.m_imageData->bitmap.bitsPerPixel < 24)
        bitmap.ChangeBitsPerPixel(24, 4);
    // The answers are read back by position, so the order here must match the indexes 0, 1 and 2
    // below. Left at their starting values, the fields ask for levels 128 to 255 on all channels.
    std::vector<ToolValueField> fields{{"Niveau bas :", 0, 255, 128},
                                       {"Niveau haut :", 0, 255, 255},
                                       {"Canal (0 tous, 1 rouge, 2 vert, 3 bleu) :", 0, 3, 0}};
    if (!ToolWindowHost::Get().AskEffectValues("Détection intensité", fields))
        return false;
    const int32_t lower = fields[0].value;
    const int32_t upper = fields[1].value;
    const int32_t channel = fields[2].value;
    return ChangeThrough(view, bitmap, [=](imaging::Bitmap& b) {
        return imaging::DetectIntensity(b, lower, upper, Black, White, channel);
    });
}

bool SToolModifColorBmp::MakeNegative(SView& view, EBitmap& bitmap)
{
    return ChangeThrough(view, bitmap, [](imaging::Bitmap& b) { return imaging::Invert(b); });
}
