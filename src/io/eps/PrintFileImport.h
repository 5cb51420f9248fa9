#pragma once
// The entry of PostScript-family files (print files, EPS, AI, PS) into the active document:
// the creator comment chooses how the import driver reads the file.

#include "io/eps/EpsInput.h"

#include <string>

class SDoc;
class SView;

// Reads lines from where the input stands until a creator comment names Adobe (adobe set,
// false), CorelDRAW (true) or the program's own product word (ownProduct set, true); false at
// the end of the input. A last line without a line break is not examined.
bool TestCreator(EpsInput& input, bool& adobe, bool& ownProduct);

// "Eps" for a CorelDRAW file, "AI" for every other.
std::string ImportModeWord(EpsInput& input);

// Imports the file into the document through the driver; false when the file cannot be read
// or the driver fails.
bool ImportPrintFile(const std::string& path, SDoc* doc, SView* view);
