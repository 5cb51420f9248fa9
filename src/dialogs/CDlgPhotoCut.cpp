#include "dialogs/CDlgPhotoCut.h"

#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* Section = "Preference";

// A picture with its attachment band on one side, for the two band choices.
QIcon BandIcon(bool left)
{
    QPixmap pixmap(32, 24);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 31, 23);
    for (int y = 4; y < 22; y += 4)
        painter.drawLine(left ? 8 : 2, y, left ? 29 : 23, y);
    painter.fillRect(left ? 1 : 25, 1, 6, 22, Qt::darkGray);
    return QIcon(pixmap);
}

// Thousandths of an inch, truncated toward zero as the hatching expects them.
int32_t Thousandths(double inches)
{
    return static_cast<int32_t>(std::clamp(std::trunc(inches * 1000), -2147483648.0, 2147483647.0));
}

} // namespace

CDlgPhotoCut::CDlgPhotoCut(int unit, QWidget* parent)
    : ShadedDialog(IDD, "Configuration des paramètres pour le Photo Cut", 200, 150, 6, 3, parent), unit_(unit)
{
}

void CDlgPhotoCut::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    QGroupBox* count = MakeGroup("Nombre de lignes de découpe.");
    auto* countRow = new QHBoxLayout(count);
    countRow->addWidget(MakeEdit(IDC_LINES));
    layout->addWidget(count);

    QGroupBox* distances = MakeGroup("Distance minimum");
    auto* grid = new QGridLayout(distances);
    grid->addWidget(MakeLabel("Noir :"), 0, 0);
    grid->addWidget(MakeEdit(IDC_MIN_BLACK), 0, 1);
    grid->addWidget(MakeLabel("Blanc :"), 1, 0);
    grid->addWidget(MakeEdit(IDC_MIN_WHITE), 1, 1);
    layout->addWidget(distances);

    QGroupBox* band = MakeGroup("Attache");
    auto* bandGrid = new QGridLayout(band);
    QRadioButton* left = MakeRadio(IDC_BAND_LEFT, "", true);
    QRadioButton* right = MakeRadio(IDC_BAND_RIGHT, "");
    left->setIcon(BandIcon(true));
    right->setIcon(BandIcon(false));
    left->setIconSize(QSize(32, 24));
    right->setIconSize(QSize(32, 24));
    bandGrid->addWidget(left, 0, 0);
    bandGrid->addWidget(right, 0, 1);
    bandGrid->addWidget(MakeLabel("Épaisseur :"), 1, 0);
    bandGrid->addWidget(MakeEdit(IDC_THICKNESS), 1, 1);
    layout->addWidget(band);
    layout->addLayout(MakeOkCancel("Accepter", "Annuler"));
}

void CDlgPhotoCut::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_LINES, lines);
    dx.Text(IDC_MIN_BLACK, minBlack);
    dx.Text(IDC_MIN_WHITE, minWhite);
    dx.Text(IDC_THICKNESS, thickness);
}

bool CDlgPhotoCut::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    const plat::Profile& profile = plat::Profile::Application();
    lines = profile.GetInt(Section, "NbLine_PC", 60);
    const auto shown = [this](int32_t thousandths) { return InternalToUnit(thousandths / 1000.0, 1, unit_); };
    minBlack = shown(profile.GetInt(Section, "MinBlack", 10));
    minWhite = shown(profile.GetInt(Section, "MinWhite", 10));
    thickness = shown(profile.GetInt(Section, "OffSide", 500));
    bandOnLeft = profile.GetInt(Section, "SideCut", 1) != 0;
    CheckRadioButton(IDC_BAND_LEFT, IDC_BAND_RIGHT, bandOnLeft ? IDC_BAND_LEFT : IDC_BAND_RIGHT);
    return ShadedDialog::OnInitDialog();
}

bool CDlgPhotoCut::OnOK()
{
    if (!ShadedDialog::OnOK())
        return false;
    bandOnLeft = IsDlgButtonChecked(IDC_BAND_LEFT);
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Section, "NbLine_PC", lines);
    profile.WriteInt(Section, "MinWhite", Thousandths(UnitToInternal(minWhite, 1, unit_)));
    profile.WriteInt(Section, "MinBlack", Thousandths(UnitToInternal(minBlack, 1, unit_)));
    profile.WriteInt(Section, "OffSide", Thousandths(UnitToInternal(thickness, 1, unit_)));
    profile.WriteInt(Section, "SideCut", bandOnLeft ? 1 : 0);
    return true;
}
