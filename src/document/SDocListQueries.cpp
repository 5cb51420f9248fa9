// Walks of the element list that the precision sheet's pages start from.

#include "document/SDoc.h"

#include "cutting/CPointDrille.h"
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

void SDoc::CollectDrillPoints(std::vector<CPointDrille*>& points)
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsPointDrille())
            if (auto* point = dynamic_cast<CPointDrille*>(element.get()))
                points.push_back(point);
}
