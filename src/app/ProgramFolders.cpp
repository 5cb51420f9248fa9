#include "app/ProgramFolders.h"

#include "platform/settings/Profile.h"
#include "settings/ProgramFiles.h"

namespace {

// Removes one trailing separator; the root folder keeps its only one.
bool RemoveTrailingSeparator(std::string& folder)
{
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
        return true;
    }
    return false;
}

std::string SubFolder(const std::string& tail)
{
    const std::string existing = PathInFolder(ProgramFolder, tail);
    return existing.empty() ? ProgramFolder + "/" + tail : existing;
}

} // namespace

void ReadProgramFolders(plat::Profile& profile, const std::string& startFolder)
{
    ProgramFolder = ToForwardSlashes(profile.GetString("Settings", "DirEXE"));
    DocumentFolder = ToForwardSlashes(profile.GetString("Settings", "DSave"));

    if (ProgramFolder.empty()) {
        ProgramFolder = ToForwardSlashes(startFolder);
        RemoveTrailingSeparator(ProgramFolder);
        profile.WriteString("Settings", "DirEXE", ProgramFolder);
    } else if (RemoveTrailingSeparator(ProgramFolder)) {
        profile.WriteString("Settings", "DirEXE", ProgramFolder);
    }

    DefaultDocumentFolder = SubFolder("Calquerix");
    if (DocumentFolder.empty())
        DocumentFolder = DefaultDocumentFolder;

    StrokeFontFolder = SubFolder("VEX");
    FontShopFolder = SubFolder("VEX/AVFONTSALE");
    LogoFolder = SubFolder("PIC");
    DxfFolder = SubFolder("Dxf");
    PltFolder = SubFolder("Plt");
    PrnFolder = SubFolder("Prz");
    ImageFolder = SubFolder("Images");
    EpsFolder = ToForwardSlashes(profile.GetString("Preference", "ImportEps", SubFolder("Eps")));
}
