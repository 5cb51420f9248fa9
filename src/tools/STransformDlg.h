#pragma once
// The transform panel "Transformation": the selection of the bound view in numbers, and exact
// transforms applied to it (position, width, height, free resize, slant, rotation, mirror,
// engraving depth) about a reference point of its bounds, each one undo step.

#include "geometry/GeoTypes.h"
#include "platform/ui/Dialog.h"
#include "view/ViewLink.h"

#include <array>
#include <cstdint>
#include <functional>

class SDoc;
class SView;

// The transforms of the panel's tree.
enum TransformKind : int32_t {
    KindNone = 0,
    KindPosition = 1,
    KindWidth = 2,
    KindHeight = 3,
    KindCondense = 4,
    KindSlant = 5,
    KindRotation = 6,
    KindMirror = 7,
    KindDepth = 8,
};

class STransformDlg : public plat::ui::Dialog {
public:
    enum {
        IDD = 2165,
        IDC_TREE = 3473,
        IDC_LABEL_X = 3521,
        IDC_X = 4309,
        IDC_SPIN_X = 3476,
        IDC_X_STEP = 3938,
        IDC_LABEL_Y = 3522,
        IDC_Y = 3474,
        IDC_SPIN_Y = 3477,
        IDC_Y_STEP = 4152,
        IDC_LABEL_ANGLE = 3659,
        IDC_ANGLE = 3155,
        IDC_SPIN_ANGLE = 3478,
        IDC_ANGLE_STEP = 4154,
        IDC_UNDO = 4137,
        IDC_COPY = 3463,
        IDC_APPLY = 33000,
    };
    // The buttons of the reference points 1 to 9.
    static constexpr std::array<int, 9> PointButtons{3464, 3465, 3466, 3469, 3472, 3471, 3470, 3467, 3468};

    STransformDlg();
    ~STransformDlg() override;

    // Binds the view, enters the kind, makes the window and puts the focus in the kind's field.
    void OpenPanel(SView* view, int32_t kind);
    // Enters the kind, moves the focus to its field and shows the selection again.
    void FocusField(int32_t kind);
    // Shows the selection of the bound view again (nothing without a window).
    void RefreshFromSelection();
    // Binds another view (null disables the panel), keeping the kind and reference point.
    void RebindView(SView* view);
    // Opens the panel for the view on the kind (creating it when there is none); `focusX`
    // 1 or 0 chooses the X or Y field of the position, -1 leaves the choice as it was.
    static void OpenFor(SView* view, int32_t kind, int focusX = -1);
    // Told when the panel closes; the default deletes it and clears TransformPanel.
    static std::function<void(STransformDlg*)> ClosedHandler;

    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnOK() override;

    // The panel's steps, exposed to the tree and the buttons.
    void OnKindChanged(int32_t kind);
    void OnReferencePoint(int32_t point);
    void OnApply();
    void OnCopy() { copyFlag = 1; }
    void OnUndo();
    // delta <= 0 adds the step, a positive one takes it away.
    void OnXSpin(int delta);
    void OnYSpin(int delta);
    void OnAngleSpin(int delta);

    // ---- State --------------------------------------------------------------------------
    ViewLink view;
    SDoc* Document() const;
    int32_t kind = KindNone;
    int32_t referencePoint = 0;
    int32_t copyFlag = 0;
    double valueX = 0.0;
    double valueY = 0.0;
    double angle = 0.0;
    double stepX = 0.5;
    double stepY = 0.5;
    double stepAngle = 0.5;
    double rotationAngle = 10.0;
    double slantAngle = 5.0;
    // Selection bounds as last read: left, smallest y, right, largest y.
    IRect bounds;
    double width = 0.0;
    double height = 0.0;
    std::array<IPoint, 10> points{};
    IPoint slantPivot;
    double depth = 0.0;
    int32_t focusX = 1;
    int32_t placed = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    bool ReadSelection();
    void ShowValues();
    void EnableAll();
    // The tree, the six edits and the nine buttons, the buttons unchecked.
    void EnableFields(bool on);
    void DisableAll();
    void EnableForKind();
    void SelectKindItem();
    void ResetValues();
    void FocusKindField(bool depthOnY);
    void EnterKind(int32_t newKind);
    double Rounded(double value) const;
    // The point's place on the bounds, also for bounds without area.
    IPoint PointOnBounds(int32_t point) const;

    void ApplyPosition(bool undo);
    void ApplyWidth(bool undo);
    void ApplyHeight(bool undo);
    void ApplyCondense(bool undo);
    void ApplySlant(bool undo);
    void ApplyRotation(bool undo);
    void ApplyMirror(bool undo);
    void ApplyEngraveDepth();

    bool updatingTree_ = false;
};

// The one panel while it exists.
extern STransformDlg* TransformPanel;
