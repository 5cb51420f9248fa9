#include "dialogs/CBkgStyle.h"

#include "dialoghelpers/CDialog3d.h"
#include "dialogs/BackgroundPreviewTarget.h"
#include "dialogs/ColourSwatch.h"
#include "platform/text/Text.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StringTable.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int IDS_NONE = 2582; // "Aucun"

constexpr struct {
    int32_t code;
    int text;
} TypeTable[] = {
    {0, 2583},    {1, 2584},    {2, 2585},    {3, 2586},    {4, 2587},    {5, 2588},    {6, 2589},
    {1000, 2590}, {1001, 2591}, {1002, 2592}, {1003, 2593}, {1010, 2594}, {1009, 2595}, {2003, 2598},
    {2004, 2599}, {1014, 2600}, {1015, 2601}, {2002, 2602}, {2001, 2603}, {4000, 2604}, {4001, 2605},
};

} // namespace

CBkgStyle::CBkgStyle() : PropertyPage(IDD, "Fonds", 199, 84)
{
    for (const auto& entry : TypeTable)
        types_[entry.code] = plat::ui::LoadString(entry.text);
}

CBkgStyle::~CBkgStyle() = default;

void CBkgStyle::SetValues(int32_t newType, uint32_t base, uint32_t second, int32_t newSteps, int32_t newCount)
{
    type = newType;
    baseColour = base;
    secondColour = second;
    steps = newSteps;
    count = newCount;
}

int32_t CBkgStyle::GetValues(int32_t& outType, uint32_t& base, uint32_t& second, int32_t& outSteps,
                             int32_t& outCount) const
{
    outType = type;
    base = baseColour;
    second = secondColour;
    outSteps = steps;
    outCount = count;
    return backgroundSet;
}

std::string CBkgStyle::TypeText(int32_t code) const
{
    const auto it = types_.find(code);
    return it == types_.end() ? std::string() : it->second;
}

int32_t CBkgStyle::TypeOfText(const std::string& text, bool& found) const
{
    for (const auto& [code, name] : types_)
        if (plat::text::EqualNoCase(name, text)) {
            found = true;
            return code;
        }
    found = false;
    return type;
}

void CBkgStyle::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(10, 8, 10, 8);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(MakeLabel("Type :"));
    typeRow->addWidget(MakeCombo(IDC_TYPE, true), 1);
    layout->addLayout(typeRow);
    auto* colours = new QGridLayout;
    colours->addWidget(MakeLabel("Couleur de base :"), 0, 0);
    auto* base = new ColourSwatch;
    base->clicked = [this] { OnSwatchClick(0); };
    AddControl(IDC_BASE, base);
    colours->addWidget(base, 0, 1);
    colours->addWidget(MakeLabel("Couleur secondaire :", IDC_SECOND_LABEL), 1, 0);
    auto* second = new ColourSwatch;
    second->clicked = [this] { OnSwatchClick(1); };
    AddControl(IDC_SECOND, second);
    colours->addWidget(second, 1, 1);
    layout->addLayout(colours);
    QGroupBox* group = MakeGroup("Appliquer sur");
    auto* row = new QHBoxLayout(group);
    row->addWidget(MakeLabel("Nb:"));
    QLineEdit* number = MakeEdit(IDC_COUNT, 5);
    number->setReadOnly(true);
    row->addWidget(number);
    row->addWidget(MakeSpin(IDC_COUNT_SPIN, IDC_COUNT, true));
    row->addStretch(1);
    layout->addWidget(group);
    layout->addStretch(1);
    auto* list = Item<QComboBox>(IDC_TYPE);
    QObject::connect(list, &QComboBox::activated, list, [this] { OnSelChange(); });
}

void CBkgStyle::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_COUNT, count);
}

bool CBkgStyle::OnInitDialog()
{
    // The number shows the spin's first position: the current page alone.
    maxCount = std::max(1, count);
    count = 1;
    if (!PropertyPage::OnInitDialog())
        return false;
    if (auto* list = Item<plat::ui::ComboBox>(IDC_TYPE)) {
        list->ResetContent();
        list->AddString(plat::ui::LoadString(IDS_NONE));
        for (const auto& [code, text] : types_)
            list->AddString(text);
        const std::string current = TypeText(type);
        if (current.empty()) {
            list->SetCurSel(list->FindStringExact(-1, plat::ui::LoadString(IDS_NONE)));
            backgroundSet = 0;
        } else {
            list->SetCurSel(list->FindStringExact(-1, current));
            backgroundSet = 1;
        }
    }
    if (plat::ui::SpinButton* spin = GetSpin(IDC_COUNT_SPIN)) {
        spin->SetRange(1, maxCount);
        spin->SetWrap(true);
        spin->SetAccel({{1, 1}, {2, 25}});
        spin->SetPos(1);
        spin->SetDeltaHandler([this](int position, int delta) {
            OnSpin(position, delta);
            return false;
        });
    }
    ShowSwatches();
    return true;
}

bool CBkgStyle::HasSecondaryColor() const
{
    auto* list = Item<plat::ui::ComboBox>(IDC_TYPE);
    if (!list || list->GetCurSel() < 0)
        return false;
    const std::string chosen = list->GetText(list->GetCurSel());
    if (plat::text::EqualNoCase(chosen, plat::ui::LoadString(IDS_NONE)))
        return false;
    bool found = false;
    const int32_t code = TypeOfText(chosen, found);
    return found && code >= 6;
}

void CBkgStyle::ShowSwatches()
{
    const bool second = HasSecondaryColor();
    EnableItem(IDC_SECOND_LABEL, second);
    EnableItem(IDC_SECOND, second);
    if (auto* swatch = Item<ColourSwatch>(IDC_BASE))
        swatch->Show(baseColour, true);
    if (auto* swatch = Item<ColourSwatch>(IDC_SECOND))
        swatch->Show(secondColour, second);
}

void CBkgStyle::OnSelChange()
{
    auto* list = Item<plat::ui::ComboBox>(IDC_TYPE);
    if (!list || list->GetCurSel() < 0)
        return;
    const std::string chosen = list->GetText(list->GetCurSel());
    if (plat::text::EqualNoCase(chosen, plat::ui::LoadString(IDS_NONE))) {
        backgroundSet = 0;
    } else {
        bool found = false;
        const int32_t code = TypeOfText(chosen, found);
        if (found) {
            type = code;
            backgroundSet = 1;
        }
    }
    ShowSwatches();
}

void CBkgStyle::OnSwatchClick(int which)
{
    const bool second = which == 1;
    if (second && !HasSecondaryColor())
        return;
    plat::ui::ColorRequest request;
    request.initial = second ? secondColour : baseColour;
    const std::optional<plat::gdi::Color> chosen = plat::ui::ChooseColor(request);
    if (!chosen)
        return;
    (second ? secondColour : baseColour) = *chosen & 0xFFFFFF;
    ShowSwatches();
}

void CBkgStyle::OnSpin(int position, int delta)
{
    // The spin wraps within its range; the number follows it.
    int32_t next = position + delta;
    if (next > maxCount)
        next = 1;
    if (next < 1)
        next = maxCount;
    count = next;
}

void CBkgStyle::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 6, 3);
}

bool CBkgStyle::OnApply()
{
    if (HasWindow() && !UpdateData(true))
        return false;
    if (sheet_) {
        sheet_->SetPreviewWord(1, type);
        sheet_->SetPreviewWord(4, steps);
        sheet_->SetPreviewWord(2, static_cast<int32_t>(baseColour));
        sheet_->SetPreviewWord(3, static_cast<int32_t>(secondColour));
        sheet_->RefreshPreview();
    }
    ShowSwatches();
    return true;
}
