#pragma once
// Numbers of the undo texts of the path reshaping commands in the program's string table.

#include <cstdint>

inline constexpr uint32_t IDS_UNDO_TO_SEGMENTS = 2657;    // "&Annule   Chemin en segment\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_SIMPLIFY = 2497;       // "&Annule   Simplification de chemin\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_TO_BEZIERS = 2549;     // "&Annule   Conversion en courbes de Bézier..."
inline constexpr uint32_t IDS_UNDO_REVERSE = 2766;        // "&Annule   Inverser le chemin\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_INSERT_ELEMENT = 2438; // "&Annule   Insertion d'un élément\tCtrl+Z"
