/*
 * Lays out the question, an optional note and the two answer buttons; the note is read once, in
 * BuildControls, so it must be set before the controls are built.
 */
#include "dialogs/CDlgWmfToVec.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CDlgWmfToVec::CDlgWmfToVec(QWidget* parent) : ShadedDialog(IDD, "Vecteur ou Bitmap ?", 190, 60, 8, 3, parent)
{
}

void CDlgWmfToVec::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(MakeLabel("Voulez-vous ouvrir ce fichier en mode vectoriel ?", IDC_QUESTION));
    if (!note.empty())
        layout->addWidget(MakeLabel(note, IDC_NOTE));
    layout->addLayout(MakeOkCancel("&Vectoriel", "&Bitmap"));
}
