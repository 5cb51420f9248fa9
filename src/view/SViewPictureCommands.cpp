// The Bitmap menu's colour separation and perspective of the selected pictures.

#include "dialogs/CDlgBmpPerspective.h"
#include "dialogs/CDlgColorSepare.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

namespace {

// Runs two picture operations on the live selection, each behind its own dialog. Separation
// handles all selected pictures, while perspective takes the one nearest the end of the element
// list. Both rely on the same test for a usable picture.
constexpr uint32_t IDS_UNDO_SEPARATION = 2808; // "&Annule   Séparation de couleur\tCtrl+Z"

// Returns null for anything but a selected, undeleted bitmap, including a null element, so callers
// can test the result directly.
EBitmap* LiveSelectedPicture(SElem* element)
{
    auto* picture = dynamic_cast<EBitmap*>(element);
    return picture && picture->IsBitmap() && picture->IsSelected() && picture->m_deleted == 0 ? picture
                                                                                              : nullptr;
}

} // namespace

void SView::OnPictureColorSeparation()
{
    if (!m_doc)
        return;
    CDlgColorSepare dialog;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    // The planes join the list as they are made: only the pictures there before are split.
    std::vector<EBitmap*> pictures;
    for (auto it = m_doc->elements.rbegin(); it != m_doc->elements.rend(); ++it)
        if (EBitmap* picture = LiveSelectedPicture(it->get()))
            pictures.push_back(picture);
    bool first = true;
    for (EBitmap* picture : pictures) {
        // Undo copies are kept only when the settings allow picture undo. The flag is true for the
        // first picture alone, so the whole separation is one undo step.
        if (CurrentSettings().bitmapUndoImages > 0)
            m_doc->SaveUndoState(picture, false, IDS_UNDO_SEPARATION, first);
        first = false;
        plat::ui::WaitCursor wait;
        picture->SeparateColors(dialog.separationCode, this, dialog.keepColour);
    }
}

void SView::OnPicturePerspective()
{
    if (!m_doc)
        return;
    EBitmap* picture = nullptr;
    for (auto it = m_doc->elements.rbegin(); it != m_doc->elements.rend() && !picture; ++it)
        picture = LiveSelectedPicture(it->get());
    if (!picture)
        return;
    // The dialog is given 8 or 24 bits per pixel; a picture of another depth, such as 1 or 16, is
    // converted to 24 first.
    const int32_t depth = picture->m_imageData->bitmap.bitsPerPixel;
    if (depth != 8 && depth != 24)
        picture->ChangeBitsPerPixel(24, 4);
    CDlgBmpPerspective dialog(this);
    dialog.SetBitmap(picture);
    if (dialog.DoModal() == plat::ui::Dialog::IDOK)
        m_doc->InvalidateArea(this, picture->GetBoundRect(false));
}

void SView::RegisterPictureCommands()
{
    // Both items stay enabled, so the handlers themselves check for a document and a suitable
    // picture.
    On(cmd::ColourSeparation, [this] { OnPictureColorSeparation(); });
    On(cmd::PicturePerspective, [this] { OnPicturePerspective(); });
    for (int id : {cmd::ColourSeparation, cmd::PicturePerspective})
        OnUpdate(id, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
