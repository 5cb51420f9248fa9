// The collections of the logo library: the folders of group files offered in the collections
// list, which of them are shops, the letter folders of the maker's DVD collection on a mounted
// disc, the user's own collection folder, and how a stored group path becomes a full path.

#include "logos/window/CDlgNewLogo.h"

#include "logos/CRSLogoDef.h"
#include "logos/GlazoroDataBase.h"
#include "platform/settings/Profile.h"
#include "platform/system/FolderNames.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFolders.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cctype>
#include <optional>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Decides which folder the logo library reads and turns stored group paths into full ones.
// Choosing a row runs OnCollectionChange: SelectCollection sets the folder and the shop flag, the
// view is reset, the buttons follow the flag and the groups are listed again. A letter button sets
// a disc folder and goes through OpenDvdFolder, which does the same without a shop and falls back
// to the list when the folder holds no groups. Both paths share the program's LogoFolder setting,
// so it must be set before the groups are listed. collectionListByProgram is raised around the
// code's own list changes to keep them from counting as the user's choice.
constexpr int IDC_CHANGE_FOLDER = 4667;
constexpr int IDC_COMMANDS_FRAME = 3510;
constexpr uint32_t IDS_DOUBLE_CLICK_HINT = 2995; // "Double cliquer sur une image pour visualiser les logos"
constexpr const char* DiscFolderPrefix = "Brandvault ";
// The group-management buttons, hidden in a shop.
constexpr int ManagementButtons[] = {3458, 3442, 3443, 3444, 4135, 4136, 4817, 4141, 3456};
constexpr const char* const Letters[27] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
                                           "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Autre"};

// Each collection's folder below the collection root; the maker's free collection is the root.
const std::map<std::string, std::string>& CollectionTable()
{
    static const std::map<std::string, std::string> table = {
        {"Ardoval", "Ardoval"},
        {"Brandvault", "Brandvault"},
        {CDlgNewLogo::UserCollection, "Usager"},
        {"Glazoro", "Glazoro"},
        {CDlgNewLogo::MakerCollection, ""},
    };
    return table;
}

bool IsUserCollection(const std::string& name)
{
    // The second spelling has no entry in CollectionTable, so under that name the folder stays the
    // collection root unless the user has set one.
    return name == CDlgNewLogo::UserCollection || name == "User Collection";
}

std::string UserCollectionSetting()
{
    return plat::Profile::Application().GetString("NomGroupePic", "Usager", "");
}

std::string WithoutTrailingSlash(std::string path)
{
    // A lone "/" is kept, since removing it would turn the file system root into an empty path:
    // "/disc//" becomes "/disc", "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Whether `path` lies inside `root` once both are normalised; ".." never climbs out.
bool IsInside(const std::string& path, const std::string& root)
{
    if (root.empty())
        return false;
    const fs::path normalPath = fs::path(path).lexically_normal();
    // The slash goes first because a normalised path ending in one has an extra empty last
    // element, which would take part in the comparison.
    const fs::path normalRoot = fs::path(WithoutTrailingSlash(root)).lexically_normal();
    const fs::path relative = normalPath.lexically_relative(normalRoot);
    // With root "/logos", "/logos/x/../a.pic" becomes "a.pic" and is inside, while
    // "/logos/../a.pic" becomes "../a.pic" and is not. The root itself gives "." and counts as
    // inside.
    return !relative.empty() && *relative.begin() != "..";
}

bool HasParentStep(const std::string& path)
{
    for (const fs::path& part : fs::path(path))
        if (part == "..")
            return true;
    return false;
}

// "X:/..." : a path of the other system with a drive letter.
bool HasDriveLetter(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Where stored group paths may lead: the collection folders of the dialog and the mounted discs.
std::vector<std::string> AllowedRoots(const CDlgNewLogo& dialog)
{
    // The order matters, because GroupPathOf takes the first root that fits: the collection root
    // comes before the disc folders, the user's own folder and the other mounted discs.
    std::vector<std::string> roots = {dialog.collectionRoot, dialog.dvdCollectionFolder,
                                      CurrentProgramFolders().LogoDiscDrive, UserCollectionSetting()};
    for (const std::string& disc : MountedDiscRoots())
        roots.push_back(WithoutTrailingSlash(disc));
    // Folders that are not set come back empty and are dropped, so that the callers do not try to
    // join a name to them.
    roots.erase(std::remove(roots.begin(), roots.end(), std::string()), roots.end());
    return roots;
}

} // namespace

// ---- Paths ----------------------------------------------------------------------------------------

std::string CDlgNewLogo::LastPathPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Tries the forms of a stored path in turn: disc marker, parent steps, drive letter, absolute, and
// last relative to the root. It changes no state; ResolveGroupPath is the one that makes the
// result current.
std::string CDlgNewLogo::GroupPathOf(const std::string& stored) const
{
    std::string p = stored;
    std::replace(p.begin(), p.end(), '\\', '/');
    // Groups of the disc collection are stored under the marker drive "w:", at the start.
    if (IsDiscGroupName(p))
        p.replace(0, 3, dvdCollectionFolder + "/");
    const std::string root = collectionRoot;
    const std::string fileName = LastPathPart(p);
    // Every name is joined through the checked join; one it refuses leaves only its file name,
    // in the root.
    const auto inRoot = [&](const std::string& rest) {
        const std::string joined = plat::system::PathInFolder(root, rest);
        return joined.empty() ? plat::system::PathInFolder(root, fileName) : joined;
    };
    // One ".." anywhere drops all the folders of the path, even where the steps would have led
    // back into the root; the file name alone is kept.
    if (HasParentStep(p))
        return inRoot(fileName);
    if (HasDriveLetter(p)) {
        // Only the folders below the drive count: looked for on the discs, then in the root.
        const std::string rest = p.substr(p.find_first_not_of('/', 2) == std::string::npos
                                              ? p.size()
                                              : p.find_first_not_of('/', 2));
        std::error_code error;
        for (const std::string& allowed : AllowedRoots(*this)) {
            const std::string candidate = plat::system::PathInFolder(allowed, rest);
            // The error code form is used so that an unreadable disc counts as "not there" instead
            // of throwing and ending the search.
            if (!candidate.empty() && fs::is_regular_file(candidate, error))
                return candidate;
        }
        return inRoot(rest);
    }
    if (!p.empty() && p.front() == '/') {
        for (const std::string& allowed : AllowedRoots(*this))
            if (IsInside(p, allowed)) {
                // The part below the root is joined to it again: "/logos/Glazoro/a.pic" under
                // "/logos" becomes "Glazoro/a.pic" and then a path in "/logos". If the join
                // refuses it, the next root is tried.
                const std::string inside = plat::system::PathInFolder(
                    allowed, fs::path(p).lexically_normal().lexically_relative(fs::path(allowed).lexically_normal()).string());
                if (!inside.empty())
                    return inside;
            }
        return inRoot(fileName);
    }
    return inRoot(p);
}

// Besides returning the full path, this makes its folder the current one: "/logos/Glazoro/a.pic"
// sets LogoFolder and collectionPath to "/logos/Glazoro" and currentGroupFile to "a.pic".
std::string CDlgNewLogo::ResolveGroupPath(const std::string& path)
{
    const std::string result = GroupPathOf(path);
    const std::size_t slash = result.find_last_of('/');
    EditProgramFolders().LogoFolder = WithoutTrailingSlash(result.substr(0, slash));
    currentGroupFile = result.substr(slash + 1);
    collectionPath = CurrentProgramFolders().LogoFolder;
    return result;
}

// Moves the highlight to the collection named like the folder holding the file:
// "X:\Logos\Glazoro\a.pic" looks for "Glazoro". When nothing matches, the third row is taken. The
// current folder is not changed, since the selection is made with the flag raised.
void CDlgNewLogo::SelectCollectionOfPath(const std::string& path)
{
    auto* list = Item<plat::ui::ListBox>(IDC_COLLECTIONS);
    if (!list)
        return;
    std::string folder = path;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : LastPathPart(WithoutTrailingSlash(folder.substr(0, slash)));
    int index = folder.empty() ? -1 : list->FindString(-1, folder);
    if (index < 0)
        index = 2;
    collectionListByProgram = 1;
    list->SetCurSel(index);
    collectionListByProgram = 0;
}

std::string CDlgNewLogo::FindCollectionDisc()
{
    for (const std::string& disc : MountedDiscRoots()) {
        const std::string root = WithoutTrailingSlash(disc);
        std::error_code error;
        // A disc of the collection is recognised by its "Brandvault A" folder; the first mounted
        // disc that has one is taken, and an empty result means there is none.
        if (fs::is_directory(fs::path(root) / (std::string(DiscFolderPrefix) + "A"), error))
            return root;
    }
    return {};
}

// ---- The collections list ---------------------------------------------------------------------------

const std::vector<std::string>& CDlgNewLogo::CollectionNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> sorted;
        for (const auto& [name, folder] : CollectionTable())
            sorted.push_back(name);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return names;
}

void CDlgNewLogo::FillCollectionList()
{
    auto* list = Item<plat::ui::ListBox>(IDC_COLLECTIONS);
    if (!list)
        return;
    collectionListByProgram = 1;
    list->ResetContent();
    for (const std::string& name : CollectionNames())
        list->AddString(name);
    // The selection is made while the flag is up, so a caller that wants the maker's collection
    // opened must call OnCollectionChange itself, as OpenDvdFolder does.
    list->SetCurSel(list->FindStringExact(-1, MakerCollection));
    collectionListByProgram = 0;
}

void CDlgNewLogo::SelectCollection(const std::string& name)
{
    // The root is the starting value, so a name missing from the table or without a folder of its
    // own stays there. "Glazoro" leads to the root plus "/Glazoro".
    EditProgramFolders().LogoFolder = collectionRoot;
    ShowItem(IDC_CHANGE_FOLDER, false);
    const auto found = CollectionTable().find(name);
    if (found != CollectionTable().end() && !found->second.empty())
        EditProgramFolders().LogoFolder = collectionRoot + "/" + found->second;
    if (name == MakerCollection) {
        EditProgramFolders().LogoFolder = collectionRoot;
        pricedGroup = 0;
    } else {
        // Each name other than the maker's is taken for a shop at first; the user's collection is
        // turned back into an ordinary one just below.
        pricedGroup = 1;
    }
    if (IsUserCollection(name)) {
        pricedGroup = 0;
        ShowItem(IDC_CHANGE_FOLDER, true);
        const std::string folder = UserCollectionSetting();
        // A folder chosen through OnChangeLogoFolder replaces the one from the table; without it
        // the table's folder stands.
        if (!folder.empty())
            EditProgramFolders().LogoFolder = folder;
    }
    collectionPath = CurrentProgramFolders().LogoFolder;
}

namespace {

// The resets shared by a change of collection and the opening of a DVD folder.
void ResetForNewFolder(CDlgNewLogo& dialog)
{
    dialog.ResetGroups(true);
    dialog.pageCount = 0;
    dialog.currentPage = 0;
    dialog.currentGroupFile.clear();
    dialog.zoomMode = 0;
    dialog.zoomLogo = 1;
    dialog.selectedPosition = -1;
    dialog.presentationSoundFlag = 0;
    dialog.presentationSound.clear();
    dialog.mediaFolder = CurrentProgramFolders().ProgramFolder + "/media";
    dialog.startGroup = 0;
    dialog.imagesFolder = CurrentProgramFolders().ProgramFolder + "/Images";
}

void SetTitle(CDlgNewLogo& dialog, const std::string& title)
{
    if (QDialog* window = dialog.Window())
        window->setWindowTitle(QString::fromStdString(title));
}

// The list view filled again from the groups of the collection folder; false when none is there.
bool RelistGroups(CDlgNewLogo& dialog)
{
    dialog.groups.clear();
    dialog.groupCount = 0;
    // The result tells whether the folder held any group. OpenDvdFolder goes back to the
    // collections list when it did not; OnCollectionChange leaves the list as it came out.
    const bool found = dialog.ListGroupFiles() != 0;
    dialog.listPending = found ? 1 : 0;
    dialog.RebuildGroupList();
    return found;
}

void PlaceQuitButton(CDlgNewLogo& dialog, bool centred)
{
    QWidget* quit = dialog.GetDlgItem(CDlgNewLogo::IDC_QUIT);
    if (!quit)
        return;
    plat::Rect& initial = dialog.quitButtonPlace;
    // An empty rectangle means the place has not been recorded yet. The first call must therefore
    // come before the button is moved, and later calls work from the recorded place. QRect's right
    // and bottom are the last pixels inside, hence the + 1.
    if (initial.right == initial.left) {
        const QRect g = quit->geometry();
        initial = {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    }
    int left = initial.left;
    if (centred)
        if (QWidget* frame = dialog.GetDlgItem(IDC_COMMANDS_FRAME)) {
            const QRect f = frame->geometry();
            // The middles are lined up: a frame at 100 that is 400 wide and a button 80 wide give
            // 100 + 200 - 40 = 260.
            left = f.left() + f.width() / 2 - (initial.right - initial.left) / 2;
        }
    quit->setGeometry(left, initial.top, initial.right - initial.left, initial.bottom - initial.top);
}

void ShowManagementButtons(CDlgNewLogo& dialog, bool show)
{
    for (int id : ManagementButtons)
        dialog.ShowItem(id, show);
}

} // namespace

void CDlgNewLogo::OnCollectionChange()
{
    StopBlinkTimer();
    SetTitle(*this, plat::ui::LoadString(IDS_DOUBLE_CLICK_HINT));
    if (auto* list = Item<plat::ui::ListBox>(IDC_COLLECTIONS)) {
        const int selected = list->GetCurSel();
        // With no row selected, the folder and the shop flag stay as they were and that folder is
        // listed again.
        if (selected >= 0)
            SelectCollection(list->GetText(selected));
    }
    ResetForNewFolder(*this);
    if (pricedGroup) {
        ShowItem(IDC_COLLECTION_PICTURE, true);
        PlaceQuitButton(*this, true);
        ShowManagementButtons(*this, false);
        collectionFolder = collectionPath;
        EditProgramFolders().LogoFolder = collectionPath;
        SetTitle(*this, LastPathPart(collectionPath));
    } else {
        ShowItem(IDC_COLLECTION_PICTURE, false);
        PlaceQuitButton(*this, false);
        collectionFolder = CurrentProgramFolders().LogoFolder;
        SetTitle(*this, MakerCollection);
        ShowManagementButtons(*this, true);
    }
    RelistGroups(*this);
    ShowTranslationButton();
    if (HasWindow())
        UpdateData(false);
    InvalidatePageArea();
}

void CDlgNewLogo::OnDvdLetter(int32_t index)
{
    // Indexes 0 to 25 are the letters and 26 is "Autre": 3 opens "Brandvault D", 26 opens
    // "Brandvault Autre".
    if (index < 0 || index > 26)
        return;
    EditProgramFolders().LogoFolder = dvdCollectionFolder + "/" + DiscFolderPrefix + Letters[index];
    OpenDvdFolder();
}

void CDlgNewLogo::ShowMissingCollection(const std::string& name, const std::string& folder)
{
    const std::string where =
        folder.empty() ? "aucun disque de la collection n'est monté"
                       : "le dossier " + folder + " ne contient aucun groupe de logos";
    plat::ui::ShowMessage("La collection « " + name + " » n'est pas installée : " + where +
                          ".\nPour faire votre propre collection, choisissez « " + UserCollection +
                          " » dans la liste des collections, créez-y un groupe et ajoutez-y vos logos.");
}

std::string CDlgNewLogo::ShownCollectionName() const
{
    // The disc is tested first because OpenDvdFolder leaves the list without a selection. The
    // blank at the end of the prefix tells a folder such as "Brandvault D" from the shop folder
    // "Brandvault".
    if (collectionFolder.find(DiscFolderPrefix) != std::string::npos)
        return DiscCollection;
    if (const auto* list = Item<plat::ui::ListBox>(IDC_COLLECTIONS)) {
        const int selected = list->GetCurSel();
        if (selected >= 0)
            return list->GetText(selected);
    }
    return MakerCollection;
}

void CDlgNewLogo::OpenDvdFolder()
{
    if (CurrentProgramFolders().LogoDiscDrive.empty()) {
        // No disc to ask for in English and no sales box: the collection is not there, and the
        // user is told so and what to do instead; the library stays where it was.
        if (FindCollectionDisc().empty()) {
            ShowMissingCollection(DiscCollection, {});
            return;
        }
        EditProgramFolders().LogoDiscDrive = FindCollectionDisc();
        // Before the disc is found, the folder shown is that of "A", whatever letter was pressed.
        EditProgramFolders().LogoFolder =
            CurrentProgramFolders().LogoDiscDrive + "/" + DiscFolderPrefix + "A";
        if (!CurrentProgramFolders().LogoDiscDrive.empty()) {
            // OnDvdLetter builds its paths from this folder, so from now on the letters lead to
            // the disc that was found.
            dvdCollectionFolder = CurrentProgramFolders().LogoDiscDrive;
            dvdFolderRemembered = 1;
        }
    }
    OnMenu();
    pricedGroup = 0;
    ResetForNewFolder(*this);
    ShowItem(IDC_COLLECTION_PICTURE, false);
    PlaceQuitButton(*this, false);
    collectionFolder = CurrentProgramFolders().LogoFolder;
    SetTitle(*this, DiscCollection);
    ShowManagementButtons(*this, true);
    const bool found = RelistGroups(*this);
    ShowTranslationButton();
    ShowItem(IDC_CHANGE_FOLDER, false);
    if (auto* list = Item<plat::ui::ListBox>(IDC_COLLECTIONS)) {
        // The list shows no selection while a disc folder is open; with the flag raised, clearing
        // it does not start OnCollectionChange, which would leave that folder again.
        collectionListByProgram = 1;
        list->SetCurSel(-1);
        collectionListByProgram = 0;
    }
    if (!found) {
        FillCollectionList();
        // Called by hand because FillCollectionList selects the maker's collection with the flag
        // raised, and the list's own signal is then ignored.
        OnCollectionChange();
    }
    if (HasWindow())
        UpdateData(false);
    InvalidatePageArea();
}

void CDlgNewLogo::OnChangeLogoFolder()
{
    plat::ui::FileDialogRequest request;
    request.filter = "Template (*.Pic *.pic)";
    request.defaultExtension = "Pic";
    request.folder = UserCollectionSetting();
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (chosen) {
        // The user points at a group file, but what is stored is the folder holding it. Cancelling
        // keeps the old setting. The groups are not listed again here: SelectCollection reads the
        // new folder the next time the user's collection is chosen.
        const fs::path folder = fs::path(*chosen).parent_path();
        plat::Profile::Application().WriteString("NomGroupePic", "Usager", folder.string());
    }
    InvalidatePageArea();
}

void CDlgNewLogo::ConnectCollectionControls()
{
    if (auto* list = Item<plat::ui::ListBox>(IDC_COLLECTIONS))
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int) {
            // Without this test, filling the list or moving its highlight from code would change
            // the folder and reset the view.
            if (!collectionListByProgram)
                OnCollectionChange();
        });
    for (int i = 0; i < 27; ++i)
        OnCommand(LetterButtonIds[i], [this, i] { OnDvdLetter(i); });
    OnCommand(IDC_CHANGE_FOLDER, [this] { OnChangeLogoFolder(); });
}
