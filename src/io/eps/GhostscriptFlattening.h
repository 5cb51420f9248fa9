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
#include <memory>
#include <string>
#include <vector>
#include <string_view>

struct GhostscriptLimits {
    int32_t seconds = 10;                          // wall time of both runs together
    std::size_t memoryBytes = 768u * 1024 * 1024;  // address space of each run
    // Largest file each run may write: what the interpreter may read after it, from the memory
    // the machine has free when the limits are made.
    std::size_t outputBytes = CurrentImportBudget().contentBytes;
};

// A picture the file places, rendered by Ghostscript and cut out: its PNG file and its box in
// the flattening's coordinates (points).
struct FlattenedPicture {
    int32_t index = 0; // the flattening's "index CalquerixPicture" mark
    std::string file;
    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
};

struct Flattening {
    std::string illustratorText; // empty when it failed
    std::string failure;         // why, in the user's words, when it failed
    // The pictures the file places (their files live as long as the flattening), the
    // gradients it paints (not read), and the pictures past the budget of what is read.
    std::vector<FlattenedPicture> pictures;
    int32_t gradients = 0;
    int32_t picturesLeftOut = 0;
    // The transparency settings of a PDF file, left out: its shapes come in opaque.
    int32_t transparencies = 0;
    std::shared_ptr<void> keeper;
    // Where the flattening's origin lies in the file's own coordinates (points): an EPS file
    // is laid on a page of its bounding box, whose corner becomes the page's origin.
    double originX = 0.0;
    double originY = 0.0;
};

// The box of a PostScript file's header, in points (its %%HiResBoundingBox where it has one,
// as Ghostscript takes it, else its %%BoundingBox; a box given "(atend)" is looked for at the
// file's end), and whether the file is an EPS file.
struct HeaderBox {
    bool found = false;
    bool eps = false;
    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
};
HeaderBox ReadHeaderBox(const std::string& bytes);

// The Ghostscript program: $CALQUERIX_GHOSTSCRIPT when set (an empty value: none), else "gs"
// found on the PATH; empty when there is none.
std::string FindGhostscript();

// The PostScript error Ghostscript's messages say it stopped on ("/undefined"), from their last
// "Error: /name" (what the file printed without a line end may come before it on its line),
// when it is one of PostScript's error names; empty otherwise. The rest of the messages are the
// file's own words (what it printed, the operator it named, a line made to look like an error),
// which the user is not shown as if Ghostscript said them.
std::string GhostscriptErrorName(std::string_view messages);

// How many transparency settings a PDF file holds: graphics state dictionaries with a stroke or
// fill opacity below 1 (/CA, /ca) or a soft mask, each counted once, in the file's bytes and in
// its compressed object streams (inflated within bounds of size and time).
int32_t CountTransparencies(std::string_view pdf);

// The pages of a PDF file (Ghostscript counts them) or of a PostScript file (its %%Pages
// comment); 1 when the file says nothing of them or cannot be read.
int32_t CountPages(const std::string& path);

// Flattens the file laid on its own page (an EPS file on its bounding box; a PostScript file
// with a box on a page that holds it; each page of a PDF file on its crop box, else its media
// box). `page` 0 takes every page, else that page alone. `path` is the user's file, relative or
// absolute; only a regular file is read. The failure names only a PostScript error Ghostscript
// stopped on, never text the file chose.
Flattening FlattenWithGhostscript(const std::string& path, const GhostscriptLimits& limits = {}, int32_t page = 0);
