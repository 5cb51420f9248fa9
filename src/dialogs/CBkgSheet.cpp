#include "dialogs/CBkgSheet.h"

#include "imaging/window/CPreviewBkg.h"
#include "platform/ui/StringTable.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

CBkgSheet::CBkgSheet(QWidget* parent)
    : PropertySheet(2031, plat::ui::LoadString(IDS_CAPTION), 220, 120), pane_(std::make_unique<CPreviewBkg>())
{
    parent_ = parent;
    AddPage(&style_);
    AddPage(&effect_);
    style_.SetSheet(this);
    effect_.SetSheet(this);
    // The pane's own defaults until values are handed in.
    previewWords_ = {1002, 0xFFFFFF, 0, 256,      8003, 150, 10,
                     1,    1,        0, 0xFFFFFF, 1,    128, static_cast<int32_t>(SrcCopy)};
    OnCommand(IDC_APPLY, [this] { OnApply(); });
}

CBkgSheet::~CBkgSheet() = default;

void CBkgSheet::SetValues(const std::array<int32_t, 14>& words, int32_t count)
{
    style_.SetValues(words[0], static_cast<uint32_t>(words[1]), static_cast<uint32_t>(words[2]), words[3],
                     count);
    effect_.SetValues(words[4], words[5], words[6], words[9], static_cast<uint32_t>(words[10]), words[11],
                      static_cast<uint32_t>(words[12]));
    word8_ = words[7];
    word9_ = words[8];
    word14_ = words[13];
    previewWords_ = words;
    RefreshPreview();
}

int32_t CBkgSheet::GetValues(std::array<int32_t, 14>& words, int32_t& count) const
{
    int32_t type = 0, steps = 0, effect = 0, grain = 0, word7 = 0, word10 = 0, wandWidth = 0;
    uint32_t base = 0, second = 0, word11 = 0, wandColour = 0;
    const int32_t set = style_.GetValues(type, base, second, steps, count);
    effect_.GetValues(effect, grain, word7, word10, word11, wandWidth, wandColour);
    words = {type,
             static_cast<int32_t>(base),
             static_cast<int32_t>(second),
             steps,
             effect,
             grain,
             word7,
             word8_,
             word9_,
             word10,
             static_cast<int32_t>(word11),
             wandWidth,
             static_cast<int32_t>(wandColour),
             word14_};
    return set;
}

int32_t CBkgSheet::EditPageBackgrounds(std::vector<LogoBackground>& backgrounds, int32_t page,
                                       QWidget* parent)
{
    const auto total = static_cast<int32_t>(backgrounds.size());
    if (page < 1 || page > total)
        return 0;
    const LogoBackground& current = backgrounds[static_cast<std::size_t>(page - 1)];
    std::array<int32_t, 14> words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = current.values[i + 1];
    // A background never set opens as "Aucun".
    if (current.values[0] == 0)
        words[0] = CBkgStyle::NoType;
    CBkgSheet sheet(parent);
    sheet.SetValues(words, total - page + 1);
    if (sheet.DoModal() != IDOK)
        return 0;
    int32_t count = 0;
    LogoBackground chosen;
    chosen.values[0] = sheet.GetValues(words, count);
    for (std::size_t i = 0; i < words.size(); ++i)
        chosen.values[i + 1] = words[i];
    int32_t changed = 0;
    for (int32_t index = page - 1; index < page - 1 + count && index < total; ++index, ++changed)
        backgrounds[static_cast<std::size_t>(index)] = chosen;
    return changed;
}

void CBkgSheet::BuildControls()
{
    PropertySheet::BuildControls();
    auto* root = dynamic_cast<QBoxLayout*>(Content()->layout());
    if (!root || root->count() == 0)
        return;
    // The preview stands in the 100 pixels added right of the pages.
    QMargins margins = root->contentsMargins();
    margins.setRight(margins.right() + 100);
    root->setContentsMargins(margins);
    if (auto* buttons = dynamic_cast<QBoxLayout*>(root->itemAt(root->count() - 1)->layout()))
        buttons->addWidget(MakeButton(IDC_APPLY, "Appliquer"));
}

bool CBkgSheet::OnInitDialog()
{
    if (!PropertySheet::OnInitDialog())
        return false;
    QDialog* window = Window();
    if (!window)
        return true;
    // The page in front was added after the layout was made: measure again.
    for (QWidget* widget = GetActivePage() ? GetActivePage()->Window() : nullptr; widget && widget != window;
         widget = widget->parentWidget())
        widget->updateGeometry();
    if (QLayout* layout = Content()->layout()) {
        layout->invalidate();
        layout->activate();
    }
    window->adjustSize();
    const int width = window->width() - 100;
    window->resize(width + 100, window->height());
    pane_->Create(Content(), IRect{width + 25, 25, width + 75, 75});
    if (QWidget* pane = pane_->Window())
        AddControl(CPreviewBkg::ControlId, pane);
    if (QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - window->rect().center());
    }
    RefreshPreview();
    return true;
}

void CBkgSheet::RefreshPreview()
{
    const std::array<int32_t, 14>& w = previewWords_;
    pane_->SetEffect(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13]);
    pane_->Invalidate();
}

void CBkgSheet::OnApply()
{
    if (GetActivePage() == &style_)
        style_.OnApply();
    else if (GetActivePage() == &effect_)
        effect_.OnApply();
}
