#include "io/CLun.h"

#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "io/OutputOutlines.h"
#include "platform/text/Text.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>

namespace {

// Millimetres with two decimals and the blank that follows every number of this format.
std::string Millimetres(int32_t documentUnits)
{
    return plat::text::FormatFixed(documentUnits / 10000.0 * 25.4, 2) + " ";
}

} // namespace

CLun::CLun(const std::string& path, int forReading) : CFichierImp(path, forReading) {}

CLun::~CLun() = default;

void CLun::Export(ViewMapping* view, SDoc* doc, bool selectedOnly)
{
    if (!opened || !doc)
        return;
    // Text outlines are flattened like every other outline: the format has no curves, and
    // their curved parts would otherwise be lost.
    const std::vector<std::unique_ptr<EPath>> copies = CollectOutputOutlines(view, *doc, selectedOnly);
    plat::ui::WaitCursor wait;
    for (const auto& copy : copies) {
        // Flattened copies hold one point per segment.
        const std::size_t count = std::min(copy->m_kinds.size(), copy->m_points.size());
        for (std::size_t index = 0; index < count; ++index) {
            const int32_t kind = copy->m_kinds[index];
            const IPoint point = copy->m_points[index];
            if (kind == PathMoveTo || kind == PathLineTo)
                WriteText(std::string(kind == PathMoveTo ? "PU " : "PD ") + Millimetres(point.x) + "," +
                          Millimetres(point.y) + "\n");
        }
    }
    WriteText("PU 0,0\n");
    Close();
}
