/*
 * Sets up the logo library dialog with its folders and database preference, and works out the full
 * path of the current group file.
 */
#include "logos/CDlgNewLogo.h"

#include "app/ProgramFolders.h"
#include "logos/CLogo.h"
#include "platform/imaging/Bitmap.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Timer.h"

#include <utility>

namespace {

// The part of a path after its last separator; the whole text when it has none.
std::string LastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// These members are defined here, where Bitmap is a complete type: the header only declares it,
// and unique_ptr needs the full type to destroy it.
CDlgNewLogo::SInfoLogo::SInfoLogo() = default;
CDlgNewLogo::SInfoLogo::~SInfoLogo() = default;
CDlgNewLogo::SInfoLogo::SInfoLogo(SInfoLogo&&) noexcept = default;
CDlgNewLogo::SInfoLogo& CDlgNewLogo::SInfoLogo::operator=(SInfoLogo&&) noexcept = default;

CDlgNewLogo::CDlgNewLogo(QWidget* parent, SView* ownerView, std::string collectionFolder)
    : ShadedDialog(IDD, "Logos Ardoval :", 468, 265, 8, 3, parent),
      ownerView(ownerView),
      collectionFolder(std::move(collectionFolder)),
      imagesFolder(ProgramFolder + "/Images"),
      mediaFolder(ProgramFolder + "/media")
{
    useDatabase = plat::Profile::Application().GetInt("Preference", "U_DAO", 1);
}

// Defined here for the same reason: the openGroup and timer members need the full CLogo and Timer
// types.
CDlgNewLogo::~CDlgNewLogo() = default;

std::string CDlgNewLogo::GetGroupFilePath()
{
    if (currentGroupFile.empty())
        return {};
    // This changes LogoFolder itself, not just the result. Only its last component is kept, so
    // "/a/D" becomes dvdCollectionFolder + "/D", and a repeated call gives the same path again.
    if (dvdFolderRemembered && LogoFolder.find("Brandvault ") != std::string::npos)
        LogoFolder = dvdCollectionFolder + "/" + LastComponent(LogoFolder);
    return LogoFolder + "/" + LastComponent(currentGroupFile);
}
