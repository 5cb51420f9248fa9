// The logo library's group files: naming and creating new groups, listing the groups of the
// collection folder, their descriptions in the collection's catalogue NomLogo.ini, the group
// lock, and deleting a group with everything that belongs to it.

#include "logos/window/CDlgNewLogo.h"
#include "logos/GroupPicture.h"

#include "logos/CLogo.h"
#include "logos/LogoGroupFiles.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "settings/EventLog.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QListWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int StringCannotAddGroup = 2522;
constexpr int StringDeleteGroupQuestion = 2677;
constexpr int IdHiddenListBox = 4608;
// This number and IdConvertGroups appear as plain 4135 and 4136 in SetViewLayout, which hides and
// shows the two buttons, so a new number has to be entered there as well.
constexpr int IdChangeThumbnail = 4135;
constexpr int IdConvertGroups = 4136;
// OnEndLabelEdit writes renamed groups under the same section name, spelled out there; the listing
// finds the new names as long as both spellings agree.
constexpr const char* DescriptionSection = "Description";
// The list shows at most this many characters of a description; the lookup gives more.
constexpr std::size_t ListedDescriptionBuffer = 60;
constexpr std::size_t DescriptionBuffer = 80;

} // namespace

namespace logogroups {

std::string BaseName(const std::string& path)
{
    return plat::text::NameAfterLastSeparator(path);
}

// Reduces whatever the caller passes to a bare file name, so that a file made from it stays inside
// the folder it is joined to: "../Cars" gives "Cars". An empty result means there is no usable
// name, and callers have to test for it.
std::string PlainFileName(const std::string& name)
{
    const std::string base = BaseName(name);
    if (base.empty() || base == "." || base == "..")
        return {};
    return base;
}

// Compares byte by byte after lowering each one. The cast to unsigned char is required because
// tolower is undefined for negative values, which accented letters can have as plain char.
bool LessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Matches the whole name without regard to case; '?' stands for one character and '*' for any run,
// also an empty one. With "A*.pic" and "ab.pic", the star first takes nothing, '.' fails against
// 'b', so the star takes 'b' and the rest then matches.
bool MatchesFilePattern(const std::string& name, const std::string& pattern)
{
    // Classic wildcard walk: the last star absorbs what the rest could not match.
    std::size_t n = 0, p = 0, starAt = std::string::npos, resumeAt = 0;
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        // A star in the pattern is kept out of the literal comparison, otherwise a name that
        // itself contains '*' would use it up as an ordinary character.
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string::npos) {
            // Goes back to just after the last star and lets it swallow one character more.
            // Earlier stars need no second try, since the last one can absorb anything they could
            // have left over.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up; stars left at the end match empty text, while any other remaining
    // pattern character makes the match fail.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool PathTaken(const fs::path& path)
{
    // symlink_status looks at the link itself and does not follow it, which is what makes a link
    // without a target count as taken.
    std::error_code error;
    // A dangling link takes the name as well: nothing may be written through it.
    return fs::exists(fs::symlink_status(path, error));
}

// Gives the file beside the group that holds its presentation: "Cars.pic" becomes "Cars.msc".
// OpenPresentation builds the same name by itself, so both rules have to stay alike or a deleted
// group would leave its presentation behind.
std::string PresentationPath(const std::string& groupPath)
{
    const std::size_t dot = groupPath.find_last_of('.');
    const std::size_t slash = groupPath.find_last_of("/\\");
    // A dot that stands before the last separator belongs to a folder: "/logos.v2/Cars" has no
    // extension and becomes "/logos.v2/Cars.msc".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return groupPath + ".msc";
    return groupPath.substr(0, dot) + ".msc";
}

bool MakeBlankThumbnail(plat::imaging::Bitmap& bitmap)
{
    return MakeGroupPicture(bitmap);
}

} // namespace logogroups

void CDlgNewLogo::ConnectGroupFileButtons()
{
    OnCommand(IDC_CREATE, [this] { OnCreateGroup(); });
    OnCommand(IDC_ADD, [this] { OnAdd(); });
    OnCommand(IDC_INSERT, [this] { OnInsert(); });
    OnCommand(IDC_LOCK, [this] { OnToggleGroupLock(); });
    OnCommand(IDC_DELETE, [this] { OnDelete(); });
    OnCommand(IdChangeThumbnail, [this] { OnChangeThumbnail(); });
    OnCommand(IdConvertGroups, [this] { OnConvertLegacyGroups(); });
}

void CDlgNewLogo::OnCreateGroup()
{
    // CreateGroup writes its result back into this string, hence a named variable and not a
    // literal. With numbering on, the first free name of SPic1.pic, SPic2.pic and so on is taken.
    std::string prefix = "SPic";
    CreateGroup(prefix, 1, true);
}

// The prefix goes in as the wished name and comes out as the full path of the new file, or as
// "ERROR" on failure. With numbering the group also joins the open list; without it only the file
// and the settings are written.
bool CDlgNewLogo::CreateGroup(std::string& prefix, int32_t kindCode, bool numbered)
{
    searchResultsMode = 0;
    const std::string stem = logogroups::PlainFileName(prefix);
    // Set before anything can fail, so each early exit leaves the marker in place. The stem has to
    // be taken from the prefix before this line.
    prefix = "ERROR";
    std::error_code error;
    fs::create_directories(CurrentProgramFolders().LogoFolder, error);

    std::string name;
    if (!stem.empty()) {
        // The names are only looked at: nothing is created before the free one is found.
        for (int32_t number = 1; number < 1000000; ++number) {
            // Unnumbered names get a number from the second try on: "Cars" tries Cars.pic, then
            // Cars2.pic. Numbered ones start with 1 at once.
            name = stem + (numbered || number > 1 ? std::to_string(number) : std::string()) + ".pic";
            if (!logogroups::PathTaken(fs::path(CurrentProgramFolders().LogoFolder) / name))
                break;
            // Emptied after each taken name, so that running out of numbers ends with an empty
            // name, which is handled below as a failure.
            name.clear();
        }
    }
    if (!numbered && !name.empty())
        plat::Profile::Application().WriteString("NomGroupePic", "Dir", name);

    const std::string path = CurrentProgramFolders().LogoFolder + "/" + name;
    CLogo group(ownerView ? ownerView->GetDocument() : nullptr);
    // The empty name is tested first, because the path would then be the folder itself and must
    // not reach CreateGroupFile.
    if (name.empty() || !group.CreateGroupFile(path, kindCode, false)) {
        LogEvent("Groupe de logo non créer.");
        plat::ui::ShowMessage(StringCannotAddGroup);
        return false;
    }
    prefix = path;
    // The file name serves as the first description, the same text the lookups fall back on when a
    // group has no entry.
    plat::IniFile(fs::path(CurrentProgramFolders().LogoFolder) / "NomLogo.ini")
        .WriteString(DescriptionSection, name, name);
    plat::Profile::Application().WriteString(DescriptionSection, "LastGroupe", name);
    // An unnumbered group ends here: neither the entries in memory nor the list on screen know of
    // it until they are read again.
    if (!numbered)
        return true;

    SInfoLogo entry;
    entry.displayName = name;
    entry.fileName = name;
    entry.thumbnail = std::make_unique<plat::imaging::Bitmap>();
    logogroups::MakeBlankThumbnail(*entry.thumbnail);
    groups.push_back(std::move(entry));
    // Sorting moves the new entry, so its row is searched for by file name only after the list has
    // been rebuilt in the same order.
    SortGroupEntries();
    groupCount = static_cast<int32_t>(groups.size());
    RebuildGroupList();
    // The new group shows at once, chosen, with its count in the caption.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].fileName == name)
            SelectGroupListItem(static_cast<int>(i));
    InvalidatePageArea();
    return true;
}

void CDlgNewLogo::SortGroupEntries()
{
    // A stable sort keeps groups with equal descriptions in the order they had before.
    std::stable_sort(groups.begin(), groups.end(), [](const SInfoLogo& a, const SInfoLogo& b) {
        return logogroups::LessNoCase(a.displayName, b.displayName);
    });
}

// Appends the folder's groups to those already held, without clearing first, and returns 1 if this
// run found any, otherwise 0. The thumbnails are not read here.
int32_t CDlgNewLogo::ListGroupFiles()
{
    if (collectionFolder.empty())
        return 0;
    if (auto* box = Item<plat::ui::ListBox>(IdHiddenListBox))
        box->clear();
    const plat::IniFile catalogue(fs::path(collectionFolder) / "NomLogo.ini");

    shopListing = 0;
    std::string pattern = "*.pic";
    std::string folder = collectionFolder;
    if (!groupFilePattern.empty()) {
        // A preset pattern names one file or a wildcard of file names; only its base name is
        // used, inside its own folder.
        const std::size_t slash = groupFilePattern.find_last_of("/\\");
        if (slash != std::string::npos)
            folder = groupFilePattern.substr(0, slash);
        // A pattern such as "/logos/S*.pic" is split into the folder "/logos" and the file pattern
        // "S*.pic"; a preset pattern also takes precedence over the shop listing.
        pattern = logogroups::BaseName(groupFilePattern);
    } else if (pricedGroup) {
        pattern = "A*.pic";
        shopListing = 1;
    }

    bool found = false;
    std::error_code error;
    // The error-code forms keep an unreadable folder from throwing: the error ends the loop, and
    // what was found up to then still counts.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!logogroups::MatchesFilePattern(name, pattern) || logogroups::StartsWithNoCase(name, "spicd"))
            continue;
        std::error_code sizeError;
        // On failure file_size gives the largest possible number, not zero, so the error has to be
        // tested separately after the call.
        if (!it->is_regular_file(sizeError) || it->file_size(sizeError) == 0 || sizeError)
            continue;
        SInfoLogo entry;
        entry.displayName = catalogue.GetString(DescriptionSection, name, name, ListedDescriptionBuffer);
        entry.fileName = name;
        groups.push_back(std::move(entry));
        ++groupCount;
        found = true;
    }
    // A directory is read in no defined order, so the entries are sorted before they are shown.
    if (found) {
        SortGroupEntries();
        return 1;
    }
    if (collectionFolder.find("Brandvault ") != std::string::npos) {
        EditProgramFolders().LogoDiscDrive.clear();
        ShowMissingCollection(DiscCollection, collectionFolder);
    } else if (ShownCollectionName() == UserCollection) {
        // The user's own collection starts empty: its folder is made, for the groups to come.
        std::error_code made;
        fs::create_directories(collectionFolder, made);
    } else {
        ShowMissingCollection(ShownCollectionName(), collectionFolder);
    }
    return 0;
}

std::string CDlgNewLogo::GetGroupDescription(const std::string& fileName)
{
    return plat::IniFile(fs::path(collectionRoot) / "NomLogo.ini")
        .GetString(DescriptionSection, fileName, fileName, DescriptionBuffer);
}

int32_t CDlgNewLogo::IsLockableGroupName(const std::string& path)
{
    // Names beginning with "wpic", in any case, give 0 and so are never reported as locked by
    // IsGroupLocked, whatever kind their file holds.
    return logogroups::StartsWithNoCase(logogroups::BaseName(path), "wpic") ? 0 : 1;
}

bool CDlgNewLogo::IsGroupLocked(const std::string& path)
{
    return IsLockableGroupName(path) == 1 && CLogo().ReadGroupKind(path) != 0;
}

bool CDlgNewLogo::IsInRememberedDvdFolder(const std::string& path) const
{
    return dvdFolderRemembered && !dvdCollectionFolder.empty() &&
           path.find(dvdCollectionFolder) != std::string::npos;
}

std::string CDlgNewLogo::GetGroupRelativeName(const std::string& groupPath)
{
    // The current group's file name is the answer whenever the path does not lead below the
    // collection root.
    std::string name = currentGroupFile;
    if (collectionRoot.empty())
        return name;
    const std::size_t at = groupPath.find(collectionRoot);
    // The length test makes sure something follows the root, and the added 1 skips the separator:
    // root "/logos" and path "/logos/Cars.pic" give "Cars.pic".
    if (at != std::string::npos && at + collectionRoot.size() < groupPath.size())
        name = groupPath.substr(at + collectionRoot.size() + 1);
    return name;
}

void CDlgNewLogo::OnToggleGroupLock()
{
    StopBlinkTimer();
    const std::string path = GetGroupFilePath();
    if (path.empty() || (groupViewReady && SelectedGroupItem() < 0))
        return;
    if (IsInRememberedDvdFolder(path)) {
        plat::ui::ShowMessage(logogroups::StringGroupLocked);
        return;
    }
    CLogo group;
    const int32_t kind = group.ReadGroupKind(path);
    // Kind 2 is left as it is; the button switches kind 0 to 1 and kind 1 back to 0.
    if (kind == 2)
        return;
    const int32_t newKind = kind == 0 ? 1 : 0;
    // The icon follows only a successful write, so the button keeps showing what the file holds.
    if (group.WriteGroupKind(path, newKind, false))
        SetButtonIcon(IDC_LOCK, newKind != 0 ? IconLocked : IconUnlocked);
}

void CDlgNewLogo::DeleteCurrentGroup()
{
    const std::string name = logogroups::BaseName(currentGroupFile);
    if (name.empty())
        return;
    if (plat::ui::ShowMessage(StringDeleteGroupQuestion, plat::ui::Buttons::YesNo,
                              plat::ui::Icon::Question) != plat::ui::Answer::Yes)
        return;
    const auto entry = std::find_if(groups.begin(), groups.end(), [&](const SInfoLogo& group) {
        return logogroups::EqualNoCase(group.fileName, name);
    });
    // A group that is not among the listed entries is left alone, even after the user has said
    // yes.
    if (entry == groups.end())
        return;
    // The name as the folder spells it: file names are compared without regard to case.
    const std::string fileName = entry->fileName;
    const std::string groupPath = CurrentProgramFolders().LogoFolder + "/" + fileName;
    if (useDatabase)
        RemoveGroupFromDatabase(collectionRoot, GetGroupRelativeName(groupPath));

    std::error_code error;
    // remove also returns false when the file is already gone, but then without an error. Such a
    // group is still taken off the list; only a real failure stops here.
    if (!fs::remove(groupPath, error) && error) {
        plat::ui::ShowMessage("Impossible d'effacer le fichier " + groupPath + " : " + error.message(),
                              plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return;
    }
    // A group need not have a presentation file, so the result of this removal is not looked at.
    fs::remove(logogroups::PresentationPath(groupPath), error);
    plat::IniFile(fs::path(collectionFolder) / "NomLogo.ini").DeleteKey(DescriptionSection, fileName);

    // The iterator found above is used here, so nothing in between may add, remove or sort entries
    // of groups.
    groups.erase(entry);
    groupCount = static_cast<int32_t>(groups.size());
    RebuildGroupList();
}

int32_t CDlgNewLogo::SelectedGroupItem() const
{
    // Gives -1 both when no row is chosen and when the control does not exist, so callers need one
    // test.
    const auto* list = Item<QListWidget>(IDC_GROUP_LIST);
    return list ? list->currentRow() : -1;
}
