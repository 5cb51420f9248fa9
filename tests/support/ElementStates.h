#pragma once
// What undo and redo must give back of every element of a page, bottom first, deleted ones
// included: its kind, deletion, selection, colours, bounds and, for a path, its kinds and points.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/SElem.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

struct ElementState {
    std::string type;
    int32_t deleted = 0;
    bool selected = false;
    uint32_t pen = 0, brush = 0;
    IRect bounds{};
    std::vector<int32_t> kinds;
    PointList points;
    bool operator==(const ElementState&) const = default;
};

// With `selection` false every element is taken as unselected (for a command whose redo selects
// other elements than the command did).
inline std::vector<ElementState> ElementStates(SDoc& doc, bool selection = true)
{
    std::vector<ElementState> page;
    for (auto& element : doc.elements) {
        ElementState state{typeid(*element).name(), element->m_deleted, selection && element->IsSelected(),
                           element->GetPenColor(), element->GetBrushColor(), element->GetBoundRect(false), {}, {}};
        if (auto* path = dynamic_cast<EPath*>(element.get())) {
            state.kinds = path->m_kinds;
            state.points = path->m_points;
        }
        page.push_back(std::move(state));
    }
    return page;
}
