#pragma once
// PostScript-family files (EPS, AI, PS) and PDF files whose producer the interpreter does not
// know are read through Ghostscript, run as a separate process: first its ps2write device
// rewrites the file as plain PostScript with the text turned into outlines, then its ps2ai
// program writes the paths and fills of that as an Illustrator 3 file, which the interpreter
// reads as it reads Illustrator's own. Both runs have -dSAFER (the file can open no other
// file), a time limit, a memory limit and a limit on the size of what they write.

#include "io/eps/ImportBudget.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct GhostscriptLimits {
    int32_t seconds = 10;                          // wall time of both runs together
    std::size_t memoryBytes = 768u * 1024 * 1024;  // address space of each run
    // Largest file each run may write: what the interpreter may read after it, from the memory
    // the machine has free when the limits are made.
    std::size_t outputBytes = CurrentImportBudget().contentBytes;
};

struct Flattening {
    std::string illustratorText; // empty when it failed
    std::string failure;         // why, in the user's words, when it failed
};

// The Ghostscript program: $CALQUERIX_GHOSTSCRIPT when set (an empty value: none), else "gs"
// found on the PATH; empty when there is none.
std::string FindGhostscript();

Flattening FlattenWithGhostscript(const std::string& path, const GhostscriptLimits& limits = {});
