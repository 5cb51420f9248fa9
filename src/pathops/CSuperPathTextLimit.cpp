// Whether the text laid at a distance from its path stays within the document's coordinate limit
// (see pathops/ContourLimit.h).

#include "elements/CSuperPath.h"

#include "elements/CloneAs.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "pathops/ContourLimit.h"

#include <cmath>
#include <memory>

namespace pathops {

const char* const TextDistanceBeyondLimitMessage =
    "Le texte à cette distance du chemin dépasserait les limites des coordonnées du document : il est posé "
    "sur le chemin même.";

bool TextDistanceWithinLimit(const CSuperPath& composite)
{
    if (!composite.HasParts())
        return true;
    // The letters' offset one character height off a closed path, past the limit.
    bool beyondLimit = false;
    PathForText(composite, beyondLimit);
    if (beyondLimit)
        return false;
    const ETextLine& straight = *composite.m_straightText;
    const double distance = std::fabs(straight.m_valueB);
    if (distance == 0.0)
        return true;
    std::unique_ptr<EPath> working = CloneAs<EPath>(*composite.m_path);
    if (!working)
        return true;
    working->CreateFlatCopy(straight.m_optionM);
    return ContourWithinLimit(working->GetBoundRect(false), distance);
}

} // namespace pathops
