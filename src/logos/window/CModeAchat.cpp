/*
 * Offers the ways to order and leaves the pick in mode, which Choose sets before it closes the
 * dialog with OK. The buttons are wired while the controls are built, and mode is reset when the
 * dialog opens.
 */
#include "logos/window/CModeAchat.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CModeAchat::CModeAchat(QWidget* parent)
    : ShadedDialog(IDD, "Commande (Les logos seront disponibles immediatements )", 260, 110, 8, 3, parent)
{
}

void CModeAchat::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* grid = new QGridLayout;
    grid->addWidget(MakePicture(IDC_INTERNET_ICON, ""), 0, 0);
    grid->addWidget(MakeButton(IDC_INTERNET_MEMBER, "Membre par Internet  (24hrs)"), 0, 1);
    grid->addWidget(MakePicture(IDC_TELEPHONE_ICON, ""), 1, 0);
    grid->addWidget(MakeButton(IDC_TELEPHONE, "Achat par téléphone   ( GMT Est Etats-Unis , Canada)"), 1, 1);
    layout->addLayout(grid);
    // The only way out besides the two choices carries the OK number: it ends the dialog
    // with OK and no mode chosen.
    layout->addWidget(MakeButton(IDOK, "Cancel"), 0, Qt::AlignHCenter);
    OnCommand(IDC_INTERNET_MEMBER, [this] { Choose(InternetMember); });
    OnCommand(IDC_TELEPHONE, [this] { Choose(Telephone); });
}

bool CModeAchat::OnInitDialog()
{
    ShadedDialog::OnInitDialog();
    // The internet button is built and wired but hidden, which leaves the telephone as the visible
    // choice.
    if (QWidget* member = GetDlgItem(IDC_INTERNET_MEMBER))
        member->hide();
    // A dialog shown again must not report its earlier choice.
    mode = NoMode;
    return true;
}

void CModeAchat::Choose(int32_t chosen)
{
    mode = chosen;
    OnOK();
}
