#pragma once

#include <cstdint>
#include <string>

// Options of three tools, read at start-up (app/AppSettings.h) and handed to the tool objects;
// only their dialogs write them.
struct StartToolOptions {
    // Bitmap colour tracing tool (tool 22).
    int32_t cleanTolerance = 3; // "Preference"/"Clean Tol", 1 to 7
    int32_t useClean = 0;       // "Preference"/"Use Clean"
    int32_t vectorOn = 0;       // "Preference"/"VecOn"
    // Registration mark tool (tool 54).
    int32_t registrationKind = 1; // "Cut"/"Reg"; a value above 5 becomes 1
    // Dimension line tool (tool 44).
    int32_t dimensionPrecision = 3;   // "LineCote"/"Precision"
    int32_t dimensionUnit = 1;        // "LineCote"/"Unit"
    int32_t dimensionAdd = 1;         // "LineCote"/"Add"
    int32_t dimensionDynamic = 1;     // "LineCote"/"Dynamic"
    double dimensionTextHeight = 0.3; // "LineCote"/"Dimension" / 10000, inches
    int32_t dimensionTrueType = 0;    // "LineCote"/"TTpasAV"
    // "LineCote"/"Name": a stroke-font file name, or a TrueType full name. It comes from the
    // profile: join it to a folder with PathInFolder() only.
    std::string dimensionFontName = "HELVE.VEX";
};
