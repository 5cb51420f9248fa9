/*
 * Collects the settings of a shading and turns them into a displacement. The Directions table
 * joins the two halves: BuildControls lays out the radios from it, and ComputeOffset takes its
 * signs from it. In between, OnInitDialog converts the distances and fills the controls, and a
 * click on a radio or on the check box reads the controls back into the members. ComputeOffset
 * takes the distances as display units, so it belongs after the dialog has run. The colour
 * bypasses the data exchange: OnColor stores it and OnPaint shows it.
 */
#include "pathops/view/CShadowDlg.h"

#include "dialoghelpers/CDialog3d.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/DataExchange.h"
#include "elements/ViewMapping.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace {

// Group order of the direction radios, and the sign of each component for the radio's
// direction (y up: the top row points up).
struct Direction {
    int id;
    int row, column; // place on the ring
    int signX, signY;
};
// m_direction is an index into this table, so its rows must stay in the same order as the ids
// listed in DoDataExchange. Index 2, the default, is the upper right with signs 1 and 1.
constexpr Direction Directions[] = {
    {CShadowDlg::IDC_UPPER_LEFT, 0, 0, -1, 1},  {CShadowDlg::IDC_TOP, 0, 1, 0, 1},
    {CShadowDlg::IDC_UPPER_RIGHT, 0, 2, 1, 1},  {CShadowDlg::IDC_RIGHT, 1, 2, 1, 0},
    {CShadowDlg::IDC_LOWER_RIGHT, 2, 2, 1, -1}, {CShadowDlg::IDC_BOTTOM, 2, 1, 0, -1},
    {CShadowDlg::IDC_LOWER_LEFT, 2, 0, -1, -1}, {CShadowDlg::IDC_LEFT, 1, 0, -1, 0},
};

} // namespace

CShadowDlg::CShadowDlg(QWidget* parent) : Dialog(IDD, "Configuración de la sombra", 217, 85, parent) {}

void CShadowDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* top = new QHBoxLayout;

    QGroupBox* ring = MakeGroup("Dirección", IDC_DIRECTION_GROUP);
    auto* ringGrid = new QGridLayout(ring);
    bool first = true;
    for (const Direction& direction : Directions) {
        ringGrid->addWidget(MakeRadio(direction.id, "", first), direction.row, direction.column);
        first = false;
        OnCommand(direction.id, [this] { OnOptionChanged(); });
    }
    top->addWidget(ring);

    auto* right = new QVBoxLayout;
    auto* options = new QHBoxLayout;
    options->addWidget(MakeCheck(IDC_INTERIOR, "Interior"));
    OnCommand(IDC_INTERIOR, [this] { OnOptionChanged(); });
    options->addWidget(MakeButton(IDC_COLOR, "C&olor"));
    OnCommand(IDC_COLOR, [this] { OnColor(); });
    // The edit only lends its place to the colour swatch painted over it.
    QLineEdit* swatch = MakeEdit(IDC_SWATCH);
    // Without this a hidden widget gives up its cell, and OnPaint would have no sensible rectangle
    // to paint the colour in.
    QSizePolicy keepPlace = swatch->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    swatch->setSizePolicy(keepPlace);
    swatch->setFixedWidth(UnitsX(31));
    swatch->setEnabled(false);
    swatch->hide();
    options->addWidget(swatch);
    right->addLayout(options);

    QGroupBox* distances = MakeGroup("", IDC_DISTANCE_GROUP);
    auto* distanceRow = new QHBoxLayout(distances);
    distanceRow->addWidget(MakeLabel("X:", 3725));
    distanceRow->addWidget(MakeEdit(IDC_OFFSET_X));
    distanceRow->addWidget(MakeLabel("Y:", 3726));
    distanceRow->addWidget(MakeEdit(IDC_OFFSET_Y));
    right->addWidget(distances);
    top->addLayout(right);

    column->addLayout(top);
    column->addLayout(MakeOkCancel("&Aplicar", "A&nular"));
}

void CShadowDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_OFFSET_X, m_offsetX);
    dx.Text(IDC_OFFSET_Y, m_offsetY);
    dx.Radio({IDC_UPPER_LEFT, IDC_TOP, IDC_UPPER_RIGHT, IDC_RIGHT, IDC_LOWER_RIGHT, IDC_BOTTOM,
              IDC_LOWER_LEFT, IDC_LEFT},
             m_direction);
    dx.Check(IDC_INTERIOR, m_interior);
}

bool CShadowDlg::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // The conversion overwrites the members, so it must run once per object: a second pass would
    // convert distances that are display units already. It also has to come before
    // UpdateData(false), which shows them.
    m_offsetX = InternalToUnit(m_offsetX, 1.0, CurrentGeometrySettings().MeasureUnit);
    m_offsetY = InternalToUnit(m_offsetY, 1.0, CurrentGeometrySettings().MeasureUnit);
    UpdateData(false);
    if (Window())
        Window()->update();
    return true;
}

void CShadowDlg::OnOptionChanged()
{
    UpdateData(true);
}

void CShadowDlg::OnColor()
{
    plat::ui::ColorRequest request;
    request.initial = m_color;
    // When the chooser returns no colour, m_color stays as it was. The repaint is needed because
    // the swatch is drawn by OnPaint and no control would refresh it.
    if (const auto chosen = plat::ui::ChooseColor(request)) {
        m_color = *chosen;
        if (Window())
            Window()->update();
    }
}

std::pair<int32_t, int32_t> CShadowDlg::ComputeOffset(const ViewMapping& view) const
{
    const Direction* direction = nullptr;
    // The position in the table is compared with m_direction, so a value outside 0 to 7 finds no
    // row and gives a zero displacement.
    for (const Direction& candidate : Directions)
        if (&candidate - Directions == m_direction)
            direction = &candidate;
    if (!direction)
        return {0, 0};
    // Inside, the shading is thrown the other way. The sign goes on before the rounding, so
    // that halves round up on either side.
    const int flip = m_interior ? -1 : 1;
    // An axis the direction does not use gives 0 whatever its distance: with the top radio the X
    // distance is ignored. For the upper right, a converted distance of 12.5 gives 13 outside and,
    // with the sign flipped, -12 inside.
    const auto component = [&view, flip](double value, int sign) {
        return sign == 0 ? 0 : RoundToInt(view.FromDisplayUnits(value) * (sign * flip));
    };
    return {component(m_offsetX, direction->signX), component(m_offsetY, direction->signY)};
}

void CShadowDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 10, 3);
    QWidget* swatch = GetDlgItem(IDC_SWATCH);
    if (!swatch)
        return;
    const QRect place = swatch->geometry();
    const plat::gdi::BrushRecord old = dc.SelectBrush({plat::gdi::brush::Solid, m_color, 0});
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 for a rectangle whose
    // far edges are exclusive: left 10 and width 20 give right() 29, and 30 is passed.
    dc.Rectangle(place.left(), place.top(), place.right() + 1, place.bottom() + 1);
    dc.SelectBrush(old);
}
