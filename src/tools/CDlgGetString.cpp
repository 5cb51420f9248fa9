/*
 * Asks for one line of text and a tick; `text` is both the starting value and the result, so the
 * caller reads it and `checked` back from the object after the dialog has ended.
 */
#include "tools/CDlgGetString.h"

#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgGetString::CDlgGetString(std::string initialText, int /*flag*/, QWidget* parent)
    : Dialog(IDD, "Saisie.", 160, 70, parent), text(std::move(initialText))
{
}

void CDlgGetString::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    column->addWidget(MakeEdit(IDC_TEXT));
    column->addWidget(MakeCheck(IDC_CHECK, "Ajouter la couleur à\n la pallette par défault"));
    column->addLayout(MakeOkCancel("Accepter", "Annuler"));
}

void CDlgGetString::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_TEXT, text);
    dx.Check(IDC_CHECK, checked);
}
