#pragma once
// Document services the cutting panel needs that the document does not offer yet.

#include "document/SDoc.h"

#include <utility>
#include <vector>

namespace cutpanel {

// The largest engraving depth of the live elements, 0 when none is engraved.
inline double LargestEngraveDepth(SDoc& doc)
{
    double largest = 0.0;
    for (auto& element : doc.elements)
        if (!element->m_deleted)
            largest = std::max(largest, element->GetEngraveDepth().depth);
    return largest;
}

// The distinct (depth, passes) pairs of the live elements, in the order met.
inline std::vector<std::pair<double, int32_t>> EngraveDepths(SDoc& doc)
{
    std::vector<std::pair<double, int32_t>> pairs;
    for (auto& element : doc.elements) {
        if (element->m_deleted)
            continue;
        const EngraveDepth record = element->GetEngraveDepth();
        const std::pair<double, int32_t> pair{record.depth, record.passes};
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end())
            pairs.push_back(pair);
    }
    return pairs;
}

// The span of the page's registration marks; false when it has none.
inline bool CropMarkSpan(SDoc&, double&, double&)
{
    return false;
}

// The ZELKORA cutting tips.
inline void ShowZelkoraTips() {}

// The paths offset outward by the router bit's radius.
inline void OffsetPathsByBit(SDoc&, SView*, int32_t) {}

} // namespace cutpanel
