// Painting of the logo library, and the work it does on the way: the thumbnails of the listed
// groups, the reading of the group shown, the controls of a priced group, the page of four
// logos or the zoomed logo with its presentation background and marks, and the slide show's
// timer.

#include "logos/window/CDlgNewLogo.h"
#include "logos/GroupPicture.h"

#include "dialoghelpers/CDialog3d.h"
#include "dialogs/CMusicBox.h"
#include "dialogs/CProgressDlg.h"
#include "logos/CLogo.h"
#include "logos/elements/GroupReadingFlag.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "platform/system/DefaultPrinter.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"

#include <QDialog>
#include <QListWidget>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

constexpr int IDS_INITIALISATION = 2527; // "Initialisation"
constexpr int IDS_BUY_THIS_LOGO = 2941;  // "Achetez ce logo pour seulement "
constexpr int IDS_GROUP_PRICE = 3004;    // "Prix groupe:"
constexpr int ShopHintString = 3030;     // "Cliquer ici pour le changement de Boutique-->"

// Both kinds of slash count as separators: "logos/set\a.dat" gives "a.dat". A name without a
// separator comes back whole, and a path that ends in one gives an empty text.
std::string LastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path)
{
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // missing. A folder is not a regular file and gives false too.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// A page area copy with its sides back in order.
IRect Ordered(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Insets can turn a narrow area inside out: in an area 20 wide, left + 16 lies beyond right -
    // 10, and the two sides are exchanged here.
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// A mark of the zoomed logo: the program's icon stands as a small framed letter.
void DrawMark(plat::gdi::DC& dc, int iconId, int32_t x, int32_t y)
{
    // An icon id without a case below keeps the question mark and is still framed.
    const char* letter = "?";
    switch (iconId) {
    case 2189: letter = "K"; break;          // keywords
    case 2102: letter = "V"; break;          // validated
    case 2090: letter = "x"; break;          // sound file missing
    case 2091: case 2089: letter = "S"; break; // sound
    case 2191: case 2192: case 2193: letter = "B"; break; // background
    default: break;
    }
    // The frame is 24 units a side, so a mark placed at right - 32 ends 8 units before the edge of
    // the page area.
    dc.Rectangle(plat::Rect{x, y, x + 24, y + 24});
    dc.TextOut(x + 8, y + 5, letter);
}

} // namespace

// Painting also does work that was put off: it loads thumbnails, reads the group on first need and
// restarts the slide show's timer. The modes are handled in a fixed order, list, page of logos,
// zoomed logo, then validation or presentation, and most of them return early, so a step added at
// the end does not run for every mode.
void CDlgNewLogo::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 5, 3);
    // The hint is drawn by one paint only; the next repaint wipes it.
    if (shopHintPending) {
        shopHintPending = false;
        dc.SetTextColor(0);
        dc.SetBkMode(plat::gdi::bkmode::Transparent);
        dc.TextOut(232, static_cast<int32_t>((ClientRect().bottom - ClientRect().top) / 1.7),
                   plat::ui::LoadString(ShopHintString));
    }

    // LoadThumbnails clears listPending itself, so this runs once for each time the list is marked
    // as pending.
    if (listPending)
        LoadThumbnails();

    if (!groupViewReady)
        return;
    // On failure ReadOpenGroup has already gone back through OnMenu, so nothing is left to draw
    // here.
    if (!openGroup && !ReadOpenGroup())
        return;

    if (zoomMode) {
        if (searchResultsMode)
            ShowLogoKeywords(zoomLogo);
        const bool inCart = IsLogoInCart(openGroup->m_path, zoomLogo);
        ShowItem(IDC_CART_ICON, inCart);
        CheckDlgButton(4372, inCart);
    }

    const plat::Rect area = PageAreaRect();
    // Texts are left out while the slide show is on, both in the plain and in the coloured drawing
    // below.
    const bool withText = !IsDlgButtonChecked(IDC_PRESENTATION);

    if (!zoomMode) {
        const IRect page = Ordered(area.left + 12, area.top, area.right + 8, area.bottom);
        openGroup->DrawPage(&dc, ownerView, page, currentPage, false, true, withText, &informationLines);
        if (pricedGroup) {
            ShowItem(IDC_NEXT, true);
            // Number of the last place on this page, counted over the whole group. With four logos
            // a page and 10 logos, page 3 gives 12: positions 4 and 3 yield 11 and 10, which reach
            // the count, so their marks are hidden, while position 2 yields 9 and is left alone.
            // Position 1 is not tested, as a page shown holds at least one logo.
            const int32_t last = currentPage * LogosPerPage;
            if (last > logoCount) {
                for (int position = 4; position >= 2; --position)
                    if (last - (4 - position) - 1 >= logoCount)
                        ShowItem(CartMarkIds[position - 1], false);
            } else {
                for (int id : CartMarkIds)
                    ShowItem(id, true);
                ShowItem(4320, true);
                ShowItem(4327, !searchResultsMode);
                ShowItem(4326, !searchResultsMode);
                ShowItem(4274, false);
                ShowItem(4328, false);
            }
        }
        return;
    }

    // Stays null in search results and for a logo without an entry. Each use below tests the
    // pointer first, and then values[0], which is nonzero when the background is switched on.
    const Def_BackGround* background = nullptr;
    if (!searchResultsMode && zoomLogo >= 1 && static_cast<std::size_t>(zoomLogo) <= backgrounds.size())
        background = &backgrounds[static_cast<std::size_t>(zoomLogo) - 1];

    if (IsDlgButtonChecked(IDC_PRINT_PAGE)) {
        const std::optional<plat::system::PrinterPage> printer = plat::system::DefaultPrinterPage();
        // Without a printer or its resolution there is no page to preview. The test also keeps the
        // divisions below from dividing by zero.
        if (!printer || printer->dotsPerInchX == 0 || printer->DotsPerInchDown() == 0)
            return;
        const double across = printer->dotsPerInchX;
        const double down = printer->DotsPerInchDown();
        // Turns printer dots into ten-thousandths of an inch: 300 dots at 600 per inch become
        // 5000. Across and down are converted with their own resolutions, which may differ.
        const auto units = [](double dots, double perInch) { return static_cast<int32_t>(dots / perInch * 10000.0); };
        const int32_t pageWidth = units(printer->widthDots, across);
        const int32_t pageHeight = units(printer->heightDots, down);
        // A driver that gives no printable width has the full width of the paper used in its
        // place; the height is treated likewise.
        const int32_t printableWidth =
            units(printer->printableWidthDots > 0 ? printer->printableWidthDots : printer->widthDots, across);
        const int32_t printableHeight =
            units(printer->printableHeightDots > 0 ? printer->printableHeightDots : printer->heightDots, down);
        const int32_t left = pageWidth - printableWidth - units(printer->printableLeftDots, across);
        const int32_t top = pageHeight - printableHeight - units(printer->printableTopDots, down);
        const IRect printable = Ordered(left, top, left + printableWidth, top + printableHeight);
        openGroup->DrawPrintPagePreview(&dc, ownerView, {area.left, area.top, area.right, area.bottom}, zoomLogo,
                                        printable, IsDlgButtonChecked(IDC_CENTRE_ON_PAGE));
    } else {
        // Raised only for the drawing of the zoomed logo and lowered right after it, so that other
        // drawings of the same group do not see it.
        openGroup->m_escapeNotice = startGroup != 0;
        if (IsDlgButtonChecked(IDC_PRESENTATION) && background && background->values[0] != 0) {
            // The background of the presentation: its colour fills the page area.
            const auto colour = static_cast<plat::gdi::Color>(background->values[2]);
            dc.FillSolidRect(plat::Rect{area.left, area.top, area.right, area.bottom}, colour);
            openGroup->DrawPage(&dc, ownerView, {area.left, area.top, area.right, area.bottom}, zoomLogo, true, false,
                                withText, &informationLines);
        } else {
            const IRect zoomed = Ordered(area.left + 16, area.top + 5, area.right - 10, area.bottom - 5);
            openGroup->DrawPage(&dc, ownerView, zoomed, zoomLogo, true, false, withText, &informationLines);
        }
        openGroup->m_escapeNotice = false;
    }

    // Validation comes before presentation and returns, so the timer code further down does not
    // run in this mode.
    if (IsDlgButtonChecked(IDC_VALIDATION)) {
        // A logo beyond the end of the price list leaves the price field as it was.
        if (pricedGroup && zoomLogo >= 1 && static_cast<std::size_t>(zoomLogo) <= openGroup->m_prices.size())
            price = plat::text::Format("$%.2f", openGroup->m_prices[static_cast<std::size_t>(zoomLogo) - 1]);
        ShowItem(IDC_EXPORT, false);
        if (zoomLogo >= 1 && static_cast<std::size_t>(zoomLogo) <= openGroup->m_logoTexts.size())
            description = openGroup->m_logoTexts[static_cast<std::size_t>(zoomLogo) - 1];
        UpdateData(false);
        if (openGroup->HasKeywords(zoomLogo))
            DrawMark(dc, 2189, area.right - 37, area.bottom - 32);
        const bool hasBackground = background && background->values[0] != 0;
        // A sound chosen for the whole show takes the place of the logo's own sound. An empty text
        // means that no sound is set.
        const std::string sound = presentationSoundFlag
                                      ? presentationSound
                                      : (zoomLogo >= 1 && static_cast<std::size_t>(zoomLogo) <= soundNames.size()
                                             ? soundNames[static_cast<std::size_t>(zoomLogo) - 1]
                                             : std::string());
        if (presentationSoundFlag) {
            const std::string name = LastComponent(presentationSound);
            const int previous = dc.SetBkMode(plat::gdi::bkmode::Transparent);
            // The width of the name is estimated at 8 units a character, with 32 more kept free at
            // the right: "song.wav" starts at right - 96.
            dc.TextOut(area.right - 8 * static_cast<int32_t>(name.size()) - 32, 7, name);
            dc.SetBkMode(previous);
        }
        // One mark tells the state of both sound and background. A sound file that exists gives B
        // with a background and S without; a sound that is set but whose file is missing gives x,
        // even when there is a background; with no sound at all, a background alone gives B.
        if (FileExists(sound)) {
            if (hasBackground)
                DrawMark(dc, presentationSoundFlag ? 2193 : 2192, area.right - 47, area.top + 5);
            else
                DrawMark(dc, presentationSoundFlag ? 2091 : 2089, area.right - 32, area.top + 5);
        } else if (presentationSoundFlag || !sound.empty()) {
            DrawMark(dc, 2090, area.right - 32, area.top + 5);
        } else if (hasBackground) {
            DrawMark(dc, 2191, area.right - 47, area.top + 5);
        }
        return;
    }

    if (IsDlgButtonChecked(IDC_PRESENTATION)) {
        if (zoomLogo < 1 || static_cast<std::size_t>(zoomLogo) > durations.size())
            return;
        int32_t duration = durations[static_cast<std::size_t>(zoomLogo) - 1];
        // A logo with its own sound stays until the sound has ended: with 5000 ms set and a sound
        // of 7200 ms the time becomes 8200. A sound no longer than the set time changes nothing.
        // The stored duration is not altered.
        if (!presentationSoundFlag && logoCount > 1 && static_cast<std::size_t>(zoomLogo) <= soundNames.size()) {
            const std::string& sound = soundNames[static_cast<std::size_t>(zoomLogo) - 1];
            if (FileExists(sound)) {
                CMusicBox box;
                const auto soundMs = static_cast<int32_t>(box.GetSoundDuration(sound) * 1000.0);
                if (duration < soundMs)
                    duration = soundMs + 1000;
            }
        }
        // Each paint in this mode starts the timer afresh, so the time of a logo counts from its
        // latest repaint. The seconds shown are cut to whole ones: 8200 ms shows as 8.
        if (logoCount > 1) {
            SetDlgItemText(IDC_DURATION, std::to_string(duration / 1000));
            if (presentationTimer)
                presentationTimer->Stop();
            presentationTimer = std::make_unique<plat::ui::Timer>(PresentationTimerId, std::max(duration, 1),
                                                                  [this](int id) { OnTimer(id); });
            presentationTimer->Start();
        }
        return;
    }
    // Outside validation and presentation no slide show is running, so its timer must not go on
    // changing logos.
    if (presentationTimer)
        presentationTimer->Stop();
    presentationTimer.reset();
}

void CDlgNewLogo::LoadThumbnails()
{
    // Cleared before the progress window opens, so that a paint arriving during the loop does not
    // start a second load.
    listPending = 0;
    CProgressDlg progress(IDS_INITIALISATION);
    // The range is at least 1, which also holds for an empty list.
    progress.SetRange(0, std::max<int32_t>(static_cast<int32_t>(groups.size()), 1));
    progress.SetPos(0);
    progress.SetStep(1);
    progress.Create(Window());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        progress.StepIt();
        // The group at i has no thumbnail yet, so it is cut off with all those after it:
        // cancelling at the fourth group leaves three. The groups that remain therefore all have a
        // picture.
        if (progress.CheckCancelButton()) {
            groups.resize(i);
            break;
        }
        auto thumbnail = std::make_unique<plat::imaging::Bitmap>();
        if (!ReadGroupThumbnail(groups[i].fileName, *thumbnail)) {
            // The picture of a group without one.
            MakeGroupPicture(*thumbnail);
        }
        groups[i].thumbnail = std::move(thumbnail);
    }
    // The count is taken after a possible cancel, and before the visible list is rebuilt from the
    // shortened one.
    groupCount = static_cast<int32_t>(groups.size());
    RebuildGroupList();
    progress.DestroyWindow();
}

// Opens the group of the current path and sets up everything that depends on it: page count, price
// controls, window title and group price. Returns false, with openGroup empty and the menu shown
// again, when the file cannot be read. Callers use openGroup without a further test after true.
bool CDlgNewLogo::ReadOpenGroup()
{
    std::string priceText;
    {
        plat::ui::WaitCursor wait;
        plat::Profile::Application().WriteInt("Preference", "Debug", 0);
        int32_t ok = 0;
        int32_t pages = 0;
        // The reading scope ends with this block, on success and on an exception alike. A standard
        // exception is turned into the same failure as a zero result.
        try {
            GroupReadingScope reading;
            openGroup = std::make_unique<CLogo>(GetGroupFilePath(), ok, pages, -1);
        } catch (const std::exception&) {
            ok = 0;
        }
        if (!ok) {
            // Needed in both failure cases: the object may have been built with ok at zero, or an
            // earlier one may still be held after an exception.
            openGroup.reset();
            OnMenu();
            return false;
        }
        pageCount = pages;

        pricedGroup = openGroup->m_priced ? 1 : 0;
        if (pricedGroup)
            ShowPricedGroupControls();
        else
            ShowItem(IDC_EXPORT, !searchResultsMode && IsGroupKind3(GetGroupFilePath()));

        // Must follow ShowPricedGroupControls, which sets the controls for the page view. For a
        // zoomed logo this hides 4327 and 4326 again and brings back 4381, 4372, 4377 and 4375.
        if (zoomMode && pricedGroup) {
            for (int id : {4327, 4368, 4326})
                ShowItem(id, false);
            for (int id : {4381, 4372, 4377, 4375})
                ShowItem(id, true);
            SetDlgItemText(4375, "Prix du groupe " + plat::text::Format("$%2.f", openGroup->m_groupPrice));
            // Fills the price list that the next statement reads.
            openGroup->CollectLogoPrices();
            const double logoPrice = zoomLogo >= 1 && static_cast<std::size_t>(zoomLogo) <= openGroup->m_prices.size()
                                         ? openGroup->m_prices[static_cast<std::size_t>(zoomLogo) - 1]
                                         : 0.0;
            // A price of zero, or a logo without an entry, counts as free. In search results the
            // controls for buying are then hidden as well.
            if (logoPrice > 0.0) {
                const std::string formatted = plat::text::Format(" $%.2f", logoPrice);
                priceText = "   " + plat::ui::LoadString(IDS_BUY_THIS_LOGO) + formatted;
                SetDlgItemText(4377, "Prix de ce Logo" + formatted);
            } else {
                priceText = " Gratuit";
                if (searchResultsMode)
                    for (int id : {4667, 4372, 4327})
                        ShowItem(id, false);
            }
        }
        // The file name stands in for a group without a name.
        const std::string title = currentGroupName.empty() ? LastComponent(currentGroupFile) : currentGroupName;
        if (QDialog* window = Window())
            window->setWindowTitle(QString::fromStdString(
                plat::text::Format("%s (  %d Logos )    ", title.c_str(), logoCount) + priceText));
    }
    groupPrice = openGroup->m_groupPrice;
    // A price outside 0 to 1000 is replaced by 10: both -1 and 1500 show as $10.00, while 0 and
    // 1000 stay. Only the dialog's field is changed, not the price held by the group.
    if (groupPrice < 0.0 || groupPrice > 1000.0)
        groupPrice = 10.0;
    SetDlgItemText(4326, plat::ui::LoadString(IDS_GROUP_PRICE) + plat::text::Format("$%.2f", groupPrice));
    return true;
}

// Puts the controls into the state for a page of a priced group. ReadOpenGroup then changes some
// of them for a zoomed logo, and OnPaint shows 4320 once a full page is drawn.
void CDlgNewLogo::ShowPricedGroupControls()
{
    for (int id : {4817, 3442})
        ShowItem(id, false);
    for (int id : CartMarkIds)
        ShowItem(id, true);
    ShowItem(4492, true);
    for (int id : {4381, 4372, 4667, 4377, 4375})
        ShowItem(id, false);
    for (int id : {4327, 4326, 4494, 4321})
        ShowItem(id, true);
    ShowItem(4320, false);
    information = "Logo Information\nAllo";
    SetDlgItemText(4320, information);
    for (int id : {3449, 4368, 4329, 4372, 3447, 3448})
        ShowItem(id, false);
}

void CDlgNewLogo::ShowLogoKeywords(int32_t logoNumber)
{
    auto* list = Item<plat::ui::ListBox>(IDC_KEYWORD_LINE);
    if (!list || !openGroup)
        return;
    list->ResetContent();
    std::vector<std::string> words;
    // The group counts its logos from 0 here, while the dialog counts from 1.
    openGroup->GetLogoKeywords(logoNumber - 1, words);
    std::string line;
    for (const std::string& word : words)
        line += word + "       ";
    // All the words go in as a single entry, spaced apart. A logo without keywords leaves one
    // empty entry, and the list is shown all the same.
    list->AddString(line);
    ShowItem(IDC_KEYWORD_LINE, true);
}
