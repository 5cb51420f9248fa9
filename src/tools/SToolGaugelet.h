#pragma once
// The measuring ruler (tool 49): two points marked on a picture across an object of known
// length calibrate the picture; a drag across a calibrated picture then reads the real distance
// in the status bar.

#include "tools/STool.h"

#include <cstdint>

class SDoc;
class EBitmap;

class SToolGaugelet : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    enum State { Idle = 0, FirstPoint = 1, SecondPoint = 2, Measuring = 3 };
    static constexpr uint32_t IDS_UNDO_CALIBRATION = 2724;
    static constexpr uint32_t IDS_CALIBRATE_QUESTION = 2726;
    static constexpr uint32_t IDS_CHOOSE_A_RULER = 2728;
    static constexpr double DefaultRulerLength = 240000.0; // 24 inches

    explicit SToolGaugelet(int32_t id) : STool(id) {}

    std::string GetClassName() const override { return "SToolGaugelet"; }
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Back to idle with the default ruler.
    void Restart();
    // The ruler choice; 1 with the chosen ruler taken, 0 when the user cancelled.
    int ChooseRuler(SView* view);
    // Feedback drawn NOT-XOR on the view: twice leaves the screen as it was.
    void DrawMarker(SView* view, IPoint client);
    void DrawXorSegment(SView* view, IPoint from, IPoint to);

    IPoint startClient;
    IPoint startDoc;
    IPoint endClient;
    IPoint endDoc;
    double rulerLength = DefaultRulerLength; // document units
    int32_t rulerUnit = 0;
    EBitmap* picture = nullptr;
    int32_t pressed = 0;
    int32_t state = Idle;

private:
    // The picture under the client point: a picture, or the picture of an unprotected
    // placeholder, when it is the first live element hit.
    EBitmap* PictureAt(SView* view, int32_t x, int32_t y) const;
    bool PictureHit(SView* view, int32_t x, int32_t y) const;
    // With Shift the point keeps the start's x or y, whichever keeps the segment nearer its axis.
    IPoint Constrained(SView* view, uint32_t flags, int32_t x, int32_t y) const;
    void ShowDistance(SView* view, IPoint client);
    // The segment from the start to the client point, with the marker at its end.
    void DrawSegmentTo(SView* view, IPoint client);
    // The segment and its marker, from the last point to the client point.
    void MoveSegment(SView* view, IPoint client);
    void MoveMarker(SView* view, IPoint client);
    void Calibrate(SView* view);
};
