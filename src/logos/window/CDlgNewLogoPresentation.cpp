// The slide show of the logo library and its settings (durations, sounds, backgrounds), the
// validation mode in which logos are marked for printing with their number of copies, and the
// printing of the marked logos or of the catalogue of a group.

#include "logos/window/CDlgNewLogo.h"

#include "dialogs/CMusicBox.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "logos/CLogo.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/sound/SoundDevice.h"
#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PrintDialogs.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"

#include <QDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int IDS_ZOOM = 2488; // "Zoom"
constexpr int SoundLoopTimerId = 2;

bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The decimal number at the start of a text; 0 when there is none.
int32_t LeadingNumber(const std::string& text)
{
    // Text after the number is ignored: "12 x" gives 12.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

std::string LastComponentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Elements of the document that are live.
std::vector<SElem*> LiveElements(SDoc& doc)
{
    // The pointers are gathered first, so that a caller can change or delete elements without
    // walking the document's own list meanwhile. They do not own the elements and are good only
    // until these are freed.
    std::vector<SElem*> live;
    for (auto& element : doc.elements)
        if (!element->m_deleted)
            live.push_back(element.get());
    return live;
}

} // namespace

// ---- Presentation -----------------------------------------------------------------------------

void CDlgNewLogo::OnPresentation()
{
    // Runs both when the show starts and when it ends, so that the settings saved below have a
    // duration for each logo. A negative count is taken as 0, since it would otherwise turn into a
    // huge size.
    if (durations.empty())
        durations.assign(static_cast<std::size_t>(std::max(logoCount, 0)), DefaultDuration);

    // The button already has its new state here: unchecked means that the show has just been
    // ended.
    if (!IsDlgButtonChecked(IDC_PRESENTATION)) {
        // Saved first, before the number of the logo and the mode are set back.
        SavePresentationSettings(GetGroupFilePath());
        ShowItem(IDC_ALL_LOGOS, false);
        if (logoCount >= 2 && presentationTimer)
            presentationTimer->Stop();
        // The loop timer has to go along with the sound, as its next tick would start the sound
        // again.
        soundLoopTimer.reset();
        plat::sound::Sound().StopPlaying();
        for (int id : {IDC_PREVIOUS, IDC_NEXT, IDC_MENU, IDC_DELETE, IDC_VALIDATION, IDC_ZOOM})
            ShowItem(id, true);
        // The dialog goes back to the page view, so the zoom button must agree with zoomMode,
        // which is cleared below.
        CheckDlgButton(IDC_ZOOM, false);
        SetButtonWords(IDC_ZOOM, plat::ui::LoadString(IDS_ZOOM));
        ShowItem(IDC_DURATION, false);
        ShowItem(IDC_DURATION_SPIN, false);
        zoomLogo = 1;
        zoomMode = 0;
        InvalidatePageArea();
        return;
    }

    // The show begins at the first logo, whichever one was on view before.
    zoomLogo = 1;
    zoomMode = 1;
    ShowItem(IDC_ALL_LOGOS, true);
    CheckDlgButton(IDC_ALL_LOGOS, true);

    const auto zoomIndex = static_cast<std::size_t>(zoomLogo - 1);
    const std::string zoomSound = zoomIndex < soundNames.size() ? soundNames[zoomIndex] : std::string();
    int32_t period = zoomIndex < durations.size() ? durations[zoomIndex] : DefaultDuration;
    // A sound that plays for the whole show starts over each time it ends.
    const auto loop = [this](const std::string& path) {
        // Plays the sound at once and then again at intervals of its own length: 4.2 seconds give
        // a timer of 4200 ms. When no length can be found the sound plays just once.
        CMusicBox box;
        const int32_t length = static_cast<int32_t>(box.GetSoundDuration(path) * 1000.0);
        plat::sound::Sound().Play(path);
        soundLoopTimer.reset();
        if (length > 0) {
            // The path is captured by value, because the timer goes on after this call has
            // returned.
            soundLoopTimer = std::make_unique<plat::ui::Timer>(SoundLoopTimerId, length,
                                                               [path](int) { plat::sound::Sound().Play(path); });
            soundLoopTimer->Start();
        }
    };
    // There are three cases. A sound for the whole show is looped. A group with a single logo
    // loops the sound of that logo, as there is no change of logo to wait for. Otherwise the first
    // logo's sound plays once and its period is stretched to fit: 5000 ms set and a sound of 6
    // seconds give 6100.
    if (presentationSoundFlag) {
        if (FileExists(presentationSound))
            loop(presentationSound);
    } else if (logoCount < 2) {
        if (FileExists(zoomSound))
            loop(zoomSound);
    } else if (FileExists(zoomSound)) {
        CMusicBox box;
        const auto soundMs = static_cast<int32_t>(box.GetSoundDuration(zoomSound) * 1000.0) + 100;
        period = std::max(period, soundMs);
        plat::sound::Sound().Play(zoomSound);
    }
    // With fewer than two logos there is nothing to step to, so no timer is made.
    if (logoCount >= 2) {
        presentationTimer = std::make_unique<plat::ui::Timer>(PresentationTimerId, std::max(period, 1),
                                                              [this](int id) { OnTimer(id); });
        presentationTimer->Start();
    }

    for (int id : {IDC_MENU, IDC_DELETE, IDC_PREVIOUS, IDC_NEXT, IDC_ZOOM, IDC_VALIDATION, IDC_EXPORT})
        ShowItem(id, false);
    ShowItem(IDC_DURATION, true);
    ShowItem(IDC_DURATION_SPIN, true);
    SetDlgItemText(IDC_DURATION,
                   std::to_string((zoomIndex < durations.size() ? durations[zoomIndex] : DefaultDuration) / 1000));
    // The repaint reaches the presentation part of OnPaint, which replaces the timer made above by
    // one for the logo shown.
    InvalidatePageArea();
}

int32_t CDlgNewLogo::OnDurationSpin(int32_t position, int32_t delta)
{
    // Seconds go round within 1 to 15: 15 + 1 gives 16 and becomes 1, and 1 - 1 gives 0 and
    // becomes 15. The spin handler sets its position from the value returned.
    int32_t seconds = position + delta;
    if (seconds >= 16)
        seconds = 1;
    if (seconds <= 0)
        seconds = 15;
    // The new time counts for the logo on view at once, and not only from the next one.
    if (logoCount >= 2) {
        if (presentationTimer)
            presentationTimer->Stop();
        presentationTimer = std::make_unique<plat::ui::Timer>(PresentationTimerId, seconds * 1000,
                                                              [this](int id) { OnTimer(id); });
        presentationTimer->Start();
    }
    SetDlgItemText(IDC_DURATION, std::to_string(seconds));
    // With the box checked the time goes to all logos, otherwise just to the one shown. Durations
    // are kept in milliseconds, so 3 seconds are stored as 3000.
    if (IsDlgButtonChecked(IDC_ALL_LOGOS)) {
        std::fill(durations.begin(), durations.end(), seconds * 1000);
    } else if (zoomLogo >= 1 && static_cast<std::size_t>(zoomLogo) <= durations.size()) {
        durations[static_cast<std::size_t>(zoomLogo) - 1] = seconds * 1000;
    }
    return seconds;
}

void CDlgNewLogo::OnSound()
{
    if (groups.empty())
        return;
    // Within an open group the sound belongs to the logo shown. From the list of groups, further
    // down, it belongs to the whole show of the selected group.
    if (groupViewReady) {
        const auto index = static_cast<std::size_t>(zoomLogo - 1);
        CMusicBox box(Window());
        box.soundPath = index < soundNames.size() ? soundNames[index] : std::string();
        box.browseFolder = mediaFolder;
        if (box.DoModal() == IDOK) {
            // Choosing a sound for one logo turns off the sound of the whole show, which would
            // otherwise take its place.
            presentationSoundFlag = 0;
            // A file that does not exist is stored as an empty name, so a wrong path clears the
            // sound of the logo.
            if (index < soundNames.size())
                soundNames[index] = box.SoundFileExists() ? box.soundPath : std::string();
            SavePresentationSettings(GetGroupFilePath());
            mediaFolder = box.browseFolder;
        }
        InvalidatePageArea();
        return;
    }
    const std::string path = GetGroupFilePath();
    // A temporary reader looks at the file without touching openGroup. A result below 1 means that
    // there is no logo to play a sound for.
    CLogo reader;
    if (reader.PeekGroup(path) < 1)
        return;
    // Emptied before the settings of the selected group are opened, so that nothing from the group
    // handled before is saved into this one.
    presentationSoundFlag = 0;
    presentationSound.clear();
    soundNames.clear();
    OpenPresentation(path);
    CMusicBox box(Window());
    box.soundPath = presentationSound;
    box.browseFolder = mediaFolder;
    if (box.DoModal() == IDOK) {
        const bool exists = box.SoundFileExists();
        // The flag and the name go together: without an existing file the flag is 0 and the name
        // empty, and that state is saved too.
        presentationSoundFlag = exists ? 1 : 0;
        presentationSound = exists ? box.soundPath : std::string();
        SavePresentationSettings(path);
        mediaFolder = box.browseFolder;
    }
    if (QWidget* list = GetDlgItem(IDC_GROUP_LIST))
        list->setFocus();
}

void CDlgNewLogo::OnReset()
{
    const auto count = static_cast<std::size_t>(std::max(logoCount, 0));
    validationMarks.assign(count, 0);
    // Prices are no setting of the user, so those already read stay and only missing entries are
    // filled with 0. The other lists are overwritten in full.
    if (openGroup)
        openGroup->m_prices.resize(count, 0.0);
    currentCopies = 1;
    copiesList.assign(count, 1);
    durations.assign(count, DefaultDuration);
    // Only this one value of each background is cleared; its colour and its on state stay.
    for (Def_BackGround& background : backgrounds)
        background.values[10] = 0;
    SetDlgItemText(IDC_COPIES, "1");
    presentationSoundFlag = 0;
    presentationSound.clear();
    soundNames.assign(count, std::string());
    InvalidatePageArea();
}

// ---- Validation -------------------------------------------------------------------------------

void CDlgNewLogo::OnValidation()
{
    const auto count = static_cast<std::size_t>(std::max(logoCount, 0));
    if (IsDlgButtonChecked(IDC_VALIDATION)) {
        ShowItem(IDC_KEYWORD_LINE, false);
        ShowItem(IDC_GROUP_BOXES, false);
        // The lists of marks and copies get one entry for each logo on entry and are emptied on
        // leaving. Their size is what the other handlers test before using them.
        validationMarks.assign(count, 0);
        // Prices already read stay as they are: only missing entries are added.
        if (openGroup) {
            openGroup->m_prices.resize(count, 0.0);
            openGroup->CollectLogoPrices();
        }
        // Every logo starts with the number of copies that is current now.
        copiesList.assign(count, currentCopies);
        // From the page view, validation begins at the first logo of that page: with four logos a
        // page, page 3 gives 9. A logo already zoomed stays the one shown.
        if (!zoomMode)
            zoomLogo = (currentPage - 1) * LogosPerPage + 1;
        zoomMode = 1;
        UpdatePageButtons();
        for (int id : {IDC_MARK, IDC_COPIES, IDC_PRINT, IDC_RESET, IDC_PRINT_PAGE, IDC_SOUND})
            ShowItem(id, true);
        // This control is shown and usable only when the database is in use.
        ShowItem(4282, useDatabase != 0);
        EnableItem(4282, useDatabase != 0);
        ShowItem(IDC_CENTRE_ON_PAGE, true);
        ShowItem(IDC_BACKGROUND, true);
        SetDlgItemText(IDC_COPIES, std::to_string(currentCopies));
        for (int id : {IDC_MENU, IDC_DELETE, IDC_ZOOM, IDC_PRESENTATION, IDC_SEARCH})
            ShowItem(id, false);
        InvalidatePageArea();
        return;
    }

    // Has to come before the state of the mode is taken down below.
    SavePresentationSettings(GetGroupFilePath());
    for (int id : {IDC_MENU, IDC_DELETE, IDC_PRESENTATION, IDC_ZOOM})
        ShowItem(id, true);
    for (int id : {4269, 4272, 3993, 4274, 4296, 4325, 4323, 4609, 4320})
        ShowItem(id, false);
    CheckDlgButton(IDC_ZOOM, false);
    CheckDlgButton(IDC_PRINT_PAGE, false);
    CheckDlgButton(IDC_CENTRE_ON_PAGE, false);
    // OnPrintLock disables printing while the print page is shown. That box has just been
    // unchecked by code, so the button is enabled here as well.
    EnableItem(IDC_PRINT, true);
    // Empty lists make OnToggleMark return at once and leave PrintMarkedLogos without a marked
    // logo.
    validationMarks.clear();
    copiesList.clear();
    for (int id : {IDC_MARK, IDC_COPIES, IDC_PRINT, IDC_RESET, IDC_PRINT_PAGE, IDC_SOUND, 4282, IDC_CENTRE_ON_PAGE,
                   IDC_BACKGROUND})
        ShowItem(id, false);
    SetButtonWords(IDC_ZOOM, plat::ui::LoadString(IDS_ZOOM));
    zoomLogo = 1;
    currentCopies = 1;
    zoomMode = 0;
    UpdatePageButtons();
    InvalidatePageArea();
}

void CDlgNewLogo::OnToggleMark()
{
    if (zoomLogo < 1 || static_cast<std::size_t>(zoomLogo) > validationMarks.size())
        return;
    const auto index = static_cast<std::size_t>(zoomLogo - 1);
    // Marks are kept as exactly 0 or 1, as PrintMarkedLogos prints only entries equal to 1.
    validationMarks[index] = validationMarks[index] ? 0 : 1;
    // The count is stored when a mark is removed too, so it is still there if the logo is marked
    // again.
    if (index < copiesList.size())
        copiesList[index] = currentCopies;
    InvalidatePageArea();
}

void CDlgNewLogo::OnCopiesChange()
{
    // Changes just the current number. It enters the list through TakeTypedCopies or when the logo
    // is marked.
    currentCopies = LeadingNumber(GetDlgItemText(IDC_COPIES));
}

void CDlgNewLogo::OnPrintLock()
{
    // Printing is locked for as long as the print page preview is on.
    EnableItem(IDC_PRINT, !IsDlgButtonChecked(IDC_PRINT_PAGE));
    InvalidatePageArea();
}

void CDlgNewLogo::OnScaleCheck()
{
    // In the window this box affects only the print page preview, so no other view needs a redraw.
    // PrintMarkedLogos reads it again to decide between fitting and tiling.
    if (IsDlgButtonChecked(IDC_PRINT_PAGE))
        InvalidatePageArea();
}

// ---- Printing ---------------------------------------------------------------------------------

void CDlgNewLogo::OnPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // An open group prints its marked logos; from the list of groups the catalogue of the selected
    // one is printed.
    if (groupViewReady) {
        if (!plat::ui::RunPrintDialog(printer, 1, 1, 1, 1))
            return;
        auto dc = plat::gdi::PrinterDC::ForPrinter(printer);
        PrintMarkedLogos(*dc);
        InvalidatePageArea();
        return;
    }

    const std::string path = GetGroupFilePath();
    if (path.empty())
        return;
    int32_t pages = 0;
    {
        plat::ui::WaitCursor wait;
        CLogo reader;
        // A catalogue page takes 20 logos, rounded up: 45 logos give 3 pages and 40 give 2. An
        // empty or unreadable group gives 0, and then no print dialog appears.
        pages = (std::max(reader.PeekGroup(path), 0) + 19) / 20;
    }
    if (pages > 0 && plat::ui::RunPrintDialog(printer, 1, pages, 1, pages)) {
        auto dc = plat::gdi::PrinterDC::ForPrinter(printer);
        // The page numbers of the printer are used only when a range was chosen; otherwise the
        // whole catalogue goes out.
        const bool range = printer.printRange() == QPrinter::PageRange;
        PrintGroupCatalogue(*dc, path, range ? printer.fromPage() : 1, range ? printer.toPage() : pages);
    }
    if (QWidget* list = GetDlgItem(IDC_GROUP_LIST))
        list->setFocus();
    InvalidatePageArea();
}

bool CDlgNewLogo::PrintGroupCatalogue(plat::gdi::PrinterDC& printer, const std::string& path, int32_t first,
                                      int32_t last)
{
    // The group is held in openGroup just for the length of the printing and dropped on each way
    // out, so a later view has to read its group again.
    openGroup = ReadGroupFile(path);
    if (!openGroup || openGroup->m_logos.empty()) {
        openGroup.reset();
        return false;
    }
    const plat::gdi::PrinterDC::SheetMetrics sheet = printer.Sheet();
    // A printer that gives no resolution is taken at 100 dots per inch, so that the page does not
    // shrink to nothing.
    const int dpi = sheet.dotsPerInchX > 0 ? sheet.dotsPerInchX : 100;
    // Millimetres become dots by way of inches: 203.2 mm at 600 dots per inch give 4800.
    const IRect page{0, 0, static_cast<int32_t>(sheet.printableWidthMm * dpi / 25.4),
                     static_cast<int32_t>(sheet.printableHeightMm * dpi / 25.4)};
    const std::string title = GetGroupDescription(LastComponentOf(path));
    bool done = false;
    if (printer.StartDoc(title)) {
        const int previous = printer.SetMapMode(plat::gdi::mapmode::Text);
        // The result is true only when the catalogue was drawn in full and the job could also be
        // closed.
        if (openGroup->PrintCatalogue(&printer, title, page, first, last) == 1)
            done = printer.EndDoc();
        printer.SetMapMode(previous);
    }
    openGroup.reset();
    return done;
}

// Prints by way of the document: its own elements are put aside, each marked logo is placed in it,
// turned over, drawn and deleted, and then the elements come back. Returns the number of pages
// sent, which is 0 when there is no document, no group or no marked logo.
int32_t CDlgNewLogo::PrintMarkedLogos(plat::gdi::PrinterDC& printer)
{
    SDoc* doc = ownerView ? ownerView->GetDocument() : nullptr;
    if (!doc)
        return 0;
    if (!openGroup)
        openGroup = ReadGroupFile(GetGroupFilePath());
    if (!openGroup)
        return 0;

    const plat::gdi::PrinterDC::SheetMetrics sheet = printer.Sheet();
    const int dpi = sheet.dotsPerInchX > 0 ? sheet.dotsPerInchX : 100;
    // Sizes from here on are in ten-thousandths of an inch: 203.2 mm give 80000.
    const auto printableWidth = static_cast<int32_t>(sheet.printableWidthMm * 10000.0 / 25.4);
    const auto printableHeight = static_cast<int32_t>(sheet.printableHeightMm * 10000.0 / 25.4);
    // PrintScale is not local to this method, so its value is kept and put back at the end. While
    // printing it holds units per dot, such as 100 at 100 dots per inch.
    const double keptScale = PrintScale;
    PrintScale = 10000.0 / dpi;
    const bool fit = IsDlgButtonChecked(IDC_CENTRE_ON_PAGE);

    int32_t printed = 0;
    const auto printPage = [&] {
        // A page that cannot be started is passed over and not counted.
        if (!printer.StartPage())
            return;
        const int previous = printer.SetMapMode(plat::gdi::mapmode::Anisotropic);
        // Window and viewport get the same extent, so this mapping does not scale by itself.
        printer.SetWindowExt(dpi, dpi);
        printer.SetViewportExt(dpi, dpi);
        doc->DrawElementsInRect(&printer, {0, 0, printableWidth, printableHeight});
        printer.SetMapMode(previous);
        printer.EndPage();
        ++printed;
    };

    // With the document's own elements put aside, the bounds, moves and deletions below concern
    // the placed logo only. The loop may be left with break but not with return, since the
    // elements and PrintScale are restored after it.
    doc->StashElements();
    const std::string title = GetGroupDescription(LastComponentOf(GetGroupFilePath()));
    // The marked logos go out as one job, named after the first of them: a printer that
    // writes a file keeps only the last job it was given.
    bool started = false;
    for (int32_t i = 1; i <= logoCount; ++i) {
        const auto index = static_cast<std::size_t>(i - 1);
        if (index >= validationMarks.size() || validationMarks[index] != 1)
            continue;
        // The job is opened at the first marked logo, so a group without marks sends no empty job.
        // If it cannot be opened the loop ends, and the restoring below still takes place.
        if (!started && !printer.StartDoc(plat::text::Format("%s %d", title.c_str(), i)))
            break;
        started = true;
        // The group addresses a logo by page and place, both from 1: with four logos a page, logo
        // 7 is page 2, place 3.
        openGroup->PlaceLogo((i - 1) / LogosPerPage + 1, (i - 1) % LogosPerPage + 1, doc);
        const int32_t copies = index < copiesList.size() ? copiesList[index] : 1;
        IRect bounds = Normalized(doc->GetDocumentBounds(true, false));
        // The drawing's y axis points up, the sheet's down: the logo is turned over about its
        // middle line so that it prints the right way up.
        const int32_t middle = (bounds.top + bounds.bottom) / 2;
        for (SElem* element : LiveElements(*doc))
            element->Mirror(bounds.left, middle, bounds.right, middle, 0, 0);
        bounds = Normalized(doc->GetDocumentBounds(true, false));
        // At least 1, so that a logo without width or height does not lead to a division by zero.
        const int32_t width = std::max(bounds.right - bounds.left, 1);
        const int32_t height = std::max(bounds.bottom - bounds.top, 1);
        if (fit) {
            // The smaller ratio keeps the proportions and lets both sides fit: a logo of 40000 by
            // 20000 on a sheet of 80000 by 100000 has ratios 2 and 5, and is doubled.
            const double scale = std::min(static_cast<double>(printableWidth) / width,
                                          static_cast<double>(printableHeight) / height);
            doc->ScaleAllElements(scale, bounds.left, bounds.top, true);
            // Scaling changes the bounds, so they are read again before each move. The logo goes
            // to the origin first and then with its middle to the middle of the sheet: for the
            // doubled logo, from 40000, 20000 to 40000, 50000.
            bounds = Normalized(doc->GetDocumentBounds(true, false));
            doc->MoveAllElements(bounds.left, bounds.top, 0, 0, true);
            bounds = Normalized(doc->GetDocumentBounds(true, false));
            doc->MoveAllElements((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2,
                                 printableWidth / 2, printableHeight / 2, true);
            for (int32_t copy = 0; copy < copies; ++copy)
                printPage();
        } else {
            // Tiles are counted from the origin, so a logo that begins before it is moved there.
            // One that starts further in keeps its distance from the corner.
            if (bounds.left < 0 || bounds.top < 0) {
                doc->MoveAllElements(bounds.left, bounds.top, 0, 0, true);
                bounds = Normalized(doc->GetDocumentBounds(true, false));
            }
            // Sheets are counted up to the right and bottom ends, rounded up: a right end at
            // 170000 on a width of 80000 takes 3 columns.
            const int32_t columns = std::max(1, (bounds.right + printableWidth - 1) / printableWidth);
            const int32_t rows = std::max(1, (bounds.bottom + printableHeight - 1) / printableHeight);
            // The copies are the outer loop, so all the sheets of one copy come out before the
            // next copy begins.
            for (int32_t copy = 0; copy < copies; ++copy)
                for (int32_t row = 0; row < rows; ++row)
                    for (int32_t column = 0; column < columns; ++column) {
                        const int32_t dx = column * printableWidth;
                        const int32_t dy = row * printableHeight;
                        // Brings the corner of this tile to the origin of the sheet; for column 1
                        // of an 80000 wide sheet everything moves left by 80000. The opposite move
                        // after printing puts the logo back, so that each tile is measured from
                        // the same place.
                        doc->MoveAllElements(dx, dy, 0, 0, true);
                        printPage();
                        doc->MoveAllElements(0, 0, dx, dy, true);
                    }
        }
        // The logo must be gone before the next one is placed, or the next bounds would take in
        // both.
        for (SElem* element : LiveElements(*doc))
            doc->DeleteElement(element);
    }
    // A job is closed only if one was opened.
    if (started)
        printer.EndDoc();
    // The counterpart of StashElements, reached also when the job could not be started.
    doc->RestoreStashedElements(false, {});
    PrintScale = keptScale;
    InvalidatePageArea();
    return printed;
}
