/*
 * Runs a panel that moves, resizes, slants, rotates, mirrors or sets the depth of the selected
 * elements from typed values. ReadSelection measures the selection in document units, ShowValues
 * and EnterKind turn the result into display units, and UpdateData carries the members to the
 * controls (false) or back (true). The kind decides which fields are enabled and which Apply
 * method OnApply calls. referencePoint tells which of nine points of the bounds X and Y describe;
 * at 0 they hold width and height instead. OnApply measures the selection again before a change.
 */
#include "tools/STransformDlg.h"

#include "document/DocumentStrings.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolEspacement.h"
#include "tools/ToolList.h"
#include "tools/ToolStrings.h"
#include "view/SView.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

// Null while no shared panel is open. OpenFor fills it and ClosedHandler clears it, so OpenFor
// keeps to a single panel.
STransformDlg* TransformPanel = nullptr;

// The pointer is cleared at once but the object is deleted only from the event loop, so OpenFor
// can already create a new panel in between. Closing a panel other than the shared one leaves the
// pointer alone.
std::function<void(STransformDlg*)> STransformDlg::ClosedHandler = [](STransformDlg* panel) {
    if (TransformPanel == panel)
        TransformPanel = nullptr;
    // The window may be busy with the event that closed it.
    QTimer::singleShot(0, [panel] { delete panel; });
};

namespace {

constexpr int32_t TextSpacingToolId = 32;

// Indexed by kind: entry 0 is the root of the tree and entries 1 to 8 are its children in this
// order. The tree handler relies on that when it takes the child's position plus 1 as the kind.
const char* const KindLabels[] = {"Transformer", "Position", "Largeur", "Hauteur",   "Condenser",
                                  "Italique",    "Rotation", "Miroir",  "Gravure Z:"};

} // namespace

STransformDlg::STransformDlg() : Dialog(IDD, "Transformation", 107, 152) {}

STransformDlg::~STransformDlg() = default;

// ---- Window ------------------------------------------------------------------------------------

void STransformDlg::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    AddControl(IDC_TREE, tree);
    grid->addWidget(tree, 0, 0, 1, 4);
    const struct {
        int label, edit, spin, step;
        const char* text;
    } rows[] = {{IDC_LABEL_X, IDC_X, IDC_SPIN_X, IDC_X_STEP, "X Pos:"},
                {IDC_LABEL_Y, IDC_Y, IDC_SPIN_Y, IDC_Y_STEP, "Y Pos:"},
                {IDC_LABEL_ANGLE, IDC_ANGLE, IDC_SPIN_ANGLE, IDC_ANGLE_STEP, "Angle :"}};
    int row = 1;
    for (const auto& r : rows) {
        auto* label = MakeLabel(r.text, r.label);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 0);
        grid->addWidget(MakeEdit(r.edit), row, 1);
        plat::ui::SpinButton* spin = MakeSpin(r.spin);
        grid->addWidget(spin, row, 2);
        grid->addWidget(MakeEdit(r.step), row, 3);
        // The id is copied for the lambda, since r refers to the local rows array, which is gone
        // when BuildControls returns.
        const int spinId = r.spin;
        spin->SetDeltaHandler([this, spinId](int, int delta) {
            if (spinId == IDC_SPIN_X)
                OnXSpin(delta);
            else if (spinId == IDC_SPIN_Y)
                OnYSpin(delta);
            else
                OnAngleSpin(delta);
            return true;
        });
        ++row;
    }
    QGroupBox* group = MakeGroup("Position");
    auto* points = new QGridLayout(group);
    // Rows top to bottom: points 1 2 3, 8 9 4, 7 6 5.
    const int layout[3][3] = {{1, 2, 3}, {8, 9, 4}, {7, 6, 5}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int point = layout[r][c];
            // Points count from 1 and PointButtons from 0: the left button of the middle row is
            // point 8, so its id is PointButtons[7].
            const int id = PointButtons[point - 1];
            QRadioButton* button = MakeRadio(id, "", point == 1);
            points->addWidget(button, r, c);
            OnCommand(id, [this, point] { OnReferencePoint(point); });
        }
    grid->addWidget(group, row, 0, 3, 2);
    grid->addWidget(MakeButton(IDC_UNDO, "Annuler"), row, 2, 1, 2);
    grid->addWidget(MakeButton(IDC_COPY, "Copier"), row + 1, 2, 1, 2);
    grid->addWidget(MakeButton(IDC_APPLY, "Appliquer", true), row + 2, 2, 1, 2);
    OnCommand(IDC_UNDO, [this] { OnUndo(); });
    OnCommand(IDC_COPY, [this] { OnCopy(); });
    OnCommand(IDC_APPLY, [this] { OnApply(); });

    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this, tree](QTreeWidgetItem* item) {
        // Only a choice made by the user may change the kind. While the code fills the tree or
        // moves its current item, updatingTree_ silences this handler.
        if (updatingTree_)
            return;
        // The root item, or no item at all, gives kind 0.
        const int index = item && item->parent() ? item->parent()->indexOfChild(item) + 1 : 0;
        (void)tree;
        OnKindChanged(index);
    });
}

void STransformDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The angle is the one field with a range, a full turn each way. OnAngleSpin wraps its result
    // to stay within it.
    dx.Text(IDC_ANGLE, angle, -360.0, 360.0);
    dx.Text(IDC_ANGLE_STEP, stepAngle);
    dx.Text(IDC_Y_STEP, stepY);
    dx.Text(IDC_Y, valueY);
    dx.Text(IDC_X, valueX);
    dx.Text(IDC_X_STEP, stepX);
}

bool STransformDlg::OnInitDialog()
{
    const plat::Profile& profile = plat::Profile::Application();
    const auto readStep = [&](const char* key) {
        // Steps are stored as whole ten-thousandths: the default 5000 is read as 0.5, and OnCancel
        // writes 0.5 back as 5000.
        return static_cast<uint32_t>(profile.GetInt("Preference", key, 5000)) / 10000.0;
    };
    stepX = readStep("DiffLargeur");
    stepY = readStep("DiffHauteur");
    stepAngle = readStep("DiffAngle");
    depth = 0.0;
    Dialog::OnInitDialog();
    if (QDialog* window = Window()) {
        if (QScreen* screen = window->screen())
            window->move(screen->geometry().width() - window->width(), 0);
        if (auto* tree = Item<QTreeWidget>(IDC_TREE)) {
            updatingTree_ = true;
            tree->clear();
            auto* root = new QTreeWidgetItem(tree, QStringList{KindLabels[0]});
            for (int i = 1; i <= 8; ++i)
                new QTreeWidgetItem(root, QStringList{KindLabels[i]});
            root->setExpanded(true);
            updatingTree_ = false;
        }
    }
    // This comes first because, with a measurable selection, it sets the referencePoint from which
    // RefreshFromSelection then fills X and Y.
    OnKindChanged(kind);
    RefreshFromSelection();
    placed = 1;
    return true;
}

void STransformDlg::OnCancel()
{
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt("Preference", "DiffHauteur", static_cast<int32_t>(stepY * 10000));
    profile.WriteInt("Preference", "DiffLargeur", static_cast<int32_t>(stepX * 10000));
    profile.WriteInt("Preference", "DiffAngle", static_cast<int32_t>(stepAngle * 10000));
    if (HasWindow())
        Window()->hide();
    // Must stay the last step, as the default handler schedules the deletion of this object.
    if (ClosedHandler)
        ClosedHandler(this);
}

bool STransformDlg::OnOK()
{
    // Enter in a field presses the default button.
    OnApply();
    return false;
}

void STransformDlg::SelectKindItem()
{
    auto* tree = Item<QTreeWidget>(IDC_TREE);
    if (!tree || tree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // A kind outside 1 to 8 selects the root.
    QTreeWidgetItem* item = kind >= 1 && kind <= 8 ? root->child(kind - 1) : root;
    // Without the flag, setCurrentItem would run OnKindChanged, which resets the reference point
    // and the values that ShowValues has just filled in.
    updatingTree_ = true;
    tree->setCurrentItem(item);
    updatingTree_ = false;
}

// ---- Opening and binding ---------------------------------------------------------------------------

void STransformDlg::OpenFor(SView* view, int32_t kind, int focusX)
{
    // The view is used only when a panel has to be created; an existing one is brought back and
    // switched to the wanted kind. A negative focusX leaves the panel's own setting as it is.
    if (TransformPanel) {
        if (focusX >= 0)
            TransformPanel->focusX = focusX;
        if (TransformPanel->HasWindow())
            TransformPanel->Window()->showNormal();
        TransformPanel->FocusField(kind);
        return;
    }
    TransformPanel = new STransformDlg;
    if (focusX >= 0)
        TransformPanel->focusX = focusX;
    TransformPanel->OpenPanel(view, kind);
}

void STransformDlg::OpenPanel(SView* newView, int32_t newKind)
{
    // Both are needed before OnInitDialog, which fills the fields for this kind from the selection
    // in this view.
    view = newView;
    kind = newKind;
    OnInitDialog();
    if (HasWindow())
        Window()->show();
    FocusKindField(false);
}

void STransformDlg::FocusKindField(bool depthOnY)
{
    int id = IDC_X;
    switch (kind) {
    case KindPosition:
        // focusX matters for a move only: nonzero puts the cursor in X, 0 in Y.
        id = focusX ? IDC_X : IDC_Y;
        break;
    case KindHeight:
        id = IDC_Y;
        break;
    case KindSlant:
    case KindRotation:
        id = IDC_ANGLE;
        break;
    case KindMirror:
        id = PointButtons[8];
        break;
    case KindDepth:
        id = depthOnY ? IDC_Y : IDC_X;
        break;
    default:
        break;
    }
    if (QWidget* control = GetDlgItem(id))
        control->setFocus();
}

void STransformDlg::FocusField(int32_t newKind)
{
    kind = newKind;
    FocusKindField(true);
    RefreshFromSelection();
}

SDoc* STransformDlg::Document() const
{
    // The bound view's document: none once the view is closed.
    SView* bound = view.get();
    return bound ? bound->GetDocument() : nullptr;
}

void STransformDlg::RefreshFromSelection()
{
    if (!HasWindow())
        return;
    // The order counts: DisableAll also unchecks the reference points, EnableForKind then switches
    // on what the kind uses and checks the current point, and UpdateData comes last to display the
    // values computed by ShowValues.
    DisableAll();
    ShowValues();
    slantPivot = {bounds.left, bounds.top};
    SelectKindItem();
    EnableForKind();
    UpdateData(false);
}

void STransformDlg::RebindView(SView* newView)
{
    // With no view to work on, everything is switched off, the tree of kinds included, while the
    // fields keep their contents.
    if (!newView) {
        DisableAll();
        return;
    }
    const int32_t keptKind = kind;
    const int32_t keptPoint = referencePoint;
    view = newView;
    RefreshFromSelection();
    kind = keptKind;
    referencePoint = keptPoint;
}

// ---- Reading and showing the selection ----------------------------------------------------------------

double STransformDlg::Rounded(double value) const
{
    // RoundToDecimals works in place on this method's own copy of the value.
    RoundToDecimals(value, CurrentSettings().displayPrecision);
    return value;
}

// The points run clockwise from the upper left corner, with 9 as the centre; y grows upwards, so
// the upper edge is bounds.bottom. With left 0, right 100, top 0 and bottom 50, point 1 is (0,
// 50), point 4 is (100, 25), point 7 is (0, 0) and point 9 is (50, 25).
IPoint STransformDlg::PointOnBounds(int32_t point) const
{
    const int32_t left = bounds.left, right = bounds.right;
    const int32_t low = bounds.top, high = bounds.bottom;
    const int32_t middleX = (left + right) / 2, middleY = (low + high) / 2;
    switch (point) {
    case 1:
        return {left, high};
    case 2:
        return {middleX, high};
    case 3:
        return {right, high};
    case 4:
        return {right, middleY};
    case 5:
        return {right, low};
    case 6:
        return {middleX, low};
    case 7:
        return {left, low};
    case 8:
        return {left, middleY};
    case 9:
        return {middleX, middleY};
    default:
        return {};
    }
}

// True only for a selection that has both a width and a height. On false, width, height and all
// points are zero, yet with a document the bounds are already up to date: ApplyPosition depends on
// this to move a plain horizontal or vertical line.
bool STransformDlg::ReadSelection()
{
    points.fill({});
    width = height = 0.0;
    if (!Document())
        return false;
    // Document rectangles are normalised: top is the smallest y.
    bounds = Document()->GetSelectionBounds(true, 0, false);
    slantPivot = {bounds.left, bounds.top};
    // Measured before the test for an area, so that a straight line reports its depth too. In this
    // kind stepY holds the number of passes rather than a spin step.
    if (kind == KindDepth) {
        int32_t passes = 1;
        depth = Document()->MeasureSelectedElements(passes);
        stepY = passes;
    } else {
        depth = 0.0;
    }
    if (bounds.right - bounds.left <= 0 || bounds.bottom - bounds.top <= 0)
        return false;
    width = bounds.right - bounds.left;
    height = bounds.bottom - bounds.top;
    for (int32_t point = 1; point <= 9; ++point)
        points[point] = PointOnBounds(point);
    return true;
}

void STransformDlg::ShowValues()
{
    ReadSelection();
    // A slant works from the angle and a mirror from the chosen edge, so X and Y are left
    // untouched.
    if (kind == KindSlant || kind == KindMirror || !view)
        return;
    if (kind == KindDepth) {
        valueY = depth;
        return;
    }
    // Points are stored under their own number, 1 to 9. Any other reference point means that X and
    // Y show the size.
    if (referencePoint >= 1 && referencePoint <= 9) {
        valueX = Rounded(view->ToDisplayUnits(points[referencePoint].x));
        valueY = Rounded(view->ToDisplayUnits(points[referencePoint].y));
    } else {
        valueX = Rounded(view->ToDisplayUnits(width));
        valueY = Rounded(view->ToDisplayUnits(height));
    }
}

// ---- Enabling --------------------------------------------------------------------------------------

namespace {

constexpr int FieldIds[] = {STransformDlg::IDC_TREE,      STransformDlg::IDC_X,
                            STransformDlg::IDC_Y,         STransformDlg::IDC_ANGLE,
                            STransformDlg::IDC_X_STEP,    STransformDlg::IDC_Y_STEP,
                            STransformDlg::IDC_ANGLE_STEP};

} // namespace

void STransformDlg::EnableFields(bool on)
{
    for (int id : FieldIds)
        EnableItem(id, on);
    // The reference points lose their check as well as their state; EnableForKind checks the
    // current one again.
    for (int id : PointButtons) {
        EnableItem(id, on);
        CheckDlgButton(id, false);
    }
}

void STransformDlg::EnableAll()
{
    EnableFields(true);
    // OnKindChanged calls this for the zeroes: they are what the fields show when no selection can
    // be measured. The enabling itself is replaced there by DisableAll and EnableForKind.
    valueX = valueY = angle = 0.0;
}

void STransformDlg::DisableAll()
{
    EnableFields(false);
}

void STransformDlg::EnableForKind()
{
    // The tree stays usable even without a selection, so another kind can be picked.
    EnableItem(IDC_TREE, true);
    std::vector<int> fields;
    std::vector<int> pointsOn;
    const char* labelX = "Lar.:";
    const char* labelY = "Hau.:";
    switch (kind) {
    case KindPosition:
        labelX = "X Pos.:", labelY = "Y Pos.:";
        fields = {IDC_X, IDC_Y, IDC_X_STEP, IDC_Y_STEP};
        pointsOn = {1, 3, 5, 7, 9};
        break;
    case KindWidth:
        fields = {IDC_X, IDC_X_STEP};
        break;
    case KindHeight:
        fields = {IDC_Y, IDC_Y_STEP};
        break;
    case KindCondense:
        fields = {IDC_X, IDC_Y, IDC_X_STEP, IDC_Y_STEP};
        break;
    case KindSlant:
        labelX = "X Pos.:", labelY = "Y Pos.:";
        fields = {IDC_ANGLE, IDC_ANGLE_STEP};
        break;
    case KindRotation:
        labelX = "X Pos.:", labelY = "Y Pos.:";
        fields = {IDC_X, IDC_Y, IDC_ANGLE, IDC_X_STEP, IDC_Y_STEP, IDC_ANGLE_STEP};
        pointsOn = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        break;
    case KindMirror:
        labelX = nullptr;
        pointsOn = {2, 4, 6, 8};
        break;
    case KindDepth:
        labelY = "Z Pos..:";
        fields = {IDC_Y, IDC_Y_STEP};
        break;
    default:
        break;
    }
    // A mirror has no X or Y to name, so the labels keep their former text.
    if (labelX) {
        SetDlgItemText(IDC_LABEL_X, labelX);
        SetDlgItemText(IDC_LABEL_Y, labelY);
    }
    for (int id : fields)
        EnableItem(id, true);
    for (int point : pointsOn) {
        EnableItem(PointButtons[point - 1], true);
        // A reference point that the kind doesn't offer, such as 2 for a position, leaves all
        // buttons unchecked.
        if (point == referencePoint)
            CheckDlgButton(PointButtons[point - 1], true);
    }
}

// ---- Kinds and reference points -----------------------------------------------------------------

void STransformDlg::EnterKind(int32_t newKind)
{
    // Needs a view and a successful ReadSelection, since view, points, width and height are used
    // below without a test. A position starts from the lower left corner, point 7, and a rotation
    // from the centre, point 9.
    kind = newKind;
    const auto shown = [this](int32_t point) {
        referencePoint = point;
        valueX = Rounded(view->ToDisplayUnits(points[point].x));
        valueY = Rounded(view->ToDisplayUnits(points[point].y));
    };
    switch (kind) {
    case KindPosition:
        shown(7);
        break;
    case KindWidth:
    case KindHeight:
    case KindCondense:
        valueX = Rounded(view->ToDisplayUnits(width));
        valueY = Rounded(view->ToDisplayUnits(height));
        break;
    case KindSlant:
        angle = slantAngle;
        break;
    case KindRotation:
        shown(9);
        angle = rotationAngle;
        break;
    case KindMirror:
        referencePoint = 2;
        valueX = valueY = 0.0;
        break;
    case KindDepth: {
        // ReadSelection ran while kind still had its former value and may not have measured the
        // depth, so that is done here. The number of passes is held at 1 or more.
        int32_t passes = 1;
        valueY = Document() ? Document()->MeasureSelectedElements(passes) : 0.0;
        stepY = std::max(passes, 1);
        break;
    }
    default:
        break;
    }
}

void STransformDlg::OnKindChanged(int32_t newKind)
{
    EnableAll();
    if (view && ReadSelection()) {
        // 0 stands for the size; EnterKind replaces it for the kinds that work from a point.
        referencePoint = 0;
        EnterKind(newKind);
    }
    DisableAll();
    EnableForKind();
    UpdateData(false);
}

void STransformDlg::ResetValues()
{
    // Starts from the size, then the kinds that use a point or an angle overwrite it with their
    // defaults. OnReferencePoint has checked the view, which the position and rotation cases use
    // directly.
    referencePoint = 0;
    if (view) {
        valueX = view->ToDisplayUnits(width);
        valueY = view->ToDisplayUnits(height);
    }
    angle = 0.0;
    switch (kind) {
    case KindPosition:
        referencePoint = 7;
        valueX = view->ToDisplayUnits(points[7].x);
        valueY = view->ToDisplayUnits(points[7].y);
        break;
    case KindSlant:
        angle = slantAngle;
        break;
    case KindRotation:
        referencePoint = 9;
        valueX = view->ToDisplayUnits(points[9].x);
        valueY = view->ToDisplayUnits(points[9].y);
        angle = rotationAngle;
        break;
    case KindMirror:
        referencePoint = 2;
        valueX = valueY = 0.0;
        break;
    default:
        break;
    }
    valueX = Rounded(valueX);
    valueY = Rounded(valueY);
    UpdateData(false);
}

void STransformDlg::OnReferencePoint(int32_t point)
{
    if (!view)
        return;
    ResetValues();
    DisableAll();
    // Stored after ResetValues, which puts the kind's default point back, and before
    // EnableForKind, which checks the button of the stored point. For a rotation, X and Y thereby
    // become the centre to turn about.
    referencePoint = point;
    if (ReadSelection()) {
        if (kind != KindMirror) {
            valueX = Rounded(view->ToDisplayUnits(points[point].x));
            valueY = Rounded(view->ToDisplayUnits(points[point].y));
        }
        EnableForKind();
    }
    UpdateData(false);
}

// ---- Applying -----------------------------------------------------------------------------------------

void STransformDlg::OnApply()
{
    if (!view || !Document())
        return;
    // Has to precede UpdateData(true): for a depth it overwrites stepY with the measured passes,
    // and the exchange then brings back the number in the field.
    ReadSelection();
    const IRect before = Document()->GetSelectionBounds(true, 0, false);
    const bool spacing = CurrentToolId == TextSpacingToolId;
    if (!spacing)
        Document()->HideTracker(view);
    if (!UpdateData(true))
        return;
    bool undo = true;
    // The duplicate is made under the undo label of the operation, looked up by kind, and undo is
    // cleared so that the Apply method does not ask for a level of its own. A depth, kind 8, is
    // outside the table and makes no copy.
    if (kind >= KindPosition && kind <= KindMirror && copyFlag) {
        static constexpr uint32_t copyLabels[] = {0,
                                                  IDS_UNDO_MOVE,
                                                  IDS_UNDO_RESCALE,
                                                  IDS_UNDO_RESCALE,
                                                  IDS_UNDO_RESCALE,
                                                  IDS_UNDO_SLANT,
                                                  IDS_UNDO_ROTATE,
                                                  IDS_UNDO_MIRROR};
        Document()->DuplicateSelection(copyLabels[kind]);
        undo = false;
    }
    switch (kind) {
    case KindPosition:
        ApplyPosition(undo);
        break;
    case KindWidth:
        ApplyWidth(undo);
        break;
    case KindHeight:
        ApplyHeight(undo);
        break;
    case KindCondense:
        ApplyCondense(undo);
        break;
    case KindSlant:
        ApplySlant(undo);
        break;
    case KindRotation:
        ApplyRotation(undo);
        break;
    case KindMirror:
        ApplyMirror(undo);
        break;
    case KindDepth:
        ApplyEngraveDepth();
        break;
    default:
        break;
    }
    if (kind != KindNone)
        ShowValues();
    if (!spacing)
        Document()->RefreshSelection(view);
    // The old and new bounds are joined so that the place the selection has left is redrawn too.
    IRect area = UnionRects(before, Document()->GetSelectionBounds(true, 0, false));
    if (spacing)
        area = {area.left - 20, area.top - 20, area.right + 20, area.bottom + 20};
    Document()->InvalidateArea(view, area);
    UpdateData(false);
    copyFlag = 0;
}

void STransformDlg::ApplyPosition(bool undo)
{
    // Must be read before ShowValues below, which replaces valueX and valueY with the present
    // position.
    const IPoint target{static_cast<int32_t>(view->FromDisplayUnits(valueX)),
                        static_cast<int32_t>(view->FromDisplayUnits(valueY))};
    // A selection without area (a horizontal or vertical line) still has its reference point
    // on its bounds: it goes to X, Y like any other.
    const IPoint from = referencePoint >= 1 && referencePoint <= 9 ? PointOnBounds(referencePoint) : IPoint{};
    ShowValues();
    Document()->MoveSelection(from.x, from.y, target.x, target.y, undo);
}

void STransformDlg::ApplyWidth(bool undo)
{
    // width is the divisor further down and is 0 when ReadSelection found no area; nothing is
    // changed then.
    if (valueX <= 0.0 || width <= 0.0)
        return;
    const double newWidth = view->FromDisplayUnits(valueX);
    // With the spacing tool current the width is the length of its selected lines: their
    // letter spacing changes, the letters keep their size.
    if (CurrentToolId == TextSpacingToolId) {
        if (auto* spacing = ToolList::FindAs<SToolEspacement>(TextSpacingToolId))
            spacing->ApplyTextLength(view, width / 10000.0, newWidth / 10000.0);
        return;
    }
    // The selection gets a single factor: going from 20000 to 30000 gives 1.5.
    Document()->RescaleSelection(newWidth / width, undo);
}

void STransformDlg::ApplyHeight(bool undo)
{
    if (valueY <= 0.0 || height <= 0.0)
        return;
    Document()->RescaleSelection(view->FromDisplayUnits(valueY) / height, undo);
}

void STransformDlg::ApplyCondense(bool undo)
{
    if (valueX <= 0.0 || valueY <= 0.0 || width <= 0.0 || height <= 0.0)
        return;
    // Unlike ApplyWidth and ApplyHeight, each direction has its own factor: 20000 by 10000 made
    // 30000 by 5000 gives 1.5 and 0.5.
    const double newWidth = view->FromDisplayUnits(valueX);
    const double newHeight = view->FromDisplayUnits(valueY);
    const int32_t left = bounds.left;
    const int32_t low = std::min(bounds.top, bounds.bottom);
    // The target's "bottom" field is its larger y: the selection's lower left corner stays.
    Document()->FitSelectionToRect(
        {left, low, left + static_cast<int32_t>(newWidth), low + static_cast<int32_t>(newHeight)},
        newWidth / width, newHeight / height, undo);
}

void STransformDlg::ApplySlant(bool undo)
{
    if (angle == 0.0)
        return;
    // An angle of 60 becomes 45, and the field is updated at once to show the angle really used.
    angle = std::clamp(angle, -45.0, 45.0);
    UpdateData(false);
    Document()->SlantSelection(slantPivot.x, slantPivot.y, angle * M_PI / 180.0, undo);
    // Remembered so that EnterKind and ResetValues can offer the same angle again.
    slantAngle = angle;
}

void STransformDlg::ApplyRotation(bool undo)
{
    // The field accepts exactly 360 and -360. Such a full turn is shown as 0 and the selection is
    // not rotated.
    if (angle >= 360.0 || angle <= -360.0) {
        angle = 0.0;
        UpdateData(false);
    } else {
        // The centre comes from the fields, so it can be typed freely and need not be one of the
        // nine points.
        const auto centreX = static_cast<int32_t>(view->FromDisplayUnits(valueX));
        const auto centreY = static_cast<int32_t>(view->FromDisplayUnits(valueY));
        Document()->RotateSelection(centreX, centreY, angle * M_PI / 180.0, undo);
    }
    rotationAngle = angle;
}

void STransformDlg::ApplyMirror(bool undo)
{
    const int32_t code = referencePoint;
    // These are the middles of the upper, right, lower and left edges; any other point names no
    // side to mirror at.
    if (code != 2 && code != 4 && code != 6 && code != 8)
        return;
    if (copyFlag) {
        // The bounds were read before the duplication. The target is the lower left corner that
        // places the copy against the chosen edge: with low 100 and high 300, point 6 gives 2 *
        // 100 - 300 = -100, so the copy reaches from -100 up to 100.
        const int32_t left = bounds.left, right = bounds.right, low = bounds.top, high = bounds.bottom;
        IPoint to;
        switch (code) {
        case 2:
            to = {left, high};
            break;
        case 4:
            to = {right, low};
            break;
        case 6:
            to = {left, 2 * low - high};
            break;
        default:
            to = {2 * left - right, low};
            break;
        }
        Document()->ChangeSelectionPosition(view, to.x, to.y, false);
    }
    Document()->MirrorSelection(code, undo);
}

void STransformDlg::ApplyEngraveDepth()
{
    if (valueY <= 0.0)
        return;
    // A depth is a change of the drawing like any other: it can be undone and must be saved.
    const bool any = std::any_of(Document()->elements.begin(), Document()->elements.end(), [](const auto& element) {
        return !element->m_deleted && element->IsSelected();
    });
    // With no live element selected, no empty undo level is made and the document is not marked as
    // modified.
    if (!any)
        return;
    // Saved before the new depth is set, so that the level holds the former one. The passes go
    // along as a whole number: 2.7 is cut to 2.
    Document()->SaveUndoSelection(false, IDS_UNDO_ENGRAVE_DEPTH, true);
    Document()->SetSelectionEngraveDepth(valueY, static_cast<int32_t>(stepY));
    Document()->SetModified(true);
}

// ---- Undo and spins ------------------------------------------------------------------------------------

void STransformDlg::OnUndo()
{
    if (!view || !Document())
        return;
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    Document()->Undo(view, dc.get());
    // An undo can change the size or place of the selection, so the fields are filled again from
    // the document.
    RefreshFromSelection();
}

namespace {

// A delta of zero or below raises the value and a positive one lowers it. Its size does not count:
// value 10 with step 0.5 and delta -3 gives 10.5.
void Spin(double& value, double step, int delta)
{
    if (delta <= 0)
        value += step;
    else
        value -= step;
}

} // namespace

void STransformDlg::OnXSpin(int delta)
{
    // Takes in what was typed first, so that the step starts from it; if the exchange fails,
    // nothing moves. The spin changes the field alone, and the selection waits for OnApply.
    if (!UpdateData(true))
        return;
    Spin(valueX, stepX, delta);
    UpdateData(false);
}

void STransformDlg::OnYSpin(int delta)
{
    if (!UpdateData(true))
        return;
    Spin(valueY, stepY, delta);
    UpdateData(false);
}

void STransformDlg::OnAngleSpin(int delta)
{
    if (!UpdateData(true))
        return;
    Spin(angle, stepAngle, delta);
    // Past a full turn, 360 is added or taken off: 359.8 plus 0.5 makes 360.3 and ends as 0.3.
    // Exactly 360 or -360 stays, being still in the range of the field.
    if (angle < -360.0)
        angle += 360.0;
    else if (angle > 360.0)
        angle -= 360.0;
    UpdateData(false);
}
