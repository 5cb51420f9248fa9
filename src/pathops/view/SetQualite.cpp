/*
 * Asks for a cutting quality, where a click on a quality button is also the acceptance.
 * BuildControls wires the three buttons to Choose, which stores the number and closes the dialog
 * through OnOK, while the check box keeps m_overlap up to date by itself.
 */
#include "pathops/view/SetQualite.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SetQualite::SetQualite(QWidget* parent) : Dialog(IDD, "Préparation pour la découpe ", 226, 101, parent) {}

bool SetQualite::OnInitDialog()
{
    return Dialog::OnInitDialog();
}

void SetQualite::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    QGroupBox* group = MakeGroup("Qualité");
    auto* buttons = new QHBoxLayout(group);
    // No button is the default: one of the three qualities must be chosen.
    buttons->addWidget(MakeButton(IDC_LOW, "Basse"));
    buttons->addWidget(MakeButton(IDC_MEDIUM, "Medium"));
    buttons->addWidget(MakeButton(IDC_HIGH, "Haute"));
    column->addWidget(group);
    auto* last = new QHBoxLayout;
    last->addWidget(MakeCheck(IDC_OVERLAP, "Collage par superposition "));
    last->addStretch();
    last->addWidget(MakeButton(IDCANCEL, "Annuler"));
    column->addLayout(last);
    OnCommand(IDC_LOW, [this] { Choose(1); });
    OnCommand(IDC_MEDIUM, [this] { Choose(2); });
    OnCommand(IDC_HIGH, [this] { Choose(3); });
    // Flips the member on each click, in step with the box: from 0, two clicks give 1 and then 0.
    OnCommand(IDC_OVERLAP, [this] { m_overlap = m_overlap ? 0 : 1; });
}

void SetQualite::Choose(int quality)
{
    // Stored before OnOK, so the quality is in place when the dialog is accepted.
    m_quality = quality;
    OnOK();
}

void SetQualite::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_OVERLAP, m_overlap);
}

void SetQualite::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 12, 3);
}
