/*
 * Collects the sizes and counts of a diamond pattern and has the view draw it. OnInitDialog loads
 * the members from the profile before the fields are shown; OnAdd reads the fields, passes them to
 * AddDiamonds and then stores them for the next use. ReadLength and WriteLength must keep the same
 * scale, since one reads what the other wrote.
 */
#include "tools/CPageDiamand.h"

#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "view/SView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

constexpr const char* Section = "Preference";

// Lengths live in the profile as whole ten-thousandths of the display unit.
double ReadLength(plat::Profile& profile, const char* key)
{
    // A missing key gives 10000, which reads as a length of 1.0.
    return profile.GetInt(Section, key, 10000) / 10000.0;
}

void WriteLength(plat::Profile& profile, const char* key, double value)
{
    // Digits past the fourth decimal are cut, not rounded: 1.23456 is stored as 12345 and comes
    // back as 1.2345.
    const double stored = std::trunc(value * 10000.0);
    // The NaN test must come first, because fmin and fmax drop a NaN and would return a limit
    // instead. The limits keep the cast defined: 300000 scales to 3000000000 and is stored as
    // 2147483647.
    const double limited = std::isnan(stored) ? 0.0 : std::fmax(INT32_MIN, std::fmin(INT32_MAX, stored));
    profile.WriteInt(Section, key, static_cast<int32_t>(limited));
}

} // namespace

CPageDiamand::CPageDiamand() : PrecisionPage(IDD, "Diamand", 308, 94, false)
{
    OnCommand(IDC_ADD, [this] { OnAdd(); });
}

void CPageDiamand::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    const struct {
        const char* label;
        int id;
    } fields[] = {{"Hauteur", IDC_HEIGHT},
                  {"Largeur", IDC_WIDTH},
                  {"Nombre de copie Horizontal:", IDC_HORIZONTAL},
                  {"Nombre de copie verticale:", IDC_VERTICAL},
                  {"DX", IDC_DX}};
    int row = 0;
    for (const auto& field : fields) {
        grid->addWidget(MakeLabel(field.label), row, 0);
        grid->addWidget(MakeEdit(field.id), row, 1);
        ++row;
    }
    grid->addWidget(MakeButton(IDC_ADD, "Ajouter", true), row, 1);
}

void CPageDiamand::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_HEIGHT, m_height);
    dx.Text(IDC_WIDTH, m_width);
    dx.Text(IDC_HORIZONTAL, m_horizontal);
    dx.Text(IDC_VERTICAL, m_vertical);
    dx.Text(IDC_DX, m_dx);
}

bool CPageDiamand::OnInitDialog()
{
    plat::Profile& profile = plat::Profile::Application();
    m_height = ReadLength(profile, "DiamandHauteur");
    m_width = ReadLength(profile, "DiamandLargeur");
    m_horizontal = profile.GetInt(Section, "DiamandNbHori", 1);
    m_vertical = profile.GetInt(Section, "DiamandNbCopiVert", 1);
    m_dx = ReadLength(profile, "DiamandDX");
    return PrecisionPage::OnInitDialog();
}

void CPageDiamand::OnAdd()
{
    // Values that fail the exchange, or a page without a view, neither draw nor change the
    // profile.
    if (!UpdateData(true) || !m_view)
        return;
    m_view->AddDiamonds(m_horizontal, m_vertical, m_width, m_height, m_dx);
    plat::Profile& profile = plat::Profile::Application();
    WriteLength(profile, "DiamandHauteur", m_height);
    WriteLength(profile, "DiamandLargeur", m_width);
    profile.WriteInt(Section, "DiamandNbHori", m_horizontal);
    profile.WriteInt(Section, "DiamandNbCopiVert", m_vertical);
    WriteLength(profile, "DiamandDX", m_dx);
}
