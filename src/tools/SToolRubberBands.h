#pragma once
// The tools that drag a rubber band and act on the view or the document: zoom (tool 12),
// measuring (13), the eraser (14) and the erase-by-colour tool (35).

#include "tools/STool.h"

#include <memory>

// The rubber-band tool of that number, or null.
std::unique_ptr<STool> MakeRubberBandTool(int32_t id);

class SToolZoo : public STool {
public:
    explicit SToolZoo(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolZoo"; }
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawBand(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }

private:
    void DrawBand(SView* view, plat::gdi::DC* dc) const;
};

class SToolMea : public STool {
public:
    explicit SToolMea(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolMea"; }
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // "Dist. -> " and the length of the line in the display unit (or the picture's scale).
    static std::string DistanceText(SView& view, double length);
};

class SToolEra : public STool {
public:
    explicit SToolEra(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolEra"; }
    void SetEraseAndClose(int32_t on) { EraseAndClose = on; }
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    int32_t EraseAndClose = 0;

protected:
    // A click's own erase; 1 when it erased something.
    virtual int32_t EraseAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y);
};

class SToolEraseColor : public SToolEra {
public:
    explicit SToolEraseColor(int32_t id) : SToolEra(id) {}
    std::string GetClassName() const override { return "SToolEraseColor"; }

protected:
    int32_t EraseAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y) override;
};
