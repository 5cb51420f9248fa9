// Commands of the logo library that act on the logo shown: the copies and texts of the zoomed
// logo while validating, the rough display, the presentation background of a logo, the export
// of one logo, and the tips of the window's controls.

#include "logos/window/CDlgNewLogo.h"

#include "dialogs/CBkgSheet.h"
#include "dialogs/Question.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "generated/CommandIds.h"
#include "logos/CLogo.h"
#include "logos/LogoRecord.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <QDialog>

#include <cstdlib>
#include <utility>

namespace {

constexpr int IDS_EXPORT_WHICH = 3019; // "Entrez le numéro du logo a exporter?"

} // namespace

std::string CDlgNewLogo::ToolTipText(int id)
{
    // Pairs of control id and string id. A control id occurs only once, while a text may serve
    // several controls: 2995 and 3450 both use 2811. The same number can stand on either side, as
    // with 2995, which is a control in one pair and the text of 3451 in another.
    static constexpr std::pair<int, int> Tips[] = {
        {2, 2809},    {2995, 2811}, {3450, 2811}, {3207, 2825}, {3442, 2817}, {3443, 2818}, {3444, 2819},
        {3445, 2822}, {3446, 2823}, {3447, 2831}, {3448, 2830}, {3449, 2829}, {3451, 2995}, {3453, 2816},
        {3454, 2815}, {3455, 2824}, {3456, 2828}, {3457, 2835}, {3458, 2833}, {3459, 2834}, {3460, 2832},
        {3580, 2827}, {4135, 2820}, {4136, 2821}, {4141, 2810}, {4249, 33057}, {4282, 2826}, {4284, 2812},
        {4300, 2813}, {4817, 2814}};
    if (id == IDC_COLLECTIONS)
        return "Store";
    for (const auto& [control, text] : Tips)
        if (control == id)
            return plat::ui::LoadString(text);
    // A control without an entry gets an empty text, so a new control needs a pair above as well
    // as a place in the list of ConnectPresentationButtons.
    return {};
}

void CDlgNewLogo::ConnectPresentationButtons()
{
    OnCommand(IDC_PRESENTATION, [this] { OnPresentation(); });
    OnCommand(IDC_VALIDATION, [this] { OnValidation(); });
    OnCommand(IDC_SOUND, [this] { OnSound(); });
    OnCommand(IDC_RESET, [this] { OnReset(); });
    OnCommand(IDC_MARK, [this] { OnToggleMark(); });
    OnCommand(IDC_PRINT, [this] { OnPrint(); });
    OnCommand(IDC_PRINT_PAGE, [this] { OnPrintLock(); });
    OnCommand(IDC_CENTRE_ON_PAGE, [this] { OnScaleCheck(); });
    OnCommand(IDC_BACKGROUND, [this] { OnBackground(); });
    OnCommand(IDC_EXPORT, [this] { OnExportLogo(); });
    OnCommand(IDC_ROUGH_VIEW, [this] { OnRoughView(); });
    OnCommand(IDC_SHOW_GROUP, [this] { OnShowGroup(); });
    OnChange(IDC_COPIES, [this] { OnCopiesChange(); });
    // A dialog without the spin button simply goes without this handler. OnDurationSpin works out
    // the new value and returns it, and the position is set from that result, so at 15 a step of 1
    // puts the spin at 1.
    if (plat::ui::SpinButton* spin = GetSpin(IDC_DURATION_SPIN))
        spin->SetDeltaHandler([this, spin](int position, int delta) {
            spin->SetPos(OnDurationSpin(position, delta));
            // The step is made here, going round at either end.
            return true;
        });
    // Ids that the dialog does not have are skipped, so the list may name more controls than are
    // present.
    for (int id : {2, 2995, 3450, 3207, 3442, 3443, 3444, 3445, 3446, 3447, 3448, 3449, 3451, 3453, 3454, 3455,
                   3456, 3457, 3458, 3459, 3460, 3580, 4135, 4136, 4141, 4249, 4282, 4284, 4300, 4351, 4817})
        if (GetDlgItem(id))
            SetToolTip(id, ToolTipText(id));
}

void CDlgNewLogo::TakeTypedCopies()
{
    if (!IsDlgButtonChecked(IDC_VALIDATION))
        return;
    // strtol reads the number at the start of the text: "12 x" gives 12, and an empty or wordy
    // field gives 0. A stored 0 makes PrintMarkedLogos print no page for that logo, even when it
    // is marked.
    currentCopies = static_cast<int32_t>(std::strtol(GetDlgItemText(IDC_COPIES).c_str(), nullptr, 10));
    // Logo numbers start at 1 and list positions at 0. The size test matters because copiesList is
    // cleared when validation ends.
    if (zoomLogo >= 1 && static_cast<std::size_t>(zoomLogo) <= copiesList.size())
        copiesList[static_cast<std::size_t>(zoomLogo) - 1] = currentCopies;
}

void CDlgNewLogo::ShowZoomLogoValidation()
{
    if (!IsDlgButtonChecked(IDC_VALIDATION))
        return;
    // The painter reads the group shown when it is not open yet; its texts are needed now.
    if (!openGroup && !ReadOpenGroup())
        return;
    // With zoomLogo at 0 the subtraction wraps to a huge index, which is why the tests below check
    // zoomLogo before the index is used.
    const auto index = static_cast<std::size_t>(zoomLogo - 1);
    if (zoomLogo >= 1 && index < copiesList.size()) {
        SetDlgItemText(IDC_COPIES, std::to_string(copiesList[index]));
        // OnToggleMark stores currentCopies into the list, so it has to follow the logo shown;
        // otherwise marking this logo would give it the count of the previous one.
        currentCopies = copiesList[index];
    }
    if (zoomLogo >= 1 && index < openGroup->m_logoTexts.size()) {
        description = openGroup->m_logoTexts[index];
        // The price shown is the one stored with the logo.
        const SElem* logo = openGroup->GetLogo(zoomLogo);
        price = logo ? plat::text::Format("$%.2f", logo::Price(*logo)) : std::string();
    }
    UpdateData(false);
}

void CDlgNewLogo::OnRoughView()
{
    // The flag is kept in the settings and not in the dialog, so it outlives this window.
    EditSettings().WireFrameMode = !CurrentSettings().WireFrameMode;
    if (QDialog* window = Window())
        window->update();
}

void CDlgNewLogo::OnBackground()
{
    StopBlinkTimer();
    if (!IsDlgButtonChecked(IDC_VALIDATION))
        return;
    if (zoomLogo < 1 || static_cast<std::size_t>(zoomLogo) > backgrounds.size())
        return;
    // The whole list goes in together with the number of the logo, which starts at 1. The page
    // area is redrawn only for a positive result.
    if (CBkgSheet::EditPageBackgrounds(backgrounds, zoomLogo, Window()) > 0)
        InvalidatePageArea();
}

void CDlgNewLogo::OnExportLogo()
{
    Question question(Window());
    question.SetPrompt(IDS_EXPORT_WHICH);
    if (question.DoModal() != IDOK || !openGroup)
        return;
    SElem* logo = openGroup->GetLogo(question.answer);
    SDoc* doc = ownerView ? ownerView->GetDocument() : nullptr;
    if (!logo || !doc)
        return;
    // The document takes ownership of what it is given, so it gets a copy and the open group keeps
    // its own logo.
    std::unique_ptr<SElem> clone = logo->Clone();
    // The copy must be the only selected element: DeleteSelection below removes whatever is
    // selected, and would otherwise take the user's own elements with it.
    doc->DeselectAllElements();
    clone->Select(true);
    doc->AddElement(std::move(clone), true);
    ownerView->RunCommand(cmd::Export);
    doc->DeleteSelection(ownerView);
}

void CDlgNewLogo::OnShowGroup()
{
    // The collection and menu steps below may change the current file, so its name is kept here
    // and put back just before OpenGroup.
    const std::string shownFile = currentGroupFile;
    for (int id : {IDC_KEYWORD_LINE, IDC_GROUP_BOXES, IDC_CART_ICON})
        ShowItem(id, false);
    const std::string groupPath = OpenGroupPath();
    if (openGroup) {
        openGroup->PeekGroup(groupPath);
        ResolveGroupPath(groupPath);
        // The owner name of a shop group is the name of its collection.
        if (!openGroup->m_ownerName.empty())
            SelectCollection(openGroup->m_ownerName);
    }
    SelectCollectionOfPath(groupPath);
    zoomMode = 0;
    zoomLogo = 1;
    OnMenu();
    OnCollectionChange();
    searchResultsMode = 0;
    currentGroupFile = shownFile;
    SyncPurchaseBoxes(FirstLogoOfPage(1));
    OpenGroup();
}
