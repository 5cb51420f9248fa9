/*
 * Builds a dialog that pairs a price field with three radio options, each beside a rich-text
 * sample of its result. Only the price goes through the data exchange; the chosen style is written
 * straight into the member by the handlers that the control building installs. Initialisation then
 * checks the first option, which agrees with the member's starting value of 1.
 */
#include "dialogs/FORMATCHIFFRE.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

FORMATCHIFFRE::FORMATCHIFFRE(QWidget* parent)
    : ShadedDialog(IDD, "Formatage de chiffre ", 150, 110, 8, 3, parent)
{
}

void FORMATCHIFFRE::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    QGroupBox* price = MakeGroup("Prix");
    (new QVBoxLayout(price))->addWidget(MakeEdit(IDC_PRICE));
    layout->addWidget(price);
    auto* grid = new QGridLayout;
    // Each option beside a sample of its style.
    const struct {
        int option, picture, value;
        const char* sample;
    } styles[] = {
        {IDC_STYLE_1, IDC_PICTURE_1, 1, "<big>2</big><sup>49</sup>"},
        {IDC_STYLE_2, IDC_PICTURE_2, 2, "<big>99</big><sup>\u00A2</sup>"},
        {IDC_STYLE_3, IDC_PICTURE_3, 3, "<big>1,</big><sup>79</sup>"},
    };
    int row = 0;
    for (const auto& entry : styles) {
        grid->addWidget(MakeRadio(entry.option, "", row == 0), row, 0);
        QLabel* sample = MakeLabel(entry.sample, entry.picture);
        sample->setTextFormat(Qt::RichText);
        grid->addWidget(sample, row, 1);
        // The value is captured by copy because the table and its loop entry are gone by the time
        // an option is pressed.
        OnCommand(entry.option, [this, value = entry.value] { style = value; });
        ++row;
    }
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
}

bool FORMATCHIFFRE::OnInitDialog()
{
    if (!ShadedDialog::OnInitDialog())
        return false;
    // The first two ids are the ends of the range of options, the third the one to check.
    CheckRadioButton(IDC_STYLE_1, IDC_STYLE_3, IDC_STYLE_1);
    return true;
}

void FORMATCHIFFRE::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_PRICE, priceText);
}
