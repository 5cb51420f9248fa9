#pragma once
// How far contours may reach: past the document's coordinate limit they could be neither drawn
// nor cut, and none is made.

#include "geometry/GeoTypes.h"

class EPath;

namespace pathops {

// "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé."
extern const char* const ContourBeyondLimitMessage;

// Whether everything within `reach` of the bounds lies within the document's coordinate limit.
bool ContourWithinLimit(const IRect& bounds, double reach);

// Whether SDoc::ContourPath makes the contours of the shape at the distance, reaching no further
// than the distance (round corners, or a mitre without limit), without a word to the user: a
// distance of at least 0.001, a reach within the coordinates' limit, and, for a closed outline
// of straight segments, an area far from nothing (a loop of no area is told). Such contours can
// be made on any thread; the others are made where the user can be told, in their turn.
bool ContourSilent(const EPath& shape, double distance);

} // namespace pathops
