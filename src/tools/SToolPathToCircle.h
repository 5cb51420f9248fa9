#pragma once
// The circle-making tool. In its first mode a click on a path or an ellipse puts in its place
// the circle that fits it best: centred on its bounds, with the mean distance of its flattened
// points as radius. In its second mode three clicks give the circle through three points, the
// third point following the mouse until the release.

#include "tools/STool.h"

#include <memory>

class SDoc;
class ECircle;
class SElem;

class SToolPathToCircle : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    static constexpr int32_t PathToCircle = 0;
    static constexpr int32_t ThreePoints = 1;

    explicit SToolPathToCircle(int32_t id);
    ~SToolPathToCircle() override;

    std::string GetClassName() const override { return "SToolPathToCircle"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // What the choosing commands do: the mode, and no points yet.
    void SetMode(int32_t mode);
    int32_t GetMode() const { return m_mode; }
    const PointList& Points() const { return m_points; }
    // The circle the last press built, until its release hands it over.
    const ECircle* Circle() const { return m_circle.get(); }

private:
    void PressPathToCircle(SView* view, int32_t x, int32_t y);
    void ReleasePathToCircle(SView* view);
    void PressThreePoints(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    void ReleaseThreePoints(SView* view);
    void DrawCircleAndCentre(SView* view, plat::gdi::DC* dc);

    PointList m_points; // client pixels
    SElem* m_found = nullptr;
    int32_t m_foundFlag = 0;
    std::unique_ptr<ECircle> m_circle;
    int32_t m_mode = PathToCircle;
};
