#pragma once
// The entry of PostScript-family files (print files, EPS, AI, PS) into the active document:
// the creator comment chooses how the import driver reads the file.

#include "io/eps/EpsInput.h"
#include "io/eps/PrintFileNotes.h"

#include <cstdint>
#include <string>

class SDoc;
class ViewMapping;

// Reads lines from where the input stands until a creator comment names Adobe (adobe set,
// false), CorelDRAW (true) or the program's own product word (ownProduct set, true); false at
// the end of the input. A last line without a line break is not examined.
bool TestCreator(EpsInput& input, bool& adobe, bool& ownProduct);

// "Eps" for a CorelDRAW file, "AI" for every other.
std::string ImportModeWord(EpsInput& input);

// Imports the file into the document: through the emulation of its producer, and when that
// does not know the file or draws nothing from it, through Ghostscript's flattening of it.
// False when nothing was read; the notes (when given) say why, or what stopped the read.
// `page` 0 reads every page as the file has them, else that page alone.
bool ImportPrintFile(const std::string& path, SDoc* doc, ViewMapping* view, PrintFileNotes* notes = nullptr,
                     int32_t page = 0);
