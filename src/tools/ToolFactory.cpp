// The tool factory: makes every tool object, in the order of ToolList::ToolIds, on the list's
// first look-up, and owns them until exit. It alone knows every tool class; the list knows only
// the base class, so that the tools may look each other up through the list.

#include "tools/ToolList.h"

#include "generated/ToolIds.h"
#include "tools/STool.h"
#include "tools/SToolBmpRegion.h"
#include "tools/SToolColBmp.h"
#include "tools/SToolColGradient.h"
#include "tools/SToolCopyRotate.h"
#include "tools/SToolCorrectVisual.h"
#include "tools/SToolDistortion.h"
#include "tools/SToolEspacement.h"
#include "tools/SToolFillBmp.h"
#include "tools/SToolFlipBmp.h"
#include "tools/SToolGaugelet.h"
#include "tools/SToolLines.h"
#include "tools/SToolLut.h"
#include "tools/SToolMan.h"
#include "tools/SToolMarkerDim.h"
#include "tools/SToolModifColorBmp.h"
#include "tools/SToolPerspective.h"
#include "tools/SToolPointEdits.h"
#include "tools/SToolRegistre.h"
#include "tools/SToolRotation3d.h"
#include "tools/SToolRoundCorner.h"
#include "tools/SToolRubberBands.h"
#include "tools/SToolSections.h"
#include "tools/SToolSel.h"
#include "tools/SToolShadow.h"
#include "tools/SToolShapes.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/SToolTex.h"
#include "tools/SToolTransBmp.h"
#include "tools/SToolVisualTrans.h"
#include "tools/STool_Noir_Blanc.h"
#include "tools/ShapeAidTools.h"

#include <memory>

namespace {

// The class registered under each tool number.
const char* ToolClassName(int32_t id)
{
    // Indexed by the tool number itself, so the order is fixed: entry 0 is SToolBrise, entry 12
    // SToolZoo and entry 56 SToolRotation3d. A name put in the middle would shift the names of all
    // the numbers after it.
    static const char* const names[] = {
        "SToolBrise",
        "SToolSel",
        "SToolMan",
        "SToolTex",
        "SToolSeg",
        "SToolArc",
        "SToolBez",
        "SToolEll",
        "SToolCir",
        "SToolRec",
        "SToolPol",
        "SToolSta",
        "SToolZoo",
        "SToolMea",
        "SToolEra",
        "SToolSnp",
        "SToolUns",
        "SMoveStart",
        "SBreakSeg",
        "SToolVtH",
        "SToolCol",
        "SToolColBmp",
        "SToolTakeColBmp",
        "SToolFillBmp",
        "SToolTransBmp",
        "SToolModifColorBmp",
        "SToolFlipBmp",
        "SToolSegFrom",
        "SToolArcFrom",
        "SToolBezFrom",
        "S2Seg",
        "S3Arc",
        "SToolEspacement",
        "SToolDistortion",
        "SToolPathToCircle",
        "SToolEraseColor",
        "SToolMerge",
        "SToolBmpRegion",
        "SToolSiceau",
        "SToolLut",
        "SToolRoundCorner",
        "SToolColGradient",
        "STool_Noir_Blanc",
        "SToolCopyRotate",
        "SToolMarkerDim",
        "SToolArrow",
        "SToolJust",
        "SToolCiseauFerme",
        "SToolCopyPropri",
        "SToolGaugelet",
        "SToolVisualTrans",
        "SToolTangente",
        "SToolCorrectVisual",
        "SToolPerspective",
        "SToolRegistre",
        "SToolShadow",
        "SToolRotation3d",
    };
    // The limit is the number of entries in the table and has to grow with it. A negative number,
    // or 57 and above, gives the plain name "STool".
    return id >= 0 && id < 57 ? names[id] : "STool";
}

// Works in stages: the switch makes the classes known here, then the makers of the tool groups are
// asked in turn, and a number none of them takes becomes an SToolPlain. Each number thus gets an
// object.
std::unique_ptr<STool> MakeTool(int32_t id)
{
    switch (id) {
    case tool::Selection:
        return std::make_unique<SToolSel>(id);
    case tool::Point:
        return std::make_unique<SToolMan>(id);
    case tool::Text:
        return std::make_unique<SToolTex>(id);
    case tool::Ellipse:
        return std::make_unique<SToolEll>(id);
    case tool::Circle:
        return std::make_unique<SToolCir>(id);
    case tool::Rectangle:
        return std::make_unique<SToolRec>(id);
    case tool::Polygon:
        return std::make_unique<SToolPol>(id);
    case tool::Star:
        return std::make_unique<SToolSta>(id);
    // Some numbers come from the tool namespace and others from the class's own Id. Two cases with
    // the same value would not compile, so a clash inside this switch shows up at once.
    case SToolShadow::Id:
        return std::make_unique<SToolShadow>(id);
    case tool::RegistrationMarks: {
        auto marks = std::make_unique<SToolRegistre>(id);
        // The kind of mark is read once, when the tools are made. ToolOptions has to be filled
        // before the first look-up, since a later change does not reach the tool through this
        // code.
        marks->SetMarkType(ToolOptions.registrationKind);
        return marks;
    }
    case tool::Gaugelet:
        return std::make_unique<SToolGaugelet>(id);
    case tool::CopyRotate:
        return std::make_unique<SToolCopyRotate>(id);
    case tool::Rotation3d:
        return std::make_unique<SToolRotation3d>(id);
    case tool::VisualTransform:
        return std::make_unique<SToolVisualTrans>(id);
    case tool::Tangent:
        return std::make_unique<SToolTangente>(id);
    case tool::Perspective:
        return std::make_unique<SToolPerspective>(id);
    case SToolMarkerDim::Id:
        return std::make_unique<SToolMarkerDim>(id);
    case SToolEspacement::Id:
        return std::make_unique<SToolEspacement>(id);
    case SToolTakeColBmp::Id:
        return std::make_unique<SToolTakeColBmp>(id);
    case SToolDistortion::Id:
        return std::make_unique<SToolDistortion>(id);
    case SToolColGradient::Id:
        return std::make_unique<SToolColGradient>(id);
    case SToolBmpRegion::Id:
        return std::make_unique<SToolBmpRegion>(id);
    case STool_Noir_Blanc::Id:
        return std::make_unique<STool_Noir_Blanc>(id);
    case SToolFillBmp::Id:
        return std::make_unique<SToolFillBmp>(id);
    case SToolLut::Id:
        return std::make_unique<SToolLut>(id);
    case SToolCorrectVisual::Id:
        return std::make_unique<SToolCorrectVisual>(id);
    case SToolColBmp::Id:
        return std::make_unique<SToolColBmp>(id);
    case SToolTransBmp::Id:
        return std::make_unique<SToolTransBmp>(id);
    case SToolModifColorBmp::Id:
        return std::make_unique<SToolModifColorBmp>(id);
    case SToolFlipBmp::Id:
        return std::make_unique<SToolFlipBmp>(id);
    default:
        // Leaves only the switch; the number still goes to the group makers.
        break;
    }
    // A null result means the group does not know the number, and the first maker that returns a
    // tool wins. If two groups took the same number, the earlier one here would decide.
    if (std::unique_ptr<STool> tool = MakeLineTool(id))
        return tool;
    if (std::unique_ptr<STool> tool = MakePointEditTool(id))
        return tool;
    if (std::unique_ptr<STool> tool = MakeRubberBandTool(id))
        return tool;
    if (std::unique_ptr<STool> tool = MakeSectionTool(id))
        return tool;
    if (std::unique_ptr<STool> tool = MakeShapeAidTool(id))
        return tool;
    if (std::unique_ptr<STool> tool = MakeRoundCornerTool(id))
        return tool;
    // The last resort for numbers without a class of their own: the table supplies the name that
    // tells these plain tools apart.
    return std::make_unique<SToolPlain>(id, ToolClassName(id));
}

// Owns the tool objects from the first look-up until exit.
struct ToolSet {
    // The only owner of the tools. ToolList keeps bare pointers beside it, which stay valid as
    // long as this vector keeps its elements.
    std::vector<std::unique_ptr<STool>> owned;
    ToolSet()
    {
        // The tools enter the list as they are constructed, so this order is also the order in
        // which look-ups walk it. A constructor that looks up another tool finds only those made
        // before it.
        for (int32_t id : ToolList::ToolIds())
            owned.push_back(MakeTool(id));
    }
};

void MakeEveryTool()
{
    // Constructed on the first call; later calls do nothing, which matters because each look-up
    // comes through here. The list's own vectors are first used while this set is being built, so
    // they are destroyed after it and the tool destructors can still call Unregister at exit.
    static ToolSet set;
}

// Set as the library loads, before any tool is looked up.
const bool registered = (ToolList::SetToolMaker(&MakeEveryTool), true);

} // namespace
