#pragma once
// The take-colour tool: a click on a picture turns the colour region under it into a closed
// path (exactly the clicked colour, or every colour within the tolerance), or covers the
// picture with the cuttable bands of a Photo Cut. The same object turns a whole picture into
// one path per region of one colour for the view's commands (double line, cutting
// conversion), in one undo level.
//
// New paths lie one picture width to the right of the picture, or over it when the
// preference "VecOn" is set (or while the Contour Cut window is open).

#include "generated/ToolIds.h"
#include "tools/STool.h"

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EBitmap;
class EPath;
class SDoc;

class SToolTakeColBmp : public STool {
public:
    static constexpr int32_t Id = tool::BitmapTakeColour;

    // The modes a click runs.
    enum Mode : int32_t {
        Plain = 0,    // "Plane": the region of exactly the clicked colour
        Average = 1,  // "Moyenne": colours within the tolerance
        Nothing = 2,  // left by the double-line command: a click does nothing
        PhotoCut = 3, // "Coupe": Photo Cut bands
    };

    explicit SToolTakeColBmp(int32_t id);

    std::string GetClassName() const override { return "SToolTakeColBmp"; }
    // Hides the Contour Cut window (it stays alive); the next front end starts from a click
    // that vectorises without asking.
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Esc asks a running whole-picture tracing to stop; other keys are ignored.
    void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;

    // Stores the tolerance; the name, without regard to case, chooses "Plane", "Moyenne" or
    // "Coupe", and anything else the plain mode.
    void SetMode(const std::string& name, double tolerance);

    // Traces every region of one colour of the picture into a closed path and adds them to
    // the document in one undo level (selected with `select`). The picture itself is not
    // changed. A 1-bit picture gives outlines with a black pen filled with the region's
    // colour; any other gives filled shapes without outline. The background, the region
    // that holds the top-left corner, is left out. Nothing is added when the user cancels.
    // `reduce` and `askColours` are accepted for the callers and not used. Returns the number
    // of paths added.
    int32_t VectorizeColorImage(bool select, SView* view, EBitmap* bitmap, void* reduce, bool askColours);

    // The traced pixel points of the picture as a polyline: each point mapped to the page
    // (one picture width to the right unless `placeOver`), a move then lines. Empty when
    // there are no points.
    static std::unique_ptr<EPath> PathFromTrace(EBitmap& bitmap, bool placeOver);
    // The page positions PathFromTrace gives each picture column and each row, from 0 to the
    // picture's size: a point's column decides its x alone and its row its y. Worked out once
    // for a run that makes many paths.
    struct TracePlacement {
        std::vector<int32_t> columns;
        std::vector<int32_t> rows;
    };
    static TracePlacement PlacementOfTrace(EBitmap& bitmap, bool placeOver);
    // The same path as PathFromTrace, through positions worked out before.
    static std::unique_ptr<EPath> PathFromTrace(EBitmap& bitmap, bool placeOver,
                                                const TracePlacement& placement);

    int32_t mode = Plain;
    double tolerance = 1.0;
    // Set: a click vectorises at once. Clear (the font finder's road): the click first asks
    // "Voulez-vous vectoriser cette image?". Set again when the tool is left.
    bool vectorizeDirectly = true;
    // Set by Esc while the tool is current; a whole-picture tracing stops at its next step.
    int32_t cancelFlag = 0;
    // How long a click's trace runs before it shows the progress window.
    int32_t progressDelayMs = 300;

private:
    void TraceClicked(SView& view, EBitmap& bitmap, IPoint click, bool windowShown, bool placeOver);
    void MakePhotoCut(SView& view, EBitmap& bitmap);
};
