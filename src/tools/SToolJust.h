#pragma once
// Justification to the guide lines: a release near a guide line puts an edge of every selected
// element on it, the edge on the side where the pointer is; then the selection tool is back.

#include "tools/STool.h"

class SToolJust : public STool {
public:
    explicit SToolJust(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolJust"; }
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Written by the view while the pointer hovers over a guide line: 1 when the pointer is
    // left of the vertical line, 1 when it is above the horizontal one (its y the greater).
    int32_t LeftFlag = 1;
    int32_t AboveFlag = 1;
    // The view's hover over its guide lines while this tool is current: writes the two flags
    // for the side of the guide lines under the client point and returns the arrow cursor that
    // shows it, or 0 when no guide line is there.
    int32_t TrackGuideSide(SView* view, IPoint client);
    int32_t TrackCursor(SView* view, IPoint client) override { return TrackGuideSide(view, client); }
    // Takes the view's document units per pixel.
    void Start(SView* view) override;

    // The view's document units per pixel, taken when the command that chooses the tool starts it.
    double ScaleX = 0.0;
    double ScaleY = 0.0;
};
