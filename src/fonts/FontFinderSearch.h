#pragma once
// The drawing's side of the font finder: the selected letter as a normalised reference, the
// search through the signature library, the letter of a found font put into the drawing, and
// the view's command that opens the window.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EPath;
class FontScanProgress;
class RecherchePolice;
class SDoc;
class SView;

// Normalised copies of the selected paths (circles and ellipses as paths), the largest side of
// any one made 10000 units; false when nothing can be searched with, after a message when the
// selection has too many paths or points.
bool CaptureLetterPaths(SDoc& doc, std::vector<std::unique_ptr<EPath>>& referencePaths);
// A font a search found, as the finder lists it: "99.50 %  " and the font's name, and the name.
struct FoundFont {
    std::string line;
    std::string fontName;
};
// Ranks the fonts of the signature library at `libraryPath` by their likeness to the letter
// `character` drawn by `letterPaths` (as CaptureLetterPaths makes them), refining the ranking of
// the searches before: the fonts to show, best first.
std::vector<FoundFont> RankFontsForLetter(std::vector<std::unique_ptr<EPath>> letterPaths, char character,
                                          const std::string& libraryPath, FontScanProgress* progress);
// One search with the selected letter: ranks the library's fonts and fills the finder's list
// (defined with the finder window).
void FindFontOfSelection(SDoc& doc, RecherchePolice& finder);
// "Recherche police": opens or closes the font finder.
void RegisterFontFinderCommands(SView& view);
