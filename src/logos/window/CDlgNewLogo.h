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
#include "logos/LogoBackground.h"
#include "logos/SAchatLogo.h"
#include "platform/Types.h"
#include "view/ViewLink.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLogo;
class QObject;
class SElem;
class SView;

namespace plat::imaging {
struct Bitmap;
}
namespace plat::ui {
class DataExchange;
class Timer;
} // namespace plat::ui
namespace plat::gdi {
class DC;
class PrinterDC;
} // namespace plat::gdi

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

    // The presentation background of one logo of the open group (logos/LogoBackground.h).
    using Def_BackGround = LogoBackground;

    CDlgNewLogo(QWidget* parent, SView* ownerView, std::string collectionFolder);
    ~CDlgNewLogo() override;
    CDlgNewLogo(const CDlgNewLogo&) = delete;
    CDlgNewLogo& operator=(const CDlgNewLogo&) = delete;

    // The full path of the current group file; empty when there is none.
    std::string GetGroupFilePath();

    // ---- Each subsystem of the library adds its operations in its own block below. ----

    // Dialog, group list, pages, painter, mouse, keyboard and timers.
    static constexpr int IDC_QUIT = 2;
    static constexpr int IDC_GROUP_LIST = 3451;
    static constexpr int IDC_PAGE_AREA = 3452;
    static constexpr int IDC_MENU = 3450;
    static constexpr int IDC_PREVIOUS = 3445;
    static constexpr int IDC_NEXT = 3446;
    static constexpr int IDC_ZOOM = 3447;
    static constexpr int IDC_VALIDATION = 3448;
    static constexpr int IDC_PRESENTATION = 3449;
    static constexpr int IDC_ROUGH_VIEW = 4249;
    static constexpr int IDC_LOCK = 4141;
    static constexpr int IDC_SEARCH = 4300;
    static constexpr int IDC_REBUILD = 4284;
    static constexpr int IDC_DELETE = 4817;
    static constexpr int IDC_CREATE = 3442;
    static constexpr int IDC_ADD = 3443;
    static constexpr int IDC_INSERT = 3444;
    static constexpr int IDC_EXPORT = 4368;
    static constexpr int IDC_COLLECTIONS = 4351;
    static constexpr int IDC_KEYWORD_LINE = 4382;
    static constexpr int IDC_GROUP_BOXES = 4608;
    static constexpr int IDC_DURATION = 3459;
    static constexpr int IDC_COPIES = 3460;
    static constexpr int IDC_DURATION_SPIN = 3461;
    static constexpr int IDC_CART_ICON = 4379;
    static constexpr int IDC_COLLECTION_PICTURE = 4332;
    static constexpr int IDC_PRINT_PAGE = 3454;
    static constexpr int IDC_CENTRE_ON_PAGE = 3453;
    // Cart marks of page positions 1 to 4.
    static constexpr int CartMarkIds[4] = {4296, 4325, 4323, 4609};
    // The DVD letter buttons, "A" to "Z", then "Autre".
    static constexpr int LetterButtonIds[27] = {4399, 4402, 4404, 4406, 3399, 4408, 4412, 4414, 4417,
                                                4419, 4421, 4463, 4465, 3405, 3403, 4467, 4469, 4471,
                                                3401, 4473, 4475, 4477, 4479, 4481, 4483, 4485, 4397};
    static constexpr int BlinkTimerId = 12;
    static constexpr int BlinkPeriod = 820;
    static constexpr int PresentationTimerId = 1;
    static constexpr int DefaultDuration = 4000;
    // Icons the buttons show in turn.
    static constexpr int IconNextPage = 2087;
    static constexpr int IconPreviousPage = 2088;
    static constexpr int IconNextGroup = 3042;
    static constexpr int IconPreviousGroup = 3090;
    static constexpr int IconLocked = 2297;
    static constexpr int IconUnlocked = 2298;

    // Opens the dialog directly on one group file of the last collection folder.
    void SetStartGroup(const std::string& fileName);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

    // The list view of the groups.
    void OnGroupListItemChanged(int item);
    void OnGroupListDblClk();
    void OnBeginLabelEdit(int item);
    void OnEndLabelEdit(const std::string& newText, bool cancelled);
    // The list view's items made again from the group entries and their thumbnails.
    void RebuildGroupList();
    int GroupListCount() const;
    std::string GroupListText(int item) const;
    void SelectGroupListItem(int item);

    // The two views and the moves between them.
    bool OpenGroup();
    bool OpenAdjacentGroup(int step);
    void OnMenu();
    void SetViewLayout(int groupView);
    void SetCaption(const std::string& suffix);
    void UpdatePageButtons();
    void OpenPresentation(const std::string& groupPath);
    void ResetGroups(bool clearList);
    void ClearList(bool clearList);
    void InvalidatePageArea();
    bool ReadGroupThumbnail(const std::string& fileName, plat::imaging::Bitmap& bitmap);
    bool IsGroupKind3(const std::string& groupPath);
    bool IsPartnerCollectionSelected();
    // The page buttons: pages of the group, then the neighbouring groups.
    void OnNext();
    void OnPrevious();
    // The number of the first logo of page `page` (from 1).
    static int32_t FirstLogoOfPage(int32_t page) { return LogosPerPage * page - LogosPerPage + 1; }

    // Painting, and the work deferred to it.
    void OnPaint(plat::gdi::DC& dc) override;
    // Loads the thumbnails of the listed groups with a progress dialog and fills the list view.
    void LoadThumbnails();
    // Reads the group of the group view when none is open; false when it cannot be read.
    bool ReadOpenGroup();
    void ShowPricedGroupControls();
    void ShowLogoKeywords(int32_t logoNumber);
    // The page area in client pixels.
    plat::Rect PageAreaRect() const;

    // Mouse, keys and timers. A key handed to PreTranslateKey is reported handled when it
    // returns true.
    bool PreTranslateKey(int virtualKey);
    void InstallInputFilter();
    void OnLButtonDown(plat::Point point);
    void OnRButtonDown(plat::Point point) override;
    void OnChar(int code);
    void OnZoom();
    void OnTimer(int timerId);
    void PumpMessages();
    void SetFullScreen(int mode);
    void ShowDvdLetterButtons(bool show);
    void StopBlinkTimer();

    // Icons of the buttons, by icon number.
    void SetButtonIcon(int id, int iconId);
    int GetButtonIcon(int id) const;
    // A button's words: its text, or its tip when it shows a picture and has no tip of its own.
    void SetButtonWords(int id, const std::string& words);
    void ShowItem(int id, bool show);
    bool IsItemVisible(int id) const;

    // Group files, adding, inserting and deleting logos, thumbnails and conversion.
    // The buttons of the group operations below, bound to their handlers.
    void ConnectGroupFileButtons();
    // Side of a group's thumbnail in pixels.
    static constexpr int32_t ThumbnailSize = 48;
    // "Création": a numbered "SPic" group.
    void OnCreateGroup();
    // A new empty group file in the last collection folder named from `prefix` (only its base
    // name counts): prefix + number + ".pic" with numbering on (the first free number from 1),
    // else prefix + ".pic", then prefix2.pic, prefix3.pic ... while the name is taken. Its
    // catalogue description is its file name. `prefix` receives the full path, or "ERROR" when
    // no file could be made (the user is told). With numbering off the name is kept as the
    // last group made by the view ("NomGroupePic", "Dir"); with it on the group is listed.
    bool CreateGroup(std::string& prefix, int32_t kindCode, bool numbered);
    // Fills the group entries from the collection folder; 1 when a group was listed.
    int32_t ListGroupFiles();
    // After a logo was filed in the group file `path`: the page and the count shown follow.
    void ShowGroupChanged(const std::string& path);
    // Says which collection is not installed (its folder, when it has one, holds no group) and
    // how the user makes a collection of their own.
    static void ShowMissingCollection(const std::string& name, const std::string& folder);
    // The collection the list shows chosen, the disc collection in one of its letter folders.
    std::string ShownCollectionName() const;
    // The catalogue text of a group of the collection root, at most 79 characters.
    std::string GetGroupDescription(const std::string& fileName);
    // 0 for a legacy group (file name starting with "wpic"), else 1.
    static int32_t IsLockableGroupName(const std::string& path);
    // A group that is not legacy and whose kind word is not 0 (an unreadable file reads so).
    bool IsGroupLocked(const std::string& path);
    // The lock button: locks or unlocks the current group.
    void OnToggleGroupLock();
    // The current group's file name relative to the collection root.
    std::string GetGroupRelativeName(const std::string& groupPath);

    // "Ajouter": the selection as the last logo, without keywords.
    void OnAdd();
    // The drawing's selection appended as the last logo of the current group with these
    // keywords. 0 when there is no current group, it is locked or cannot be read, or its file
    // or presentation file could not be written (the user is told); otherwise non-zero, also
    // when the selection was empty and nothing was added.
    int32_t AddToGroup(std::vector<std::string>& keywords);
    // The same for a logo the caller built, without keywords; an empty one is dropped.
    int32_t AddGroupElementToGroup(std::unique_ptr<SElem> logo);
    // Pattern logos are not filed here: always 0.
    int32_t AddPatternToGroup(const std::vector<std::string>& keywords, int32_t kindCode);
    // "Insérer": the selection as a logo at a position the user types, with keywords.
    void OnInsert();
    // The selection inserted as a logo before logo `position` (from 1), or appended when the
    // group has fewer logos. With `askKeywords` the keywords are asked (when the database is
    // used), else `keywords` are taken. Same results as AddToGroup.
    int32_t InsertIntoGroup(int32_t position, std::vector<std::string>& keywords, bool askKeywords);
    // The keyword dialog on `folder`'s database; the number of keywords accepted (0 on Cancel).
    int32_t AskLogoKeywords(const std::string& folder, std::vector<std::string>& keywords);
    // Records a logo's keywords in the keyword database of `folder`; with `shift` the stored
    // positions from `position` on move up first, in the same transaction.
    void IndexLogoKeywords(const std::string& folder, const std::string& relativeName, int32_t position,
                           std::vector<std::string>& keywords, bool shift);

    // "Effacer": the zoom logo or the page of logos in the group view, the group in the
    // collection view.
    void OnDelete();
    // Deletes logo `position` of the group from the keyword database of `folder`; the stored
    // positions of the later logos move down in the same transaction.
    void RemoveLogoFromDatabase(const std::string& folder, const std::string& relativeName, int32_t position);
    // Deletes every row of the group from the keyword database of `folder`.
    void RemoveGroupFromDatabase(const std::string& folder, const std::string& relativeName);
    // Writes the presentation settings of the open group beside its file (extension ".msc"),
    // replacing the old file only when complete. False, with the user told, when it failed.
    bool SavePresentationSettings(const std::string& groupPath);

    // "Changer": the selected group's thumbnail from a picture file.
    void OnChangeThumbnail();
    // The thumbnail the picture at `path` gives: fitted into the square, white around it.
    // False for a picture that cannot be read.
    static bool MakeThumbnail(const std::string& path, plat::imaging::Bitmap& thumbnail);
    // "Conversion": the legacy groups of the collection folder into current groups.
    void OnConvertLegacyGroups();
    // Shared steps of the operations above.
    bool IsInRememberedDvdFolder(const std::string& path) const;
    // False, with the user told, for a group of the remembered DVD folder or a locked group.
    bool CheckGroupChangeable(const std::string& path);
    // The whole group file, or null when it cannot be read.
    std::unique_ptr<CLogo> ReadGroupFile(const std::string& path);
    // Puts the logo into the group (before `position`, or last for 0 or past the end), rewrites
    // the group file, adds the logo's presentation entry and records its keywords.
    int32_t FileLogo(CLogo& group, const std::string& path, std::unique_ptr<SElem> logo,
                     std::vector<std::string>& keywords, int32_t position, const std::string& databaseFolder);
    void DeleteShownLogos(const std::string& path);
    void DeleteCurrentGroup();
    void SortGroupEntries();
    // The selected item of the list view; -1 when none.
    int32_t SelectedGroupItem() const;

    // Presentation, validation, printing, paging and logo commands.
    static constexpr int IDC_MARK = 3455;
    static constexpr int IDC_SOUND = 3456;
    static constexpr int IDC_ALL_LOGOS = 3457;
    static constexpr int IDC_PRINT = 3458;
    static constexpr int IDC_RESET = 3207;
    static constexpr int IDC_BACKGROUND = 3580;
    static constexpr int IDC_SHOW_GROUP = 4381;
    // "Voir le groupe": leaves the search results for the group of the logo shown, opened in
    // the group view of its collection.
    void OnShowGroup();
    // Binds the presentation, validation, printing and logo command controls, with their tips.
    void ConnectPresentationButtons();
    // "Présentation": starts the slide show when checked, stops it and saves the settings when not.
    void OnPresentation();
    // One step of the duration spin from `position` by `delta`: 1 to 15 seconds, going round.
    // The new number of seconds.
    int32_t OnDurationSpin(int32_t position, int32_t delta);
    // The sound button: the zoom logo's sound in the group view, the group's presentation sound
    // in the collection view.
    void OnSound();
    // "Réinitialise": validation marks, copies, durations, backgrounds and sounds of the open
    // group back to their defaults (not saved here).
    void OnReset();
    // "Validation": enters or leaves the mode in which logos are marked for printing.
    void OnValidation();
    // Marks or unmarks the zoom logo with the current number of copies.
    void OnToggleMark();
    // The copies edit changed: its number (0 when it holds none) becomes the current copies.
    void OnCopiesChange();
    void OnPrintLock();
    void OnScaleCheck();
    // The print button: the marked logos in the group view, the group's catalogue in the
    // collection view.
    void OnPrint();
    // Prints the marked logos on that printer, one job each, and puts the drawing back. The
    // number of pages printed.
    int32_t PrintMarkedLogos(plat::gdi::PrinterDC& printer);
    // Prints the catalogue of the group at `path` on that printer, pages `first` to `last`;
    // false when the group holds no logo or the job failed.
    bool PrintGroupCatalogue(plat::gdi::PrinterDC& printer, const std::string& path, int32_t first, int32_t last);
    // The rough-display button: the fast drawing of the elements on or off.
    void OnRoughView();
    // "Arrière-Plan" in validation mode: the zoom logo's presentation background, given to it
    // and to as many following logos as the sheet says.
    void OnBackground();
    // "Export": one logo of the open group exported through the view's export command.
    void OnExportLogo();
    // The tip of a control of the library; empty for a control without one.
    static std::string ToolTipText(int id);
    // Before a step of the zoom logo in validation mode: the copies typed become its copies.
    void TakeTypedCopies();
    // After a step in validation mode: the zoom logo's copies, description and price shown.
    void ShowZoomLogoValidation();

    // Keyword search, rebuild and editing.
    // Binds "Recherche", "Mise à jour" and the key button to their handlers.
    void ConnectKeywordButtons();
    // "TRADUCTION": the French keywords of the collection translated into an English keyword
    // database, offered where the collection folder holds a translation dictionary.
    static constexpr int IDC_TRANSLATION = 4400;
    static constexpr const char* TranslationDictionaryName = "Dictionnaire.mdb";
    static constexpr const char* TranslationTargetFolder = "Anglais";
    std::string TranslationDictionaryPath() const;
    void ShowTranslationButton();
    void OnTranslation();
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

    // Cart, collections, DVD folders, sharing and pattern updates.
    // The cart marks, group and zoomed-logo purchase boxes, price and description edits,
    // collections list, DVD letter buttons and folder button, bound to their handlers.
    void ConnectCartControls();
    void ConnectCollectionControls();
    // A cart mark of page position 1 to 4 was clicked.
    void OnPurchaseBox(int32_t position);
    // "Achat du groupe" was clicked.
    void OnPurchaseGroup();
    // "Achat" of the zoomed logo: puts it into the cart once.
    void OnPurchaseZoomedLogo();
    // Appends the logo of that position of the current page unless the cart holds it.
    void AddPageLogoToCart(int32_t position);
    // Takes the entry of logo `number` of that group file out of the cart.
    void RemoveLogoFromCart(const std::string& groupPath, int32_t number);
    // Replaces the open group's entries by one entry for the whole group.
    void AddGroupToCart();
    // Takes every entry of that group file out of the cart and recomputes the total.
    void RemoveGroupFromCart(const std::string& groupPath);
    // Whether the cart holds logo `number` of that group file, or the whole group. Group files
    // are compared by their full paths.
    bool IsLogoInCart(const std::string& groupPath, int32_t number) const;
    // Checks the four cart marks of the page whose first logo is `firstNumber`.
    void SyncPurchaseBoxes(int32_t firstNumber);
    // The total: group prices of whole groups plus prices of single logos.
    void UpdateCartTotal();
    // The logo price, group price and description edits were changed by the user.
    void OnLogoPriceChange();
    void OnGroupPriceChange();
    void OnDescriptionChange();
    // In a priced group the information text follows the page position under the pointer.
    void OnMouseMove(plat::Point point);
    // Takes over the keyword dialog's cart: its entries replace those of the same group files;
    // free logos are handed to `placeFree` and not kept.
    template <class PlaceFree> void TakeOverCart(const std::vector<SAchatLogo>& edited, PlaceFree placeFree);
    // The group file path of the open group, or the current group file's full path.
    std::string OpenGroupPath();

    // The collections offered in list 4351, in list order.
    static const std::vector<std::string>& CollectionNames();
    static constexpr const char* MakerCollection = "Logo Ardoval";
    static constexpr const char* UserCollection = "Collection de l'Usager";
    static constexpr const char* DiscCollection = "Brandvault";
    void FillCollectionList();
    // The user chose a collection (also run after the DVD folder was found empty and on OK).
    void OnCollectionChange();
    // Sets the folders and whether the collection is priced.
    void SelectCollection(const std::string& name);
    // Letter `index` (0 for "A" ... 25 for "Z", 26 for "Autre") of the DVD collection.
    void OnDvdLetter(int32_t index);
    void OpenDvdFolder();
    // The full path of a group file as the keyword database stores it (a bare file name, a name
    // below the collection root, a disc path with the marker "w:\", or a path with a drive
    // letter, which is looked for below the collection root and on the mounted discs only);
    // sets the current group file name and the program's last collection folder to the group's.
    std::string ResolveGroupPath(const std::string& path);
    // The same full path, without changing anything.
    std::string GroupPathOf(const std::string& path) const;
    // Selects in list 4351 the collection named like the group's folder (the third entry when
    // none is).
    void SelectCollectionOfPath(const std::string& path);
    // The part of a path after its last separator; the whole text when there is none.
    static std::string LastPathPart(const std::string& path);
    // "Change repertoire logo": the user collection's folder from a chosen group file.
    void OnChangeLogoFolder();
    // The first mounted disc holding the DVD collection; empty when none does.
    static std::string FindCollectionDisc();

    // ---- Fields ----
    ViewLink ownerView;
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
    // The shop hint asks to be written on the window at its next paint.
    bool shopHintPending = false;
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
    // The list view item whose label is being edited.
    int32_t editedLabelIndex = 0;
    // The icon number each button shows.
    std::map<int, int> buttonIcons;
    // Hands the window's mouse presses and keys to the handlers while the dialog is open.
    std::unique_ptr<QObject> inputFilter;
    std::string lastPictureFolder; // folder of the last picture chosen for a thumbnail
    // Keyword search: the position in its group file of each logo of searchResults.
    std::vector<uint32_t> searchResultPositions;
    // Collections: list 4351 is being filled or selected by the program, not the user.
    uint8_t collectionListByProgram = 0;
    // Collections: where the Quit button stands at the opening.
    plat::Rect quitButtonPlace{};
    // Validation: per logo, 1 when marked for printing, and the copies to print; the copies
    // typed in the copies edit.
    std::vector<int32_t> validationMarks;
    std::vector<int32_t> copiesList;
    int32_t currentCopies = 1;
    // Plays the single logo's sound again each time it ends, while the presentation runs.
    std::unique_ptr<plat::ui::Timer> soundLoopTimer;
};

template <class PlaceFree>
void CDlgNewLogo::TakeOverCart(const std::vector<SAchatLogo>& edited, PlaceFree placeFree)
{
    // Every group the edited cart names loses its entries first, so that two logos of one
    // group both stay.
    for (const SAchatLogo& entry : edited)
        RemoveGroupFromCart(GroupPathOf(entry.groupFilePath));
    for (const SAchatLogo& entry : edited) {
        if (entry.logoPrice >= 0.01 || entry.wholeGroup) {
            SAchatLogo kept = entry;
            kept.groupFilePath = GroupPathOf(entry.groupFilePath);
            cart.push_back(std::move(kept));
        } else {
            placeFree(entry);
        }
    }
    UpdateCartTotal();
}
