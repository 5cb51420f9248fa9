/*
 * Asks for a noise amount and a colour plane and hands them back through GetValue and GetChannel.
 * Opening the dialog loads the initial amount and gives the spin its bounds, so both have to be
 * set before that. Typing and spin steps then change `amount` directly, and OK reads the controls
 * a last time. While `initialising` is set, changes the dialog makes to its own edit are ignored.
 */
#include "dialogs/CNoise.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>

CNoise::CNoise(QWidget* parent) : ShadedDialog(IDD, "Dispersion sur l'image", 141, 80, 8, 3, parent) {}

void CNoise::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* valueRow = new QHBoxLayout;
    QLineEdit* edit = MakeEdit(IDC_VALUE);
    edit->setAlignment(Qt::AlignRight);
    valueRow->addWidget(edit);
    valueRow->addWidget(MakeSpin(IDC_SPIN, IDC_VALUE, true));
    layout->addLayout(valueRow);
    QGroupBox* group = MakeGroup("Couleur plane", IDC_GROUP);
    auto* planes = new QHBoxLayout(group);
    planes->addWidget(MakeRadio(IDC_ALL, "Toutes ", true));
    planes->addWidget(MakeRadio(IDC_RED, "Rouge"));
    planes->addWidget(MakeRadio(IDC_GREEN, "Vert"));
    planes->addWidget(MakeRadio(IDC_BLUE, "Bleu"));
    layout->addWidget(group);
    layout->addLayout(MakeOkCancel());
    OnChange(IDC_VALUE, [this] { OnChangeValue(); });
    OnCommand(IDC_ALL, [this] { OnChannelAll(); });
    OnCommand(IDC_RED, [this] { OnChannelRed(); });
    OnCommand(IDC_GREEN, [this] { OnChannelGreen(); });
    OnCommand(IDC_BLUE, [this] { OnChannelBlue(); });
}

void CNoise::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_VALUE, amount);
    // The place in this list is the plane number, so it must match Plane: green is 2 and blue 3,
    // although their control ids run the other way.
    dx.Radio({IDC_ALL, IDC_RED, IDC_GREEN, IDC_BLUE}, planeRadio);
}

bool CNoise::OnInitDialog()
{
    // Stays set until the base class has finished, so that filling the edit does not count as
    // typing.
    initialising = 1;
    if (!EnsureWindow())
        return false;
    amount = initialAmount;
    plane = AllPlanes;
    planeRadio = 0;
    if (plat::ui::SpinButton* spin = GetSpin(IDC_SPIN)) {
        spin->SetRange(lowerBound, upperBound);
        // After a second of holding an arrow the amount moves by 1, after two by 25.
        spin->SetAccel({{1, 1}, {2, 25}});
        spin->SetDeltaHandler([this](int position, int delta) {
            OnDeltaposSpin(position, delta);
            return false;
        });
    }
    const bool result = ShadedDialog::OnInitDialog();
    initialising = 0;
    return result;
}

void CNoise::OnDeltaposSpin(int position, int delta)
{
    amount = position + delta;
}

void CNoise::OnChangeValue()
{
    if (initialising)
        return;
    // A partly typed entry ("", "-") waits for the next key.
    const std::string text = GetDlgItemText(IDC_VALUE);
    int32_t typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    const bool tooLong = error == std::errc::result_out_of_range;
    // On overflow from_chars leaves `typed` untouched, so the sign picks the bound: "99999999999"
    // gives the upper one.
    if (tooLong)
        typed = !text.empty() && text[0] == '-' ? lowerBound : upperBound;
    else if (error != std::errc() || end != text.data() + text.size())
        return;
    const int32_t kept = typed > upperBound ? upperBound : typed < lowerBound ? lowerBound : typed;
    amount = kept;
    // An overflowing entry already equals its bound, hence the second test. With 0 to 999, 1500 is
    // shown again as 999 while 42 is left as typed.
    if (kept != typed || tooLong) {
        initialising = 1;
        UpdateData(false);
        initialising = 0;
    }
}

bool CNoise::OnOK()
{
    if (!UpdateData(true))
        return false;
    // The plane follows the radio button shown, however it came to be checked.
    plane = planeRadio;
    return ShadedDialog::OnOK();
}
