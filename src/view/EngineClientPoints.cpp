#include "view/EngineClientPoints.h"

#include "geometry/GeoMath.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "view/SView.h"

#include <cmath>

bool AppendClientPoints(const DoubleChemin& engine, SView& view, PointList& points)
{
    bool inside = true;
    for (const CSuperAray& node : engine.nodes) {
        const IPoint client = view.DocToClient(IPoint{TruncateToInt(node.x), TruncateToInt(node.y)});
        points.push_back(client);
        if (std::fabs(static_cast<double>(client.x)) > view.coordinateLimit ||
            std::fabs(static_cast<double>(client.y)) > view.coordinateLimit)
            inside = false;
    }
    return inside;
}
