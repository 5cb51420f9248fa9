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
};
