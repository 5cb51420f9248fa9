#pragma once
// Numbers of the texts of the document's path commands in the program's string table.

#include <cstdint>

inline constexpr uint32_t IDS_UNDO_JOIN_POINT = 2646;   // "&Annule   Joindre point.\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_OFFSET = 2765;       // "&Annule   Offset\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_OVERLAP = 2661;      // "&Annule   Superposition\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_WELD = 2556;         // "&Annule   Soudure\tCtrl+Z"
inline constexpr uint32_t IDS_NO_OPEN_POINT = 3052;     // "Aucun point ouvert"
inline constexpr uint32_t IDS_FILE_INCOMPATIBLE = 2494; // "Fichier non compatible"
inline constexpr uint32_t IDS_PROGRESS_CAPTION = 2527;  // "Initialisation"
