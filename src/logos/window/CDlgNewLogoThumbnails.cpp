// The logo library's upkeep of group files: a group's thumbnail taken from a picture file, and
// the legacy groups of a collection ("wpic" files) converted into current groups.

#include "logos/window/CDlgNewLogo.h"

#include "dialogs/CProgressDlg.h"
#include "logos/CLogo.h"
#include "logos/LogoGroupFiles.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/Thumbnails.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <QDialog>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int StringImportFile = 2489;
constexpr int StringLogoNotFound = 2503;
constexpr uint32_t StringInitialisation = 2527;
constexpr const char* DescriptionSection = "Description";
constexpr std::size_t ListedDescriptionBuffer = 60;

bool HasPictureExtension(const std::string& path)
{
    if (path.size() < 3)
        return false;
    const std::string tail = path.substr(path.size() - 3);
    return logogroups::EqualNoCase(tail, "jpg") || logogroups::EqualNoCase(tail, "bmp");
}

} // namespace

bool CDlgNewLogo::MakeThumbnail(const std::string& path, plat::imaging::Bitmap& thumbnail)
{
    namespace imaging = plat::imaging;
    imaging::Bitmap picture;
    if (imaging::LoadFile(path, picture, 24, imaging::order::Bgr) != imaging::status::Success ||
        picture.width <= 0 || picture.height <= 0)
        return false;
    return imaging::MakeThumbnail(picture, ThumbnailSize, ThumbnailSize, plat::gdi::MakeColor(255, 255, 255),
                                  thumbnail) == imaging::status::Success;
}

void CDlgNewLogo::OnChangeThumbnail()
{
    StopBlinkTimer();
    const int32_t item = SelectedGroupItem();
    if (groupViewReady && item < 0)
        return;
    plat::ui::FileDialogRequest request;
    request.caption = plat::ui::LoadString(StringImportFile);
    request.folder = CurrentProgramFolders().ProgramFolder + "/Images";
    request.filter = "(*.*) (*)";
    const std::optional<std::string> chosen = plat::ui::AskFileName(request);
    if (!chosen || chosen->empty())
        return;
    const std::size_t slash = chosen->find_last_of("/\\");
    lastPictureFolder = slash == std::string::npos ? std::string() : chosen->substr(0, slash);
    if (!HasPictureExtension(*chosen))
        return;
    plat::imaging::Bitmap thumbnail;
    if (!MakeThumbnail(*chosen, thumbnail) || item < 0 || item >= static_cast<int32_t>(groups.size()))
        return;

    const int32_t keptZoomLogo = zoomLogo;
    zoomLogo = item;
    SInfoLogo& entry = groups[static_cast<std::size_t>(item)];
    const std::string path = GetGroupFilePath();
    openGroup.reset();
    if (!path.empty())
        openGroup = ReadGroupFile(path);
    if (openGroup) {
        openGroup->SetThumbnail(thumbnail);
        try {
            plat::AtomicFile file(path);
            {
                plat::Archive archive(file, plat::Archive::Mode::Store,
                                      ownerView ? ownerView->GetDocument() : nullptr);
                openGroup->WriteGroup(archive, false);
                archive.Close();
            }
            file.Commit();
            entry.thumbnail = std::make_unique<plat::imaging::Bitmap>(thumbnail);
        } catch (const plat::Exception& error) {
            plat::ui::ShowMessage("Impossible d'écrire le fichier " + path + " : " + error.what(),
                                  plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        }
    }
    openGroup.reset();
    zoomLogo = keptZoomLogo;
    RebuildGroupList();
}

void CDlgNewLogo::OnConvertLegacyGroups()
{
    StopBlinkTimer();
    if (collectionFolder.empty())
        return;
    if (IsInRememberedDvdFolder(collectionFolder + "/wpic*.pic")) {
        plat::ui::ShowMessage(logogroups::StringGroupLocked);
        return;
    }
    plat::IniFile catalogue(fs::path(collectionFolder) / "NomLogo.ini");
    int32_t converted = 0;
    {
        plat::ui::WaitCursor wait;
        std::vector<std::string> names;
        std::error_code error;
        for (fs::directory_iterator it(collectionFolder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (logogroups::MatchesFilePattern(name, "wpic*.pic") &&
                !logogroups::StartsWithNoCase(name, "wpicd"))
                names.push_back(name);
        }
        for (const std::string& name : names) {
            const std::string description =
                catalogue.GetString(DescriptionSection, name, name, ListedDescriptionBuffer);
            CLogo group(ownerView ? ownerView->GetDocument() : nullptr);
            if (!group.ConvertOldLogoFile(collectionFolder + "/" + name, CurrentProgramFolders().LogoFolder))
                continue;
            const std::string newName = "s" + name.substr(1);
            catalogue.WriteString(DescriptionSection, newName, description);
            catalogue.DeleteKey(DescriptionSection, name);
            std::error_code removeError;
            fs::remove(fs::path(collectionFolder) / name, removeError);
            if (removeError && converted > 0) {
                plat::ui::ShowMessage("Impossible d'effacer le fichier " + name + " : " +
                                          removeError.message(),
                                      plat::ui::Buttons::Ok, plat::ui::Icon::Error);
                ++converted;
                break;
            }
            ++converted;
        }
    }
    if (converted == 0) {
        plat::ui::ShowMessage(StringLogoNotFound);
        return;
    }

    groups.clear();
    groupCount = 0;
    if (!ListGroupFiles())
        return;
    CProgressDlg progress(StringInitialisation);
    progress.Create(Window());
    progress.SetRange(0, static_cast<int32_t>(groups.size()));
    progress.SetPos(0);
    for (SInfoLogo& entry : groups) {
        progress.StepIt();
        entry.thumbnail = std::make_unique<plat::imaging::Bitmap>();
        if (!ReadGroupThumbnail(entry.fileName, *entry.thumbnail))
            logogroups::MakeBlankThumbnail(*entry.thumbnail);
    }
    progress.DestroyWindow();
    RebuildGroupList();
}
