/*
 * Lays out a small dialog that asks for a point spacing, a pass count and a depth. BuildControls
 * creates the three edits and DoDataExchange ties them to the members by the same identifiers, so
 * a new field needs a line in both methods.
 */
#include "cutting/IDPATHTOPOINT.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/DataExchange.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IDPATHTOPOINT::IDPATHTOPOINT(QWidget* parent) : Dialog(IDD, "Convertir chemin en point.", 365, 105, parent) {}

void IDPATHTOPOINT::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* form = new QFormLayout;
    form->addRow(MakeLabel("Distance entre chaque point :"), MakeEdit(IDC_DISTANCE));
    form->addRow(MakeLabel("Nombre de passe:"), MakeEdit(IDC_PASSES));
    form->addRow(MakeLabel("Profondeur:"), MakeEdit(IDC_DEPTH));
    column->addLayout(form);
    column->addLayout(MakeOkCancel("OK", "Cancel"));
}

void IDPATHTOPOINT::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_DISTANCE, distance);
    dx.Text(IDC_PASSES, passes);
    dx.Text(IDC_DEPTH, depth);
}

void IDPATHTOPOINT::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 7, 3);
}
