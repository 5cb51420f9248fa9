#pragma once
// How far contours may reach: past the document's coordinate limit they could be neither drawn
// nor cut, and none is made. Nor is the offset a text is laid on at a distance from its path.

#include "geometry/GeoTypes.h"

class CSuperPath;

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

} // namespace pathops
