// The Bitmap menu's colour separation and perspective of the selected pictures.

#include "dialogs/CDlgBmpPerspective.h"
#include "dialogs/CDlgColorSepare.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

namespace {

constexpr uint32_t IDS_UNDO_SEPARATION = 2808; // "&Annule   Séparation de couleur\tCtrl+Z"

EBitmap* LiveSelectedPicture(SElem* element)
{
    auto* picture = dynamic_cast<EBitmap*>(element);
    return picture && picture->IsBitmap() && picture->IsSelected() && picture->m_deleted == 0 ? picture
                                                                                              : nullptr;
}

// "Séparation de couleur": every selected picture split into plane pictures, one undo level
// for them all.
void OnPictureColorSeparation(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    CDlgColorSepare dialog;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    // The planes join the list as they are made: only the pictures there before are split.
    std::vector<EBitmap*> pictures;
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it)
        if (EBitmap* picture = LiveSelectedPicture(it->get()))
            pictures.push_back(picture);
    bool first = true;
    for (EBitmap* picture : pictures) {
        if (CurrentSettings().bitmapUndoImages > 0)
            doc->SaveUndoState(picture, false, IDS_UNDO_SEPARATION, first);
        first = false;
        plat::ui::WaitCursor wait;
        picture->SeparateColors(dialog.separationCode, &view, dialog.keepColour);
    }
}

// "Perspective": the perspective dialog on the selected picture last in the list, made 24
// bits first unless it has 8 or 24.
void OnPicturePerspective(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    EBitmap* picture = nullptr;
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend() && !picture; ++it)
        picture = LiveSelectedPicture(it->get());
    if (!picture)
        return;
    const int32_t depth = picture->m_imageData->bitmap.bitsPerPixel;
    if (depth != 8 && depth != 24)
        picture->ChangeBitsPerPixel(24, 4);
    CDlgBmpPerspective dialog(&view);
    dialog.SetBitmap(picture);
    if (dialog.DoModal() == plat::ui::Dialog::IDOK)
        doc->InvalidateArea(&view, picture->GetBoundRect(false));
}

void RegisterPictureCommands(SView& view)
{
    view.On(cmd::ColourSeparation, [&view] { OnPictureColorSeparation(view); });
    view.On(cmd::PicturePerspective, [&view] { OnPicturePerspective(view); });
    for (int id : {cmd::ColourSeparation, cmd::PicturePerspective})
        view.OnUpdate(id, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

const bool PictureCommandsRegistered = AddViewCommands(RegisterPictureCommands);

} // namespace
