// What the logo library does with the mouse, the keys and its timers: a left click places the
// logo under the pointer, a right click zooms on it and back, letters pick a page position,
// the page keys turn pages, "+" and "-" switch the presentation to the whole screen and back,
// the hint blinks and the slide show moves on.

#include "logos/window/CDlgNewLogo.h"

#include "dialogs/CProgressDlg.h"
#include "dialogs/Question.h"
#include "logos/CLogo.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "platform/ui/VirtualKeys.h"
#include "view/SView.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>

#include <algorithm>

namespace {

constexpr int IDS_ADDING_LOGO = 25;         // "Ajout de logo"
constexpr int IDS_DOUBLE_CLICK_HINT = 2995; // "Double cliquer sur une image pour visualiser les logos"
constexpr int IDS_SHOP_HINT = 3030;         // "Cliquer ici pour le changement de Boutique-->"
constexpr int IDS_WHICH_LOGO = 2559;        // "Quel logo ?"
constexpr int KeyEscape = 27;
constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;
constexpr int KeyPlus = 0xBB;
constexpr int KeyMinus = 0xBD;
// The shop hint is drawn this many times over all runs of the program.
constexpr int32_t ShopHintShows = 15;

// Asks a logo number; false on Cancel.
bool AskNumber(uint32_t promptId, int32_t& answer)
{
    // On Cancel the answer is left untouched, so a caller may use it only after true. The number
    // is returned as typed, without a range check; both callers bring it into 1 to logoCount
    // themselves.
    Question question;
    question.SetPrompt(promptId);
    if (question.DoModal() != plat::ui::Dialog::IDOK)
        return false;
    answer = question.answer;
    return true;
}

// Blocks the calling thread: no event is handled and nothing is repainted while it sleeps, so it
// suits only short waits.
void Pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace

// Mouse presses on the dialog itself and every key of its window, before its controls see them.
namespace {

// Sits on the application object, so it sees the events of every widget and has to pick out those
// of this dialog. It holds a plain reference, so the dialog must outlive it; the dialog owns it
// through inputFilter.
struct InputFilter : QObject {
    explicit InputFilter(CDlgNewLogo& dialog) : dialog_(dialog) {}

    // Returning true ends the event here; false lets it travel on to its receiver. Mouse events
    // are reported to the dialog and still passed on, and only keys can be swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QDialog* window = dialog_.Window();
        if (!window)
            return false;
        if (event->type() == QEvent::MouseButtonPress && watched == window) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QPoint at = mouse->position().toPoint();
                dialog_.OnLButtonDown({at.x(), at.y()});
            }
            return false;
        }
        if (event->type() == QEvent::MouseMove && watched == window) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            dialog_.OnMouseMove({at.x(), at.y()});
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            // Qt also delivers a key to the native window object, which is no QWidget; the cast
            // gives null there, so that delivery is not taken for a second key press. Keys typed
            // in another window, such as a question box opened from here, are left alone by the
            // window comparison.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || widget->window() != window)
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            const int virtualKey = plat::ui::VirtualKey(key->key(), key->text().toStdString());
            // A virtual key of 0 is a key without a mapping and goes on to the control that has
            // the focus.
            return virtualKey != 0 && dialog_.PreTranslateKey(virtualKey);
        }
        return false;
    }

    CDlgNewLogo& dialog_;
};

} // namespace

void CDlgNewLogo::InstallInputFilter()
{
    // Calling this again changes nothing. The window and the application object must both exist
    // first, since the filter is attached to one and compares events with the other.
    if (inputFilter || !Window() || !qApp)
        return;
    inputFilter = std::make_unique<InputFilter>(*this);
    // The information of a priced page follows the pointer.
    Window()->setMouseTracking(true);
    qApp->installEventFilter(inputFilter.get());
}

// Returns true when the key is used up and must not reach a control. The order of the tests
// matters: a start group blocks everything but Escape, then the letters are taken, and only then
// the page and screen keys, which need a ready group view.
bool CDlgNewLogo::PreTranslateKey(int virtualKey)
{
    if (startGroup) {
        if (virtualKey != KeyEscape)
            return true;
        openGroup.reset();
        OnCancel();
        return true;
    }
    // These letters are used up even when OnChar turns them down, so no control of this window
    // receives them as a key press.
    if (virtualKey >= 'A' && virtualKey <= 'T') {
        OnChar(virtualKey);
        return true;
    }
    if (!groupViewReady)
        return false;
    if (virtualKey == KeyPageDown)
        OnNext();
    else if (virtualKey == KeyPageUp)
        OnPrevious();
    else if (virtualKey == KeyPlus && IsDlgButtonChecked(IDC_PRESENTATION))
        SetFullScreen(2);
    else if (virtualKey == KeyMinus && IsDlgButtonChecked(IDC_PRESENTATION))
        SetFullScreen(0);
    // Outside the presentation a page key turns the page and still goes on to the focused control;
    // during the presentation every key that gets this far ends here.
    return IsDlgButtonChecked(IDC_PRESENTATION);
}

void CDlgNewLogo::OnChar(int code)
{
    const int32_t position = CLogo::QuadrantFromLetter(code);
    if (!groupViewReady || startGroup || position < 1)
        return;
    // Turns down the empty places of a last page. With 4 logos to a page and 9 in the group,
    // position 2 on page 3 would be logo 2 + 2 * 4 = 10, so nothing happens, while position 1 is
    // logo 9 and is accepted.
    if (position + (currentPage - 1) * LogosPerPage > logoCount)
        return;
    selectedPosition = position;
    OnOK();
}

// Finds the logo number from the page position, or takes the zoomed logo wherever the click falls
// in the area. A priced logo is first entered in the cart, then the copy is placed in the drawing.
// On the page view of a priced group a click does nothing; the logo must be zoomed first.
void CDlgNewLogo::OnLButtonDown(plat::Point point)
{
    if (pricedGroup && !zoomMode)
        return;
    if (!groupViewReady || IsDlgButtonChecked(IDC_VALIDATION) || IsDlgButtonChecked(IDC_PRESENTATION))
        return;
    const plat::Rect area = PageAreaRect();
    if (point.x < 0 || point.y < 0 || point.x > area.right - area.left || point.y > area.bottom - area.top)
        return;

    int32_t number = 0;
    int32_t position = 0;
    if (!zoomMode) {
        position = CLogo::GetQuadrant(point.x, point.y, area.left, area.top, area.right, area.bottom);
        if (position < 1 || position > LogosPerPage)
            return;
        number = position + (currentPage - 1) * LogosPerPage;
    } else {
        number = zoomLogo;
    }
    if (number < 1 || number > logoCount)
        return;
    if (zoomMode) {
        // Turns the logo number back into page and position, which PlaceLogo expects. Logo 7 gives
        // page (7 + 3) / 4 = 2 and position 7 - 4 = 3.
        currentPage = (number + 3) / 4;
        position = number - (currentPage - 1) * LogosPerPage;
    }
    selectedPosition = position;
    // While this is 0 the click and letter handlers return at once, so a second placement cannot
    // start before this one is done. Any return added below must set it back to 1, or the dialog
    // stops answering clicks.
    groupViewReady = 0;

    if (zoomMode && pricedGroup && openGroup) {
        SAchatLogo entry;
        entry.groupFilePath = openGroup->m_path;
        entry.logoNumber = number;
        // The prices have to be collected before m_prices is read. The list counts from 0 and
        // logos from 1, hence the - 1 below; a logo beyond the end of the list keeps the price a
        // new SAchatLogo starts with.
        openGroup->CollectLogoPrices();
        if (static_cast<std::size_t>(number) <= openGroup->m_prices.size())
            entry.logoPrice = openGroup->m_prices[static_cast<std::size_t>(number) - 1];
        entry.groupPrice = openGroup->m_groupPrice;
        entry.firstLogoName = openGroup->GetFirstLogoName();
        // A logo enters the cart once. The total grows only together with the entry, so clicking
        // the same logo again places another copy without adding its price twice.
        if (!IsLogoInCart(entry.groupFilePath, number)) {
            cart.push_back(entry);
            cartTotal += entry.logoPrice;
        }
    }

    CProgressDlg progress(IDS_ADDING_LOGO);
    progress.SetRange(0, 30);
    progress.SetPos(0);
    const bool shown = Window() && Window()->isVisible() && progress.Create(Window());
    // The bar is not tied to any work: 30 steps of 10 ms take about 0.3 s, and the copy is placed
    // after the loop. Without a visible window the steps run with no wait.
    for (int step = 0; step < 30; ++step) {
        progress.StepIt();
        if (shown)
            Pause(10);
    }
    if (openGroup && ownerView) {
        // The copy lands in the middle of what the drawing's view shows, and shows at once.
        const IPoint middle =
            ownerView->ClientToDoc(IPoint{ownerView->clientWidth / 2, ownerView->clientHeight / 2});
        openGroup->PlaceLogo(currentPage, position, ownerView->GetDocument(), &middle);
        ownerView->InvalidateAll(true);
    }
    groupViewReady = 1;
    if (shown)
        Pause(1000);
    progress.DestroyWindow();
    InvalidatePageArea();
}

// Has three outcomes: from the page view it zooms on the logo under the pointer; in the zoom with
// the validation box checked it asks for a logo number and stays zoomed; otherwise it goes back to
// the page, except during a presentation.
void CDlgNewLogo::OnRButtonDown(plat::Point point)
{
    if (!groupViewReady)
        return;
    const plat::Rect area = PageAreaRect();
    if (!zoomMode) {
        ShowItem(IDC_KEYWORD_LINE, true);
        if (point.x >= area.right || point.y >= area.bottom)
            return;
        const int32_t position = CLogo::GetQuadrant(point.x, point.y, area.left, area.top, area.right, area.bottom);
        if (position < 1 || position > LogosPerPage)
            return;
        const int32_t number = position + (currentPage - 1) * LogosPerPage;
        if (number > logoCount)
            return;
        zoomMode = 1;
        ShowItem(IDC_MENU, false);
        CheckDlgButton(IDC_ZOOM, true);
        zoomLogo = number;
        ShowLogoKeywords(zoomLogo);
        UpdatePageButtons();
        ShowItem(IDC_PRESENTATION, false);
        InvalidatePageArea();
        return;
    }
    if (IsDlgButtonChecked(IDC_VALIDATION)) {
        int32_t answer = 0;
        if (!AskNumber(Question::DefaultPrompt, answer))
            return;
        // The inner max keeps the upper bound at 1 or more, because std::clamp requires the low
        // bound not to exceed the high one. With 12 logos an answer of 50 becomes 12 and 0 becomes
        // 1.
        zoomLogo = std::clamp(answer, 1, std::max(logoCount, 1));
        InvalidatePageArea();
        UpdatePageButtons();
        return;
    }
    if (IsDlgButtonChecked(IDC_PRESENTATION))
        return;
    ShowItem(IDC_KEYWORD_LINE, false);
    ShowItem(IDC_GROUP_BOXES, false);
    // Must come before zoomLogo is reset below, since the page to return to is worked out from it:
    // logo 9 leads back to page (9 + 3) / 4 = 3.
    currentPage = (zoomLogo + 3) / 4;
    ShowItem(IDC_PRESENTATION, !pricedGroup);
    CheckDlgButton(IDC_ZOOM, false);
    zoomLogo = 1;
    zoomMode = 0;
    UpdatePageButtons();
    ShowItem(IDC_MENU, true);
    InvalidatePageArea();
}

// The zoom box has already changed its state when this runs, so each way out that does not zoom
// has to uncheck it again. Unlike the right click, which knows the logo from the pointer, this
// asks for its number.
void CDlgNewLogo::OnZoom()
{
    searchResultsMode = 0;
    if (IsDlgButtonChecked(IDC_ZOOM)) {
        int32_t answer = 0;
        if (!AskNumber(IDS_WHICH_LOGO, answer)) {
            CheckDlgButton(IDC_ZOOM, false);
            return;
        }
        zoomLogo = answer > logoCount ? logoCount : answer;
        if (zoomLogo < 1)
            zoomLogo = 1;
        // True only for an empty group: with logoCount 0 an answer of 5 is cut to 0, raised to 1,
        // and 1 > 0 refuses the zoom.
        if (zoomLogo > logoCount) {
            CheckDlgButton(IDC_ZOOM, false);
            return;
        }
        zoomMode = 1;
        UpdatePageButtons();
        InvalidatePageArea();
        ShowItem(IDC_MENU, false);
        ShowItem(IDC_PRESENTATION, false);
        return;
    }
    currentPage = (zoomLogo + 3) / 4;
    ShowItem(IDC_PRESENTATION, !pricedGroup);
    zoomLogo = 1;
    zoomMode = 0;
    CheckDlgButton(IDC_ZOOM, false);
    UpdatePageButtons();
    ShowItem(IDC_MENU, true);
    InvalidatePageArea();
}

// Every timer other than the blink timer counts as a step of the slide show.
void CDlgNewLogo::OnTimer(int timerId)
{
    if (timerId == BlinkTimerId) {
        const std::string hint = plat::ui::LoadString(IDS_DOUBLE_CLICK_HINT);
        if (QDialog* window = Window())
            window->setWindowTitle(QString::fromStdString(blinkPhase ? hint : hint + "?????"));
        blinkPhase = blinkPhase ? 0 : 1;
        plat::Profile& profile = plat::Profile::Application();
        const int32_t shown = profile.GetInt("Startup", "IndiqueBoutique", 0);
        if (shown < ShopHintShows) {
            if (QDialog* window = Window(); window && window->isVisible()) {
                // The hint is written on the window by its paint, over whatever is there: a
                // window is painted only there.
                shopHintPending = true;
                // Only schedules a paint, which is why the pending flag is set first: the paint
                // that follows has to find it.
                window->update();
            }
            // The count is kept in the profile, so it carries over to the next run and the hint
            // stops for good at the limit.
            profile.WriteInt("Startup", "IndiqueBoutique", shown + 1);
        }
        return;
    }
    // Steps through 1 to logoCount and starts over. With 5 logos, 4 goes to 5, then 6 % 6 = 0 is
    // raised to 1. An empty group stays at 1, and the + 1 in the divisor keeps it from being zero.
    zoomLogo = logoCount >= 0 ? (zoomLogo + 1) % (logoCount + 1) : 1;
    if (zoomLogo < 1)
        zoomLogo = 1;
    InvalidatePageArea();
}

// Handlers of this dialog can run inside this call, so a caller must have its members in a
// consistent state before it and must not assume they are unchanged after it.
void CDlgNewLogo::PumpMessages()
{
    if (qApp)
        QCoreApplication::processEvents();
}

// Mode 2 enlarges and any other value goes back. The fullScreen flag is set before the checks, so
// it follows the requested mode even when the window itself is left as it is.
void CDlgNewLogo::SetFullScreen(int mode)
{
    fullScreen = mode == 2 ? 1 : 0;
    QDialog* window = Window();
    if (!window || !IsDlgButtonChecked(IDC_PRESENTATION))
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desk = screen->geometry();
    QWidget* area = GetDlgItem(IDC_PAGE_AREA);
    // One list serves both directions, so a control added here is hidden on the way in and shown
    // again on the way out.
    static constexpr int Hidden[] = {IDC_PRESENTATION, IDC_DURATION, IDC_DURATION_SPIN, 3510, 3457,
                                     IDC_ZOOM, IDC_SEARCH, IDC_ROUGH_VIEW};
    if (mode == 2) {
        // A window already as wide as the screen is left alone. Otherwise a second "+" would
        // overwrite the saved page area with the enlarged one, and its old size would be lost.
        if (window->normalGeometry().width() >= desk.width())
            return;
        const QRect placement = window->geometry();
        // QRect::right() and bottom() name the last pixel inside, while plat::Rect is used here
        // with its right and bottom just outside: left 100 and width 200 give right() 299, stored
        // as 300. The way back can then take right - left as the width.
        savedPlacement = {placement.left(), placement.top(), placement.right() + 1, placement.bottom() + 1};
        // Changing a window flag makes Qt hide the window, so both directions have to end with
        // show().
        window->setWindowFlag(Qt::FramelessWindowHint, true);
        // Reaches 10 pixels past each edge so that no border stays in sight: a screen 1920 wide
        // gets a window 1940 wide that starts at -10.
        window->setGeometry(-10, -10, desk.width() + 20, desk.height() + 20);
        if (area) {
            const QRect kept = area->geometry();
            savedPageAreaPlacement = {kept.left(), kept.top(), kept.right() + 1, kept.bottom() + 1};
            area->setGeometry(-10, -10, desk.width() + 20, desk.height() + 20);
        }
        for (int id : Hidden)
            ShowItem(id, false);
        ShowDvdLetterButtons(false);
        window->show();
        window->update();
        return;
    }
    // A window narrower than the screen was not enlarged, so there is nothing to undo and the
    // saved page area may never have been filled.
    if (window->width() < desk.width())
        return;
    window->setWindowFlag(Qt::FramelessWindowHint, false);
    const plat::Rect& back = initialWindowRect;
    window->setGeometry(back.left, back.top, back.right - back.left, back.bottom - back.top);
    if (area) {
        const plat::Rect& kept = savedPageAreaPlacement;
        area->setGeometry(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top);
    }
    ShowDvdLetterButtons(true);
    for (int id : Hidden)
        ShowItem(id, true);
    window->show();
    window->update();
}

void CDlgNewLogo::ShowDvdLetterButtons(bool show)
{
    for (int id : LetterButtonIds)
        ShowItem(id, show);
}
