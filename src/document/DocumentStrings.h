#pragma once
// Numbers of the document's texts in the program's string table.

#include <cstdint>

inline constexpr uint32_t IDS_UNDO_INSERT = 2438;   // "&Annule   Insertion d'un élément\tCtrl+Z"
inline constexpr uint32_t IDS_REDO = 2625;          // "&Rétablir\tCtrl+R"
inline constexpr uint32_t IDS_UNDO_MOVE = 2474;     // "&Annule   Déplacement\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_POSITION = 2435; // "&Annule   Changement de position\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_RESCALE = 2478;  // "&Annule   Rééchelle\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_MIRROR = 2477;   // "&Annule   Miroir\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ROTATE = 2472;   // "&Annule   Rotation\tCtlr+Z"
inline constexpr uint32_t IDS_UNDO_SLANT = 2471;    // "&Annule   Italique\tCtrl+Z"
