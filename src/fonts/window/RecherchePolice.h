#pragma once
// The font finder window: the user picks the character that the selected letter stands for,
// searches the font signature library, reads the best fonts with their percentages, sees a
// sample of the chosen font, puts that font's letter into the drawing ("Perfect Match"), lists
// every font of the library and opens the shop page of the chosen font. One window at most.

#include "fonts/MatchingPolygone.h"
#include "geometry/GeoTypes.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class EPath;
class SView;

class RecherchePolice : public plat::ui::Dialog, public FontScanProgress {
public:
    enum {
        IDD = 3032,
        IDC_PROGRESS = 4224,
        IDC_RESULTS = 4385,
        IDC_LETTER = 4388,
        IDC_PERFECT_MATCH = 4098,
        IDC_NEW_SEARCH = 4403,
        IDC_LIST_ALL = 4457,
        IDC_SEARCHED_LETTERS = 4458,
        IDC_SELECTION = 4405,
        IDC_BOX_SIZE = 4459,
        IDC_BOX_ORIGIN = 4460,
        IDC_TRACE_TOOL = 4401,
        IDC_SHOP = 4461,
        IDC_TITLE = 4462,
    };
    // The page of the font shop; the font name follows, URL-encoded.
    static constexpr const char* ShopPage = "https://www.calquerix.example/buyonline/Avfont.aspx?Selectfont=";

    explicit RecherchePolice(QWidget* frame = nullptr);
    ~RecherchePolice() override;

    // The view command: closes the open window, or opens one on the stroke-font folder's library.
    static void ToggleWindow(QWidget* frame);
    // Makes the font signature library at the path from the installed fonts when it is
    // missing, empty or older than them, with the progress window over `parent`. True when
    // a library was made.
    static bool MakeLibraryWhenStale(const std::string& path, QWidget* parent = nullptr);
    // The main frame's end of the closing: removes the window and forgets it.
    static void CloseWindow();

    // Repaints the window's display area.
    virtual void InvalidateDisplay();

    bool OnInitDialog() override;
    // "Recherche": one search with the active drawing's selection.
    bool OnOK() override;
    void OnCancel() override;

    // The search with the view's selection, as "Recherche" runs it for the active view.
    void OnSearch(SView* view);
    void OnLetterButton(char character);
    void OnLetterEdited();
    void OnResultSelectionChange();
    void OnPerfectMatch(SView* view);
    void OnListAllFonts();
    void OnNewSearch();
    void OnTraceTool(SView* view);
    void OnShop();
    // Empties the candidate list along with the window.
    void DestroyWindow();

    // ---- the result list, as the search fills it -------------------------------------------
    void ClearResultList();
    void AddResultLine(const std::string& line);
    // Selects the line and shows its font.
    void SelectResult(int index);
    std::vector<std::string> ResultLines() const;
    int SelectedResult() const;
    // The searched letter as the search captured it, shown in the selection box.
    void KeepSearchedLetter(const std::vector<std::unique_ptr<EPath>>& paths);

    // The shop address for a result line ("99.50 %  ROMAN.TTF" gives ...Selectfont=ROMAN).
    static std::string ShopAddress(const std::string& resultLine);
    // Opens web addresses; tests put a recorder in its place.
    static std::function<void(const std::string&)>& AddressOpener();

    // FontScanProgress
    void BeginScan(int32_t fontCount) override;
    void StepScan() override;
    void EndScan() override;

    QWidget* parentFrame;
    bool enlarged = false;
    PointList letterPoints;
    std::vector<uint8_t> letterKinds;
    std::vector<int32_t> letterCounts;
    std::string libraryPath;
    int32_t entryOffset = -1;
    std::vector<std::string> fontNames;
    std::string letter = "G";
    std::string searchedLetters;
    std::vector<std::unique_ptr<EPath>> searchedShape;
    plat::Rect initialClient{};
    int32_t sampleTop = 0;
    int32_t sampleRight = 0;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void ShowLetter(const std::string& text);
    void DrawSearchedLetter(plat::gdi::DC& dc);
    void DrawSample(plat::gdi::DC& dc);

    bool initialising_ = false;
};

// The open font finder, or null.
extern RecherchePolice* FontFinderWindow;
