#pragma once
// Numbers of the texts of the selection commands in the program's string table.

#include <cstdint>

inline constexpr uint32_t IDS_UNDO_CONDENSE = 2482;      // "&Annule   Condensation\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_TRANSFORM = 2432;     // "&Annule   Transformation\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ROUND_CORNERS = 2703; // "&Annule   Élimination des petits angles\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ORIENT_PATHS = 3034;  // "Annuler l'orientation des chemins"
inline constexpr uint32_t IDS_UNDO_ROTATION_3D = 2946;   // "Annule rotation 3d"
inline constexpr uint32_t IDS_UNDO_ITALIC_TEXT =
    33302; // "Mettre en italique le texte en sélection\nItalique"
inline constexpr uint32_t IDS_UNDO_UNDERLINE_TEXT = 33303; // "Souligner le texte en sélection\nSouligner"
inline constexpr int IDS_LIST_BACK = 2429;                 // "Vers l'arrière"
inline constexpr int IDS_LIST_FRONT = 2430;                // "Vers l'avant"
inline constexpr int IDS_COUNT_TOTAL = 2520;               // " objet(s)"
inline constexpr int IDS_COUNT_DELETED = 2531;             // " objet(s) effacé(s)."
inline constexpr int IDS_COUNT_SELECTED = 2532;            // " objet(s) sélectionné(s)."
inline constexpr int IDS_COUNT_ACTIVE = 2533;              // " objet(s) actif(s)."
