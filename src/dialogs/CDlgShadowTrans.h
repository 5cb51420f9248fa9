#pragma once
// "Ombrage": the modeless window that gives the selection a transparent shadow and tunes its
// direction, distance and colour with the mouse. Every change reaches the drawing one second
// after the user stops, or at once when the mouse is released on the colour bar or the
// direction pad.

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/ToolWindow.h"

#include <cstdint>
#include <functional>
#include <memory>

class SView;
class MouseFilter;

namespace plat::gdi {
class DC;
}
namespace plat::ui {
class Timer;
}

class CDlgShadowTrans : public plat::ui::ToolWindow {
public:
    enum {
        IDD = 2300,
        IDC_ANGLE = 4166,
        IDC_DISTANCE = 3770,
        IDC_ANGLE_LABEL = 4112,
        IDC_DISTANCE_LABEL = 4113,
        IDC_APPLY = 33002,
        IDC_REMOVE = 4145,
        IDC_BAR = 3895,
        IDC_PAD = 4142,
        IDC_PAD_FRAME = 4164,
    };
    static constexpr int ApplyTimerId = 1;
    static constexpr int ApplyDelayMs = 1000;
    static constexpr plat::gdi::Color DefaultColor = 8224125; // red, green and blue 125

    // Where the window's edits go: the view the owner frame has active (null when no drawing
    // is open), and the two operations on its selection.
    struct Target {
        std::function<SView*()> activeView;
        std::function<void(SView& view, double direction, double distance, plat::gdi::Color color)> apply;
        std::function<void(SView& view)> separate;
    };

    explicit CDlgShadowTrans(Target target = {});
    ~CDlgShadowTrans() override;

    bool CreatePanel(QWidget* owner = nullptr);
    bool OnInitDialog() override;

    // A shadow being dragged in the drawing: direction in degrees, distance in document units.
    void SetFromShadow(double direction, double distanceInDocumentUnits);

    // Mouse on the window, in client pixels; `held` tells whether the left button is down.
    void OnLButtonDown(plat::Point point);
    void OnMouseMove(plat::Point point, bool held);
    void OnLButtonUp(plat::Point point);
    void OnLButtonDblClk();
    void OnApply();
    void OnRemoveShadow();
    // "Fermer", Esc and the close box: keeps the settings and closes, when the fields are good.
    void OnCancel() override;
    bool OnOK() override;
    // The distance field loses the focus.
    void OnDistanceKillFocus();
    // The one-second timer fired.
    void OnTimer();

    plat::Rect BarRect() const { return barRect_; }
    plat::Rect PadRect() const { return padRect_; }
    plat::Point Marker() const { return marker_; }
    bool TimerPending() const;
    const plat::imaging::Bitmap& BarPicture() const { return bar_; }

    // The direction, in degrees counter-clockwise from the right as seen on screen, of a
    // point of the pad seen from its centre (screen y grows downward); 360 straight to the
    // right, and a negative value for the centre itself.
    static double PadDirection(plat::Point centre, plat::Point point);
    // The bar picture filled from black through `color` to white, left to right.
    static void FillBar(plat::imaging::Bitmap& bar, plat::gdi::Color color);

    plat::gdi::Color shadowColor = DefaultColor;
    double direction = 45.0;
    int32_t wholeDirection = 45; // 0 to 360
    double distance = 0.5;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void RestartTimer();
    void StopTimer();
    void ApplyShadow(bool useNeedle);
    void PickColor(plat::Point point);
    void ChooseDirection(plat::Point point, bool released);
    plat::Rect ClientRectOf(int id) const;
    void Repaint();

    Target target_;
    plat::imaging::Bitmap bar_;
    plat::Point marker_{-1, -1};
    std::unique_ptr<plat::ui::Timer> timer_;
    plat::Rect barRect_{};
    plat::Rect padRect_{};
    bool filling_ = false; // the fields are being shown: edits are not the user's
    std::unique_ptr<MouseFilter> eventFilter_;
};

// The window while it is open.
extern CDlgShadowTrans* ShadowTransWindow;

// The main frame's transparent-shadow command: closes the open window without keeping its
// settings, or opens one owned by `owner`, which stays the active window.
void ToggleShadowTransWindow(QWidget* owner);
