/*
 * Shows four numeric fields and draws how the two micro values shift a cross against a fixed
 * circle. BuildControls creates the controls and ties each micro change to a repaint; OnInitDialog
 * binds the CEditFloat members to their fields, which must exist by then, and sets up the spins.
 * From there the value in each member is the shared state: spins and typing write the micro
 * values, OnPaint draws from them through PreviewAt, and OnOK reads all four fields once more
 * before the dialog closes.
 */
#include "cutting/window/CCropMark.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdlib>

namespace {

// Places a control at its place of the dialog template (dialog units).
template <class W>
W* Place(W* control, int x, int y, int width, int height, int (*unitsX)(int), int (*unitsY)(int))
{
    control->setGeometry(unitsX(x), unitsY(y), unitsX(width), unitsY(height));
    return control;
}

int Truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}

} // namespace

CCropMark::CCropMark(QWidget* parent) : Dialog(IDD, "Jaguar III Accu-Aligning System (AAS)", 344, 222, parent)
{
}

CCropMark::~CCropMark() = default;

void CCropMark::BuildControls()
{
    const auto place = [](auto* control, int x, int y, int w, int h) {
        return Place(control, x, y, w, h, &UnitsX, &UnitsY);
    };
    place(MakeGroup("OFFSET"), 13, 7, 112, 42);
    place(MakeLabel("X:"), 19, 21, 10, 8);
    place(MakeEdit(IDC_OFFSET_X), 31, 19, 30, 12);
    place(MakeLabel("Y:"), 71, 21, 10, 8);
    place(MakeEdit(IDC_OFFSET_Y), 83, 19, 30, 12);
    place(MakeGroup("Origine Micro Ajustement"), 138, 7, 143, 43);
    place(MakeLabel("X:"), 213, 18, 10, 8);
    place(MakeEdit(IDC_MICRO_X), 225, 16, 34, 12);
    place(MakeSpin(IDC_SPIN_X, IDC_MICRO_X, true), 271, 25, 10, 11);
    place(MakeLabel("Y:"), 213, 34, 10, 8);
    place(MakeEdit(IDC_MICRO_Y), 225, 32, 34, 12);
    place(MakeSpin(IDC_SPIN_Y, IDC_MICRO_Y, true), 271, 39, 13, 12);
    // This box stays hidden and only its geometry counts: OnPaint places the picture to the right
    // of it.
    QGroupBox* anchor = place(MakeGroup("C", IDC_ANCHOR), 1, 1, 142, 30);
    anchor->hide();
    place(MakeButton(IDOK, "OK", true), 283, 7, 50, 14);
    place(MakeButton(IDCANCEL, "Cancel"), 283, 24, 50, 14);

    // The spin hands the position before its step to the field, then writes the new one
    // there itself; either way the picture follows.
    const auto follow = [this](CEditFloat& field) {
        // The returned handler holds this and a reference to a member, not to anything local, so
        // it stays valid after BuildControls ends.
        return [this, &field](int position, int) {
            field.value = position;
            if (Window())
                Window()->update();
            return false;
        };
    };
    GetSpin(IDC_SPIN_X)->SetDeltaHandler(follow(microX));
    GetSpin(IDC_SPIN_Y)->SetDeltaHandler(follow(microY));
    const auto repaint = [this](int id, CEditFloat& field) {
        return [this, id, &field] {
            ReadField(id, field);
            if (Window())
                Window()->update();
        };
    };
    OnChange(IDC_MICRO_X, repaint(IDC_MICRO_X, microX));
    OnChange(IDC_MICRO_Y, repaint(IDC_MICRO_Y, microY));
}

bool CCropMark::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    offsetX.PreSubclassWindow(Item<QLineEdit>(IDC_OFFSET_X));
    offsetY.PreSubclassWindow(Item<QLineEdit>(IDC_OFFSET_Y));
    microX.PreSubclassWindow(Item<QLineEdit>(IDC_MICRO_X));
    microY.PreSubclassWindow(Item<QLineEdit>(IDC_MICRO_Y));
    microX.SetDecimals(0);
    microY.SetDecimals(0);
    offsetX.SetDecimals(2);
    offsetY.SetDecimals(2);
    // The decimals are set first, so that each starting value is written in its final format.
    for (CEditFloat* field : {&offsetX, &offsetY, &microX, &microY})
        field->SetValue(field->value);
    const std::pair<int, const CEditFloat*> spins[] = {{IDC_SPIN_X, &microX}, {IDC_SPIN_Y, &microY}};
    for (const auto& [id, field] : spins) {
        plat::ui::SpinButton* spin = GetSpin(id);
        spin->SetWrap(true);
        spin->SetRange(-MicroLimit, MicroLimit);
        spin->SetPos(Truncated(field->value));
        spin->SetAccel({{1, 1}, {2, 5}, {3, 10}});
    }
    return Dialog::OnInitDialog();
}

void CCropMark::ReadField(int id, CEditFloat& field)
{
    if (!GetDlgItem(id))
        return;
    // What was typed, as far as it reads as a number.
    const std::string text = GetDlgItemText(id);
    // When ParseReal refuses the text, atof takes its leading number: 12abc would give 12, and abc
    // 0.
    double typed = 0.0;
    field.value = plat::ui::ParseReal(text, typed) ? typed : std::atof(text.c_str());
}

void CCropMark::ReadFields()
{
    ReadField(IDC_OFFSET_X, offsetX);
    ReadField(IDC_OFFSET_Y, offsetY);
    ReadField(IDC_MICRO_X, microX);
    ReadField(IDC_MICRO_Y, microY);
}

bool CCropMark::OnOK()
{
    ReadFields();
    EndDialog(IDOK);
    return true;
}

// For an anchor ending at right 100 and bottom 50, the square is {120, 30, 160, 70} with its
// centre at (140, 50). A microX of 50 moves the cross by 2 to x = 142; microY is subtracted
// because y grows downwards, so 50 gives y = 48. At MicroLimit the shift is 15 pixels, which keeps
// the centre of the cross inside the square.
CCropMark::Preview CCropMark::PreviewAt(const plat::Rect& anchor, double microX, double microY)
{
    Preview preview;
    preview.square = {anchor.right + 20, anchor.bottom - 20, anchor.right + 60, anchor.bottom + 20};
    const int centreX = (preview.square.left + preview.square.right) / 2;
    const int centreY = (preview.square.top + preview.square.bottom) / 2;
    preview.circle = {centreX - 5, centreY - 5, centreX + 5, centreY + 5};
    preview.cross = {centreX + Truncated(microX / 20.0), centreY - Truncated(microY / 20.0)};
    return preview;
}

void CCropMark::OnPaint(plat::gdi::DC& dc)
{
    QWidget* anchor = GetDlgItem(IDC_ANCHOR);
    if (!anchor)
        return;
    const QRect a = anchor->geometry();
    // The edges are computed from width and height because QRect::right() and bottom() give the
    // last pixel inside, one less than the edge wanted here.
    const Preview preview = PreviewAt({a.left(), a.top(), a.left() + a.width(), a.top() + a.height()},
                                      microX.value, microY.value);
    dc.SelectBrush(plat::gdi::stock::NullBrush());
    dc.SelectPen(plat::gdi::stock::BlackPen());
    dc.Rectangle(preview.square);
    dc.Ellipse(preview.circle);
    dc.MoveTo(preview.cross.x - 20, preview.cross.y);
    dc.LineTo(preview.cross.x + 20, preview.cross.y);
    dc.MoveTo(preview.cross.x, preview.cross.y - 20);
    dc.LineTo(preview.cross.x, preview.cross.y + 20);
}
