#include "io/OutputOutlines.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

std::vector<std::unique_ptr<EPath>> CollectOutputOutlines(ViewMapping* view, SDoc& doc, bool selectedOnly)
{
    std::vector<std::unique_ptr<EPath>> copies;
    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    // A group's members are visited right after it; a text on a path gives its text and its path.
    std::vector<SElem*> work;
    for (auto& element : doc.elements) {
        if (element->m_deleted)
            continue;
        if (auto* super = dynamic_cast<CSuperPath*>(element.get())) {
            if (super->m_shownText)
                work.push_back(super->m_shownText.get());
            if (super->m_path)
                work.push_back(super->m_path.get());
            continue;
        }
        work.push_back(element.get());
    }
    for (std::size_t i = 0; i < work.size(); ++i) {
        SElem* element = work[i];
        if (selectedOnly && !element->IsSelected())
            continue;
        if (element->IsPicture()) {
            std::vector<SElem*> members;
            static_cast<EPicture*>(element)->ListChildrenFlat(members, false);
            if (selectedOnly)
                for (SElem* member : members)
                    member->Select(true);
            work.insert(work.begin() + static_cast<std::ptrdiff_t>(i) + 1, members.begin(), members.end());
        } else if (element->IsPath() || element->IsEllipse() || element->IsCircle()) {
            if (std::unique_ptr<EPath> copy = element->CreatePathCopy(0, 100)) {
                copy->SetPenColor(element->GetPenColor(), 0);
                copies.push_back(std::move(copy));
            }
        } else if (element->IsTextLine()) {
            if (ETextLine* line = element->GetTextLine()) {
                std::vector<std::unique_ptr<EPath>> outlines;
                line->ConvertToPaths(view, dc.get(), outlines, 1, 0, -1);
                for (auto& outline : outlines)
                    if (std::unique_ptr<EPath> copy = outline->CreatePathCopy(0, 100)) {
                        copy->SetPenColor(element->GetPenColor(), 0);
                        copies.push_back(std::move(copy));
                    }
            }
        }
    }

    return copies;
}
