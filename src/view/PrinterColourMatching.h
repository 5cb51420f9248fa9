#pragma once
// Colour matching of the print: with colour management on and a printer profile chosen in the
// document's setup, what is printed is turned from sRGB into the printer's colours.

#include "colours/ColourMatching.h"

#include <memory>

class SDoc;

// The transform from sRGB to the setup's printer profile with its render intent; null when
// colour management is off, no printer profile is named, or it cannot be used (told once a
// run, and the print then goes out in sRGB).
std::unique_ptr<colour_matching::ColourTransform> PrinterColourTransform(SDoc& doc);
