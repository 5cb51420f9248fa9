#include "dialogs/CDlgSetupLignesCotes.h"

#include "fonts/window/CDlgPolice.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFolders.h"
#include "tools/SToolMarkerDim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace {

// The number every sample shows: just under 83, so that the rounding of each precision shows.
constexpr double SampleValue = 82.9999999999999;
constexpr int UnitNames[] = {2688, 2687, 2697, 2698};

} // namespace

CDlgSetupLignesCotes::CDlgSetupLignesCotes(QWidget* parent)
    : Dialog(IDD, "Configuration des lignes-cotes", 220, 130, parent)
{
}

void CDlgSetupLignesCotes::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    QGroupBox* measure = MakeGroup("Mesure", IDC_MEASURE_GROUP);
    auto* grid = new QGridLayout(measure);
    grid->addWidget(MakeLabel("Précision :"), 0, 0);
    QComboBox* precisionList = MakeCombo(IDC_PRECISION);
    for (int decimals = 1; decimals <= 8; ++decimals)
        precisionList->addItem(QString("0.") + QString(decimals, QLatin1Char('0')));
    grid->addWidget(precisionList, 0, 1);
    grid->addWidget(MakeLabel("Unité de mesure :"), 1, 0);
    grid->addWidget(MakeCombo(IDC_UNIT), 1, 1);
    grid->addWidget(MakeCheck(IDC_INCLUDE_UNIT, "Inclure l'unité de mesure"), 2, 0, 1, 2);
    grid->addWidget(MakeCheck(IDC_DYNAMIC, "Distance dynamique"), 3, 0, 1, 2);
    column->addWidget(measure);
    // The sample is painted by the dialog over the place of a hidden edit.
    QGroupBox* sample = MakeGroup("Exemple", IDC_SAMPLE_GROUP);
    auto* sampleLayout = new QVBoxLayout(sample);
    QLineEdit* place = MakeEdit(IDC_SAMPLE);
    place->setEnabled(false);
    place->setMinimumHeight(UnitsY(12));
    // Hidden, it keeps its place in the layout: that place is where the sample is painted.
    QSizePolicy policy = place->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    place->setSizePolicy(policy);
    sampleLayout->addWidget(place);
    column->addWidget(sample);
    column->addLayout(MakeOkCancel("Appliquer", "Annuler"));
    QObject::connect(precisionList, &QComboBox::activated, precisionList, [this] { OnPrecisionChange(); });
    QComboBox* unitList = Item<QComboBox>(IDC_UNIT);
    QObject::connect(unitList, &QComboBox::activated, unitList, [this] { OnUnitChange(); });
    OnCommand(IDC_INCLUDE_UNIT, [this] { OnIncludeUnit(); });
}

void CDlgSetupLignesCotes::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_DYNAMIC, dynamic);
    dx.Check(IDC_INCLUDE_UNIT, includeUnit);
}

bool CDlgSetupLignesCotes::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    if (QLineEdit* place = Item<QLineEdit>(IDC_SAMPLE))
        place->hide();
    QComboBox* unitList = Item<QComboBox>(IDC_UNIT);
    unitList->clear();
    for (int id : UnitNames)
        unitList->addItem(QString::fromStdString(plat::ui::LoadString(id)));
    const int shown = unit >= 0 && unit <= 3
                          ? unitList->findText(QString::fromStdString(plat::ui::LoadString(UnitNames[unit])))
                          : -1;
    unitList->setCurrentIndex(shown);
    Item<QComboBox>(IDC_PRECISION)->setCurrentIndex(precision - 1);
    return true;
}

bool CDlgSetupLignesCotes::OnOK()
{
    if (!UpdateData(true))
        return false;
    precision = Item<QComboBox>(IDC_PRECISION)->currentIndex() + 1;
    unit = Item<QComboBox>(IDC_UNIT)->currentIndex();
    EndDialog(IDOK);
    return true;
}

void CDlgSetupLignesCotes::OnPrecisionChange()
{
    UpdateData(true);
    precision = Item<QComboBox>(IDC_PRECISION)->currentIndex() + 1;
    RedrawSample();
}

void CDlgSetupLignesCotes::OnUnitChange()
{
    UpdateData(true);
    unit = Item<QComboBox>(IDC_UNIT)->currentIndex();
    RedrawSample();
}

void CDlgSetupLignesCotes::OnIncludeUnit()
{
    UpdateData(true);
    RedrawSample();
}

std::string CDlgSetupLignesCotes::SampleText() const
{
    std::string text = FormatNumber(SampleValue, precision);
    if (includeUnit)
        text += " " + GetUnitName(unit);
    return text;
}

void CDlgSetupLignesCotes::RedrawSample()
{
    if (Window())
        Window()->update();
}

plat::Rect CDlgSetupLignesCotes::SampleRect() const
{
    // The place of the hidden edit, wherever the layout has put it by now.
    QLineEdit* place = Item<QLineEdit>(IDC_SAMPLE);
    if (!place || !Window())
        return {};
    const QRect r(place->mapTo(Window(), QPoint(0, 0)), place->size());
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CDlgSetupLignesCotes::OnPaint(plat::gdi::DC& dc)
{
    const plat::Rect sample = SampleRect();
    const int previous = dc.SetBkMode(plat::gdi::bkmode::Transparent);
    dc.TextOut(sample.left, sample.top, SampleText());
    dc.SetBkMode(previous);
}

void CDlgSetupLignesCotes::Install()
{
    AskDimensionFormat = [](const DimensionFormat& current) -> std::optional<DimensionFormat> {
        CDlgSetupLignesCotes dialog;
        dialog.precision = current.precision;
        dialog.unit = current.unit;
        dialog.dynamic = current.dynamic;
        dialog.includeUnit = current.addUnit;
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return DimensionFormat{dialog.precision, dialog.unit, dialog.includeUnit, dialog.dynamic};
    };
    AskDimensionFont = [](const DimensionFont& current) -> std::optional<DimensionFont> {
        CDlgPolice dialog;
        dialog.logFont = current.record;
        dialog.underline = current.record.underline != 0 ? 1 : 0;
        dialog.strikeOut = current.record.strikeOut != 0 ? 1 : 0;
        dialog.SetInitialFont(current.height, current.trueType, "0123456789", current.name,
                              CurrentProgramFolders().StrokeFontFolder,
                              CurrentGeometrySettings().MeasureUnit);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return std::nullopt;
        DimensionFont chosen = current;
        dialog.GetSelectedFont(chosen.height, chosen.trueType, chosen.name, chosen.record);
        return chosen;
    };
}
