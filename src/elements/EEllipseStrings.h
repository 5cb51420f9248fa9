#pragma once
// Numbers of the texts of the ellipse and circle elements and of the circle commands in the
// program's string table.

inline constexpr int IDS_ELLIPSE_TITLE = 2405;     // "Ellipse   :"
inline constexpr int IDS_CIRCLE_TITLE = 2424;      // "Cercle   :"
inline constexpr int IDS_HORIZONTAL_RADIUS = 2654; // "Rayon horizontal"
inline constexpr int IDS_VERTICAL_RADIUS = 2655;   // "Rayon vertical"
inline constexpr int IDS_RADIUS = 2656;            // "Rayon"
inline constexpr int IDS_CIRCLE_POINTS_ALIGNED = 60200;
inline constexpr int IDS_CIRCLES_TOO_SMALL = 60201;  // "... %d cercle(s) trop petit(s) ..."
inline constexpr int IDS_NO_CIRCLE_TO_BREAK = 60202; // "Aucun cercle sélectionné ..."
inline constexpr int IDS_NO_PIECES_ASKED = 60203;    // "Nombre de morceaux nul ..."
