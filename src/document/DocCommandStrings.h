#pragma once
// Numbers of the texts of the grouping, deletion, attribute, alignment, text and cut-list commands
// in the program's string table.

#include <cstdint>

inline constexpr uint32_t IDS_UNDO_ERASE = 2406;          // "&Annule   Effacement\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_GROUP = 2627;          // "&Annule   Création de groupe\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_BREAK_GROUP = 2629;    // "&Annule   Casser groupe\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_COLOUR = 2626;         // "&Annule   Changement de couleur\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_BRUSH_STYLE = 2633;    // "&Annule   Apparence du pinceau\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_PEN_WIDTH = 2634;      // "&Annule   Largeur de la plume\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_PEN_APPEARANCE = 2632; // "&Annule   Apparence de la plume\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_FILL = 2487;           // "&Annule   Remplissage\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_CLOSE = 2436;          // "&Annule   Fermeture\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_DETACH_PATH = 2645;    // "&Annule   Détacher chemin\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_ALIGNMENT = 2437;      // "&Annule   Alignement\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_TEXT_CHANGE = 2702;    // "&Annule   Transformation sur le texte\tCtrl+Z"
inline constexpr uint32_t IDS_UNDO_TEXT_ON_PATH = 2740;   // "&Annule   Joindre Texte au chemin.\tCtrl+Z"
inline constexpr int IDS_TRANSPARENT_GROUP_REFUSED = 2564;
inline constexpr int IDS_GROUP_NEEDS_TWO = 2578;
inline constexpr int IDS_IDENTICAL_PATHS = 23;
