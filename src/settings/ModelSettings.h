#pragma once
// The program-wide preferences the model reads, as one value: start-up fills it from the
// profile (app/AppSettings.h), the commands and dialogs that edit a preference change it while
// the program runs, and the values marked "written back" are stored at a normal exit. Code that
// runs without the program (the tests) finds the defaults below. The profile keys and defaults
// are those of the profile the program has always written.

#include <cstdint>

struct ModelSettings {
    // Current drawing style of new elements.
    uint32_t currentPenColour = 0;   // "Preference"/"ColorP", 0x00BBGGRR; written back
    uint32_t currentBrushColour = 0; // "Preference"/"ColorB", 0x00BBGGRR; written back
    uint32_t currentPenStyle = 0;    // pen style word, solid (0) unless a dialog changes it
    int32_t defaultPenWidth = 30;    // "Preference"/"DefaultPenSize", document units
    int32_t currentPenWidth = 30;    // starts as defaultPenWidth

    // Display, snapping and editing.
    int32_t magneticGuides = 1;   // "Preference"/"LineMag": guide lines attract elements
    int32_t usePrinterPage = 0;   // "Preference"/"U_P_P": page takes the printer's paper
    int32_t displayPrecision = 3; // "Preference"/"Precision", decimals, never negative; written back
    uint8_t snapTolerance = 5;    // "Preference"/"Snap Tol", pixels
    double gridStep = 1.0;        // "Preference"/"Grid" / 10000, inches; written back
    int32_t snapGrid = 0;         // "Preference"/"Snap Grid"; written back
    int32_t snapMode = 1;         // "Preference"/"Snap mode", 1: snap to nearby nodes; written back
    uint8_t pointTolerance = 3;   // "Preference"/"ToleranceMovePoint", pixels: node marks and hits
    int32_t dragEnabled = 1;      // "Preference"/"EnableDrag"; written back

    // Undo.
    int32_t undoLevels = 40;       // "Preference"/"Undo"; also the zoom history length; written back
    int32_t bitmapUndoImages = 1;  // "Preference"/"NbImageUndo", 0 keeps bitmaps out of undo; written back
    int32_t bitmapUndoEnabled = 1; // bitmapUndoImages > 0 after reading; written back as "EnableBitmap"

    // Curves and cutting.
    int32_t arcTolerance = 32;     // "Preference"/"TolArc"
    int32_t segmentTolerance = 30; // "Preference"/"TolSeg"

    // Pictures, printing and saved documents.
    int32_t copyCommentToRegion = 0;  // "Preference"/"Copy Comment"
    int32_t copyGaugeletToRegion = 0; // "Preference"/"Copy Ruler"
    int32_t printerHandlesPrint = 0;  // "Preference"/"PrintF"
    int32_t embedFonts = 0;           // "Preference"/"Embedding", documents carry their fonts; written back
    int32_t showRegionOutlines = 1;   // "Preference"/"EnableRegionB"; written back
    int32_t compressImages = 1;       // "Preference"/"Use Comp"
    int32_t compressionLevel = -1;    // "Preference"/"Com Lev", -1 (least) to -9 (most)

    // Display and editing modes of every view, the brush of new shapes, the text height rules.
    // Elements drawn as thin outlines without fill or gradient, except on a printing device
    // ("Voir en fil de fer"); the view's command toggles it, some tools and dialogs turn it off
    // for a while.
    bool WireFrameMode = false;
    // Template placeholders count as ordinary elements for the selection while it is set. The
    // preferences in force start with it non-zero when Scroll Lock is on as the program starts;
    // the view toggles it on each Scroll Lock key press.
    int32_t TemplateEditMode = 0;
    uint32_t CurrentBrushStyle = 0; // 0 solid, 1 null, 2 hatched
    int32_t CurrentBrushHatch = 0;  // hatch style 0 to 5
    // Text lines measure TrueType heights by the rule of "TrueType Height" (1 by default), read by
    // every new view from the profile.
    int32_t TrueTypeHeightMode = 1;
    // "Preference"/"TrueType Height" as well ("Majuscule", 1 by default): 1 when the height typed
    // for TrueType text is the height of its letters (the font's ascent), taken as it is; 0
    // ("Majuscule/Minuscule") when it is the font's em height, converted to the ascent height.
    int32_t TrueTypeHeightOption = 1;
    // Whether shapes drawn through the antialiased drawing smooth their edges: "Preference"/
    // "Drawing", read by every new view; the fast-display box of the font dialog turns it off and
    // on.
    bool AntialiasFlag = true;
};

// The preferences in force.
const ModelSettings& CurrentSettings();

// The preferences in force, for the start-up that reads them and the commands and dialogs that
// change one.
ModelSettings& EditSettings();

// Puts other preferences in force for its own lifetime, and the earlier ones back at its end:
// a test sets what it needs through it, and no setting of one test reaches the next.
class ScopedSettings {
public:
    // Keeps the preferences in force, to be changed through operator->.
    ScopedSettings();
    // Puts `values` in force.
    explicit ScopedSettings(const ModelSettings& values);
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    // The preferences in force.
    ModelSettings* operator->() { return &EditSettings(); }

private:
    ModelSettings saved_;
};
