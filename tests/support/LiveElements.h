#pragma once
// The elements of a document that are not deleted, bottom first.

#include "document/SDoc.h"
#include "elements/SElem.h"

#include <vector>

class ETextLine;

inline std::vector<SElem*> LiveElements(SDoc& doc)
{
    std::vector<SElem*> live;
    for (auto& element : doc.elements)
        if (!element->m_deleted)
            live.push_back(element.get());
    return live;
}

inline std::vector<ETextLine*> LiveTextLines(SDoc& doc)
{
    std::vector<ETextLine*> lines;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsTextLine())
            lines.push_back(element->GetTextLine());
    return lines;
}
