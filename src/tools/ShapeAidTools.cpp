#include "tools/ShapeAidTools.h"

#include "tools/SToolArrow.h"
#include "tools/SToolCopyPropri.h"
#include "tools/SToolJust.h"
#include "tools/SToolPathToCircle.h"
#include "tools/SToolSiceau.h"

std::unique_ptr<STool> MakeShapeAidTool(int32_t id)
{
    switch (id) {
    case 34:
        return std::make_unique<SToolPathToCircle>(id);
    case 38:
        return std::make_unique<SToolSiceau>(id);
    case 45:
        return std::make_unique<SToolArrow>(id);
    case 46:
        return std::make_unique<SToolJust>(id);
    case 48:
        return std::make_unique<SToolCopyPropri>(id);
    default:
        return nullptr;
    }
}
