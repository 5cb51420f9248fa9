#include "elements/GroupLeafServices.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"

namespace {

GroupLeafServices DefaultServices()
{
    GroupLeafServices s;
    s.textLineCharacterCount = [](SElem& line) {
        const ETextLine* text = line.GetTextLine();
        return text ? static_cast<int32_t>(text->m_chars.size()) : int32_t{0};
    };
    s.mirrorBitmap = [](SElem& bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy,
                        bool) { bitmap.Mirror(x1, y1, x2, y2, dx, dy); };
    s.isBitmapImageValid = [](SElem&) { return true; };
    return s;
}

} // namespace

GroupLeafServices& LeafServices()
{
    static GroupLeafServices services = DefaultServices();
    return services;
}

void ResetLeafServices()
{
    LeafServices() = DefaultServices();
}

void SettlePathDirection(EPath& path, int32_t clockwise)
{
    // An open outline has no inside, so it has no direction to settle.
    if (path.m_closed == 0)
        return;
    const bool wanted = clockwise != 0;
    if (path.IsClockwise() != wanted)
        path.Reverse();
    path.m_clockwise = wanted ? 1 : 0;
}
