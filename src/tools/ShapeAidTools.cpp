/*
 * Makes a new path-to-circle, scissors, arrow, guide-justification or copy-properties tool for its
 * number and hands ownership to the caller.
 */
#include "tools/ShapeAidTools.h"

#include "generated/ToolIds.h"
#include "tools/SToolArrow.h"
#include "tools/SToolCopyPropri.h"
#include "tools/SToolJust.h"
#include "tools/SToolPathToCircle.h"
#include "tools/SToolSiceau.h"

std::unique_ptr<STool> MakeShapeAidTool(int32_t id)
{
    switch (id) {
    case tool::PathToCircle:
        return std::make_unique<SToolPathToCircle>(id);
    case tool::Scissors:
        return std::make_unique<SToolSiceau>(id);
    case tool::Arrow:
        return std::make_unique<SToolArrow>(id);
    case tool::Justify:
        return std::make_unique<SToolJust>(id);
    case tool::CopyProperties:
        return std::make_unique<SToolCopyPropri>(id);
    // Null is an ordinary answer here: MakeTool takes it as a sign to try the next maker.
    default:
        return nullptr;
    }
}
