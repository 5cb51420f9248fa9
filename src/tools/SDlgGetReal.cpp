/*
 * Asks for one real number in a small modal dialog. AskReal wraps the whole exchange: the initial
 * value goes in through the constructor, DoDataExchange moves it to and from the edit, and the
 * member is returned at the end.
 */
#include "tools/SDlgGetReal.h"

#include "platform/ui/DataExchange.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SDlgGetReal::SDlgGetReal(std::string caption, double initial, QWidget* parent)
    : Dialog(IDD, std::move(caption), 155, 54, parent), value(initial)
{
}

double AskReal(std::string caption, double value)
{
    SDlgGetReal dialog(std::move(caption), value);
    // The dialog's result is not passed on, so a caller cannot tell OK from Annuler; it gets
    // whatever value the member then holds.
    dialog.DoModal();
    return dialog.GetValue();
}

void SDlgGetReal::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    QGroupBox* group = MakeGroup("", IDC_GROUP);
    auto* row = new QHBoxLayout(group);
    QLabel* prompt = MakeLabel("Valeur :", IDC_PROMPT);
    prompt->setAlignment(Qt::AlignCenter);
    row->addWidget(prompt);
    row->addWidget(MakeEdit(IDC_VALUE));
    column->addWidget(group);
    column->addLayout(MakeOkCancel("OK", "Annuler"));
}

void SDlgGetReal::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_VALUE, value);
}
