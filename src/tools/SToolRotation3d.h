#pragma once
// The 3-D rotation of the selection, driven by the 3-D rotation page of the effect sheet: while
// the page is open the selected elements are hidden and their outlines are drawn turned about
// three axes; OK replaces them by groups of the projected paths, leaving the page brings them
// back. The tool takes no mouse or key input of its own.

#include "elements/PictureDouble.h"
#include "tools/STool.h"
#include "view/ViewLink.h"

#include <vector>

class SToolRotation3d : public STool {
public:
    // The tag of the elements hidden while their outlines are turned.
    static constexpr int32_t HiddenTag = 500;

    explicit SToolRotation3d(int32_t id);
    ~SToolRotation3d() override;

    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    std::string GetClassName() const override { return "SToolRotation3d"; }
    void OnLButtonDblClk(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
    void OnLButtonDown(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
    void OnLButtonUp(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
    void OnMouseMove(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}
    void OnChar(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t) override {}
    void OnKeyDown(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t) override {}

    // Hides the selection (one undo level) and takes the outlines of its elements, unturned.
    void Start(SView* view) override;
    // Radians about the x, y and z axes.
    void SetAngles(SView* view, double angleX, double angleY, double angleZ);
    void SetDepth(int32_t depth);
    // The turned outlines, NOT-XOR: a second call erases them.
    void DrawPreview(SView* view, plat::gdi::DC* dc);
    // Adds one group of projected paths per outline; the hidden elements stay hidden, and the
    // undo level of the start brings them back.
    void Commit();
    // Forgets the outlines and shows the hidden elements again.
    void Cancel();

    IRect Bounds{};
    double AngleX = 0.0;
    double AngleY = 0.0;
    double AngleZ = 0.0;
    // The viewing distance of the projection, document units.
    double Depth = 0.0;
    std::vector<PictureDouble> Pictures;
    uint32_t FillColour = 0;
    ViewLink View;
    IPoint Centre{};

private:
    // The view of the start while it is there, else the main frame's active view.
    SView* TargetView() const;
};
