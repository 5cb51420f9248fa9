#pragma once
// What an import of a PostScript-family file has to tell the user, beside what it added.

#include <string>

struct PrintFileNotes {
    std::string stopped; // why the read stopped before the end of the file (what came stays)
    std::string nothing; // why the file gave no element, when it gave none
    bool throughGhostscript = false; // the drawing was read as Ghostscript flattened it
};
