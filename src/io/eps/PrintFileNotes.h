#pragma once
// What an import of a PostScript-family file has to tell the user, beside what it added.

#include <cstdint>
#include <string>

struct PrintFileNotes {
    std::string stopped; // why the read stopped before the end of the file (what came stays)
    std::string nothing; // why the file gave no element, when it gave none
    bool throughGhostscript = false; // the drawing was read as Ghostscript flattened it
    int32_t gradientsLeftOut = 0;    // gradients the file paints that did not come in
    int32_t picturesLeftOut = 0;     // pictures it places that did not come in
    int32_t gradientsAveraged = 0;   // gradients filled with their mean colour
    int32_t transparenciesLeftOut = 0; // transparency settings left out (the shapes come in opaque)
};
