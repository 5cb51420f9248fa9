/*
 * Keeps seven words of a presentation background record as plain fields and lets the user edit
 * four of them: the effect, the grain, and the wand's width and colour. SetValues fills the
 * fields, OnInitDialog moves them into the controls, and the handlers write each change straight
 * back to the fields. OnApply hands the fields to the sheet's preview, and GetValues returns them
 * to the caller. The effect list holds texts without codes, so a choice is turned back into its
 * code by comparing texts with the effects_ map.
 */
#include "dialogs/CEffectBkg.h"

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

#include <algorithm>

namespace {

// Effect codes with the string id of each name. The order here does not reach the user: effects_
// is a map sorted by code, so 19036 comes last in the list although it stands before 7246 here.
constexpr struct {
    int32_t code;
    int text;
} EffectTable[] = {
    {1000, 2606},  {2000, 2607}, {2001, 2608}, {2002, 2609}, {2004, 2610}, {2005, 2611},
    {2006, 2612},  {2007, 2613}, {2008, 2614}, {2011, 2505}, {6427, 2506}, {6428, 2615},
    {19036, 2616}, {7246, 2621}, {7249, 2622}, {7250, 2660}, {7257, 2623},
};

// The effects that draw the wand.
constexpr int32_t WandEffects[] = {2000, 2001, 2002, 2003, 2027, 2028, 2029, 2030};

} // namespace

CEffectBkg::CEffectBkg() : PropertyPage(IDD, "Effets", 199, 95)
{
    for (const auto& entry : EffectTable)
        effects_[entry.code] = plat::ui::LoadString(entry.text);
}

CEffectBkg::~CEffectBkg() = default;

// Stores the words unchecked and touches no control. Call it before OnInitDialog, which replaces
// an unknown effect and cuts the wand width.
void CEffectBkg::SetValues(int32_t newEffect, int32_t newGrain, int32_t newWord7, int32_t newWord10,
                           uint32_t newWord11, int32_t newWandWidth, uint32_t newWandColour)
{
    effect = newEffect;
    grain = newGrain;
    word7 = newWord7;
    word10 = newWord10;
    word11 = newWord11;
    wandWidth = newWandWidth;
    wandColour = newWandColour;
}

void CEffectBkg::GetValues(int32_t& outEffect, int32_t& outGrain, int32_t& outWord7, int32_t& outWord10,
                           uint32_t& outWord11, int32_t& outWandWidth, uint32_t& outWandColour) const
{
    outEffect = effect;
    outGrain = grain;
    outWord7 = word7;
    outWord10 = word10;
    outWord11 = word11;
    outWandWidth = wandWidth;
    outWandColour = wandColour;
}

// Gives an empty text for a code outside the table, which callers use as the test for an unknown
// effect. The lookup uses find because operator[] would add an entry.
std::string CEffectBkg::EffectText(int32_t code) const
{
    const auto it = effects_.find(code);
    return it == effects_.end() ? std::string() : it->second;
}

void CEffectBkg::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(10, 8, 10, 8);
    auto* effectRow = new QHBoxLayout;
    effectRow->addWidget(MakeLabel("Effet :"));
    effectRow->addWidget(MakeCombo(IDC_EFFECT, true), 1);
    layout->addLayout(effectRow);
    auto* groups = new QHBoxLayout;
    QGroupBox* grainGroup = MakeGroup("Grain");
    auto* grainRow = new QHBoxLayout(grainGroup);
    grainRow->addWidget(MakeLabel("Grosseur :"));
    QLineEdit* grainNumber = MakeEdit(IDC_GRAIN, 4);
    // Read-only, as is the width field below: the user changes the number through the spin, whose
    // handler keeps it in range.
    grainNumber->setReadOnly(true);
    grainRow->addWidget(grainNumber);
    grainRow->addWidget(MakeSpin(IDC_GRAIN_SPIN, IDC_GRAIN, true));
    groups->addWidget(grainGroup);
    QGroupBox* wandGroup = MakeGroup("Baguette");
    auto* wandGrid = new QGridLayout(wandGroup);
    wandGrid->addWidget(MakeLabel("Couleur :", IDC_WAND_LABEL), 0, 0);
    auto* swatch = new ColourSwatch;
    swatch->clicked = [this] { OnSwatchClick(); };
    AddControl(IDC_WAND_COLOUR, swatch);
    wandGrid->addWidget(swatch, 0, 1, 1, 2);
    wandGrid->addWidget(MakeLabel("Largeur :", IDC_WIDTH_LABEL), 1, 0);
    QLineEdit* widthNumber = MakeEdit(IDC_WIDTH, 3);
    widthNumber->setReadOnly(true);
    wandGrid->addWidget(widthNumber, 1, 1);
    wandGrid->addWidget(MakeSpin(IDC_WIDTH_SPIN, IDC_WIDTH, true), 1, 2);
    groups->addWidget(wandGroup);
    layout->addLayout(groups);
    layout->addStretch(1);
    // Qt sends activated for a choice by the user and not for a selection set in code, so filling
    // the list in OnInitDialog does not run OnSelChange.
    auto* list = Item<QComboBox>(IDC_EFFECT);
    QObject::connect(list, &QComboBox::activated, list, [this] { OnSelChange(); });
}

void CEffectBkg::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_GRAIN, grain);
    dx.Text(IDC_WIDTH, wandWidth);
}

bool CEffectBkg::OnInitDialog()
{
    // An unknown code would match no line of the list. Code 2003, for example, is not in
    // EffectTable, so the page opens with effect 1000 instead.
    if (EffectText(effect).empty())
        effect = NoEffect;
    wandWidth = std::min(wandWidth, 50);
    if (!PropertyPage::OnInitDialog())
        return false;
    if (auto* list = Item<plat::ui::ComboBox>(IDC_EFFECT)) {
        list->ResetContent();
        for (const auto& [code, text] : effects_)
            list->AddString(text);
        list->SetCurSel(list->FindStringExact(-1, EffectText(effect)));
    }
    // One row per spin: upper end, starting position, and whether its steps go to the wand's width
    // or to the grain.
    const struct {
        int id;
        int upper;
        int position;
        bool wand;
    } spins[] = {{IDC_WIDTH_SPIN, 50, wandWidth, true}, {IDC_GRAIN_SPIN, 256, grain, false}};
    for (const auto& s : spins)
        if (plat::ui::SpinButton* spin = GetSpin(s.id)) {
            spin->SetRange(1, s.upper);
            spin->SetAccel({{1, 1}, {2, 25}});
            spin->SetPos(s.position);
            // Copied because the handler runs long after this loop, when s no longer exists.
            const bool wand = s.wand;
            spin->SetDeltaHandler([this, wand](int position, int delta) {
                wand ? OnWidthSpin(position, delta) : OnGrainSpin(position, delta);
                return false;
            });
        }
    EnableWand();
    return true;
}

// Goes by the line selected in the list, not by the effect field, so it answers false while the
// list is absent or has no selection.
bool CEffectBkg::UsesWand() const
{
    auto* list = Item<plat::ui::ComboBox>(IDC_EFFECT);
    if (!list || list->GetCurSel() < 0)
        return false;
    const std::string chosen = list->GetText(list->GetCurSel());
    // WandEffects also names codes without a text, such as 2003 and 2027. Their empty text is
    // skipped, so it cannot match the chosen line.
    return std::any_of(std::begin(WandEffects), std::end(WandEffects), [&](int32_t code) {
        const std::string text = EffectText(code);
        return !text.empty() && plat::text::EqualNoCase(text, chosen);
    });
}

// Also the way a new wand colour gets shown: the swatch receives wandColour on each call, whether
// the wand is in use or not.
void CEffectBkg::EnableWand()
{
    const bool wand = UsesWand();
    for (int id : {IDC_WAND_LABEL, IDC_WIDTH_LABEL, IDC_WIDTH, IDC_WIDTH_SPIN})
        EnableItem(id, wand);
    if (auto* swatch = Item<ColourSwatch>(IDC_WAND_COLOUR))
        swatch->Show(wandColour, wand);
}

void CEffectBkg::OnSelChange()
{
    auto* list = Item<plat::ui::ComboBox>(IDC_EFFECT);
    if (!list || list->GetCurSel() < 0)
        return;
    const std::string chosen = list->GetText(list->GetCurSel());
    // Runs through the whole map, so if two codes shared one text the higher code would win.
    for (const auto& [code, text] : effects_)
        if (plat::text::EqualNoCase(text, chosen))
            effect = code;
    EnableWand();
}

void CEffectBkg::OnSwatchClick()
{
    if (!UsesWand())
        return;
    plat::ui::ColorRequest request;
    request.initial = wandColour;
    if (const std::optional<plat::gdi::Color> chosen = plat::ui::ChooseColor(request)) {
        // Keeps the three colour bytes and drops the top one: 0xFF102030 is stored as 0x102030.
        wandColour = *chosen & 0xFFFFFF;
        EnableWand();
    }
}

void CEffectBkg::OnGrainSpin(int position, int delta)
{
    // A large step stops at the end of the range: position 250 with a step of 25 gives 256, not
    // 275.
    grain = std::clamp(position + delta, 1, 256);
}

void CEffectBkg::OnWidthSpin(int position, int delta)
{
    wandWidth = std::clamp(position + delta, 1, 50);
}

void CEffectBkg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 6, 3);
}

bool CEffectBkg::OnOK()
{
    // The numbers are the values: read them, whatever the spins said last.
    if (HasWindow())
        UpdateData(true);
    return PropertyPage::OnOK();
}

// A page without a window sends its fields as they were set. With a window the numbers are read
// first, and a failed read returns before the preview has received anything.
bool CEffectBkg::OnApply()
{
    if (HasWindow() && !UpdateData(true))
        return false;
    // The first argument is the word's number in the background record, matching the list at
    // SetValues. The refresh comes after the last word, so the preview is not redrawn with a mix
    // of old and new values.
    if (sheet_) {
        sheet_->SetPreviewWord(5, effect);
        sheet_->SetPreviewWord(13, static_cast<int32_t>(wandColour));
        sheet_->SetPreviewWord(12, wandWidth);
        sheet_->SetPreviewWord(6, grain);
        sheet_->SetPreviewWord(7, word7);
        sheet_->SetPreviewWord(11, static_cast<int32_t>(word11));
        sheet_->SetPreviewWord(10, word10);
        sheet_->RefreshPreview();
    }
    EnableWand();
    return true;
}
