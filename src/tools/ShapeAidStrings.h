#pragma once
// String numbers of the path-to-circle, scissors, arrow, guide-justification and
// copy-properties tools.

#include <cstdint>

inline constexpr uint32_t IDS_GROUP_NEEDS_UNGROUPING =
    2515;                                                 // "Cette opération est invalide sur un groupe ..."
inline constexpr uint32_t IDS_UNDO_PATH_TO_CIRCLE = 2649; // "&Annule   Conversion chemin en cercle\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_COPY_PROPERTIES = 60410; // "&Annule   Copie des propriétés.\tCtrl+Z"
