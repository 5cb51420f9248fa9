#pragma once
// How far contours may reach: past the document's coordinate limit they could be neither drawn
// nor cut, and none is made.

#include "geometry/GeoTypes.h"

namespace pathops {

// "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé."
extern const char* const ContourBeyondLimitMessage;

// Whether everything within `reach` of the bounds lies within the document's coordinate limit.
bool ContourWithinLimit(const IRect& bounds, double reach);

} // namespace pathops
