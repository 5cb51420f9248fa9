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
    const std::string existing = PathInFolder(CurrentProgramFolders().ProgramFolder, tail);
    return existing.empty() ? CurrentProgramFolders().ProgramFolder + "/" + tail : existing;
}

} // namespace

void ReadProgramFolders(plat::Profile& profile, const std::string& startFolder)
{
    EditProgramFolders().ProgramFolder = ToForwardSlashes(profile.GetString("Settings", "DirEXE"));
    EditProgramFolders().DocumentFolder = ToForwardSlashes(profile.GetString("Settings", "DSave"));

    if (CurrentProgramFolders().ProgramFolder.empty()) {
        EditProgramFolders().ProgramFolder = ToForwardSlashes(startFolder);
        RemoveTrailingSeparator(EditProgramFolders().ProgramFolder);
        profile.WriteString("Settings", "DirEXE", CurrentProgramFolders().ProgramFolder);
    } else if (RemoveTrailingSeparator(EditProgramFolders().ProgramFolder)) {
        profile.WriteString("Settings", "DirEXE", CurrentProgramFolders().ProgramFolder);
    }

    EditProgramFolders().DefaultDocumentFolder = SubFolder("Calquerix");
    if (CurrentProgramFolders().DocumentFolder.empty())
        EditProgramFolders().DocumentFolder = CurrentProgramFolders().DefaultDocumentFolder;

    EditProgramFolders().StrokeFontFolder = SubFolder("VEX");
    EditProgramFolders().FontShopFolder = SubFolder("VEX/AVFONTSALE");
    EditProgramFolders().LogoFolder = SubFolder("PIC");
    EditProgramFolders().DxfFolder = SubFolder("Dxf");
    EditProgramFolders().PltFolder = SubFolder("Plt");
    EditProgramFolders().PrnFolder = SubFolder("Prz");
    EditProgramFolders().ImageFolder = SubFolder("Images");
    EditProgramFolders().EpsFolder =
        ToForwardSlashes(profile.GetString("Preference", "ImportEps", SubFolder("Eps")));
}
