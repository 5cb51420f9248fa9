/*
 * Shows the copy count, the spacings, six layout buttons and the circular values, and keeps them
 * in public members for the caller. BuildControls ties each button to ChooseLayout and each change
 * of the angle to OnAngleChange, which brings the typed angle into one turn. The angle is held in
 * degrees while the dialog is open; OnOK turns it into radians as its last step, so nothing may
 * exchange it as degrees after that.
 */
#include "tools/CMultiplyDlg.h"

#include <cmath>

#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/ui/DataExchange.h"

#include <QGridLayout>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct LayoutButton {
    int id;
    int32_t layout;
    const char* text;
};
// Shown in this order; the circular one is the only one with a letter.
constexpr LayoutButton LayoutButtons[] = {
    {CMultiplyDlg::IDC_RIGHT, CMultiplyDlg::LayoutRight, "→"},
    {CMultiplyDlg::IDC_UP, CMultiplyDlg::LayoutUp, "↑"},
    {CMultiplyDlg::IDC_COLUMNS, CMultiplyDlg::LayoutColumns, "↑→"},
    {CMultiplyDlg::IDC_CIRCULAR, CMultiplyDlg::LayoutCircular, "C"},
    {CMultiplyDlg::IDC_LEFT, CMultiplyDlg::LayoutLeft, "←"},
    {CMultiplyDlg::IDC_DOWN, CMultiplyDlg::LayoutDown, "↓"},
};

} // namespace

// The radius starts at 10 internal units converted to the current measure unit, while the spacings
// are taken as the caller gives them.
CMultiplyDlg::CMultiplyDlg(QWidget* parent, uint32_t count, double spacingX, double spacingY)
    : Dialog(IDD, "Copie des éléments", 133, 227, parent), m_count(count), m_spacingX(spacingX),
      m_spacingY(spacingY), m_radius(InternalToUnit(10.0, 1.0, CurrentGeometrySettings().MeasureUnit))
{
}

void CMultiplyDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(MakeLabel("Nombre de copies :"));
    countRow->addWidget(MakeEdit(IDC_COUNT));
    column->addLayout(countRow);

    QGroupBox* spacing = MakeGroup("Espacement");
    auto* spacingGrid = new QGridLayout(spacing);
    spacingGrid->addWidget(MakeLabel("↔"), 0, 0);
    spacingGrid->addWidget(MakeEdit(IDC_SPACING_X), 0, 1);
    spacingGrid->addWidget(MakeLabel("↕"), 1, 0);
    spacingGrid->addWidget(MakeEdit(IDC_SPACING_Y), 1, 1);
    column->addWidget(spacing);

    QGroupBox* layouts = MakeGroup("Orientation des copies");
    auto* layoutGrid = new QGridLayout(layouts);
    int index = 0;
    for (const LayoutButton& button : LayoutButtons) {
        // Three buttons to a row: index 4 lands in row 1, column 1.
        layoutGrid->addWidget(MakeRadio(button.id, button.text, index == 0), index / 3, index % 3);
        const int32_t layout = button.layout;
        OnCommand(button.id, [this, layout] { ChooseLayout(layout); });
        ++index;
    }
    column->addWidget(layouts);

    auto* circular = new QGridLayout;
    circular->addWidget(MakeLabel("Angle :"), 0, 0);
    circular->addWidget(MakeEdit(IDC_ANGLE), 0, 1);
    circular->addWidget(MakeLabel("Rayon :"), 1, 0);
    circular->addWidget(MakeEdit(IDC_RADIUS), 1, 1);
    column->addLayout(circular);
    column->addLayout(MakeOkCancel("OK", "Annuler"));
    OnChange(IDC_ANGLE, [this] { OnAngleChange(); });
}

void CMultiplyDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_COUNT, m_count, 1u, 9999u);
    dx.Text(IDC_SPACING_X, m_spacingX);
    dx.Text(IDC_SPACING_Y, m_spacingY);
    dx.Text(IDC_ANGLE, m_angle, 0.0, 360.0);
    dx.Text(IDC_RADIUS, m_radius);
}

bool CMultiplyDlg::OnInitDialog()
{
    m_wrappingAngle = true; // showing the values is not the user's typing
    const bool result = Dialog::OnInitDialog();
    ChooseLayout(LayoutColumns);
    m_wrappingAngle = false;
    return result;
}

// Sets all six buttons from one code; the codes in the table differ, so a single button ends up
// checked. The angle and radius are enabled only for the circular layout.
void CMultiplyDlg::ChooseLayout(int32_t layout)
{
    m_layout = layout;
    for (const LayoutButton& button : LayoutButtons)
        CheckDlgButton(button.id, button.layout == layout);
    const bool circular = layout == LayoutCircular;
    EnableItem(IDC_ANGLE, circular);
    EnableItem(IDC_RADIUS, circular);
}

void CMultiplyDlg::OnAngleChange()
{
    if (m_wrappingAngle)
        return;
    // Writing the wrapped angle back into the field can call this handler again; the flag makes
    // such a nested call return at once.
    m_wrappingAngle = true;
    // An angle out of range is refused with the standard message first; the field then shows
    // the same turn brought into one revolution.
    double typed = 0.0;
    // Text that does not parse as a number is left as typed.
    if (plat::ui::ParseReal(GetDlgItemText(IDC_ANGLE), typed)) {
        UpdateData(true);
        // fmod keeps the sign of the typed angle, so -30 stays -30 and needs a turn added to
        // become 330. 400 becomes 40, and 360 becomes 0 although it lies within the exchange's
        // range.
        double angle = std::fmod(typed, 360.0);
        if (angle < 0.0)
            angle += 360.0;
        if (angle != typed) {
            m_angle = angle;
            SetDlgItemText(IDC_ANGLE, plat::ui::DataExchange::ShowNumber(angle));
        }
    }
    m_wrappingAngle = false;
}

bool CMultiplyDlg::OnOK()
{
    // A refused OK returns before the conversion; converting first would leave radians in a field
    // that is still shown and read as degrees.
    if (!Dialog::OnOK())
        return false;
    m_angle = DegreesToRadians(m_angle);
    return true;
}
