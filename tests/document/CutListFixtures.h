#pragma once
// The cut lists' tests: text lines and rectangles with the pens and brushes that decide what is
// cut, and the dots a cut simulation draws.

#include "DocumentFixtures.h"
#include "support/PathBuilders.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedResponder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cut_list_test {

// A text line 1000 units high (its ascent) from (x, y) in Arial, every character with the pen
// and brush given.
inline std::unique_ptr<ETextLine> MakeText(const std::string& text, int32_t x, int32_t y, plat::gdi::PenRecord pen,
                                    plat::gdi::BrushRecord brush = {plat::gdi::brush::Solid, 0x00FF00, 0})
{
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 0.1, x, y, nullptr, nullptr, "Arial", 1, {}, 0);
    line->m_pen = pen;
    line->m_brush = brush;
    for (CCaractere& c : line->m_chars) {
        c.m_penStyle = static_cast<int32_t>(pen.style);
        c.m_penWidth = pen.width;
        c.m_penColor = pen.color;
        c.m_brushStyle = static_cast<int32_t>(brush.style);
        c.m_brushColor = brush.color;
        c.m_hatch = brush.hatch;
    }
    return line;
}

// The centres of the dots a cut simulation drew, in client pixels.
inline std::vector<IPoint> DotCentres(const plat::gdi::RecordingDC& dc)
{
    std::vector<IPoint> centres;
    for (const auto& call : dc.CallsNamed("Ellipse")) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (std::sscanf(call.arguments.c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom) == 4)
            centres.push_back({(left + right) / 2, (top + bottom) / 2});
    }
    return centres;
}

inline bool AnyDotIn(const std::vector<IPoint>& dots, const IRect& client)
{
    const IRect r = NormalizedRect(client.left, client.top, client.right, client.bottom);
    for (const IPoint& dot : dots)
        if (dot.x >= r.left && dot.x <= r.right && dot.y >= r.top && dot.y <= r.bottom)
            return true;
    return false;
}

class CutListFixture : public DocumentTest {
protected:
    EPath* AddRect(int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t pen = 0,
                   uint32_t penStyle = plat::gdi::pen::Solid, uint32_t brush = 0xFFFFFF,
                   uint32_t brushStyle = plat::gdi::brush::Null)
    {
        auto rect = MakeRect(left, bottom, right, top);
        rect->m_pen = {penStyle, 30, 30, pen};
        rect->m_brush = {brushStyle, brush, 0};
        return Add(std::move(rect));
    }
    plat::ui::ScriptedResponder responder;
};

} // namespace cut_list_test
