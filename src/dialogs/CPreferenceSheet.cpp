#include "dialogs/CPreferenceSheet.h"

#include "app/AppSettings.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* Preference = "Preference";
constexpr int UnitCount = 6;
const char* const UnitNames[UnitCount] = {"cm", "pouce", "point", "pica", "pixel", "mm"};

} // namespace

CPreferenceSheet::CPreferenceSheet(double widthValue, double heightValue, uint32_t colourValue,
                                   int32_t formatValue, QWidget* parent)
    : plat::ui::Dialog(IDD, "Préférences", 220, 140, parent), width(widthValue), height(heightValue),
      colour(colourValue), format(formatValue), unit(MeasureUnit), usePrinterPage(UsePrinterPage)
{
    OnCommand(IDC_COLOUR, [this] { OnChooseColour(); });
}

void CPreferenceSheet::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    auto* form = new QFormLayout;
    QComboBox* units = MakeCombo(IDC_UNIT);
    for (const char* name : UnitNames)
        units->addItem(QString::fromUtf8(name));
    QObject::connect(units, &QComboBox::currentIndexChanged, units,
                     [this](int index) { OnUnitChanged(index); });
    form->addRow(MakeLabel("Unité"), units);
    form->addRow(MakeLabel("Largeur"), MakeEdit(IDC_WIDTH));
    form->addRow(MakeLabel("Hauteur"), MakeEdit(IDC_HEIGHT));
    layout->addLayout(form);
    layout->addWidget(MakeButton(IDC_COLOUR, "Couleur du papier..."));
    layout->addWidget(MakeCheck(IDC_PRINTER_PAGE, "Utiliser la page de l'imprimante"));
    layout->addLayout(MakeOkCancel());
}

void CPreferenceSheet::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_WIDTH, width);
    dx.Text(IDC_HEIGHT, height);
    dx.Check(IDC_PRINTER_PAGE, usePrinterPage);
}

bool CPreferenceSheet::OnInitDialog()
{
    plat::ui::Dialog::OnInitDialog();
    if (auto* units = Item<QComboBox>(IDC_UNIT)) {
        const QSignalBlocker quiet(units);
        units->setCurrentIndex(unit >= 0 && unit < UnitCount ? unit : 1);
    }
    return true;
}

void CPreferenceSheet::OnUnitChanged(int newUnit)
{
    if (newUnit < 0 || newUnit >= UnitCount || newUnit == unit)
        return;
    // A field that does not read as a number is left for OK to refuse.
    if (UpdateData(true)) {
        width = InternalToUnit(UnitToInternal(width, DocUnitsPerInch, unit), DocUnitsPerInch, newUnit);
        height = InternalToUnit(UnitToInternal(height, DocUnitsPerInch, unit), DocUnitsPerInch, newUnit);
    }
    unit = newUnit;
    UpdateData(false);
}

void CPreferenceSheet::OnChooseColour()
{
    plat::ui::ColorRequest request;
    request.initial = colour;
    if (const auto chosen = plat::ui::ChooseColor(request))
        colour = *chosen;
}

bool CPreferenceSheet::OnOK()
{
    if (!plat::ui::Dialog::OnOK())
        return false;
    SetMeasureUnit(unit);
    UsePrinterPage = usePrinterPage;
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "Measure", MeasureUnit);
    profile.WriteInt(Preference, "U_P_P", UsePrinterPage);
    return true;
}
