// Cutting a closed path along a straight line into the closed pieces the line divides it into.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/PathEngineConversion.h"
#include "geometry/pathengine/DoubleChemin.h"

int32_t EPath::CutAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints)
{
    const IRect line = epath::Inflate(epath::Span({x1, y1}, {x2, y2}), 2);
    if (!epath::Meets(line, epath::Normal(GetBoundRect(false))))
        return 0;
    DoubleChemin engine;
    const int crossings = LoadWithLineCrossings(engine, *this, x1, y1, x2, y2);
    // A line that ends inside the outline crosses it an odd number of times and cuts nothing.
    if (crossings <= 0 || crossings % 2 != 0)
        return 0;
    CutAtLine(engine, pieces, *this, cutPoints);
    return 1;
}
