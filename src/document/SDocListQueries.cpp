// Walks of the element list that the precision sheet's pages start from.

#include "document/SDoc.h"

#include "elements/EPath.h"

EPath* SDoc::FirstPathWithSelectedSegment()
{
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsPath())
            continue;
        auto* path = dynamic_cast<EPath*>(element.get());
        if (path && !path->m_selectedNodeSegments.empty())
            return path;
    }
    return nullptr;
}
