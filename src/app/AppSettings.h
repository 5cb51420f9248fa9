#pragma once
// The program-wide preferences: read once from the profile at start-up, changed while the
// program runs by the commands and dialogs that edit them, and partly written back at a normal
// exit. Everything else names these values and never reads the profile again. Two of them live
// with the code that uses them most and are read and written back here too: the display unit
// `MeasureUnit` (geometry/Units.h) and the cut resolution `CutResolution` (cutting/CutSettings.h).
//
// Values marked "written back" are stored by WritePreferencesBack(); the others are stored
// only by the dialog that edits them.

#include "cutting/CutSettings.h"
#include "geometry/Units.h"

#include <cstdint>
#include <string>

namespace plat {
class Profile;
}

// Current drawing style of new elements.
extern uint32_t CurrentPenColour;   // "Preference"/"ColorP", 0x00BBGGRR, 0; written back
extern uint32_t CurrentBrushColour; // "Preference"/"ColorB", 0x00BBGGRR, 0; written back
extern uint32_t CurrentPenStyle;    // pen style word, solid (0) unless a dialog changes it
extern int32_t DefaultPenWidth;     // "Preference"/"DefaultPenSize", document units, 30
extern int32_t CurrentPenWidth;     // starts as DefaultPenWidth

// Display, snapping and editing.
extern int32_t MagneticGuides;   // "Preference"/"LineMag", 1: guide lines attract elements
extern int32_t UsePrinterPage;   // "Preference"/"U_P_P", 0: page takes the printer's paper
extern int32_t DisplayPrecision; // "Preference"/"Precision", 3 decimals, never negative; written back
extern uint8_t SnapTolerance;    // "Preference"/"Snap Tol", 5 pixels
extern double GridStep;          // "Preference"/"Grid" / 10000, inches, 1.0; written back
extern int32_t SnapGrid;         // "Preference"/"Snap Grid", 0; written back
extern int32_t SnapMode;         // "Preference"/"Snap mode", 1: snap to nearby nodes; written back
extern uint8_t PointTolerance;   // "Preference"/"ToleranceMovePoint", 3 pixels: node marks and hits
extern int32_t DragEnabled;      // "Preference"/"EnableDrag", 1; written back

// Undo.
extern int32_t UndoLevels;        // "Preference"/"Undo", 40; also the zoom history length; written back
extern int32_t BitmapUndoImages;  // "Preference"/"NbImageUndo", 1: 0 keeps bitmaps out of undo; written back
extern int32_t BitmapUndoEnabled; // BitmapUndoImages > 0 after reading; written back as "EnableBitmap"

// Curves and cutting.
extern int32_t ArcTolerance;     // "Preference"/"TolArc", 32
extern int32_t SegmentTolerance; // "Preference"/"TolSeg", 30

// Pictures, printing and saved documents.
extern int32_t CopyCommentToRegion;  // "Preference"/"Copy Comment", 0
extern int32_t CopyGaugeletToRegion; // "Preference"/"Copy Ruler", 0
extern int32_t PrinterHandlesPrint;  // "Preference"/"PrintF", 0
extern int32_t EmbedFonts;           // "Preference"/"Embedding", 0: documents carry their fonts; written back
extern int32_t ShowRegionOutlines;   // "Preference"/"EnableRegionB", 1; written back
extern int32_t CompressImages;       // "Preference"/"Use Comp", 1
extern int32_t CompressionLevel;     // "Preference"/"Com Lev", -1 (least) to -9 (most)

// Options of three tools, read at start-up and handed to the tool objects; only their dialogs
// write them.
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

// Reads every preference above from the profile; absent keys take their defaults. Also sets
// CurrentPenWidth from DefaultPenWidth, makes the pen black and solid when the pen and fill
// colours are both white, and reads `MeasureUnit` and `CutResolution`.
void ReadPreferences(const plat::Profile& profile);

// The tool options, defaults for absent keys.
StartToolOptions ReadStartToolOptions(const plat::Profile& profile);

// Counts the starts in "Settings"/"ShowNb" (modulo 100; a negative count stays as it is) and
// sets "Settings"/"ShowCom" to 1 on the starts that show the information picture: the first,
// then every hundredth. Returns that flag.
bool UpdateInfoPictureCounter(plat::Profile& profile);

// Writes the keys that tell later starts and the logo library about this run. Returns whether
// "Settings"/"FirstTime" said that no earlier run ended normally. `saveAsCode` is the document
// save-as code in force (105 at start-up).
bool WriteFirstRunKeys(plat::Profile& profile, int32_t saveAsCode);

// At a normal exit: writes the values marked "written back" above, in their fixed order, then
// "Settings"/"FirstTime" = 0. Returns false when some value could not be stored.
bool WritePreferencesBack(plat::Profile& profile);
