/*
 * Turns two left clicks into a levels adjustment of one picture. OnLButtonDown picks the target
 * and has Sample read a colour from the device context; phase decides whether it is stored as
 * whitePoint or blackPoint. The click that supplies the black point runs Stretch, which rewrites
 * the picture's own pixels through StretchChannel and then lets go of the target. The target, the
 * phase and the two colours live on between clicks, so the target is checked against the document
 * again at each click.
 */
#include "tools/STool_Noir_Blanc.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "tools/ToolStatusText.h"
#include "view/SView.h"

#include <memory>

namespace {

using plat::gdi::Color;

constexpr int IDS_PICK_WHITE = 2678; // "Sélectionnez un point sur l'image représentant la couleur blanche."
constexpr int IDS_PICK_BLACK = 2679; // "... la couleur noir."
constexpr uint32_t IDS_UNDO_LEVELS = 2680; // "&Annule   Ajustement noir et blanc.\tCtrl+Z"

// The topmost live picture under the client point; other elements are looked through.
EBitmap* PictureUnder(SView& view, int32_t x, int32_t y)
{
    auto& elements = view.GetDocument()->elements;
    // Where pictures overlap, the one latest in the list wins. Null means that no picture lies
    // under the point.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.IsBitmap() && !element.m_deleted && element.HitTest(&view, x, y, 0))
            return dynamic_cast<EBitmap*>(&element);
    }
    return nullptr;
}

} // namespace

STool_Noir_Blanc::STool_Noir_Blanc(int32_t id) : STool(id) {}

uint8_t STool_Noir_Blanc::StretchChannel(uint8_t value, uint8_t black, uint8_t white)
{
    if (value <= black)
        return 0;
    if (value >= white)
        return 255; // also every value above the black point when the two are crossed
    // With black 50 and white 200, a value of 125 gives 75 / 150 * 255 = 127.5, cut to 127. The
    // two tests above leave only values strictly between the points, so the divisor is at least 2.
    return static_cast<uint8_t>(static_cast<double>(value - black) / (white - black) * 255.0);
}

bool STool_Noir_Blanc::Sample(SView& view, plat::gdi::DC& dc, int32_t x, int32_t y, Color& colour) const
{
    int32_t red = 0, green = 0, blue = 0, count = 0;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            // The centre needs no hit test: OnLButtonDown calls Sample only after the target was
            // hit there. A neighbour past the picture's edge would mix the background into the
            // average.
            const bool centre = dx == 0 && dy == 0;
            if (!centre && !target->HitTest(&view, x + dx, y + dy, 0))
                continue;
            const Color c = dc.GetPixel(x + dx, y + dy);
            if (c == plat::gdi::InvalidColor)
                continue;
            red += plat::gdi::RedOf(c);
            green += plat::gdi::GreenOf(c);
            blue += plat::gdi::BlueOf(c);
            // Only pixels really read are counted: three reds of 10, 20 and 31 give 61 / 3 = 20.
            ++count;
        }
    }
    if (count == 0)
        return false;
    colour = plat::gdi::MakeColor(static_cast<uint8_t>(red / count), static_cast<uint8_t>(green / count),
                                  static_cast<uint8_t>(blue / count));
    return true;
}

void STool_Noir_Blanc::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // The picture kept from the first click may have left the page since (removed for good, or
    // this is another document): the adjustment starts over.
    if (target && (!doc || doc->FindElement(target) < 0 || target->m_deleted)) {
        target = nullptr;
        phase = 1;
    }
    if (doc && !target)
        target = PictureUnder(*view, x, y);
    // A context made here lives until the base tool has had the click too.
    std::unique_ptr<plat::gdi::DC> ownDC;
    // A click beside the kept picture fails this test and changes neither target nor phase, so the
    // tool goes on waiting for the same point.
    if (doc && target && target->HitTest(view, x, y, 0)) {
        if (!dc) {
            ownDC = view->CreateClientDC();
            dc = ownDC.get();
        }
        Color colour = 0;
        if (Sample(*view, *dc, x, y, colour)) {
            (phase == 1 ? whitePoint : blackPoint) = colour;
            if (phase == 0)
                Stretch(*view);
            // The phase moves on only when a colour was read. Stretch has cleared the target by
            // now, so after the black point the next click starts with a new picture and its white
            // point.
            phase = phase == 1 ? 0 : 1;
        }
    }
    STool::OnLButtonDown(view, dc, flags, x, y);
}

void STool_Noir_Blanc::Stretch(SView& view)
{
    SDoc& doc = *view.GetDocument();
    // The state must be saved before the loop overwrites the pixels in place. With the setting
    // off, the change is made without an undo level.
    if (CurrentSettings().bitmapUndoEnabled)
        doc.SaveUndoState(target, false, IDS_UNDO_LEVELS, true);
    {
        plat::ui::WaitCursor wait;
        plat::imaging::Bitmap& image = target->m_imageData->bitmap;
        if (image.allocated) {
            for (int32_t row = 0; row < image.height; ++row) {
                for (int32_t column = 0; column < image.width; ++column) {
                    const Color c = image.GetPixelColor(column, row);
                    image.SetPixelColor(
                        column, row,
                        plat::gdi::MakeColor(
                            StretchChannel(plat::gdi::RedOf(c), plat::gdi::RedOf(blackPoint),
                                           plat::gdi::RedOf(whitePoint)),
                            StretchChannel(plat::gdi::GreenOf(c), plat::gdi::GreenOf(blackPoint),
                                           plat::gdi::GreenOf(whitePoint)),
                            StretchChannel(plat::gdi::BlueOf(c), plat::gdi::BlueOf(blackPoint),
                                           plat::gdi::BlueOf(whitePoint))));
                }
            }
        }
    }
    doc.InvalidateArea(&view, target->GetBoundRect(false));
    doc.SetModified(true);
    // Cleared last, because the area to repaint is still taken from the target.
    target = nullptr;
}

void STool_Noir_Blanc::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    ShowToolStatusText(phase == 1 ? IDS_PICK_WHITE : IDS_PICK_BLACK);
    STool::OnMouseMove(view, dc, flags, x, y);
}

void STool_Noir_Blanc::ForgetDocument(const SDoc& doc)
{
    ForgetHeld(doc, target);
}
