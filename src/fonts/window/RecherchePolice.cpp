/*
 * Finds which font a selected letter comes from, using a library file of letter shapes built from
 * the installed fonts. ToggleWindow rebuilds that file when it is stale, then makes the single
 * window. FindFontOfSelection captures the letter, ranks the fonts and fills the result list and
 * fontNames side by side, so a row number indexes both. Selecting a row enlarges the window and
 * repaints it; the painting code reads the chosen font back from the library and leaves its entry
 * offset for later use. The initialising_ flag keeps changes made by the code from being handled
 * as the user's.
 */
#include "fonts/window/RecherchePolice.h"

#include "dialoghelpers/CDialog3d.h"
#include "dialogs/CProgressDlg.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "fonts/CListeFontFile.h"
#include "fonts/FontFinderSearch.h"
#include "fonts/FontLibraryBuild.h"
#include "fonts/ListeFonte.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "settings/EventLog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "tools/STool.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Does not own the window: OpenInstance does. ToggleWindow sets this pointer; CloseWindow and the
// destructor clear it.
RecherchePolice* FontFinderWindow = nullptr;

namespace {

constexpr const char* ProfileSection = "Fonte";
constexpr const char* ProfileKey = "Identification";
constexpr const char* SampleText = "ABCDEFGHIJKLMNOPQRSTUVWabcdefghijklmnopqrstuvw1234567890";
constexpr int32_t GrowthOnFirstSample = 150; // pixels

struct LetterButton {
    char character;
    int id;
};
// The order decides the place on screen, as BuildControls lays the buttons out in rows of 14: 'O',
// at index 14, starts the second row. The 62 entries fill four rows and put six buttons in the
// fifth, so more than eight further entries would need another value in LetterRows.
constexpr LetterButton LetterButtons[] = {
    {'A', 4376}, {'B', 4378}, {'C', 4380}, {'D', 4389}, {'E', 4677}, {'F', 4393}, {'G', 4395}, {'H', 4407},
    {'I', 4409}, {'J', 4413}, {'K', 4416}, {'L', 4418}, {'M', 4420}, {'N', 4422}, {'O', 4464}, {'P', 4410},
    {'Q', 4411}, {'R', 4466}, {'S', 4468}, {'T', 4470}, {'U', 4415}, {'V', 4472}, {'W', 4474}, {'X', 4476},
    {'Y', 4478}, {'Z', 4480}, {'a', 4482}, {'b', 4484}, {'c', 4423}, {'d', 4424}, {'e', 4425}, {'f', 4426},
    {'g', 4427}, {'h', 4428}, {'i', 4429}, {'j', 4430}, {'k', 4431}, {'l', 4432}, {'m', 4433}, {'n', 4434},
    {'o', 4435}, {'p', 4436}, {'q', 4437}, {'r', 4438}, {'s', 4439}, {'t', 4440}, {'u', 4441}, {'v', 4442},
    {'w', 4443}, {'x', 4444}, {'y', 4445}, {'z', 4446}, {'0', 4447}, {'1', 4448}, {'2', 4449}, {'3', 4450},
    {'4', 4451}, {'5', 4452}, {'6', 4453}, {'7', 4454}, {'8', 4455}, {'9', 4456}};
constexpr int LetterColumns[14] = {7, 18, 30, 42, 53, 63, 72, 83, 93, 103, 112, 122, 132, 142};
constexpr int LetterRows[5] = {9, 21, 33, 46, 59};

// The offset of the first entry of that name; -1 when there is none.
int32_t EntryOf(const CListeFontFile& library, const std::string& name)
{
    for (const CListeFontFile::Entry& entry : library.entries)
        if (entry.name == name)
            return entry.offset;
    return -1;
}

// Holds the one open window, or null when there is none. The static is made at the first call.
std::unique_ptr<RecherchePolice>& OpenInstance()
{
    static std::unique_ptr<RecherchePolice> instance;
    return instance;
}

} // namespace

RecherchePolice::RecherchePolice(QWidget* frame)
    : Dialog(IDD, "Recherche de polices  ", 397, 130, frame), parentFrame(frame)
{
}

RecherchePolice::~RecherchePolice()
{
    // A window that was never published, such as one dropped when EnsureWindow fails, must not
    // clear the pointer of another.
    if (FontFinderWindow == this)
        FontFinderWindow = nullptr;
}

// Hands out the function by reference, so a caller can replace it and have OnShop send addresses
// elsewhere than to the desktop's browser.
std::function<void(const std::string&)>& RecherchePolice::AddressOpener()
{
    static std::function<void(const std::string&)> opener = [](const std::string& address) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
    };
    return opener;
}

// A call while a window is open closes it. Otherwise the new window stays in a local owner until
// everything has succeeded, so the early return destroys it and leaves no half-made instance
// behind.
void RecherchePolice::ToggleWindow(QWidget* frame)
{
    if (OpenInstance()) {
        CloseWindow();
        return;
    }
    auto window = std::make_unique<RecherchePolice>(frame);
    window->libraryPath = CurrentProgramFolders().StrokeFontFolder + "/Data.fff";
    MakeLibraryWhenStale(window->libraryPath, frame);
    if (!window->EnsureWindow())
        return;
    QDialog& dialog = *window->Window();
    dialog.setModal(false);
    if (frame)
        dialog.setWindowFlag(Qt::Tool, true);
    // Called before the window is shown, so that the stored letter is already in its field when
    // the user first sees it.
    window->OnInitDialog();
    if (QWidget* progress = window->GetDlgItem(IDC_PROGRESS))
        progress->hide();
    dialog.show();
    if (frame)
        frame->activateWindow();
    dialog.setFocus(Qt::OtherFocusReason);
    FontFinderWindow = window.get();
    OpenInstance() = std::move(window);
}

bool RecherchePolice::MakeLibraryWhenStale(const std::string& path, QWidget* parent)
{
    // The first pair of parentheses fetches the function that lists the faces, the second runs it.
    const std::vector<plat::fontservice::EnumRecord> faces = FontLibraryFaces()();
    // An empty list of faces leaves the present library alone instead of replacing it by an empty
    // one.
    if (faces.empty() || !FontLibraryIsStale(path, faces))
        return false;
    // Reading every installed font takes a while on a machine with many: the work shows its
    // progress and may be stopped, which leaves the old library as it was.
    plat::ui::WaitCursor wait;
    CProgressDlg progress;
    progress.SetRange(0, static_cast<int32_t>(faces.size()));
    progress.SetStep(1);
    progress.CreateDelayed(300, parent);
    // The callback answers whether to go on: it returns false once the cancel button has been
    // pressed.
    const int32_t written = BuildFontLibrary(path, faces, [&progress](int32_t done, int32_t) {
        progress.SetPos(done);
        return !progress.CheckCancelButton();
    });
    progress.DestroyWindow();
    if (written < 0)
        LogEvent("Bibliothèque de recherche de polices non créée : " + path);
    // Zero fonts written still counts as success; a negative count is the failure that is logged
    // above.
    return written >= 0;
}

void RecherchePolice::CloseWindow()
{
    // The instance is moved out first, so OpenInstance is already empty while the window is taken
    // down, and a nested call finds nothing to close. The window object itself is deleted at the
    // end of this block.
    if (std::unique_ptr<RecherchePolice> window = std::move(OpenInstance())) {
        window->DestroyWindow();
        FontFinderWindow = nullptr;
    }
}

void RecherchePolice::DestroyWindow()
{
    // The candidates live outside the window, so they must be emptied here or they would still be
    // there for the next one.
    FontFinderCandidates().clear();
    DestroyWindowNow();
}

void RecherchePolice::BuildControls()
{
    QWidget* content = Content();
    // Positions and sizes are given in dialog units; UnitsX and UnitsY turn them into pixels.
    const auto place = [](QWidget* control, int x, int y, int width, int height) {
        control->setGeometry(UnitsX(x), UnitsY(y), UnitsX(width), UnitsY(height));
    };
    // Group boxes first, so that the controls drawn over them stay on top.
    place(MakeGroup("Résultats"), 162, 0, 226, 75);
    place(MakeGroup("Votre sélection"), 301, 8, 75, 48);
    QWidget* origin = MakeGroup("Static", IDC_BOX_ORIGIN);
    place(origin, 0, 0, 302, 54);
    origin->hide();
    // Never visible: DrawSearchedLetter reads its place and size to know where to draw the letter.
    QWidget* size = MakeLabel("", IDC_BOX_SIZE);
    place(size, 302, 15, 75, 42);
    size->hide();

    auto* results = new QListWidget(content);
    AddControl(IDC_RESULTS, results);
    place(results, 174, 11, 120, 49);
    // Clearing the list or setting its row from code also emits this signal, hence the test of the
    // flag.
    QObject::connect(results, &QListWidget::currentRowChanged, results, [this](int) {
        if (!initialising_)
            OnResultSelectionChange();
    });
    auto* progress = new QProgressBar(content);
    progress->setTextVisible(false);
    AddControl(IDC_PROGRESS, progress);
    place(progress, 176, 32, 100, 7);

    place(MakeEdit(IDC_LETTER), 125, 61, 12, 14);
    OnChange(IDC_LETTER, [this] { OnLetterEdited(); });
    for (std::size_t k = 0; k < std::size(LetterButtons); ++k) {
        // A copy for each turn of the loop, which the handler below captures by value.
        const LetterButton button = LetterButtons[k];
        const int row = static_cast<int>(k / 14);
        const int column = static_cast<int>(k % 14);
        place(MakeButton(button.id, std::string(1, button.character)), LetterColumns[column], LetterRows[row],
              button.character == '8' ? 12 : 13, 14);
        OnCommand(button.id, [this, button] { OnLetterButton(button.character); });
    }
    place(MakeButton(IDOK, "Recherche", true), 78, 61, 45, 14);
    place(MakeButton(IDCANCEL, "Cancel"), 351, 62, 31, 10);
    place(MakeButton(IDC_PERFECT_MATCH, "Perfect Match"), 235, 62, 67, 10);
    OnCommand(IDC_PERFECT_MATCH, [this] { OnPerfectMatch(GetActiveView()); });
    place(MakeButton(IDC_NEW_SEARCH, "Nouvelle recherche"), 165, 62, 67, 10);
    OnCommand(IDC_NEW_SEARCH, [this] { OnNewSearch(); });
    place(MakeButton(IDC_LIST_ALL, "Visualiser toutes les polices"), 165, 79, 107, 11);
    OnCommand(IDC_LIST_ALL, [this] { OnListAllFonts(); });
    place(MakeLabel("", IDC_SEARCHED_LETTERS), 103, 80, 29, 10);
    place(MakeLabel("Caractere(s) en recherche-->"), 7, 80, 91, 10);
    // The selection button has nothing to do.
    place(MakeButton(IDC_SELECTION, "Sélection"), 306, 62, 39, 10);
    place(MakeButton(IDC_TRACE_TOOL, ""), 142, 73, 17, 17);
    OnCommand(IDC_TRACE_TOOL, [this] { OnTraceTool(GetActiveView()); });
    place(MakeButton(IDC_SHOP, "$5 Achat de la police (Internet)"), 280, 79, 102, 11);
    OnCommand(IDC_SHOP, [this] { OnShop(); });
    // Made last, so it lies on top of the result list, whose area it covers until a search or the
    // full listing hides it.
    place(MakeButton(IDC_TITLE, "Recherche de polices"), 171, 10, 125, 50);
}

bool RecherchePolice::OnInitDialog()
{
    // With the flag up, filling the letter field is not taken as an edit and does not write the
    // letter back to the profile.
    initialising_ = true;
    Dialog::OnInitDialog();
    initialClient = ClientRect();
    const std::string stored = plat::Profile::Application().GetString(ProfileSection, ProfileKey, "G");
    // An empty stored value falls back to "G", as a missing one does.
    letter = stored.empty() ? "G" : stored.substr(0, 1);
    ShowLetter(letter);
    initialising_ = false;
    return true;
}

void RecherchePolice::ShowLetter(const std::string& text)
{
    // The earlier state is put back, not simply false: OnInitDialog calls this with the flag
    // already up and needs it to stay up.
    const bool wasInitialising = initialising_;
    initialising_ = true;
    SetDlgItemText(IDC_LETTER, text);
    initialising_ = wasInitialising;
}

void RecherchePolice::OnLetterButton(char character)
{
    letter = std::string(1, character);
    // Unlike ShowLetter, this raises no flag, so the field's change handler runs and stores the
    // letter in the profile.
    SetDlgItemText(IDC_LETTER, letter);
}

void RecherchePolice::OnLetterEdited()
{
    if (initialising_)
        return;
    const std::string text = GetDlgItemText(IDC_LETTER);
    // An emptied field keeps the last letter, so a search still has one while the user is about to
    // type another.
    if (text.empty())
        return;
    // Only the first character (one UTF-8 sequence) stays.
    std::size_t length = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence. For "éa" the bytes are C3 A9 61: A9
    // continues, 61 does not, so length is 2 and the letter is "é".
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    letter = text.substr(0, length);
    if (text.size() > length)
        ShowLetter(letter);
    plat::Profile::Application().WriteString(ProfileSection, ProfileKey, letter);
}

bool RecherchePolice::OnOK()
{
    OnSearch(GetActiveView());
    return true;
}

void RecherchePolice::OnSearch(SView* view)
{
    if (QWidget* title = GetDlgItem(IDC_TITLE))
        title->hide();
    if (view)
        view->IdentifyFont();
    // Counts the lines present once IdentifyFont has returned. While several fonts remain, the
    // letter joins the others: "G" and then "a" show as "Ga". With one line or none the search is
    // over and the letters start afresh.
    if (ResultLines().size() > 1)
        searchedLetters += letter;
    else
        searchedLetters.clear();
    SetDlgItemText(IDC_SEARCHED_LETTERS, searchedLetters);
    InvalidateDisplay();
}

// The timer calls the static CloseWindow and captures no window, so if the window has gone in the
// meantime the call finds nothing to do.
void RecherchePolice::OnCancel()
{
    // The window goes once the press that closes it is handled, as after a posted message.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { CloseWindow(); });
}

void RecherchePolice::InvalidateDisplay()
{
    if (HasWindow())
        Window()->update();
}

// ---- the result list ------------------------------------------------------------------------

void RecherchePolice::ClearResultList()
{
    // Empties the rows only. Callers must clear or refill fontNames as well, since a row number is
    // used as an index into it.
    if (auto* results = Item<QListWidget>(IDC_RESULTS)) {
        initialising_ = true;
        results->clear();
        initialising_ = false;
    }
}

// Each line added needs its font name pushed to fontNames at the same position.
void RecherchePolice::AddResultLine(const std::string& line)
{
    if (auto* results = Item<QListWidget>(IDC_RESULTS))
        results->addItem(QString::fromStdString(line));
}

std::vector<std::string> RecherchePolice::ResultLines() const
{
    std::vector<std::string> lines;
    if (auto* results = Item<QListWidget>(IDC_RESULTS))
        for (int row = 0; row < results->count(); ++row)
            lines.push_back(results->item(row)->text().toStdString());
    return lines;
}

int RecherchePolice::SelectedResult() const
{
    auto* results = Item<QListWidget>(IDC_RESULTS);
    // -1 stands for no selected row and also for a window without its list.
    return results ? results->currentRow() : -1;
}

void RecherchePolice::SelectResult(int index)
{
    auto* results = Item<QListWidget>(IDC_RESULTS);
    if (!results)
        return;
    // The signal is silenced and the handler called once by hand. Choosing the row that is already
    // current emits no signal, so relying on it would leave the sample undrawn in that case.
    initialising_ = true;
    results->setCurrentRow(index);
    initialising_ = false;
    OnResultSelectionChange();
}

// Works on copies, because flattening changes a path and the originals are still to be compared
// with the fonts. Flattening turns curves into straight pieces, which lets DrawSearchedLetter join
// the points with plain polylines.
void RecherchePolice::KeepSearchedLetter(const std::vector<std::unique_ptr<EPath>>& paths)
{
    searchedShape.clear();
    for (const auto& path : paths) {
        auto copy = std::make_unique<EPath>();
        copy->CopyPathData(*path);
        copy->Flatten(1.0);
        searchedShape.push_back(std::move(copy));
    }
}

void RecherchePolice::BeginScan(int32_t fontCount)
{
    if (auto* progress = Item<QProgressBar>(IDC_PROGRESS)) {
        // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least
        // 1.
        progress->setRange(0, std::max(fontCount, 1));
        progress->setValue(0);
        progress->show();
    }
    // The bar lies over the list, which is hidden until EndScan brings it back.
    if (QWidget* results = GetDlgItem(IDC_RESULTS))
        results->hide();
}

void RecherchePolice::StepScan()
{
    // Stops at the maximum, so steps beyond the announced count leave the bar full.
    if (auto* progress = Item<QProgressBar>(IDC_PROGRESS))
        progress->setValue(std::min(progress->value() + 1, progress->maximum()));
}

void RecherchePolice::EndScan()
{
    if (QWidget* progress = GetDlgItem(IDC_PROGRESS))
        progress->hide();
    if (QWidget* results = GetDlgItem(IDC_RESULTS))
        results->show();
}

// ---- the buttons ------------------------------------------------------------------------------

void RecherchePolice::OnResultSelectionChange()
{
    if (!HasWindow())
        return;
    QDialog* window = Window();
    // The window grows once, at the first selection. One 300 pixels high becomes 450, and the
    // sample is drawn from 300 down; later selections only repaint.
    if (!enlarged) {
        // The sample band is the room the window gains.
        sampleTop = window->height();
        // Where DrawSample starts a new line: 50 pixels before the window's right edge.
        sampleRight = window->width() - 50;
        window->resize(window->width(), window->height() + GrowthOnFirstSample);
        enlarged = true;
    }
    window->update();
}

void RecherchePolice::OnNewSearch()
{
    // Candidates, rows, names and searched letters go together; rows or names left alone would no
    // longer match each other.
    FontFinderCandidates().clear();
    ClearResultList();
    fontNames.clear();
    searchedLetters.clear();
    SetDlgItemText(IDC_SEARCHED_LETTERS, searchedLetters);
}

void RecherchePolice::OnListAllFonts()
{
    CListeFontFile library;
    library.Open(libraryPath);
    ClearResultList();
    fontNames.clear();
    // Every entry with a name, under its own name (an entry without one would shift the rest).
    for (const CListeFontFile::Entry& entry : library.entries)
        if (!entry.name.empty()) {
            AddResultLine(entry.name);
            fontNames.push_back(entry.name);
        }
    // The title button covers the list, so it has to go before the names can be seen.
    if (QWidget* title = GetDlgItem(IDC_TITLE))
        title->hide();
    if (!fontNames.empty())
        SelectResult(0);
}

// Adds the selected font's letter to the document as paths, scaled to the height of the selection
// and set against its left and low edges.
void RecherchePolice::OnPerfectMatch(SView* view)
{
    const int selected = SelectedResult();
    if (selected < 0 || letter.empty() || !view || !view->GetDocument())
        return;
    CListeFontFile library;
    library.Open(libraryPath);
    // The font of the selected line, as the sample shows it.
    if (static_cast<std::size_t>(selected) < fontNames.size())
        entryOffset = EntryOf(library, fontNames[static_cast<std::size_t>(selected)]);
    auto matcher = std::make_unique<MatchingPolygone>();
    // The loaded outline goes into the member lists, one count for each contour. A negative offset
    // means the library has no such font, and nothing is added.
    if (entryOffset < 0 || !matcher->LoadLetter(library, entryOffset, -1, letter[0], letterPoints,
                                                letterCounts, letterKinds, false))
        return;
    SDoc& doc = *view->GetDocument();
    int32_t lowX = letterPoints[0].x, highX = lowX, lowY = letterPoints[0].y, highY = lowY;
    for (const IPoint& p : letterPoints) {
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y);
        highY = std::max(highY, p.y);
    }
    const int32_t height = std::abs(highY - lowY);
    const IRect bounds = doc.GetSelectionBounds(false, 0, false);
    // The bounds may have their edges in either order, so they are sorted before use.
    const int32_t left = std::min(bounds.left, bounds.right);
    const int32_t low = std::min(bounds.top, bounds.bottom);
    const int32_t high = std::max(bounds.top, bounds.bottom);
    // A letter without height would make the division below fail.
    if (height == 0)
        return;
    // One factor serves both directions, which keeps the letter's proportions. With a letter 1400
    // high and a selection 700 high it is 0.5, and a point 200 to the right of the letter's left
    // edge lands 100 to the right of the selection's.
    const double factor = static_cast<double>(high - low) / height;
    PointList placed;
    placed.reserve(letterPoints.size());
    for (const IPoint& p : letterPoints)
        placed.push_back(IPoint{static_cast<int32_t>((p.x - lowX) * factor) + left,
                                static_cast<int32_t>((p.y - lowY) * factor) + low});
    // Curves are fitted at a tolerance that follows the letter's size.
    const int32_t tolerance = CurrentSettings().arcTolerance;
    // A program-wide setting, changed just for this call: a factor of 0.5 gives 5. The catch below
    // lets a plat::Exception still reach the line that puts the old value back.
    EditSettings().arcTolerance = static_cast<int32_t>(factor * 10.0);
    try {
        doc.AddPathsFromPointGroups(placed, letterCounts, true);
    } catch (const plat::Exception& error) {
        // A damaged library entry counts more points than it holds.
        plat::ui::ShowMessage(error.what());
    }
    EditSettings().arcTolerance = tolerance;
    doc.InvalidateArea(view, bounds);
}

void RecherchePolice::OnTraceTool(SView* view)
{
    if (!view)
        return;
    // The tool is made current first and then given its settings; the lookup may return null, in
    // which case they are skipped.
    SetCurrentTool(view, nullptr, SToolTakeColBmp::Id, true);
    // A clicked letter of the scanned sample becomes a path of colours near the clicked one.
    if (auto* tool = ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id)) {
        tool->SetMode("Moyenne", 30.0);
        // The user confirms each picture before its letter is traced.
        tool->vectorizeDirectly = false;
    }
}

// Takes the font name out of a result line. From "95% My Font.ttf" it drops everything through the
// character after the percent sign, then leading spaces, then the last four characters, leaving
// "My Font", which is encoded as My%20Font. A remainder of four characters or fewer gives an empty
// address, and OnShop then opens nothing.
std::string RecherchePolice::ShopAddress(const std::string& resultLine)
{
    std::string name = resultLine;
    const std::size_t percent = name.find('%');
    if (percent != std::string::npos)
        name = name.substr(std::min(name.size(), percent + 2));
    name.erase(0,
               name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    if (name.empty())
        return {};
    return ShopPage + QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString();
}

void RecherchePolice::OnShop()
{
    const int selected = SelectedResult();
    if (selected < 0)
        return;
    const std::vector<std::string> lines = ResultLines();
    const std::string address = ShopAddress(lines[static_cast<std::size_t>(selected)]);
    if (!address.empty())
        AddressOpener()(address);
}

// ---- painting -----------------------------------------------------------------------------------

void RecherchePolice::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
    DrawSearchedLetter(dc);
    // Before the first selection the window has no room for a sample, so both conditions are
    // needed.
    if (enlarged && SelectedResult() >= 0)
        DrawSample(dc);
}

void RecherchePolice::DrawSearchedLetter(plat::gdi::DC& dc)
{
    const QWidget* box = GetDlgItem(IDC_BOX_SIZE);
    if (searchedShape.empty() || !box)
        return;
    // Starts inside out, so the first point sets all four sides.
    IRect area{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& path : searchedShape)
        for (const IPoint& p : path->m_points) {
            area.left = std::min(area.left, p.x);
            area.top = std::min(area.top, p.y);
            area.right = std::max(area.right, p.x);
            area.bottom = std::max(area.bottom, p.y);
        }
    // At least 1, since both sizes are used as divisors.
    const int32_t boxWidth = std::max(box->width(), 1);
    const int32_t boxHeight = std::max(box->height(), 1);
    const int32_t letterWidth = area.right - area.left;
    const int32_t letterHeight = area.bottom - area.top;
    // A margin around the letter; a letter smaller than the box is drawn at its own size.
    const double ratio = std::max(1.0, std::max(letterWidth / boxWidth, letterHeight / boxHeight) * 1.35);
    // Centred in the selection box, whose place is that of its hidden control.
    const QPoint corner = box->mapTo(Window(), QPoint(0, 0));
    // Half of the space left over. A letter 1400 high in a box 70 high has a ratio of 20 * 1.35 =
    // 27, is drawn about 52 pixels high and starts 9 pixels down.
    const auto offsetX = static_cast<int32_t>((boxWidth - letterWidth / ratio) / 2.0);
    const auto offsetY = static_cast<int32_t>((boxHeight - letterHeight / ratio) / 2.0);
    const plat::gdi::PenRecord pen = dc.SelectPen(plat::gdi::stock::BlackPen());
    const plat::gdi::BrushRecord brush = dc.SelectBrush(plat::gdi::stock::NullBrush());
    for (const auto& path : searchedShape) {
        std::vector<plat::Point> points;
        // Document y grows upwards and window y downwards, so heights are measured from the
        // greatest y, which lands at the top.
        for (const IPoint& p : path->m_points)
            points.push_back(
                plat::Point{static_cast<int32_t>((p.x - area.left) / ratio) + corner.x() + offsetX,
                            static_cast<int32_t>((area.bottom - p.y) / ratio) + corner.y() + offsetY});
        dc.Polyline(points);
    }
    // The device context gets its former pen and brush back, as it is used again after this.
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

void RecherchePolice::DrawSample(plat::gdi::DC& dc)
{
    const int selected = SelectedResult();
    if (selected < 0 || static_cast<std::size_t>(selected) >= fontNames.size())
        return;
    CListeFontFile library;
    library.Open(libraryPath);
    // Kept in the member, not in a local: OnPerfectMatch falls back on it when the selected row
    // has no name.
    entryOffset = EntryOf(library, fontNames[static_cast<std::size_t>(selected)]);
    if (entryOffset < 0)
        return;
    auto matcher = std::make_unique<MatchingPolygone>();
    PointList points;
    std::vector<int32_t> counts;
    std::vector<uint8_t> kinds;
    int32_t lowest = INT32_MAX, highest = INT32_MIN;
    const std::string sample = SampleText;
    // Three letters give the vertical extent for the whole sample, so every character shares one
    // scale. The first must load; 'J' and 'n' are passed over when the font lacks them.
    for (char measured : {sample[0], 'J', 'n'}) {
        if (!matcher->LoadLetter(library, entryOffset, -1, measured, points, counts, kinds, false)) {
            if (measured == sample[0])
                return;
            continue;
        }
        for (const IPoint& p : points) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    }
    // Also covers a font whose letters hold no points, and keeps the division below from a zero
    // height.
    if (highest <= lowest)
        return;
    // The measured extent becomes 25 pixels: 1000 font units give a scale of 0.025.
    const double scale = 25.0 / std::abs(highest - lowest);
    double pen = 0.0;
    int32_t line = 30;
    const plat::gdi::PenRecord oldPen = dc.SelectPen(plat::gdi::stock::BlackPen());
    const plat::gdi::BrushRecord oldBrush = dc.SelectBrush(plat::gdi::stock::NullBrush());
    for (char character : sample) {
        // The pen moves in font units. At a scale of 0.025 this adds 320 units, or 8 pixels, and
        // it is added even for a character that then fails to load.
        pen += static_cast<int32_t>(8 / scale);
        if (!matcher->LoadLetter(library, entryOffset, -1, character, points, counts, kinds, false))
            continue;
        std::size_t first = 0;
        int32_t lowX = INT32_MAX, highX = INT32_MIN;
        // The points of all contours follow one another, so first moves on by each count to reach
        // the next contour. Points are joined by straight lines, whatever their kind.
        for (int32_t count : counts) {
            std::vector<plat::Point> drawn;
            for (std::size_t k = first; k < first + static_cast<std::size_t>(count); ++k) {
                const IPoint p = points[k];
                lowX = std::min(lowX, p.x);
                highX = std::max(highX, p.x);
                drawn.push_back(plat::Point{static_cast<int32_t>(p.x * scale + pen * scale),
                                            static_cast<int32_t>(-p.y * scale + sampleTop + line)});
            }
            dc.Polyline(drawn);
            first += static_cast<std::size_t>(count);
        }
        // Moves on by the letter's width and 900 units more, which is 22.5 pixels at a scale of
        // 0.025.
        pen += std::abs(lowX - highX) + 900;
        // The pen is turned into pixels to compare it with the edge. The test comes after drawing,
        // so the letter that crosses the edge stays on its line and the next one starts 40 pixels
        // lower.
        if (sampleRight < pen * scale) {
            pen = 0.0;
            line += 40;
        }
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void FindFontOfSelection(SDoc& doc, RecherchePolice& finder)
{
    const char character = finder.letter.empty() ? '\0' : finder.letter[0];
    // Emptied before the capture, so a selection that yields no letter leaves an empty list and
    // not the previous results.
    finder.ClearResultList();
    std::vector<std::unique_ptr<EPath>> letterPaths;
    if (!CaptureLetterPaths(doc, letterPaths))
        return;
    // The window shows the letter as it was searched; it does not capture it again when it paints.
    finder.KeepSearchedLetter(letterPaths);
    // The paths are handed over here and are gone afterwards, so the window's copy has to be taken
    // first.
    const std::vector<FoundFont> found =
        RankFontsForLetter(std::move(letterPaths), character, finder.libraryPath, &finder);
    finder.fontNames.clear();
    // The list shows font.line, while fontNames keeps the name by which the library is searched.
    // Both are filled in the same order, so row 3 belongs to fontNames[3].
    for (const FoundFont& font : found) {
        finder.AddResultLine(font.line);
        finder.fontNames.push_back(font.fontName);
    }
    // The best font is shown at once.
    if (!finder.fontNames.empty())
        finder.SelectResult(0);
}
