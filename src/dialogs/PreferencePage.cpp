/*
 * Draws the banded frame and makes the layout, reset button, digit filter and tips for pages
 * derived from PreferencePage. MakeDigitsOnly looks its edit up by number and does nothing when
 * there is none, so it belongs after the edit has been made.
 */
#include "dialogs/PreferencePage.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/StringTable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
constexpr int BandWidth = 8;
constexpr int BandSides = 3; // left, right and bottom
constexpr int ResetTip = 2785;
} // namespace

PreferencePage::PreferencePage(int templateId, std::string caption, int width, int height)
    : PropertyPage(templateId, std::move(caption), width, height)
{
}

void PreferencePage::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), BandWidth, BandSides);
}

QBoxLayout* PreferencePage::MakeMainLayout()
{
    auto* layout = new QVBoxLayout(Content());
    // 8 for the band plus 6 of clear space gives 14 on the banded sides; the top has no band.
    const int side = BandWidth + 6;
    layout->setContentsMargins(side, 8, side, side);
    return layout;
}

QWidget* PreferencePage::MakeResetButton()
{
    OnCommand(IDC_RESET, [this] { OnReset(); });
    return MakeButton(IDC_RESET, "Réinitialiser");
}

void PreferencePage::MakeDigitsOnly(int id)
{
    // The pattern also accepts an empty field and sets no upper limit, so the page must handle
    // both when it reads the number.
    if (auto* edit = Item<QLineEdit>(id))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
}

void PreferencePage::SetTips(std::initializer_list<std::pair<int, int>> tips)
{
    for (const auto& [control, text] : tips)
        SetToolTip(control, plat::ui::LoadString(text));
    SetToolTip(IDC_RESET, plat::ui::LoadString(ResetTip));
}
