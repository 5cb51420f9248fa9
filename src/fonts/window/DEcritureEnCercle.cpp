/*
 * Builds a tool window whose controls edit a set of public fields, and asks the active view to lay
 * the text out on its path again. A radio button, a tick box or a spin changes its field and calls
 * Apply at once; a typed number goes into its field through ReadEdit and waits there for Enter or
 * the apply button. ShowValues carries the fields back to the controls, with showing_ raised so
 * that this echo is not taken for typing. TextOnCircleWindow holds the window until the closed
 * handler resets it.
 */
#include "fonts/window/DEcritureEnCercle.h"

#include "dialoghelpers/CDialog3d.h"
#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "geometry/Units.h"
#include "pathops/ContourLimit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

std::unique_ptr<DEcritureEnCercle> TextOnCircleWindow;

namespace {

// A button's index is its placement code: IDC_LEFT at index 2 is placement 2. BuildControls and
// ShowValues both count on this order.
const int PlacementButtons[] = {DEcritureEnCercle::IDC_TOP, DEcritureEnCercle::IDC_BOTTOM,
                                DEcritureEnCercle::IDC_LEFT, DEcritureEnCercle::IDC_RIGHT};

std::string InchText(double value)
{
    std::string text = FormatNumber(value, 3);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The main window's side of the window's end: the window and its pointer go, nothing stays
// selected and the selection tool is back.
void EndTextOnPathWindow(plat::ui::ToolWindow& window)
{
    // The reset destroys the window, so the parameter must not be used after it. A window the
    // pointer does not hold is left alone here.
    if (TextOnCircleWindow.get() == &window)
        TextOnCircleWindow.reset();
    if (SView* view = GetActiveView()) {
        view->Handle(cmd::DeselectAll);
        SetCurrentTool(view, nullptr, SelectionToolId, true);
    }
}

} // namespace

DEcritureEnCercle::DEcritureEnCercle()
    : ToolWindow(IDD, "Écriture sur un chemin", 130, 150, "Settings", "TEXTPATH_X", "TEXTPATH_Y")
{
    SetClosedHandler(EndTextOnPathWindow);
}

DEcritureEnCercle::~DEcritureEnCercle() = default;

void DEcritureEnCercle::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    column->setContentsMargins(14, 8, 14, 14);

    QGroupBox* position = MakeGroup("Position");
    auto* grid = new QGridLayout(position);
    const char* names[] = {"Haut", "Bas", "Gauche", "Droite"};
    // Two buttons to a row: i = 2 gives row 1, column 0. The labels must stay in the order of
    // PlacementButtons.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(MakeRadio(PlacementButtons[i], names[i], i == 0), i / 2, i % 2);
        OnCommand(PlacementButtons[i], [this, i] { ChoosePlacement(i); });
    }
    column->addWidget(position);

    auto* flags = new QHBoxLayout;
    flags->addWidget(MakeCheck(IDC_DIRECTION, "Sens"));
    flags->addWidget(MakeCheck(IDC_INSIDE, "Intérieur"));
    column->addLayout(flags);
    // The flag is flipped in the field, not read from the box, so code that sets the field must
    // call ShowValues to keep the two in step.
    OnCommand(IDC_DIRECTION, [this] {
        direction = direction == 0 ? 1 : 0;
        Apply();
    });
    OnCommand(IDC_INSIDE, [this] {
        inside = inside == 0 ? 1 : 0;
        Apply();
    });

    auto* values = new QGridLayout;
    // The handlers keep their reference to the value after this function returns, so it must be a
    // member of the window and not a local.
    const auto addValue = [this, values](int row, const char* label, int editId, int spinId, double& value) {
        values->addWidget(MakeLabel(label), row, 0);
        values->addWidget(MakeEdit(editId), row, 1);
        values->addWidget(MakeSpin(spinId), row, 2);
        GetSpin(spinId)->SetDeltaHandler([this, &value](int, int delta) {
            StepValue(value, delta);
            return false;
        });
        OnChange(editId, [this, editId, &value] { ReadEdit(editId, value); });
    };
    addValue(0, "Décalage", IDC_SHIFT, IDC_SHIFT_SPIN, shift);
    addValue(1, "Distance", IDC_DISTANCE, IDC_DISTANCE_SPIN, distance);
    column->addLayout(values);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_APPLY, "Appliquer"));
    buttons->addWidget(MakeButton(IDC_SPLIT, "Sépare texte"));
    column->addLayout(buttons);
    OnCommand(IDC_APPLY, [] { Apply(); });
    OnCommand(IDC_SPLIT, [] { Split(); });

    for (int spinId : {IDC_SHIFT_SPIN, IDC_DISTANCE_SPIN}) {
        plat::ui::SpinButton& spin = *GetSpin(spinId);
        // The spins count in hundredths of an inch: 10000 is the 100 inches of SpinLimit, and a
        // step of 25 is 0.25 inch.
        spin.SetRange(-10000, 10000);
        spin.SetAccel({{1, 25}, {2, 50}, {3, 100}});
    }
}

void DEcritureEnCercle::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

void DEcritureEnCercle::ShowValues()
{
    if (!HasWindow())
        return;
    // Without the flag, the edit handlers could read the formatted text back and replace the exact
    // value by its rounded form.
    showing_ = true;
    // The clamp picks the button to tick and leaves the field alone: a placement of 7 ticks the
    // fourth button and stays 7.
    for (int id : PlacementButtons)
        CheckDlgButton(id, id == PlacementButtons[std::clamp(placement, 0, 3)]);
    CheckDlgButton(IDC_DIRECTION, direction != 0);
    CheckDlgButton(IDC_INSIDE, inside != 0);
    SetDlgItemText(IDC_SHIFT, InchText(shift));
    SetDlgItemText(IDC_DISTANCE, InchText(distance));
    GetSpin(IDC_SHIFT_SPIN)->SetPos(static_cast<int>(std::lround(shift * 100.0)));
    GetSpin(IDC_DISTANCE_SPIN)->SetPos(static_cast<int>(std::lround(distance * 100.0)));
    showing_ = false;
}

void DEcritureEnCercle::SetPlacement(int32_t placementCode, int32_t directionFlag)
{
    placement = placementCode;
    direction = directionFlag;
    ShowValues();
}

// The line keeps its shift and distance in document units, hence the divisions. This fills the
// fields and the controls without starting a layout.
void DEcritureEnCercle::TakeLayoutOf(const ETextLine& line)
{
    placement = line.m_flagB;
    direction = line.m_optionM;
    inside = line.m_optionN;
    shift = line.m_valueA / DocUnitsPerInch;
    distance = line.m_valueB / DocUnitsPerInch;
    ShowValues();
}

void DEcritureEnCercle::ResetControls()
{
    placement = 0;
    direction = 1;
    inside = 0;
    shift = 0.0;
    distance = 0.0;
    ShowValues();
}

void DEcritureEnCercle::Show(bool show)
{
    shown = show;
    // Fields set before the window existed never reached the controls, as ShowValues returns at
    // once without a window; they are shown right after creation. With no application object no
    // window is made, yet the request stays in shown.
    if (show && !HasWindow() && QApplication::instance()) {
        Create(DocumentHost::Get().MainWindow());
        ShowValues();
    }
    if (!HasWindow())
        return;
    if (show) {
        Window()->show();
        Window()->setFocus(Qt::OtherFocusReason);
    } else {
        Window()->hide();
    }
}

bool DEcritureEnCercle::OnOK()
{
    QWidget* focus = HasWindow() ? QApplication::focusWidget() : nullptr;
    if (focus && (focus == GetDlgItem(IDC_SHIFT) || focus == GetDlgItem(IDC_DISTANCE))) {
        Apply();
        return false;
    }
    OnCancel();
    return false;
}

void DEcritureEnCercle::PressSpinArrow(int spinId, bool upper, int secondsHeld)
{
    if (plat::ui::SpinButton* spin = GetSpin(spinId))
        spin->Step(upper, secondsHeld);
}

void DEcritureEnCercle::ChoosePlacement(int32_t value)
{
    placement = value;
    Apply();
}

void DEcritureEnCercle::StepValue(double& value, int delta)
{
    // A delta of 25 on 99.9 gives 100.15, held at 100. The controls are refreshed before the
    // layout, so they already show the held value.
    value = std::clamp(value + delta / 100.0, -SpinLimit, SpinLimit);
    ShowValues();
    Apply();
}

// Text that does not parse leaves the last good value in place. A typed number is not held to
// SpinLimit; the next spin step does that.
void DEcritureEnCercle::ReadEdit(int editId, double& value)
{
    if (showing_)
        return;
    double typed = 0.0;
    if (plat::ui::ParseReal(GetDlgItemText(editId), typed))
        value = typed;
}

void DEcritureEnCercle::Apply()
{
    SView* view = GetActiveView();
    if (!view || !view->GetDocument())
        return;
    view->OnApplyTextOnPath();
    // Apply is static and reaches the window through the pointer, which may be null by the time
    // the layout is done.
    if (TextOnCircleWindow)
        TextOnCircleWindow->TellIfBeyondLimit(*view->GetDocument());
}

void DEcritureEnCercle::TellIfBeyondLimit(SDoc& doc)
{
    const CSuperPath* composite = doc.GetSelectedPathForText();
    if (!composite)
        return;
    if (pathops::TextDistanceWithinLimit(*composite)) {
        toldBeyondLimit_ = false;
        return;
    }
    // The flag goes up before the message opens, so a layout that runs while the message is on
    // screen does not open a second one.
    if (!toldBeyondLimit_) {
        toldBeyondLimit_ = true;
        plat::ui::ShowMessage(pathops::TextDistanceBeyondLimitMessage, plat::ui::Buttons::Ok);
    }
}

void DEcritureEnCercle::Split()
{
    if (SView* view = GetActiveView(); view && view->GetDocument())
        view->OnSplitTextFromPath();
}
