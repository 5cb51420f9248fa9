// Cutting an ellipse or a circle along a line: its outline path is cut in its place.

#include "elements/EEllipseShape.h"

#include "elements/EPath.h"

int32_t EEllipseShape::CutAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                    std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints)
{
    std::unique_ptr<EPath> outline = CreatePathCopy(1, 10);
    if (!outline)
        return 0;
    outline->CopyAttributesFrom(*this);
    outline->m_closed = 1;
    outline->Recalc(0);
    return outline->CutAlongLine(x1, y1, x2, y2, pieces, cutPoints);
}
