#pragma once
// What a drawing of the degenerate families fills, by Clipper1: with holes, the nonzero region of
// every outline together (a hole stays where no other outline covers it); without, each outline's
// own region, united.

#include "support/ClipperReference.h"
#include "support/DegenerateOutlines.h"

namespace degenerate {

inline clipref::Paths ExpectedRegion(const Drawing& drawing)
{
    if (drawing.holes.empty())
        return clipref::EachFilledUnited(drawing.outers);
    clipref::Paths all = clipref::Flattened(drawing.outers);
    for (auto& hole : clipref::Flattened(drawing.holes))
        all.push_back(std::move(hole));
    return clipref::Region(all, ClipperLib::pftNonZero);
}

} // namespace degenerate
