#pragma once
// The contour page of the effect sheet as the view reads it: the settings the user edits, the
// view the page calls back, and the bounds of the last contour run. The effect sheet shows it
// through ActiveContourPage while the contour page is its active page.

#include "geometry/GeoTypes.h"

#include <cstdint>

class SView;

class CMyPropertyContour {
public:
    double thickness = 0.0;   // "Épaisseur : ", display unit
    int32_t count = 1;        // "Nombre : "
    int32_t inside = 0;       // "Intérieur"
    double cornerLimit = 0.0; // beside the corner icon, display unit
    int32_t cornerType = 0;   // 0 sharp, 1 bevelled, 2 rounded
    int32_t outside = 1;      // "Extérieur"
    int32_t contour = 0;      // "Contour"
    int32_t gradient = 0;     // "Dégradé"
    int32_t splitText = 0;    // "Sépare texte"
    int32_t sort = 0;         // "Trie"
    uint32_t colour = 0;      // the page's contour colour
    SView* view = nullptr;
    IRect lastBounds{}; // document units
};

// The contour page while the effect sheet shows it as its active page; null otherwise.
extern CMyPropertyContour* ActiveContourPage;
// Set before the inside-to-outside sort runs for a contour, so that the sort knows who asks.
extern int32_t SortRequested;
