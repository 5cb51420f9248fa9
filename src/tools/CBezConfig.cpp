/*
 * Edits four Bezier fitting values as text and hands them back by reference. The constructor seeds
 * the members, DoDataExchange moves them to and from the edits, and GetValues copies the members
 * out. Nothing here changes the program-wide settings; the reset only reads the fitting scale from
 * them.
 */
#include "tools/CBezConfig.h"

#include "geometry/GeoMath.h"
#include "geometry/SBezGen.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CBezConfig::CBezConfig(QWidget* parent, double angleLimit, double resolution, double segmentLength,
                       int32_t iterations)
    : Dialog(IDD, "Résolution pour les courbes Bézier", 217, 97, parent), m_angleLimit(angleLimit),
      m_resolution(resolution), m_segmentLength(segmentLength), m_iterations(iterations)
{
}

// Copies the members, not the edits, so the text must have been exchanged first. OnReset changes
// the members before any OK, so the values count only once the dialog was accepted.
void CBezConfig::GetValues(double& angleLimit, double& resolution, double& segmentLength,
                           int32_t& iterations) const
{
    angleLimit = m_angleLimit;
    resolution = m_resolution;
    segmentLength = m_segmentLength;
    iterations = m_iterations;
}

void CBezConfig::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Angle maximal :"), 0, 0);
    grid->addWidget(MakeEdit(IDC_ANGLE_LIMIT), 0, 1);
    grid->addWidget(MakeLabel("Résolution :"), 1, 0);
    grid->addWidget(MakeEdit(IDC_RESOLUTION), 1, 1);
    grid->addWidget(MakeLabel("Longueur des segments :"), 2, 0);
    grid->addWidget(MakeEdit(IDC_SEGMENT_LENGTH), 2, 1);
    grid->addWidget(MakeLabel("Nombres d'itérations : "), 3, 0);
    grid->addWidget(MakeEdit(IDC_ITERATIONS), 3, 1);
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_RESET, "Réinitialiser"));
    buttons->addLayout(MakeOkCancel("OK", "Annuler"));
    column->addLayout(buttons);
    OnCommand(IDC_RESET, [this] { OnReset(); });
}

void CBezConfig::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_ANGLE_LIMIT, m_angleLimit);
    dx.Text(IDC_RESOLUTION, m_resolution);
    dx.Text(IDC_SEGMENT_LENGTH, m_segmentLength);
    dx.Text(IDC_ITERATIONS, m_iterations);
}

void CBezConfig::OnReset()
{
    m_angleLimit = Pi / 10.0;
    // Follows the scale at the moment of the click: a scale of 600 gives 10.
    m_resolution = CurrentGeometrySettings().FitFlatScale / 60.0;
    m_segmentLength = 100.0;
    m_iterations = 5;
    // Without this the edits keep the old text, and the next read from them would undo the reset.
    UpdateData(false);
}
