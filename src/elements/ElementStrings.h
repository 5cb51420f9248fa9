#pragma once
// Numbers of the element texts in the program's string table.

inline constexpr int IDS_TRANSPARENT_COLOUR = 2366; // "Couleur transparente"
inline constexpr int IDS_ELEM_SELECTED = 60100;
inline constexpr int IDS_ELEM_PRINT_ALLOWED = 60101;
inline constexpr int IDS_ELEM_PRINT_REFUSED = 60102;
inline constexpr int IDS_ELEM_BOUNDS = 60103;
inline constexpr int IDS_ELEM_LEFT = 60104;
inline constexpr int IDS_ELEM_UPPER = 60105;
inline constexpr int IDS_ELEM_RIGHT = 60106;
inline constexpr int IDS_ELEM_LOWER = 60107;
inline constexpr int IDS_SHAPE_PEN_WIDTH = 60108;
inline constexpr int IDS_SHAPE_PEN_COLOUR = 60109;
inline constexpr int IDS_SHAPE_BRUSH_COLOUR = 60110;
inline constexpr int IDS_SHAPE_GRADIENT = 60111;
