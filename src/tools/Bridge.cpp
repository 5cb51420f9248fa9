/*
 * Keeps one shared panel in step with the bridge width in the profile. The profile holds document
 * units and the panel's field the display unit, so ShowFor converts on the way in and
 * OnWidthChanged on the way out. Closing the panel or leaving the tool only hides the window, and
 * the next ShowFor reads the profile afresh before showing it.
 */
#include "tools/Bridge.h"

#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "view/SView.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

std::unique_ptr<Bridge> BridgePanel;

namespace {

constexpr const char* Section = "Settings";
constexpr const char* Key = "Bridge";
constexpr int32_t DefaultWidth = 15000;

} // namespace

int32_t StoredBridgeWidth()
{
    return plat::Profile::Application().GetInt(Section, Key, DefaultWidth);
}

void HideBridgePanel()
{
    if (BridgePanel && BridgePanel->HasWindow())
        BridgePanel->Window()->hide();
}

Bridge::Bridge(SView* parentView) : Dialog(IDD, "Stencils Bridge", 134, 54), view_(parentView) {}

bool Bridge::CreatePanel()
{
    return EnsureWindow();
}

Bridge& Bridge::ShowFor(SView* view)
{
    const int32_t stored = StoredBridgeWidth();
    if (!BridgePanel) {
        BridgePanel = std::make_unique<Bridge>(view);
        BridgePanel->CreatePanel();
    }
    // Without a view there is no display unit to ask for, and the width is given in inches.
    BridgePanel->width = view ? view->ToDisplayUnits(stored) : stored / DocUnitsPerInch;
    BridgePanel->UpdateData(false);
    if (BridgePanel->HasWindow())
        BridgePanel->Window()->show();
    return *BridgePanel;
}

void Bridge::BuildControls()
{
    QGroupBox* group = MakeGroup("Bridge Width", IDC_GROUP);
    group->setGeometry(UnitsX(12), UnitsY(8), UnitsX(105), UnitsY(28));
    QLineEdit* edit = MakeEdit(IDC_WIDTH);
    edit->setGeometry(UnitsX(23), UnitsY(19), UnitsX(46), UnitsY(12));
    // The field lies within the group's rectangle (23 to 69 inside 12 to 117 across), so it is
    // raised above the box.
    edit->raise();
    QLabel* warning = MakeLabel("Warning Make line between two path  only ", IDC_WARNING);
    warning->setGeometry(UnitsX(7), UnitsY(38), UnitsX(120), UnitsY(9));
    plat::ui::FitTextToWidth(warning);
    OnChange(IDC_WIDTH, [this] { OnWidthChanged(); });
}

void Bridge::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_WIDTH, width);
}

void Bridge::OnWidthChanged()
{
    // A text that is no number is refused with the standard message; the width keeps its value,
    // which is stored again.
    UpdateData(true);
    const double units =
        std::trunc(UnitToInternal(width, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    // Converting a double outside the int32_t range is undefined in C++, so a huge width is stored
    // as 2147483647 and a hugely negative one as -2147483647.
    const double limit = std::numeric_limits<int32_t>::max();
    plat::Profile::Application().WriteInt(Section, Key,
                                          static_cast<int32_t>(std::clamp(units, -limit, limit)));
}

void Bridge::OnCancel()
{
    if (HasWindow())
        Window()->hide();
}
