#pragma once
// Numbers of the precision sheet's texts in the string table.

constexpr int IDS_PRECISION_SHEET = 2501;     // "Outil de précision"
constexpr int IDS_SEGMENT_TOO_SHORT = 2651;   // "Impossible d'effectuer l'opération. ..."
constexpr int IDS_UNDO_PRECISION_TOOL = 2652; // "&Annule   Outil de précision\tCtrl+Z"
