// The two views of the logo library and the moves between them: the list of the collection's
// groups, opening a group and its neighbours, the page buttons, the caption, the group's
// stored thumbnail and presentation file, and the clearing of the group data.

#include "logos/window/CDlgNewLogo.h"

#include "logos/CLogo.h"
#include "platform/archive/Archive.h"
#include "platform/archive/DiskFile.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/settings/IniFile.h"
#include "platform/system/FolderNames.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "settings/ProgramFolders.h"

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

constexpr int IDS_DOUBLE_CLICK_HINT = 2995; // "Double cliquer sur une image pour visualiser les logos"
constexpr int IDS_ZOOM = 2488;              // "Zoom"
constexpr std::size_t BackgroundValues = 15;

// Accepts both kinds of separator; a path without one comes back whole, and a path ending in one
// gives an empty string.
std::string LastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    // Qt compares the decoded text, so case is also ignored for accented letters.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
}

// An empty or missing file opens nothing.
bool OpenNonEmpty(plat::DiskFile& file, const std::string& path)
{
    return file.TryOpen(path, plat::DiskFile::Mode::Read) && file.GetLength() > 0;
}

QListWidget* GroupList(const CDlgNewLogo& dialog)
{
    return dialog.Item<QListWidget>(CDlgNewLogo::IDC_GROUP_LIST);
}

int32_t PagesOf(int32_t logos)
{
    // Rounds up, so a partly filled last page counts: if a page held 10 logos, 21 of them would
    // give (21 + 9) / 10 = 3 pages, and none would give 0.
    return (logos + CDlgNewLogo::LogosPerPage - 1) / CDlgNewLogo::LogosPerPage;
}

void Focus(CDlgNewLogo& dialog, int id)
{
    if (QWidget* control = dialog.GetDlgItem(id))
        control->setFocus();
}

} // namespace

// ---- The list view --------------------------------------------------------------------------------

void CDlgNewLogo::RebuildGroupList()
{
    QListWidget* list = GroupList(*this);
    if (!list)
        return;
    // Clearing and refilling changes the current row; with the signals blocked, no selection
    // handler runs on a half-built list. The caller therefore has to choose a row itself
    // afterwards if one is wanted.
    QSignalBlocker block(list);
    list->clear();
    // Rows are added in the order of groups, and CreateGroup relies on this when it uses an index
    // into groups as a row number.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const SInfoLogo& entry = groups[i];
        QPixmap picture(48, 48);
        // The white square stays for entries whose thumbnail is absent or not allocated.
        picture.fill(Qt::white);
        if (entry.thumbnail && plat::imaging::IsAllocated(*entry.thumbnail))
            picture = QPixmap::fromImage(plat::imaging::ToQImage(*entry.thumbnail).scaled(48, 48));
        auto* item = new QListWidgetItem(QIcon(picture), QString::fromStdString(entry.displayName));
        item->setData(Qt::UserRole, QString::fromStdString(entry.displayName));
        // Makes the description editable in place; OnBeginLabelEdit and OnEndLabelEdit handle the
        // change.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        list->addItem(item);
    }
}

int CDlgNewLogo::GroupListCount() const
{
    const QListWidget* list = GroupList(*this);
    return list ? list->count() : 0;
}

std::string CDlgNewLogo::GroupListText(int item) const
{
    const QListWidget* list = GroupList(*this);
    if (!list || item < 0 || item >= list->count())
        return {};
    return list->item(item)->text().toStdString();
}

void CDlgNewLogo::SelectGroupListItem(int item)
{
    if (QListWidget* list = GroupList(*this))
        list->setCurrentRow(item);
}

void CDlgNewLogo::OnGroupListItemChanged(int item)
{
    // Qt reports row -1 when the list has no current item; the group chosen last then stays
    // current.
    if (item < 0)
        return;
    const std::string text = GroupListText(item);
    // The entry is looked up by the text on the row, not by its number; where several groups share
    // a description, the first one is taken.
    const auto found = std::find_if(groups.begin(), groups.end(),
                                    [&text](const SInfoLogo& entry) { return entry.displayName == text; });
    if (found == groups.end())
        return;
    // These three fields describe the current group together and have to change together: opening,
    // stepping to a neighbour and deleting all start from them.
    currentGroupIndex = static_cast<int32_t>(found - groups.begin());
    currentGroupName = found->displayName;
    currentGroupFile = found->fileName;
    CLogo reader;
    const std::string path = GetGroupFilePath();
    // The file itself is asked for the count and the lock state, so a change made since the
    // listing shows here.
    const int32_t logos = reader.PeekGroup(path);
    const int32_t kind = reader.ReadGroupKind(path);
    SetCaption(plat::text::Format("--> %d logo(s)", logos));
    SetButtonIcon(IDC_LOCK, kind != 0 ? IconLocked : IconUnlocked);
}

void CDlgNewLogo::OnGroupListDblClk()
{
    const QListWidget* list = GroupList(*this);
    if (list && list->currentRow() >= 0)
        OpenGroup();
}

void CDlgNewLogo::OnBeginLabelEdit(int item)
{
    // Kept for OnEndLabelEdit, which receives the new text but not the row it belongs to.
    editedLabelIndex = item;
}

void CDlgNewLogo::OnEndLabelEdit(const std::string& newText, bool cancelled)
{
    if (cancelled || newText.empty())
        return;
    // The row must still show its old text at this point, since that text is what finds the entry.
    const std::string oldText = GroupListText(editedLabelIndex);
    const auto found = std::find_if(groups.begin(), groups.end(), [&oldText](const SInfoLogo& entry) {
        return entry.displayName == oldText;
    });
    if (found == groups.end())
        return;
    found->displayName = newText;
    // Copied before the sort, after which the iterator may point to another group.
    const std::string fileName = found->fileName;
    std::stable_sort(groups.begin(), groups.end(), [](const SInfoLogo& a, const SInfoLogo& b) {
        return LessNoCase(a.displayName, b.displayName);
    });
    // Only the description in the catalogue changes; the group file keeps its name, which is the
    // key of the entry.
    plat::IniFile((std::filesystem::path(collectionFolder) / "NomLogo.ini"))
        .WriteString("Description", fileName, newText);
    RebuildGroupList();
}

// ---- Opening groups -------------------------------------------------------------------------------

bool CDlgNewLogo::OpenGroup()
{
    // Switches from the list to the pages of the current group. currentGroupFile and
    // currentGroupName must be set beforehand. A group without logos gives false before the layout
    // changes, so the view that was there remains, apart from the buttons hidden at the start.
    StopBlinkTimer();
    // The priced state is taken from the listing the group was chosen from; SetViewLayout and
    // UpdatePageButtons below read it.
    pricedGroup = shopListing;
    for (int id : {4332, 4336, 4351, 4667, 4381, 4372, 4377, 4375})
        ShowItem(id, false);
    ShowItem(IDC_ROUGH_VIEW, true);
    // Drops the group loaded before, so that its logos are not taken for those of the new one.
    openGroup.reset();

    CLogo reader;
    logoCount = reader.PeekGroup(GetGroupFilePath());
    if (logoCount == 0)
        pageCount = 0;
    currentPage = 1;
    zoomLogo = 1;
    if (logoCount < 1)
        return false;

    OpenPresentation(GetGroupFilePath());
    currentPage = 1;
    zoomLogo = 1;
    SetViewLayout(1);
    SetCaption(currentGroupName);
    // Needs logoCount and currentPage, both set above, and works out pageCount from them.
    UpdatePageButtons();
    ShowItem(IDC_SEARCH, true);
    // The hidden list is also disabled, and OnMenu has to enable it again on the way back.
    EnableItem(IDC_GROUP_LIST, false);
    for (int id : {IDC_MENU, IDC_NEXT, IDC_PREVIOUS})
        ShowItem(id, true);
    groupViewReady = 1;
    InvalidatePageArea();
    return true;
}

// Moves by one entry in the sorted list, forward with +1 and back with -1. False means there is no
// entry in that direction and nothing has changed; true means the current group has been moved.
bool CDlgNewLogo::OpenAdjacentGroup(int step)
{
    const int32_t count = static_cast<int32_t>(groups.size());
    const int32_t target = currentGroupIndex + step;
    if (target > count - 1 || target < 0)
        return false;
    const int32_t oldIndex = currentGroupIndex;
    currentGroupIndex = target;
    // File and name follow the index before OpenGroup runs, because it opens whatever these fields
    // name.
    currentGroupFile = groups[static_cast<std::size_t>(target)].fileName;
    currentGroupName = groups[static_cast<std::size_t>(target)].displayName;
    previousJumpsGroup = 1;

    if (!OpenGroup()) {
        // An empty group is passed over once: the entry beyond it, or back where the step began.
        int32_t second;
        if (step < 1)
            second = currentGroupIndex < 1 ? 0 : currentGroupIndex - 1;
        else
            second = currentGroupIndex + step < count - 1 ? currentGroupIndex + 1 : oldIndex;
        currentGroupIndex = second;
        currentGroupFile = groups[static_cast<std::size_t>(second)].fileName;
        currentGroupName = groups[static_cast<std::size_t>(second)].displayName;
        OpenGroup();
    }

    SetButtonIcon(IDC_NEXT, IconNextPage);
    SetButtonIcon(IDC_PREVIOUS, step < 1 ? IconPreviousPage : IconPreviousGroup);
    // OpenGroup starts on page 1, where UpdatePageButtons disables Previous if there are more
    // pages. It is enabled again here so that the user can go back to the group before.
    EnableItem(IDC_PREVIOUS, true);
    return true;
}

void CDlgNewLogo::OnMenu()
{
    // Returns from a group, a zoomed logo or search results to the list of groups. The entries are
    // kept, so nothing has to be read from the folder again.
    ShowItem(IDC_KEYWORD_LINE, false);
    SetButtonIcon(IDC_NEXT, IconNextPage);
    SetButtonIcon(IDC_PREVIOUS, IconPreviousPage);
    if (searchResultsMode)
        searchResultsMode = 0;
    for (int id : CartMarkIds)
        CheckDlgButton(id, false);
    CheckDlgButton(4327, false);

    // The loaded group and the position in it are dropped, while the current group's index, name
    // and file stay.
    openGroup.reset();
    selectedPosition = -1;
    groupViewReady = 0;
    SetViewLayout(0);
    SetCaption("");
    // Enabled before the focus is set further down, since a disabled widget does not accept it.
    EnableItem(IDC_GROUP_LIST, true);
    if (zoomMode) {
        SetButtonWords(IDC_ZOOM, plat::ui::LoadString(IDS_ZOOM));
        // Leaving the zoom puts back the button's words and the first logo, so the next group
        // opens on its pages.
        zoomLogo = 1;
        zoomMode = 0;
    }
    soundNames.clear();
    presentationSoundFlag = 0;
    presentationSound.clear();
    if (QWidget* list = GetDlgItem(IDC_GROUP_LIST))
        list->setFocus();
    InvalidatePageArea();
}

// ---- Layout, caption and page buttons --------------------------------------------------------------

void CDlgNewLogo::SetViewLayout(int groupView)
{
    // With 1 the buttons of an open group are shown, with any other value those of the list. Each
    // branch sets its controls explicitly, so it does not matter which view was there before; a
    // new button has to be entered in both.
    if (groupView == 1) {
        SetButtonIcon(3456, 2089);
        for (int id : {3458, 4282, 4135, 4136, 4141, 4284, 3455, IDC_QUIT, IDC_GROUP_LIST, 3443, 3442, 3444,
                       4332, 3456, 3457, 3580})
            ShowItem(id, false);
        ShowItem(IDC_ZOOM, !pricedGroup);
        // A priced group offers neither zoom nor deletion.
        if (!pricedGroup) {
            ShowItem(IDC_DELETE, true);
            ShowItem(IDC_VALIDATION, true);
            ShowItem(IDC_EXPORT, false);
        } else {
            ShowItem(IDC_DELETE, false);
        }
        for (int id : {IDC_MENU, IDC_NEXT, IDC_PREVIOUS})
            ShowItem(id, true);
        return;
    }

    for (int id : {4375, 4381, 4372, 4377, 4379, 4249})
        ShowItem(id, false);
    SetButtonIcon(3456, 2091);
    for (int id :
         {4296, 4325, 4323, 4609, 4320, 4327, 4492, 4329, 4269, 4494, 4321, 4326, 3450, 3446, 3445, 3447})
        ShowItem(id, false);
    CheckDlgButton(IDC_ZOOM, false);
    for (int id : {IDC_QUIT, IDC_COLLECTIONS, IDC_GROUP_LIST})
        ShowItem(id, true);
    // The listing state decides about the collection picture, while pricedGroup, taken over from
    // it when a group is opened, decides about the editing buttons further down.
    if (shopListing) {
        ShowItem(IDC_COLLECTION_PICTURE, true);
        ShowItem(4667, false);
    } else {
        ShowItem(IDC_COLLECTION_PICTURE, false);
    }
    if (useDatabase) {
        ShowItem(IDC_SEARCH, true);
        ShowItem(IDC_REBUILD, true);
    } else {
        EnableItem(IDC_REBUILD, false);
        ShowItem(IDC_REBUILD, false);
    }
    // The buttons that change the collection, among them those for thumbnails and conversion, are
    // shown for unpriced groups only.
    if (!pricedGroup)
        for (int id : {3442, 3456, 4135, 4136, 4141, 3443, 3444, 3458, 4817})
            ShowItem(id, true);
    for (int id : {3449, 3448, 4368, 3455, 4282, 3457, 3580})
        ShowItem(id, false);
}

void CDlgNewLogo::SetCaption(const std::string& suffix)
{
    // The suffix follows the folder name directly: the folder "Cars" with "--> 12 logo(s)" gives
    // "Cars--> 12 logo(s)" and then the hint.
    const std::string caption =
        LastComponent(collectionPath) + suffix + "   " + plat::ui::LoadString(IDS_DOUBLE_CLICK_HINT);
    if (QDialog* window = Window())
        window->setWindowTitle(QString::fromStdString(caption));
}

// Sets Next and Previous for the present position in one of three modes: pages of a group, one
// zoomed logo, or search results. The page mode also renews pageCount, which OnNext and OnPrevious
// use to recognise the last page.
void CDlgNewLogo::UpdatePageButtons()
{
    const int32_t lastEntry = static_cast<int32_t>(groups.size()) - 1;
    if (!zoomMode) {
        pageCount = PagesOf(logoCount);
        // With a single page there is nothing to turn, so both buttons lead straight to the
        // neighbouring groups. Setting both flags makes the first press jump.
        if (currentPage == pageCount && pageCount == 1) {
            if (pricedGroup) {
                EnableItem(IDC_NEXT, false);
                EnableItem(IDC_PREVIOUS, false);
            } else {
                // Next needs an entry after this one and Previous one before it: with three groups
                // and index 2, only Previous is enabled.
                EnableItem(IDC_NEXT, currentGroupIndex < lastEntry);
                EnableItem(IDC_PREVIOUS, currentGroupIndex > 0);
                SetButtonIcon(IDC_PREVIOUS, IconPreviousGroup);
                SetButtonIcon(IDC_NEXT, IconNextGroup);
                nextJumpsGroup = 1;
                previousJumpsGroup = 1;
            }
        } else if (currentPage <= 1) {
            Focus(*this, IDC_NEXT);
            EnableItem(IDC_NEXT, true);
            EnableItem(IDC_PREVIOUS, false);
        } else if (currentPage >= pageCount) {
            Focus(*this, IDC_PREVIOUS);
            EnableItem(IDC_NEXT, false);
            EnableItem(IDC_PREVIOUS, true);
        } else {
            Focus(*this, IDC_NEXT);
            EnableItem(IDC_NEXT, true);
            EnableItem(IDC_PREVIOUS, true);
        }
    } else if (!searchResultsMode) {
        const int32_t z = zoomLogo;
        const int32_t c = logoCount;
        // The test for 1 leaves a group with a single logo to the branch below, where both buttons
        // are disabled.
        if (z == c && z != 1) {
            Focus(*this, IDC_PREVIOUS);
            EnableItem(IDC_NEXT, false);
            EnableItem(IDC_PREVIOUS, true);
        } else if (z == 1 && c > 1) {
            Focus(*this, IDC_NEXT);
            EnableItem(IDC_NEXT, true);
            EnableItem(IDC_PREVIOUS, false);
        } else if (z == 1 && c == 1) {
            EnableItem(IDC_NEXT, false);
            EnableItem(IDC_PREVIOUS, false);
        } else {
            Focus(*this, IDC_NEXT);
            EnableItem(IDC_NEXT, true);
            EnableItem(IDC_PREVIOUS, true);
        }
    } else {
        ShowItem(IDC_ROUGH_VIEW, true);
        for (int id : {IDC_DELETE, IDC_VALIDATION, IDC_EXPORT, IDC_ZOOM})
            ShowItem(id, false);
        ShowItem(IDC_MENU, true);
        // The two ends are tested separately, so a single result, being both first and last,
        // disables both buttons. In the middle both are enabled and the focus ends on Previous.
        if (currentSearchResult < static_cast<int32_t>(searchResults.size()) - 1) {
            Focus(*this, IDC_NEXT);
            EnableItem(IDC_NEXT, true);
            EnableItem(IDC_PREVIOUS, true);
        } else {
            EnableItem(IDC_NEXT, false);
        }
        if (currentSearchResult <= 0) {
            EnableItem(IDC_PREVIOUS, false);
        } else {
            Focus(*this, IDC_PREVIOUS);
            EnableItem(IDC_PREVIOUS, true);
        }
    }
    // Comes last, because the branches above and SetViewLayout may have shown these buttons.
    if (IsPartnerCollectionSelected())
        for (int id : {IDC_DELETE, IDC_PRESENTATION, IDC_VALIDATION})
            ShowItem(id, false);
}

// Goes one page, logo or search result forward. At the last page the first press only changes the
// button to "next group", and a second press opens that group; nextJumpsGroup remembers which
// press it is.
void CDlgNewLogo::OnNext()
{
    ShowItem(IDC_CART_ICON, false);
    lastHoveredPosition = -1;
    // Moving forward cancels a pending jump back; OpenAdjacentGroup sets the flag again if this
    // press ends in another group.
    previousJumpsGroup = 0;

    if (!zoomMode) {
        EnableItem(IDC_PREVIOUS, true);
        SetButtonIcon(IDC_PREVIOUS, IconPreviousPage);
        // Raised first and compared afterwards: of 3 pages, page 2 becomes 3 and is drawn, while
        // page 3 becomes 4, is set back to 3 and leads to the group change below.
        ++currentPage;
        if (currentPage <= pageCount) {
            if (pricedGroup)
                SyncPurchaseBoxes(FirstLogoOfPage(currentPage));
            InvalidatePageArea();
            nextJumpsGroup = 0;
            return;
        }
        currentPage = pageCount;
        if (pricedGroup)
            SyncPurchaseBoxes(FirstLogoOfPage(currentPage));
        Focus(*this, IDC_PREVIOUS);
        if (!nextJumpsGroup) {
            SetButtonIcon(IDC_NEXT, IconNextGroup);
        } else if (OpenAdjacentGroup(+1)) {
            SetButtonIcon(IDC_NEXT, IconNextPage);
            InvalidatePageArea();
        } else {
            EnableItem(IDC_NEXT, false);
        }
        nextJumpsGroup = 1;
        return;
    }

    // While the presentation button is pressed, the zoomed logo cannot be changed by hand.
    if (IsDlgButtonChecked(IDC_PRESENTATION))
        return;
    // Taken over before the position moves, while zoomLogo and the search result still denote the
    // logo on screen.
    TakeTypedCopies();
    if (searchResultsMode) {
        if (StepSearchResult(+1))
            InvalidatePageArea();
        return;
    }
    // The last logo of the group is followed by the next group, where OpenGroup sets zoomLogo back
    // to 1.
    if (zoomLogo >= logoCount) {
        if (OpenAdjacentGroup(+1))
            nextJumpsGroup = 0;
        openGroup.reset();
        InvalidatePageArea();
        return;
    }
    ++zoomLogo;
    InvalidatePageArea();
    if (openGroup)
        ShowLogoKeywords(zoomLogo);
    UpdatePageButtons();
    ShowZoomLogoValidation();
}

// The counterpart of OnNext. On page 1 the first press offers the group before and the next one
// opens it, with previousJumpsGroup as the memory between them. In the zoom it stops at the first
// logo and does not change groups.
void CDlgNewLogo::OnPrevious()
{
    ShowItem(IDC_CART_ICON, false);
    lastHoveredPosition = -1;
    SetButtonIcon(IDC_NEXT, IconNextPage);
    nextJumpsGroup = 0;

    if (!zoomMode) {
        // The old page is kept to tell whether the last page is being left, which enables Next
        // again, and whether the picture has changed at all.
        const int32_t old = currentPage;
        --currentPage;
        if (currentPage > 1) {
            if (pricedGroup)
                SyncPurchaseBoxes(FirstLogoOfPage(currentPage));
            if (old == pageCount)
                EnableItem(IDC_NEXT, true);
            InvalidatePageArea();
            previousJumpsGroup = 0;
            return;
        }
        if (pricedGroup)
            SyncPurchaseBoxes(FirstLogoOfPage(1));
        if (old == pageCount && pageCount > 1)
            EnableItem(IDC_NEXT, true);
        // Reached from page 2, which turns to page 1, and from page 1, where the lowered number 0
        // has to be corrected.
        currentPage = 1;
        if (!pricedGroup) {
            // Coming from page 2 the flag is still 0, so that press only changes the icon below.
            // Pressed again on page 1, it opens the previous group, which starts on its own first
            // page.
            if (currentGroupIndex > 0 && previousJumpsGroup) {
                OpenAdjacentGroup(-1);
                InvalidatePageArea();
                EnableItem(IDC_PREVIOUS, true);
            } else if (currentGroupIndex > 0) {
                EnableItem(IDC_PREVIOUS, true);
                SetButtonIcon(IDC_PREVIOUS, IconPreviousGroup);
            } else {
                EnableItem(IDC_PREVIOUS, false);
            }
            previousJumpsGroup = 1;
        }
        // Arriving from page 2 needs a redraw; a press on page 1 has drawn already if it changed
        // the group.
        if (old > 1)
            InvalidatePageArea();
        Focus(*this, IDC_NEXT);
        return;
    }

    if (IsDlgButtonChecked(IDC_PRESENTATION))
        return;
    TakeTypedCopies();
    if (searchResultsMode) {
        if (StepSearchResult(-1))
            InvalidatePageArea();
        return;
    }
    if (zoomLogo > 1) {
        --zoomLogo;
        if (zoomLogo < logoCount)
            EnableItem(IDC_NEXT, true);
        if (zoomLogo == 1) {
            EnableItem(IDC_PREVIOUS, false);
            Focus(*this, IDC_NEXT);
        }
        InvalidatePageArea();
        if (openGroup)
            ShowLogoKeywords(zoomLogo);
    }
    ShowZoomLogoValidation();
}

void CDlgNewLogo::InvalidatePageArea()
{
    QDialog* window = Window();
    if (!window)
        return;
    // Asks for a repaint slightly larger than the page area, so that marks drawn just over its
    // edge are renewed too. Qt paints later, when control returns to the event loop.
    const plat::Rect area = PageAreaRect();
    window->update(QRect(QPoint(area.left - 3, area.top - 1), QPoint(area.right + 3, area.bottom + 1)));
}

plat::Rect CDlgNewLogo::PageAreaRect() const
{
    const QWidget* area = GetDlgItem(IDC_PAGE_AREA);
    if (!area)
        return {};
    const QRect r = area->geometry();
    // Right and bottom lie one past the last pixel, so they are computed from the size: left 10
    // and width 100 give 110, whereas QRect::right() would give 109.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// ---- Group files ---------------------------------------------------------------------------------

bool CDlgNewLogo::ReadGroupThumbnail(const std::string& fileName, plat::imaging::Bitmap& bitmap)
{
    plat::DiskFile file;
    // Only the last part of the name is used, so the file is looked for in the collection folder
    // itself.
    if (!OpenNonEmpty(file, plat::system::PathInFolder(collectionFolder, LastComponent(fileName))))
        return false;
    try {
        plat::Archive archive(file, plat::Archive::Mode::Load);
        const int32_t version = archive.ReadInt32();
        archive.ReadInt32(); // kind
        archive.ReadInt32(); // logo count
        // The fields before the picture depend on the version: 2 has one number here, 3 has two
        // texts and a number, and other versions have nothing. They have to be read in this order,
        // or everything after them is misplaced.
        if (version == 2) {
            archive.ReadDouble();
        } else if (version == 3) {
            archive.ReadString();
            archive.ReadString();
            archive.ReadDouble();
        }
        // Any value but 1 means that no thumbnail follows.
        if (archive.ReadInt32() != 1)
            return false;
        const int32_t width = archive.ReadInt32();
        const int32_t height = archive.ReadInt32();
        const int32_t bits = archive.ReadInt32();
        archive.ReadInt32();
        archive.ReadInt32();
        if (width <= 0 || height <= 0 || bits <= 0 || bits > 32)
            return false;
        // Rows are stored without padding and rounded up to whole bytes: 10 pixels of 1 bit take
        // (10 + 7) / 8 = 2 bytes. The 64-bit calculation cannot overflow here.
        const uint64_t rowBytes = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 7) / 8;
        // Checks that the file can hold the claimed height before memory is reserved. Dividing
        // avoids the product of height and row length; rowBytes is at least 1, since width and
        // bits are positive.
        if (static_cast<uint64_t>(height) > archive.BytesRemaining() / rowBytes)
            return false;
        plat::imaging::Bitmap picture;
        if (plat::imaging::CreateBitmap(picture, width, height, bits, plat::imaging::order::Bgr, 0) !=
            plat::imaging::status::Success)
            return false;
        std::vector<uint8_t> row(static_cast<std::size_t>(rowBytes));
        for (int32_t y = 0; y < height; ++y) {
            archive.ReadBytes(row.data(), row.size());
            // The bitmap's rows may have another length than the stored ones, so each is copied to
            // its own start and no further than the shorter of the two.
            const std::size_t kept =
                std::min<std::size_t>(row.size(), static_cast<std::size_t>(picture.bytesPerLine));
            if (kept > 0)
                std::memcpy(picture.data.data() + static_cast<std::size_t>(y) * picture.bytesPerLine,
                            row.data(), kept);
        }
        // Handed over only once every row has been read; on any failure the caller's bitmap stays
        // as it was.
        bitmap = std::move(picture);
        return true;
    } catch (const plat::ArchiveException&) {
        return false;
    } catch (const plat::FileException&) {
        return false;
    }
}

bool CDlgNewLogo::IsGroupKind3(const std::string& groupPath)
{
    plat::DiskFile file;
    if (!OpenNonEmpty(file, groupPath))
        return false;
    try {
        plat::Archive archive(file, plat::Archive::Mode::Load);
        // The version comes first in the file and the kind second, so one number is skipped. A
        // file that cannot be read counts as not being of kind 3.
        archive.ReadInt32();
        return archive.ReadInt32() == 3;
    } catch (const plat::ArchiveException&) {
        return false;
    } catch (const plat::FileException&) {
        return false;
    }
}

bool CDlgNewLogo::IsPartnerCollectionSelected()
{
    // The collection is recognised by the exact text of its row, so changing that text in the list
    // would bring the hidden buttons back.
    const auto* list = Item<plat::ui::ListBox>(IDC_COLLECTIONS);
    if (!list)
        return false;
    const int selected = list->GetCurSel();
    return selected >= 0 && list->GetText(selected) == "Glazoro";
}

void CDlgNewLogo::OpenPresentation(const std::string& groupPath)
{
    CLogo reader;
    // A negative count becomes 0, since it is turned into a vector size below.
    int32_t n = std::max(reader.PeekGroup(groupPath), 0);
    // A header may claim more logos than its file can hold: every logo has at least its
    // 4-byte keyword count there.
    std::error_code sizeError;
    const uintmax_t groupBytes = std::filesystem::file_size(groupPath, sizeError);
    // A file of 400 bytes can hold at most 100 logos, so a header claiming 5000 is cut to 100
    // before the vectors are sized. If the size cannot be read, no logos are assumed.
    if (sizeError || static_cast<uintmax_t>(n) > groupBytes / 4)
        n = sizeError ? 0 : static_cast<int32_t>(groupBytes / 4);
    const auto count = static_cast<std::size_t>(n);
    // Every list starts with defaults for count logos, so values of the group opened before do not
    // remain, even if there is no presentation file.
    durations.clear();
    soundNames.assign(count, std::string());
    backgrounds.assign(count, Def_BackGround());
    // Fills in only when no durations were read, so calling it at the end does not touch stored
    // ones.
    const auto defaultDurations = [this, count] {
        if (durations.empty())
            durations.assign(count, DefaultDuration);
    };

    // Follows the same rule as logogroups::PresentationPath, by which the file is found again when
    // the group is deleted.
    std::string presentationPath = groupPath;
    const std::size_t dot = presentationPath.find_last_of('.');
    const std::size_t slash = presentationPath.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        presentationPath.erase(dot);
    presentationPath += ".msc";

    plat::DiskFile file;
    if (!OpenNonEmpty(file, presentationPath)) {
        defaultDurations();
        return;
    }
    // A damaged file keeps what was read before the damage; the rest takes the defaults.
    try {
        plat::Archive archive(file, plat::Archive::Mode::Load);
        const int32_t version = archive.ReadInt32();
        const auto readSounds = [&] {
            presentationSoundFlag = archive.ReadInt32();
            // Version 0 stores the sound's name only if the flag is set; later versions store it
            // in any case. Reading it at the wrong time would shift all that follows.
            if (version != 0 || presentationSoundFlag != 0)
                presentationSound = archive.ReadString();
            const int32_t pairs = archive.ReadInt32();
            for (int32_t i = 0; i < pairs; ++i) {
                const int32_t index = archive.ReadInt32();
                // The text is read even if its index fits no logo, because the next pair begins
                // after it; it is then simply dropped.
                std::string sound = archive.ReadString();
                if (index >= 0 && static_cast<std::size_t>(index) < soundNames.size())
                    soundNames[static_cast<std::size_t>(index)] = std::move(sound);
            }
        };
        if (version == 0 || version == 1) {
            readSounds();
        } else if (version == 2 || version == 3) {
            if (version == 3) {
                const int32_t stored = archive.ReadInt32();
                // Each background takes 15 values of 4 bytes, that is 60 bytes, so 600 remaining
                // bytes allow at most 10. The check comes before the resize, so a damaged count
                // cannot ask for a huge vector.
                if (stored < 0 ||
                    static_cast<uint64_t>(stored) > archive.BytesRemaining() / (BackgroundValues * 4))
                    throw plat::ArchiveException(plat::ArchiveException::Cause::EndOfFile, "backgrounds");
                // The list grows for a while so that all stored backgrounds are read and the
                // sounds after them are found. With 5 logos and 8 stored, the last 3 are cut off
                // again; with 3 stored, the last 2 logos keep the default.
                if (stored > n)
                    backgrounds.resize(static_cast<std::size_t>(stored));
                for (int32_t b = 0; b < stored; ++b)
                    for (int32_t& value : backgrounds[static_cast<std::size_t>(b)].values)
                        value = archive.ReadInt32();
                backgrounds.resize(count);
            }
            readSounds();
            const uint32_t stored = archive.ReadCountChecked(4);
            for (uint32_t i = 0; i < stored; ++i)
                durations.push_back(archive.ReadInt32());
            // Brings the list to one duration per logo: surplus ones are dropped and absent ones
            // get the default.
            durations.resize(count, DefaultDuration);
        }
    } catch (const plat::ArchiveException&) {
        // The damage may have come while the list was enlarged, so it is brought back to one
        // background per logo.
        backgrounds.resize(count);
    } catch (const plat::FileException&) {
        backgrounds.resize(count);
    }
    // Versions 0 and 1 store no durations, and an unknown version is not read at all; both get the
    // defaults here.
    defaultDurations();
}

// ---- Clearing -------------------------------------------------------------------------------------

void CDlgNewLogo::ResetGroups(bool clearList)
{
    // Empties the data of all groups. With false the rows on screen stay, though their entries are
    // gone, and choosing one finds nothing until the groups are listed again.
    openGroup.reset();
    if (clearList) {
        // A running presentation steps through the data cleared below, so its timer is stopped
        // first.
        if (IsDlgButtonChecked(IDC_PRESENTATION) && presentationTimer)
            presentationTimer->Stop();
        if (QListWidget* list = GroupList(*this)) {
            // Without the blocker, emptying the list would report a changed row while the entries
            // are being taken away.
            QSignalBlocker block(list);
            list->clear();
        }
    }
    groups.clear();
    soundNames.clear();
    durations.clear();
    backgrounds.clear();
}

void CDlgNewLogo::ClearList(bool clearList)
{
    ResetGroups(clearList);
}
