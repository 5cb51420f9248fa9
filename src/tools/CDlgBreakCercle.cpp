/*
 * Builds the form, carries its three values between controls and members in DoDataExchange, and
 * makes them usable in OnOK, so a caller reads the members only after an accepted OK.
 */
#include "tools/CDlgBreakCercle.h"

#include "dialoghelpers/CDialog3d.h"
#include "geometry/Units.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The starting gap of 0.1 is in the user's measure unit, as is whatever the edit holds before
// OnOK.
CDlgBreakCercle::CDlgBreakCercle(QWidget* parent)
    : Dialog(IDD, "Casser un cercle", 305, 48, parent), m_spacing(0.1)
{
}

void CDlgBreakCercle::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    QGroupBox* group = MakeGroup("Cassure", IDC_GROUP);
    auto* row = new QHBoxLayout(group);
    row->addWidget(MakeLabel("Nombre :"));
    row->addWidget(MakeEdit(IDC_COUNT));
    row->addWidget(MakeLabel("Espacement :"));
    row->addWidget(MakeEdit(IDC_SPACING));
    row->addWidget(MakeCheck(IDC_CLOSE, "Fermer"));
    column->addWidget(group);
    column->addLayout(MakeOkCancel("Accepter", "Annuler"));
}

void CDlgBreakCercle::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_COUNT, m_count);
    dx.Check(IDC_CLOSE, m_close);
    dx.Text(IDC_SPACING, m_spacing);
}

bool CDlgBreakCercle::OnOK()
{
    // The base class decides first; when it refuses, the members are neither limited nor
    // converted.
    if (!Dialog::OnOK())
        return false;
    if (m_spacing < 0.0)
        m_spacing = 0.0;
    if (m_count < 0)
        m_count = 0;
    // Converted in place, so m_spacing no longer holds the number shown in the edit; converting it
    // a second time would scale it twice.
    m_spacing = UnitToInternal(m_spacing, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    return true;
}

void CDlgBreakCercle::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}
