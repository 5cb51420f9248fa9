#pragma once
// PostScript-family files (EPS, AI, PS) and PDF files whose producer the interpreter does not
// know are read through Ghostscript, run as a separate process: first its ps2write device
// rewrites the file as plain PostScript with the text turned into outlines, then its ps2ai
// program writes the paths and fills of that as an Illustrator 3 file, which the interpreter
// reads as it reads Illustrator's own. Ghostscript gets only that job: it reads a copy of the
// file under a name of ours, given as one absolute "-f" argument, in a scratch folder of its own
// (mode 0700) that is its working, home and temporary folder and is removed after the runs
// whatever their outcome; its environment holds nothing of the user's (no GS_OPTIONS, GS_LIB,
// GS_FONTPATH, TMPDIR), PATH fixed. Both runs have -dSAFER (the file can open no file outside
// the scratch folder), a time limit, a memory limit and a limit on the size of what they write;
// each runs in a process group of its own, killed whole when it ends, and dies with the program.

#include "io/eps/ImportBudget.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// The PostScript error Ghostscript's messages say it stopped on ("/undefined"), from their last
// "Error: /name" (what the file printed without a line end may come before it on its line),
// when it is one of PostScript's error names; empty otherwise. The rest of the messages are the
// file's own words (what it printed, the operator it named, a line made to look like an error),
// which the user is not shown as if Ghostscript said them.
std::string GhostscriptErrorName(std::string_view messages);

// `path` is the user's file, relative or absolute; only a regular file is read. The failure
// names only a PostScript error Ghostscript stopped on, never text the file chose.
Flattening FlattenWithGhostscript(const std::string& path, const GhostscriptLimits& limits = {});
