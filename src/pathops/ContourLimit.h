#pragma once
// How far contours may reach: past the document's coordinate limit they could be neither drawn
// nor cut, and none is made. Nor is the offset a text is laid on at a distance from its path.

#include "geometry/GeoTypes.h"

class CSuperPath;
class EPath;

namespace pathops {

// "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé."
extern const char* const ContourBeyondLimitMessage;

// Whether everything within `reach` of the bounds lies within the document's coordinate limit.
bool ContourWithinLimit(const IRect& bounds, double reach);

// "Le texte à cette distance du chemin dépasserait les limites des coordonnées du document : il
// est posé sur le chemin même."
extern const char* const TextDistanceBeyondLimitMessage;

// Whether the offset at the text's distance from its path (the composite's setting) lies within
// the document's coordinate limit, as the layout makes it (EPath::OffsetForText, on the path
// flattened in the text's direction), and on a closed path the letters' offset one character
// height beyond it too (PathForText); past it the layout lays the text as at no distance.
bool TextDistanceWithinLimit(const CSuperPath& composite);

// Whether SDoc::ContourPath makes the contours of the shape at the distance, reaching no further
// than the distance (round corners, or a mitre without limit), without a word to the user: a
// distance of at least 0.001, a reach within the coordinates' limit, and, for a closed outline
// of straight segments, an area far from nothing (a loop of no area is told). Such contours can
// be made on any thread; the others are made where the user can be told, in their turn.
bool ContourSilent(const EPath& shape, double distance);

} // namespace pathops
