#pragma once
// Real lettering for the path operations' tests: the outlines of a word set in an installed
// font, found by its family name as the program finds a system font.

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace glyphwords {

// The word `height` inches tall at (x, y), as one closed path per glyph contour in document
// units; each is recomputed, so that its orientation flag tells outer contours (clockwise) from
// counters.
inline std::vector<std::unique_ptr<EPath>> WordOutlines(ViewMapping& view, const std::string& word,
                                                        const std::string& family, double height,
                                                        int32_t x = 1000, int32_t y = 1000)
{
    plat::gdi::FontRecord font{};
    font.weight = 400;
    ETextLine line;
    line.SetText(word, height, x, y, nullptr, nullptr, family, 1, font, 0);
    std::vector<std::unique_ptr<EPath>> outlines;
    line.ConvertToPaths(&view, nullptr, outlines);
    std::vector<std::unique_ptr<EPath>> closed;
    for (auto& outline : outlines) {
        if (outline->m_points.size() < 3)
            continue;
        outline->m_closed = 1;
        outline->Recalc(1);
        closed.push_back(std::move(outline));
    }
    return closed;
}

} // namespace glyphwords
