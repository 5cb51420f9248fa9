// The export list: what a writer of another format or of an older version sees as the
// document's elements while the user's own stay aside, untouched.

#include "document/SDoc.h"

#include "cutting/CRegistre.h"
#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"

#include <vector>

void SDoc::BuildExportList(int32_t code, bool selectedOnly)
{
    RestoreOutputList();
    exportAside.swap(elements);
    for (auto& owned : exportAside) {
        SElem* element = owned.get();
        if (element->m_deleted || (selectedOnly && !element->IsSelected()))
            continue;
        if (code != 100 && element->IsSuperPath()) {
            auto* composite = static_cast<CSuperPath*>(element);
            if (composite->m_path)
                if (std::unique_ptr<SElem> part = composite->m_path->Clone())
                    elements.push_back(std::move(part));
            if (composite->m_shownText)
                if (std::unique_ptr<SElem> part = composite->m_shownText->Clone())
                    elements.push_back(std::move(part));
            continue;
        }
        // A registration mark goes as the paths that draw it.
        if (code != 100 && element->IsRegistre()) {
            if (auto* mark = dynamic_cast<CRegistre*>(element)) {
                std::vector<std::unique_ptr<SElem>> paths;
                mark->AppendWorkingPaths(paths);
                for (auto& path : paths)
                    elements.push_back(std::move(path));
                continue;
            }
        }
        if (std::unique_ptr<SElem> clone = element->Clone())
            elements.push_back(std::move(clone));
    }
    for (auto& element : elements) {
        element->m_undoLevel = 0;
        element->Select(true);
    }
}

void SDoc::RestoreOutputList()
{
    if (exportAside.empty())
        return;
    elements.clear();
    elements.swap(exportAside);
    RecomputeSelectionKinds(elements);
}
