#pragma once
// The shadow page of the effect sheet: the shadow's type, colour, orientation, and its offset
// as X and Y or as an angle and a distance, with a dial to drag the angle. Each change reaches
// the shadow tool, typed values 2 seconds after the last keystroke; the tool fills the page
// back whenever its shadow changes. Lengths are in the user's display unit, angles in degrees
// counter-clockwise from the x axis, y pointing up.

#include "platform/Types.h"
#include "platform/ui/PropertySheet.h"

#include <cstdint>
#include <memory>

class SToolShadow;

namespace plat::ui {
class Timer;
}

class CMyPropertyOmbrage : public plat::ui::PropertyPage {
public:
    static constexpr int IDD = 2956;
    static constexpr int IDC_ANGLE = 3155;
    static constexpr int IDC_DISTANCE = 3770;
    static constexpr int IDC_DIAL = 3894;
    static constexpr int IDC_X = 3888;
    static constexpr int IDC_Y = 3889;
    static constexpr int IDC_TYPE = 4129;
    static constexpr int IDC_SWATCH = 3885;
    static constexpr int IDC_GROUP = 4128;
    static constexpr int IDC_ORIENTATION = 4204;
    static constexpr int IDC_ACTIVATE = 4822;
    static constexpr int DelayMs = 2000;

    CMyPropertyOmbrage();
    ~CMyPropertyOmbrage() override;

    // Filled by the shadow tool; each shows nothing by itself.
    void SetShadowType(int32_t index) { shadowType = index; }
    void SetOffsetX(double value);
    void SetOffsetY(double value);
    void SetDistance(double value);
    void SetAngle(double degrees);
    void SetOrientation(int32_t flag) { orientation = flag; }
    // Shows the fields in the controls (when the page has its window); not a change of the
    // user's.
    void ShowValues();

    bool OnInitDialog() override;
    // "Appliquer" (and Enter): the shadow becomes final.
    bool OnOK() override;
    // Esc: the preview is dropped.
    void OnCancel() override;
    bool OnKillActive() override;
    // The sheet's frame closes: the contour preview of the view ends.
    void OnClose() override;

    // X and Y from the angle and the distance, and back.
    void OffsetFromAngle();
    void AngleFromOffset();
    // The end of the angle line in the dial, from the dial's centre.
    static plat::Point AngleLineEnd(const plat::Rect& dial, double angle);
    // The angle a point of the dial stands for, seen from the dial's centre (screen
    // coordinates, y down): whole degrees, 360 to the right, 90 straight up.
    static double AngleOfPoint(const plat::Rect& dial, int x, int y);

    // Mouse on the page, in its client coordinates.
    void OnLeftButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLeftButtonUp(int x, int y);
    // The page's timer: the pending typed changes go to the tool.
    void OnTimer();
    bool TimerRunning() const;

    plat::Rect SwatchRect() const { return swatch_; }
    plat::Rect DialRect() const { return dial_; }

    uint32_t colour = 0x0000FF;
    int32_t orientation = 0;
    int32_t shadowType = -1; // 0 "AUCUN", 1 "DROP", 2 "DROP + FOND"
    double angle = 0.0;
    double x = 0.0;
    double y = 0.0;
    double distance = 0.0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    class MouseFilter;

    SToolShadow* Tool() const;
    void RestartTimer();
    void StopTimer();
    void Redraw();
    // The key the shadow tool gets on its view: Enter makes the shadow final, Esc drops it.
    void SendKey(uint32_t key);

    std::unique_ptr<plat::ui::Timer> timer_;
    plat::Rect swatch_{};
    plat::Rect dial_{};
    bool anglePending_ = false;
    bool distancePending_ = false;
    bool offsetPending_ = false;
    bool dragging_ = false;
};
