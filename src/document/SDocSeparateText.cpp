// Taking the text of text-on-path composites off their paths.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/CSuperPath.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"

#include <memory>
#include <vector>

void SDoc::SeparateTextFromPath()
{
    std::vector<CSuperPath*> composites;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* composite = dynamic_cast<CSuperPath*>(it->get());
        if (composite && !composite->m_deleted && composite->IsSelected() && composite->HasParts())
            composites.push_back(composite);
    }
    // The composites leave with an undo snapshot, so that one undo takes the copies away and
    // brings the composites back rather than losing the text.
    bool first = true;
    for (CSuperPath* composite : composites) {
        composite->Deselect();
        SaveUndoState(composite, true, IDS_UNDO_DETACH_PATH, first);
        first = false;
        AddElement(composite->m_shownText->Clone(), false);
        AddElement(composite->m_path->Clone(), false);
    }
    if (!composites.empty())
        RecomputeSelectionKinds(elements);
    DocumentHost::Get().HideTextOnPathWindow();
}
