#pragma once
// The corner-rounding tool. A click rounds the line-to-line corner at the node of the topmost
// path nearest to it; a drag rounds every line-to-line corner of the paths lying inside the
// rectangle. A positive radius gives a fillet, a negative one a cove centred on the corner.

#include "tools/STool.h"

#include <memory>
#include <vector>

class EPath;

class SToolRoundCorner : public STool {
public:
    explicit SToolRoundCorner(int32_t id);
    ~SToolRoundCorner() override;

    std::string GetClassName() const override { return "SToolRoundCorner"; }
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;

    // Asks the radius in the display unit; a cancelled prompt keeps it.
    void AskRadius(SView* view);

    // Document units; negative for a cove. Kept for the whole run, never saved.
    double radius = 0.0;

    // Rounds the corner at the end of segment `segment` (the closing corner for the last
    // segment of a closed path). Both sides must be lines longer than |radius| + 100; false,
    // nothing changed, otherwise.
    static bool RoundCornerAt(EPath& path, std::size_t segment, double radius);

private:
    void RoundInsideRect(SView* view);
    void RoundNearestCorner(SView* view, IPoint client, IPoint doc);
    void DrawBand(SView* view, plat::gdi::DC* dc, IPoint to);
};

// Makes the corner-rounding tool for its tool number, else null.
std::unique_ptr<STool> MakeRoundCornerTool(int32_t id);
