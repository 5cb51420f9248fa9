// Commands of the view on the pictures of the selection.

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t IDS_GROUP_NEEDS_UNGROUPING = 2515; // "Cette opération est invalide sur un groupe ..."

} // namespace

void SView::ReduceSelectedBitmaps(double factor, bool replace)
{
    if (!m_doc || m_doc->elements.empty())
        return;
    factor = std::max(factor, 1.0);
    std::vector<EBitmap*> sources;
    bool groupSeen = false;
    for (auto& element : m_doc->elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (element->IsPicture())
            groupSeen = true;
        else if (auto* picture = dynamic_cast<EBitmap*>(element.get()))
            sources.push_back(picture);
    }
    if (groupSeen)
        plat::ui::ShowMessage(IDS_GROUP_NEEDS_UNGROUPING, plat::ui::Buttons::Ok);
    bool first = true;
    for (EBitmap* source : sources) {
        const plat::imaging::Bitmap& bitmap = source->m_imageData->bitmap;
        if (static_cast<int32_t>(bitmap.width / factor) < 2 ||
            static_cast<int32_t>(bitmap.height / factor) < 2)
            continue;
        std::unique_ptr<EBitmap> copy;
        {
            plat::ui::WaitCursor wait;
            copy = source->CreateReducedCopy(factor);
        }
        // The source goes only once its copy exists: a copy that cannot be made leaves the
        // picture where it was.
        if (!copy)
            continue;
        if (replace) {
            source->m_deleted = 1;
            source->Select(false);
            copy->Select(true);
        }
        const IRect area = copy->GetBoundRect(false);
        m_doc->AddElement(std::move(copy), first);
        first = false;
        m_doc->InvalidateArea(this, area);
    }
}
