#pragma once
// The 3-D rotation page of the effect sheet. The sheet shows it as no tab but as a small window
// of its own, owned by the sheet's frame, while the 3-D rotation tool turns the selection: three
// sliders turn the outline about X, Y and Z, a fourth moves the camera; OK makes the rotation
// final, and leaving the window (it loses the activation, or its close box) cancels it.

#include "platform/ui/PropertySheet.h"

#include <cstdint>
#include <functional>

class QObject;
class QWidget;
class SToolRotation3d;
class SView;

class CMyPropertyRotation3D : public plat::ui::PropertyPage {
public:
    static constexpr int IDD = 2960;
    static constexpr int IDC_DEGREES_X = 4624;
    static constexpr int IDC_DEGREES_Y = 4626;
    static constexpr int IDC_DEGREES_Z = 4628;
    static constexpr int IDC_SLIDER_X = 4630;
    static constexpr int IDC_SLIDER_Y = 4632;
    static constexpr int IDC_SLIDER_Z = 4634;
    static constexpr int IDC_CAMERA = 4636;
    static constexpr int IDC_ACTIVATE = 4255;
    static constexpr int CameraMiddle = 50;

    CMyPropertyRotation3D();
    ~CMyPropertyRotation3D() override;

    // The window that owns the page's window (the sheet's frame).
    void SetOwner(QWidget* owner) { parent_ = owner; }
    // Makes the window when needed, puts the controls back to no turn and the camera to the
    // middle, shows the window in front and lets its leaving cancel the rotation.
    bool ShowWindow();
    bool IsWindowShown() const;

    // A slider moved: 0, 1, 2 for the X, Y and Z sliders.
    void OnAngleSlider(int axis, int position);
    void OnCameraSlider(int position);
    // OK: the rotation becomes final.
    bool OnOK() override;
    // The window lost the activation: the rotation is cancelled.
    void OnDeactivate();
    // The close box leaves the window as losing the activation does.
    void OnClose() override;

    // The camera depth for a position of the camera slider, from the width of the turned
    // elements' bounds: the middle gives minus that width; towards 1 the camera moves away (up
    // to half as far again), towards 100 it comes closer (down to half the width).
    static double CameraDepthAt(int position, int32_t boundsWidth);

    double angleX = 0.0; // radians
    double angleY = 0.0;
    double angleZ = 0.0;
    double cameraDepth = 0.0;
    int32_t degreesX = 0;
    int32_t degreesY = 0;
    int32_t degreesZ = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    class ActivationWatch;

    SToolRotation3d* Tool() const;
    SView* ToolView() const;
    // The tool's outline erased, the change made, the outline drawn again.
    void RedrawAround(const std::function<void(SToolRotation3d&, SView*)>& change);
    // Angles to 0, sliders to 0 and the camera slider to the middle, without moving the outline.
    void ResetControls();
    void HideWindow();

    // True from the showing of the window until OK or leaving: only then does leaving cancel.
    bool turning_ = false;
    bool resetting_ = false;
};
