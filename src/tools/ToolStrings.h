#pragma once
// Numbers of the texts the mouse tools take from the program's string table.

#include <cstdint>

inline constexpr uint32_t IDS_UNDO_MOVE_POINT = 2433;     // "&Annule   Déplacer point\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_SEGMENT_TO_ARC = 2641; // "&Annule   Conversion segment en arc.\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ENGRAVE_DEPTH = 2948;  // "&Annule   Gravure Z\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ADD_POINT = 2638;      // "&Annule   Ajouter point\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ADD_SEGMENT = 2949;    // "&Annule   Ajouter segment\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ADD_ARC = 2950;        // "&Annule   Ajouter arc\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ADD_BEZIER = 2954;     // "&Annule   Ajouter une courbe de Bézier\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_START_POINT = 2955;    // "&Annule   Point de départ\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_OTHER_SIDE = 2468;     // "Change pour un autre côté\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_THREE_POINT_ARC = 2469; // "&Annule   3 points arc\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_TWO_POINT_LINE = 2470;  // "&Annule   2 points segment\tCtrl+Z"
