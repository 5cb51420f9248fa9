#pragma once
// The drawing's side of the font finder: the selected letter as a normalised reference, the
// search through the signature library, the letter of a found font put into the drawing, and
// the view's command that opens the window.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class EPath;
class RecherchePolice;
class SDoc;
class SView;

// Normalised copies of the selected paths (circles and ellipses as paths), the largest side of
// any one made 10000 units; false when nothing can be searched with, after a message when the
// selection has too many paths or points.
bool CaptureLetterPaths(SDoc& doc, std::vector<std::unique_ptr<EPath>>& referencePaths);
// One search with the selected letter: ranks the library's fonts and fills the finder's list.
void FindFontOfSelection(SDoc& doc, RecherchePolice& finder);
// "Recherche police": opens or closes the font finder.
void RegisterFontFinderCommands(SView& view);
