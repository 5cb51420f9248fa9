/*
 * Turns slider moves into a live outline of the 3-D rotation and ends the rotation by committing
 * or cancelling it. Showing the window resets the controls and sets turning_; from then on a
 * slider handler stores its value and lets RedrawAround change the tool between two drawings of
 * the outline. OnOK and OnDeactivate both take turning_ down before doing anything else, so one
 * rotation ends once. While resetting_ is set, the slider handlers ignore the positions that
 * ResetControls writes.
 */
#include "imaging/window/CMyPropertyRotation3D.h"

#include "imaging/window/EffectPageParts.h"
#include "platform/gdi/DC.h"
#include "platform/ui/BufferView.h"
#include "platform/ui/DataExchange.h"
#include "tools/CurrentTool.h"
#include "tools/SToolRotation3d.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr int32_t RotationToolId = 56;

// Ties one axis to its controls. The index in Axes is the axis number OnAngleSlider receives, so
// the order X, Y, Z must match the arrays of pointers there.
struct Axis {
    int slider;
    int edit;
    const char* name;
};
constexpr Axis Axes[] = {{CMyPropertyRotation3D::IDC_SLIDER_X, CMyPropertyRotation3D::IDC_DEGREES_X, "X"},
                         {CMyPropertyRotation3D::IDC_SLIDER_Y, CMyPropertyRotation3D::IDC_DEGREES_Y, "Y"},
                         {CMyPropertyRotation3D::IDC_SLIDER_Z, CMyPropertyRotation3D::IDC_DEGREES_Z, "Z"}};

} // namespace

// Tells the page when its window loses the activation.
class CMyPropertyRotation3D::ActivationWatch : public QObject {
public:
    // The watch is a child of the window, so Qt deletes it with the window; parent() also tells
    // the filter which object it watches.
    ActivationWatch(CMyPropertyRotation3D& page, QWidget* window) : QObject(window), page_(page)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::WindowDeactivate)
            page_.OnDeactivate();
        // False lets the window go on handling the event itself.
        return false;
    }

private:
    CMyPropertyRotation3D& page_;
};

CMyPropertyRotation3D::CMyPropertyRotation3D() : PropertyPage(IDD, "3D Rotation", 220, 65)
{
    SetEmbedded(false);
}

CMyPropertyRotation3D::~CMyPropertyRotation3D() = default;

void CMyPropertyRotation3D::BuildControls()
{
    EffectPageLayout place(*this);
    for (std::size_t i = 0; i < std::size(Axes); ++i) {
        const int top = 6 + static_cast<int>(i) * 18;
        place(MakeLabel(Axes[i].name), 7, top + 3, 8, 8);
        QSlider* slider = MakeSlider(Axes[i].slider);
        // A position is an angle in whole degrees, so no conversion is needed for the edit beside
        // it.
        slider->setRange(0, 360);
        place(slider, 16, top, 112, 14);
        QLineEdit* edit = MakeEdit(Axes[i].edit);
        // The sliders set the degrees; a typed value would turn nothing.
        edit->setReadOnly(true);
        place(edit, 132, top + 1, 24, 12);
        QObject::connect(slider, &QSlider::valueChanged, slider, [this, i](int position) {
            Dispatch dispatch(*this);
            OnAngleSlider(static_cast<int>(i), position);
        });
    }
    QSlider* camera = MakeSlider(IDC_CAMERA, false);
    camera->setRange(1, 100);
    // Set before the signal is connected, so that placing the camera in the middle does not reach
    // OnCameraSlider.
    camera->setValue(CameraMiddle);
    place(camera, 162, 5, 12, 52);
    QObject::connect(camera, &QSlider::valueChanged, camera, [this](int position) {
        Dispatch dispatch(*this);
        OnCameraSlider(position);
    });
    place(MakeButton(IDC_ACTIVATE, "Activer"), 180, 6, 34, 14);
    place(MakeButton(plat::ui::Dialog::IDOK, "OK", true), 180, 38, 34, 18);
    OnCommand(IDC_ACTIVATE, [this] {
        if (SView* view = ToolView())
            view->Rotation3dNoop();
    });

    const std::pair<int, const char*> tips[] = {
        {plat::ui::Dialog::IDOK, "Création de la rotation 3d"},
        {IDC_ACTIVATE, "Active la rotation 3d sur les objects en sélection"},
        {IDC_SLIDER_X, "Change l'angle de rotation sur l'axe X"},
        {IDC_SLIDER_Y, "Rotation de l'object sur l'axe Y"},
        {IDC_SLIDER_Z, "Rotation de l'object sur l'axe Z"},
        {IDC_CAMERA, "Position de la caméra en Z"}};
    for (const auto& [id, text] : tips)
        SetToolTip(id, text);
    new ActivationWatch(*this, Window());
}

void CMyPropertyRotation3D::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_DEGREES_X, degreesX);
    dx.Text(IDC_DEGREES_Y, degreesY);
    dx.Text(IDC_DEGREES_Z, degreesZ);
}

SToolRotation3d* CMyPropertyRotation3D::Tool() const
{
    return ToolList::FindAs<SToolRotation3d>(RotationToolId);
}

// The view the tool is working on, or the active view when the tool is absent or has none. Callers
// still test the result for null.
SView* CMyPropertyRotation3D::ToolView() const
{
    SToolRotation3d* tool = Tool();
    return tool && tool->View ? tool->View.get() : GetActiveView();
}

bool CMyPropertyRotation3D::ShowWindow()
{
    if (!EnsureWindow())
        return false;
    // Starts from no turn before turning_ allows a cancel. When the window cannot be made, the
    // function has left before this and turning_ keeps its value.
    ResetControls();
    turning_ = true;
    QDialog* window = Window();
    // Under the sheet's frame, right edges aligned: the frame stands at the view's right edge.
    // A frame near the screen's bottom or left edge pushes the window back inside the screen.
    if (QWidget* owner = window->parentWidget(); owner && owner->isVisible()) {
        // QRect::right() and bottom() name the last pixel inside, hence the + 1 below. A frame at
        // 100 and 300 wide has right() 399; a window 220 wide then goes to 400 - 220 = 180, and
        // both end at the same column.
        const QRect ownerArea = owner->frameGeometry();
        window->adjustSize();
        const QSize outer = window->frameGeometry().size();
        QPoint place(ownerArea.right() + 1 - outer.width(), ownerArea.bottom() + 1);
        if (const QScreen* screen = owner->screen()) {
            const QRect area = screen->availableGeometry();
            // The outer max wins when the window is larger than the screen: its left and top edges
            // stay visible and the excess runs off the other side.
            place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - outer.width())));
            place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - outer.height())));
        }
        window->move(place);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool CMyPropertyRotation3D::IsWindowShown() const
{
    return HasWindow() && Window()->isVisible();
}

void CMyPropertyRotation3D::HideWindow()
{
    if (HasWindow())
        Window()->hide();
}

double CMyPropertyRotation3D::CameraDepthAt(int position, int32_t boundsWidth)
{
    // For a width of 200, position 50 gives -200. Position 1 gives a change of 98 and so -298;
    // position 100 gives a change of 100 and so -100.
    const double depth = -static_cast<double>(boundsWidth);
    const double change = std::fabs((CameraMiddle - position) * depth / 100.0);
    // The depth is negative: a larger magnitude puts the camera further away.
    return position <= CameraMiddle ? depth - change : depth + change;
}

// Without a tool the change is not made at all, though the page keeps the values its caller
// stored.
void CMyPropertyRotation3D::RedrawAround(const std::function<void(SToolRotation3d&, SView*)>& change)
{
    SToolRotation3d* tool = Tool();
    if (!tool)
        return;
    SView* view = ToolView();
    // The outline is only on the view while its tool is current.
    std::unique_ptr<plat::gdi::DC> dc =
        view && CurrentToolId == RotationToolId ? view->CreateClientDC() : nullptr;
    // The view's window draws what is pending first, so that the erasing meets the outline it
    // drew, and shows the new outline at once.
    auto* window = dc ? dynamic_cast<plat::ui::BufferView*>(view->GetWindow()) : nullptr;
    if (window)
        window->Render();
    if (dc)
        tool->DrawPreview(view, dc.get());
    // Runs even when there is no device context, so that the tool gets the new values while its
    // outline is not on show. The view passed on may be null.
    change(*tool, view);
    if (dc)
        tool->DrawPreview(view, dc.get());
    if (window)
        window->Present();
}

void CMyPropertyRotation3D::OnAngleSlider(int axis, int position)
{
    if (resetting_ || axis < 0 || axis >= static_cast<int>(std::size(Axes)))
        return;
    double* angles[] = {&angleX, &angleY, &angleZ};
    int32_t* degrees[] = {&degreesX, &degreesY, &degreesZ};
    const double radians = position * std::numbers::pi / 180.0;
    // Exact comparison works here because the stored radians came from the same expression; an
    // unchanged position costs no redraw.
    if (*angles[axis] == radians && *degrees[axis] == position)
        return;
    *angles[axis] = radians;
    *degrees[axis] = position;
    SetDlgItemText(Axes[axis].edit, std::to_string(position));
    // The tool is given the three angles together, so a move of one slider carries the current
    // values of the other two.
    RedrawAround(
        [this](SToolRotation3d& tool, SView* view) { tool.SetAngles(view, angleX, angleY, angleZ); });
}

void CMyPropertyRotation3D::OnCameraSlider(int position)
{
    if (resetting_)
        return;
    SToolRotation3d* tool = Tool();
    if (!tool)
        return;
    // Taken from the tool's bounds at the moment of the move. The cast below drops the fraction: a
    // width of 101 at position 49 gives -102.01, passed on as -102.
    cameraDepth = CameraDepthAt(position, tool->Bounds.right - tool->Bounds.left);
    RedrawAround(
        [this](SToolRotation3d& turning, SView*) { turning.SetDepth(static_cast<int32_t>(cameraDepth)); });
}

// The flag is cleared before the commit because hiding the window takes its activation away, which
// leads to OnDeactivate; with turning_ still set, that would cancel the rotation just committed.
bool CMyPropertyRotation3D::OnOK()
{
    const bool turning = turning_;
    turning_ = false;
    if (turning)
        if (SToolRotation3d* tool = Tool())
            tool->Commit();
    ResetControls();
    HideWindow();
    return true;
}

// May be entered again through its own HideWindow or after the close box. The second pass finds
// turning_ false and merely resets and hides.
void CMyPropertyRotation3D::OnDeactivate()
{
    const bool turning = turning_;
    turning_ = false;
    // A tool changed in the meantime has cancelled the rotation already.
    if (turning && CurrentToolId == RotationToolId)
        if (SToolRotation3d* tool = Tool()) {
            tool->SetAngles(ToolView(), angleX, angleY, angleZ);
            tool->Cancel();
        }
    ResetControls();
    HideWindow();
}

void CMyPropertyRotation3D::OnClose()
{
    OnDeactivate();
}

void CMyPropertyRotation3D::ResetControls()
{
    angleX = angleY = angleZ = 0.0;
    degreesX = degreesY = degreesZ = 0;
    // Before the window exists there are just the fields to clear.
    if (!HasWindow())
        return;
    // setValue emits valueChanged at once, inside this function. Without the flag, the handlers
    // would turn the outline back and move the camera on the tool.
    resetting_ = true;
    for (const Axis& axis : Axes)
        if (auto* slider = Item<QSlider>(axis.slider))
            slider->setValue(0);
    if (auto* camera = Item<QSlider>(IDC_CAMERA))
        camera->setValue(CameraMiddle);
    resetting_ = false;
    // The muted handlers wrote no text, so the zeros go to the degree edits from here.
    UpdateData(false);
}
