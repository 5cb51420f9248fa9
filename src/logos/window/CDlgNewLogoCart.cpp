// The logo library as a shop: while a priced group is shown the user marks single logos or the
// whole group for purchase; the cart keeps them with their prices and the dialog shows the
// total. The price and the description of the zoomed logo and the group price are edited here.

#include "logos/window/CDlgNewLogo.h"

#include "logos/CLogo.h"
#include "platform/Errors.h"

#include <QLineEdit>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Keeps the cart for a group shown for sale, and the prices it draws on. ConnectCartControls ties
// boxes, buttons and edits to their handlers; the purchase handlers add or remove entries for the
// open group, and UpdateCartTotal then sums the cart afresh. An entry stands for one logo or, with
// wholeGroup set, for the whole group, and is found again by its group file path and logo number.
// Prices are copied into an entry when it is added, so the edit handlers, which write to the open
// group, leave existing entries as they were.
constexpr int IDC_PRICE = 4269;
constexpr int IDC_DESCRIPTION = 3993;
constexpr int IDC_GROUP_PRICE = 4329;
constexpr int IDC_BUY_GROUP = 4327;
constexpr int IDC_BUY_ZOOMED = 4372;
constexpr int IDC_INFORMATION = 4320;
constexpr double LowestGroupPrice = 1.0;
constexpr double HighestGroupPrice = 50.0;
constexpr double DefaultGroupPrice = 2.0;

// The comparison is on the text of the paths, without touching the disk: "a/./b.pic" equals
// "a/b.pic", but two names linked to one file count as different.
bool SameGroupFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// A price typed by the user: the text after the first "$", read as the C library reads a
// real number (blanks skipped, the longest number taken, 0 when there is none).
double ParsePrice(const std::string& text)
{
    const std::size_t dollar = text.find('$');
    const std::string number = dollar == std::string::npos ? text : text.substr(dollar + 1);
    // "$12.50 net" gives 12.5; a lone "$" gives 0.
    return std::strtod(number.c_str(), nullptr);
}

// Logo numbers count from 1 while the lists count from 0: a list of 5 accepts 1 to 5. Testing for
// less than 1 first keeps a negative number from turning huge in the unsigned cast.
void CheckIndex(const std::vector<double>& list, int32_t number)
{
    if (number < 1 || static_cast<std::size_t>(number) > list.size())
        throw plat::InvalidArgException("no logo with this number");
}

// The cart entry of logo `number` of the group read from `path`, at the group's stored prices.
SAchatLogo CartEntryOf(CLogo& group, const std::string& path, int32_t number)
{
    group.CollectLogoPrices();
    // The check follows CollectLogoPrices so that it tests the same list the price is then read
    // from.
    CheckIndex(group.m_prices, number);
    SAchatLogo entry;
    entry.logoNumber = number;
    entry.groupFilePath = path;
    entry.logoPrice = group.m_prices[static_cast<std::size_t>(number) - 1];
    entry.groupPrice = group.m_groupPrice;
    entry.firstLogoName = group.GetFirstLogoName();
    return entry;
}

} // namespace

void CDlgNewLogo::ConnectCartControls()
{
    for (int position = 1; position <= LogosPerPage; ++position)
        OnCommand(CartMarkIds[position - 1], [this, position] { OnPurchaseBox(position); });
    OnCommand(IDC_BUY_GROUP, [this] { OnPurchaseGroup(); });
    OnCommand(IDC_BUY_ZOOMED, [this] { OnPurchaseZoomedLogo(); });
    // Only what the user types counts: the program's own writes to the edits do not.
    if (auto* edit = Item<QLineEdit>(IDC_PRICE))
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { OnLogoPriceChange(); });
    if (auto* edit = Item<QLineEdit>(IDC_DESCRIPTION))
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { OnDescriptionChange(); });
    // The group price is checked once it is typed in full.
    if (auto* edit = Item<QLineEdit>(IDC_GROUP_PRICE))
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { OnGroupPriceChange(); });
    ConnectCollectionControls();
}

// Adding, removing and looking up all take the path from here, so an entry is searched for under
// the same path it was stored with.
std::string CDlgNewLogo::OpenGroupPath()
{
    if (openGroup && !openGroup->m_path.empty())
        return openGroup->m_path;
    return GetGroupFilePath();
}

bool CDlgNewLogo::IsLogoInCart(const std::string& groupPath, int32_t number) const
{
    return std::any_of(cart.begin(), cart.end(), [&](const SAchatLogo& entry) {
        // A whole-group entry answers for each logo of its group: once the group is bought, asking
        // for logo 7 gives true although no entry carries that number.
        return (entry.wholeGroup || entry.logoNumber == number) && SameGroupFile(entry.groupFilePath, groupPath);
    });
}

void CDlgNewLogo::AddPageLogoToCart(int32_t position)
{
    if (!openGroup)
        return;
    // Pages count from 1: position 2 of page 1 is logo 2, and position 2 of page 3 is logo 2 plus
    // two full pages.
    const int32_t number = position + LogosPerPage * currentPage - LogosPerPage;
    const std::string path = OpenGroupPath();
    if (IsLogoInCart(path, number))
        return;
    // CartEntryOf throws when the group has no price for that number; the cart is then left
    // unchanged.
    cart.push_back(CartEntryOf(*openGroup, path, number));
    UpdateCartTotal();
}

void CDlgNewLogo::RemoveLogoFromCart(const std::string& groupPath, int32_t number)
{
    const auto found = std::find_if(cart.begin(), cart.end(), [&](const SAchatLogo& entry) {
        // A logo covered by a whole-group entry is not found here, so the call changes nothing;
        // that case goes through RemoveGroupFromCart.
        return !entry.wholeGroup && entry.logoNumber == number && SameGroupFile(entry.groupFilePath, groupPath);
    });
    if (found == cart.end())
        return;
    cart.erase(found);
    UpdateCartTotal();
}

void CDlgNewLogo::RemoveGroupFromCart(const std::string& groupPath)
{
    cart.erase(std::remove_if(cart.begin(), cart.end(),
                              [&](const SAchatLogo& entry) { return SameGroupFile(entry.groupFilePath, groupPath); }),
               cart.end());
    UpdateCartTotal();
}

void CDlgNewLogo::AddGroupToCart()
{
    if (!openGroup)
        return;
    const std::string path = OpenGroupPath();
    // Single logos of the group and an earlier purchase of it leave first; otherwise they would be
    // added to the total on top of the group price.
    RemoveGroupFromCart(path);
    SAchatLogo entry;
    entry.logoNumber = 0;
    entry.groupFilePath = path;
    entry.logoPrice = openGroup->m_groupPrice;
    entry.groupPrice = openGroup->m_groupPrice;
    entry.wholeGroup = 1;
    entry.firstLogoName = openGroup->GetFirstLogoName();
    cart.push_back(entry);
    UpdateCartTotal();
}

void CDlgNewLogo::OnPurchaseBox(int32_t position)
{
    if (position < 1 || position > LogosPerPage || !openGroup)
        return;
    // The box already shows its new state here, so ticked means the user has just asked for the
    // logo.
    if (IsDlgButtonChecked(CartMarkIds[position - 1])) {
        AddPageLogoToCart(position);
    } else if (IsDlgButtonChecked(IDC_BUY_GROUP)) {
        // A logo taken out of a group bought whole takes the whole group out.
        RemoveGroupFromCart(OpenGroupPath());
        CheckDlgButton(IDC_BUY_GROUP, false);
        for (int id : CartMarkIds)
            CheckDlgButton(id, false);
    } else {
        RemoveLogoFromCart(OpenGroupPath(), position + LogosPerPage * currentPage - LogosPerPage);
    }
    if (HasWindow())
        UpdateData(false);
}

void CDlgNewLogo::OnPurchaseGroup()
{
    if (!openGroup)
        return;
    const bool buy = IsDlgButtonChecked(IDC_BUY_GROUP);
    if (buy)
        AddGroupToCart();
    else
        RemoveGroupFromCart(OpenGroupPath());
    for (int id : CartMarkIds)
        CheckDlgButton(id, buy);
    UpdateCartTotal();
}

void CDlgNewLogo::OnPurchaseZoomedLogo()
{
    if (!pricedGroup || !openGroup)
        return;
    const int32_t number = zoomLogo;
    const std::string path = OpenGroupPath();
    // A logo already in the cart, alone or through its group, gets no second entry, but its cart
    // icon is still shown in zoom mode.
    if (!IsLogoInCart(path, number))
        cart.push_back(CartEntryOf(*openGroup, path, number));
    if (zoomMode)
        ShowItem(IDC_CART_ICON, true);
    UpdateCartTotal();
}

void CDlgNewLogo::SyncPurchaseBoxes(int32_t firstNumber)
{
    // Box k stands for logo firstNumber + k: with firstNumber 10, the third box shows whether logo
    // 12 is in the cart.
    const std::string path = OpenGroupPath();
    for (int k = 0; k < LogosPerPage; ++k)
        CheckDlgButton(CartMarkIds[k], IsLogoInCart(path, firstNumber + k));
}

void CDlgNewLogo::UpdateCartTotal()
{
    cartTotal = 0.0;
    // A group bought whole counts once at its group price, whatever its number of logos: a logo at
    // 3.5 and a group at 20 make 23.5.
    for (const SAchatLogo& entry : cart)
        cartTotal += entry.wholeGroup ? entry.groupPrice : entry.logoPrice;
    if (HasWindow())
        UpdateData(false);
}

void CDlgNewLogo::OnLogoPriceChange()
{
    if (HasWindow())
        UpdateData(true);
    if (!openGroup)
        return;
    const double value = ParsePrice(price);
    // Logos without a price yet get 0. The max keeps a negative count from becoming a huge size,
    // and the list is not shortened here.
    if (openGroup->m_prices.size() < static_cast<std::size_t>(std::max(openGroup->m_logoCount, 0)))
        openGroup->m_prices.resize(static_cast<std::size_t>(openGroup->m_logoCount));
    CheckIndex(openGroup->m_prices, zoomLogo);
    // This runs at each keystroke, so typing "$12" stores 1 and then 12.
    openGroup->m_prices[static_cast<std::size_t>(zoomLogo) - 1] = value;
    modified = 1;
}

void CDlgNewLogo::OnGroupPriceChange()
{
    if (HasWindow())
        UpdateData(true);
    // A price outside the shop's range is replaced by the default price, in the group and on
    // the screen alike.
    if (groupPrice < LowestGroupPrice || groupPrice > HighestGroupPrice)
        groupPrice = DefaultGroupPrice;
    if (openGroup)
        openGroup->m_groupPrice = groupPrice;
    if (HasWindow())
        UpdateData(false);
}

void CDlgNewLogo::OnDescriptionChange()
{
    StopBlinkTimer();
    if (HasWindow())
        UpdateData(true);
    if (!openGroup)
        return;
    if (zoomLogo < 1)
        throw plat::InvalidArgException("no logo with this number");
    // The list grows to the larger of the two numbers: with 10 logos and logo 3 zoomed it gets 10
    // texts, with logo 12 zoomed it gets 12.
    if (openGroup->m_logoTexts.size() < static_cast<std::size_t>(zoomLogo))
        openGroup->m_logoTexts.resize(static_cast<std::size_t>(std::max(zoomLogo, openGroup->m_logoCount)));
    openGroup->m_logoTexts[static_cast<std::size_t>(zoomLogo) - 1] = description;
    modified = 1;
}

void CDlgNewLogo::OnMouseMove(plat::Point point)
{
    if (!pricedGroup)
        return;
    const plat::Rect area = PageAreaRect();
    if (point.x < area.left || point.x > area.right || point.y < area.top || point.y > area.bottom)
        return;
    selectedPosition = CLogo::GetQuadrant(point.x, point.y, area.left, area.top, area.right, area.bottom);
    // Moving within the same position stops here, so the dialog is refreshed when the pointer
    // reaches another logo and not at each mouse event.
    if (selectedPosition == -1 || selectedPosition == lastHoveredPosition)
        return;
    if (selectedPosition >= 1 && static_cast<std::size_t>(selectedPosition) <= informationLines.size())
        information = informationLines[static_cast<std::size_t>(selectedPosition) - 1];
    lastHoveredPosition = selectedPosition;
    if (HasWindow())
        UpdateData(false);
}
