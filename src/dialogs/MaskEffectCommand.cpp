// "Filtre": the mask filter of the Bitmap menu. Each selected picture is combined with a mask
// of its own size that the mask dialog paints, all pictures in one undo level.

#include "dialogs/CDlgMaskEffect.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "platform/imaging/Combine.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

#include <vector>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_UNDO_FILTER = 2567;   // "&Annule   Filtre\tCTRL+Z"
constexpr int IDS_PICTURES_ONLY = 2579; // "Sélectionnez seulement des images."

// True when a picture changed.

bool OnMaskEffect(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return false;
    // Only the pictures take part: the other selected elements step aside for the command.
    std::vector<SElem*> setAside;
    std::vector<EBitmap*> pictures;
    for (auto& element : doc->elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (auto* picture = element->IsBitmap() ? dynamic_cast<EBitmap*>(element.get()) : nullptr) {
            pictures.push_back(picture);
        } else {
            element->Select(false);
            setAside.push_back(element.get());
        }
    }
    const auto restore = [&setAside] {
        for (SElem* element : setAside)
            element->Select(true);
    };
    if (pictures.empty()) {
        plat::ui::ShowMessage(IDS_PICTURES_ONLY, plat::ui::Buttons::Ok);
        restore();
        return false;
    }

    CDlgMaskEffect dialog;
    bool changed = false;
    // A custom mask chosen without a picture for it leaves every picture as it was.
    if (dialog.DoModal() == plat::ui::Dialog::IDOK && dialog.CanBuildMask()) {
        doc->SaveUndoSelection(false, IDS_UNDO_FILTER, true);
        plat::ui::WaitCursor wait;
        for (EBitmap* picture : pictures) {
            imaging::Bitmap& image = picture->m_imageData->bitmap;
            if (!image.allocated)
                continue;
            if (image.bitsPerPixel < 24)
                picture->ChangeBitsPerPixel(24, 0);
            imaging::Bitmap mask;
            if (imaging::CreateBitmap(mask, image.width, image.height, 24) != imaging::status::Success ||
                !dialog.BuildMask(mask))
                continue;
            if (imaging::Combine(image, 0, 0, image.width, image.height, mask, 0, 0, dialog.combineCode) ==
                imaging::status::Success)
                changed = true;
        }
        if (changed)
            doc->SetModified(true);
        doc->InvalidateArea(&view, doc->GetSelectionBounds(false, 0, true));
    }
    dialog.FreeCustomMask();
    restore();
    return changed;
}

void RegisterMaskEffectCommand(SView& view)
{
    view.On(cmd::MaskEffect, [&view] { OnMaskEffect(view); });
    view.OnUpdate(cmd::MaskEffect, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

const bool MaskEffectCommandRegistered = AddViewCommands(RegisterMaskEffectCommand);

} // namespace
