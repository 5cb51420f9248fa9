#pragma once
// The logo library: the modal dialog in which the user browses the logo groups (.pic files) of
// a collection folder, opens a group to see its logos four to a page, zooms on one, places a
// logo into the drawing, files drawings as logos, presents, validates and prints logos,
// searches the keyword database and fills a cart of priced logos.
//
// Two views of its own: the collection view (one icon per group file in the list view) and the
// group view (the logos of the open group painted in the page area, four to a page, or one
// alone in zoom mode). Positions 1 to 4 on a page run top left, top right, bottom left, bottom
// right; the logo number of position p on page n is p + (n - 1) * 4.

#include "dialoghelpers/ShadedDialog.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLogo;
class SView;

namespace plat::imaging {
struct Bitmap;
}
namespace plat::ui {
class Timer;
}

// One entry of the cart.
struct SAchatLogo {
    int32_t logoNumber = 0; // from 1
    std::string groupFilePath;
    double logoPrice = 0.0;
    double groupPrice = 0.0;
    uint8_t wholeGroup = 0;
    uint8_t secondOrder = 0;
    std::string firstLogoName;
    std::string further;
};

class CDlgNewLogo : public ShadedDialog {
public:
    static constexpr int IDD = 2164;
    static constexpr int LogosPerPage = 4;

    // One group of the collection view.
    struct SInfoLogo {
        std::string displayName;
        std::string fileName; // the .pic file's name without its folder
        std::unique_ptr<plat::imaging::Bitmap> thumbnail; // may be null
        SInfoLogo();
        ~SInfoLogo();
        SInfoLogo(SInfoLogo&&) noexcept;
        SInfoLogo& operator=(SInfoLogo&&) noexcept;
    };

    // The presentation background of one logo of the open group.
    struct Def_BackGround {
        int32_t values[15] = {0, 1002, 0xFFFFFF, 0, 256, 1000, 150, 10, 1, 1, 0, 0xFFFFFF, 1, 128, 0xCC0020};
    };

    CDlgNewLogo(QWidget* parent, SView* ownerView, std::string collectionFolder);
    ~CDlgNewLogo() override;
    CDlgNewLogo(const CDlgNewLogo&) = delete;
    CDlgNewLogo& operator=(const CDlgNewLogo&) = delete;

    // The full path of the current group file; empty when there is none.
    std::string GetGroupFilePath();

    // ---- Each subsystem of the library adds its operations in its own block below. ----

    // Dialog, group list, pages, painter, mouse, keyboard and timers.

    // Group files, adding, inserting and deleting logos, thumbnails and conversion.

    // Presentation, validation, printing, paging and logo commands.

    // Keyword search, rebuild and editing.
    // Button "Recherche": makes sure the keyword database is there and current, runs the keyword
    // dialog and shows the first logo found alone in the group view.
    void OnSearch();
    // Runs the keyword dialog on the database of `folder`; the position of the first logo found,
    // or -10 when the folder is missing or the dialog was closed without a result. The dialog's
    // cart is taken over either way; free logos ticked there go into the drawing.
    int32_t RunKeywordDialog(const std::string& folder, bool byOptions);
    // The next (+1) or previous (-1) logo found; 1 when the shown logo changed, 0 at either end.
    int32_t StepSearchResult(int32_t delta);
    // Looks up the current group's name and shows the page and zoom of the logo at `position`.
    void ShowSearchResult(uint32_t position);
    // Button "Mise à jour": rebuilds the keyword database from the group files of the collection
    // root. False when the rebuild stopped (cancelled, or the database could not be written).
    bool OnUpdateDatabase();
    // Creates the keyword database of `folder` when it is missing; 1.
    int32_t EnsureKeywordDatabase(const std::string& folder);
    // Creates the keyword database file of `folder` with its tables where they are missing.
    void RunDatabaseBuilder(const std::string& folder);
    // Replaces both tables of the keyword database at `databasePath` by the logos of the files,
    // in one transaction: on a failure (shown) the database keeps its old rows and false comes back.
    bool WriteKeywordDatabase(const std::string& root, const std::vector<std::string>& fileNames,
                              const std::vector<uint32_t>& logosPerFile,
                              const std::vector<uint32_t>& keywordsPerLogo,
                              const std::vector<std::string>& keywords, const std::string& databasePath);
    // Appends the logos of a second keyword database after those of the collection root's one.
    void MergeKeywordDatabase(const std::string& root, const std::string& secondPath);
    // The key button of the group view: edits the keywords of the zoomed logo.
    void OnEditKeywords();
    // Edits the keywords of a logo (group file relative to `root`, position from 1) in the
    // database; `keywords` ends with the accepted list (empty after a cancel). Non-zero when the
    // user accepted.
    int32_t EditLogoKeywords(const std::string& root, const std::string& relativeName, int32_t position,
                             std::vector<std::string>& keywords);
    // The full path of a group file as the keyword database stores it; sets the current group
    // file and the program's last collection folder to the group's.
    std::string ResolveGroupPath(const std::string& path);
    // Takes every entry of that group file out of the cart and recomputes the total.
    void RemoveGroupFromCart(const std::string& path);

    // Cart, collections, DVD folders, sharing and pattern updates.

    // ---- Fields ----
    SView* ownerView = nullptr;
    std::string collectionFolder;
    std::string collectionRoot;
    std::string collectionPath;
    std::string dvdCollectionFolder;
    uint8_t dvdFolderRemembered = 0;
    std::string imagesFolder;
    std::string mediaFolder;
    std::string groupFilePattern; // replaces "*.pic" when not empty
    uint8_t startWithSearch = 0;
    int32_t startGroup = 0;

    std::vector<SInfoLogo> groups;
    int32_t groupCount = 0;
    int32_t currentGroupIndex = 0;
    std::string currentGroupFile;
    std::string currentGroupName;
    std::unique_ptr<CLogo> openGroup;
    int32_t logoCount = 0;
    int32_t pageCount = 0;
    int32_t currentPage = 0;
    int32_t logosPerPage = LogosPerPage;
    int32_t zoomMode = 0;
    int32_t zoomLogo = 1;
    int32_t selectedPosition = -1;
    int32_t groupViewReady = 0;
    uint8_t nextJumpsGroup = 0;
    uint8_t previousJumpsGroup = 0;
    int32_t pricedGroup = 0;
    int32_t shopListing = 0;
    int32_t searchResultsMode = 0;
    std::vector<std::string> searchResults;
    int32_t currentSearchResult = 0;
    std::vector<SAchatLogo> cart;
    int32_t lastHoveredPosition = -1;
    int32_t modified = 1;
    double cartTotal = 0.0;
    double groupPrice = 0.0;

    std::unique_ptr<plat::ui::Timer> blinkTimer;
    uint8_t blinkPhase = 0;
    std::unique_ptr<plat::ui::Timer> presentationTimer;
    std::vector<Def_BackGround> backgrounds;
    std::vector<std::string> soundNames; // full paths
    std::vector<int32_t> durations;      // milliseconds
    int32_t presentationSoundFlag = 0;
    std::string presentationSound;
    int32_t fullScreen = 0;
    plat::Rect initialWindowRect{};
    plat::Rect savedPlacement{};
    plat::Rect savedPageAreaPlacement{};

    std::vector<std::string> informationLines;
    std::string description;
    std::string price;
    std::string information;
    int32_t useDatabase = 1;
    int32_t listPending = 0;
    uint8_t pagePainterOption = 0;
    // Keyword search: the position in its group file of each logo of searchResults.
    std::vector<uint32_t> searchResultPositions;
};
