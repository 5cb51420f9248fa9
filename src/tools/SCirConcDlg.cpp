/*
 * Holds the settings of a set of concentric circles while the user edits them. The caller fills
 * the members through SetValues before the dialog opens and reads them back through GetValues. The
 * two numbers travel between members and edits only in DoDataExchange, whereas the side flags are
 * also flipped directly by clicks.
 */
#include "tools/SCirConcDlg.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SCirConcDlg::SCirConcDlg(QWidget* parent) : Dialog(IDD, "Cercles concentriques", 113, 91, parent) {}

void SCirConcDlg::SetValues(double thickness, uint32_t count, int32_t outside, int32_t inside)
{
    // Only the members change; the controls show the values at the next exchange that writes them.
    m_thickness = thickness;
    m_count = count;
    m_outside = outside;
    m_inside = inside;
}

void SCirConcDlg::GetValues(double& thickness, uint32_t& count, int32_t& outside, int32_t& inside) const
{
    thickness = m_thickness;
    count = m_count;
    outside = m_outside;
    inside = m_inside;
}

void SCirConcDlg::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Épaisseur : "), 0, 0);
    grid->addWidget(MakeEdit(IDC_THICKNESS), 0, 1);
    grid->addWidget(MakeLabel("Nombre de cercles : "), 1, 0);
    grid->addWidget(MakeEdit(IDC_COUNT), 1, 1);
    grid->addWidget(MakeCheck(IDC_OUTSIDE, "Extérieur"), 2, 0);
    grid->addWidget(MakeCheck(IDC_INSIDE, "Intérieur"), 2, 1);
    column->addLayout(grid);
    column->addLayout(MakeOkCancel("Appliquer", "Annuler"));
    // A click takes effect at once, even when OK later refuses another field.
    OnCommand(IDC_OUTSIDE, [this] { m_outside = !m_outside; });
    // The flag is flipped, not read from the box, so both must start out equal, as the exchange
    // makes them. Any nonzero flag counts as set: 2 becomes 0, then 1.
    OnCommand(IDC_INSIDE, [this] { m_inside = !m_inside; });
}

void SCirConcDlg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_THICKNESS, m_thickness);
    dx.Text(IDC_COUNT, m_count);
    dx.Check(IDC_OUTSIDE, m_outside);
    dx.Check(IDC_INSIDE, m_inside);
}

void SCirConcDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}
