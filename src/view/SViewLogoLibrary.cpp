// Three File-menu commands that lead out of the drawing: the logo library, whose chosen logo
// lands beside the drawing; the production sheet, a print on which groups and text lines
// show their position and size; and the print rescaled by the printing code. The toolbars'
// logo search buttons open the same library. The library itself is opened by the window side.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/PrintWithValues.h"
#include "generated/CommandIds.h"
#include "geometry/FileUtil.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "view/ViewWindowHost.h"

#include <filesystem>
#include <string>

namespace {

// The sponsors' logo file of the program's PIC folder.
constexpr const char* SponsorsFile = "lunaCom.pic";

// The logo library on a collection folder, drawn without the view's wire frame, embedding and
// construction marks, with a group file chosen first (none: as the user left it); a logo picked
// lands beside the drawing. The user's own collection stays the one to return to.
void OpenLogoLibrary(SView& view, const std::string& folder, const std::string& groupFile)
{
    const bool wireFrame = CurrentSettings().WireFrameMode;
    const int32_t embedding = CurrentSettings().embedFonts;
    const bool pathDirections = view.showPathDirections;
    const bool construction = view.showConstruction;
    const bool page = view.showPage;
    EditSettings().WireFrameMode = false;
    EditSettings().embedFonts = 0;
    view.showPathDirections = false;
    view.showConstruction = false;

    view.Handle(cmd::ZoomAllWithPage);
    EnsureDirectoryExists(CurrentProgramFolders().ProgramFolder);

    const std::string collectionFolder = CurrentProgramFolders().LogoFolder;
    EditProgramFolders().LogoFolder = folder;
    ViewWindowHost::Get().OpenLogoLibrary(view, CurrentProgramFolders().LogoFolder, groupFile);

    view.InvalidateAll(true);
    view.showConstruction = construction;
    EnsureDirectoryExists(CurrentProgramFolders().ProgramFolder);
    EditSettings().WireFrameMode = wireFrame;
    EditSettings().embedFonts = embedding;
    view.showPage = page;
    EditProgramFolders().LogoFolder = collectionFolder;
    view.showPathDirections = pathDirections;
}

} // namespace

void SView::RegisterLogoLibraryCommands()
{
    const auto always = [](plat::ui::CommandUI& ui) { ui.Enable(true); };
    AddCommandOnce(
        cmd::LogoLibrary, [this] { OnLogoLibrary(); }, always);
    // The production sheet's item is never greyed.
    AddCommandOnce(
        cmd::ProductionSheet, [this] { OnProductionSheet(); }, [](plat::ui::CommandUI&) {});
    AddCommandOnce(
        cmd::RescaleAndPrint, [this] { OnRescaleAndPrint(); }, always);
    // The sponsors' button and item show only when their logo file ships.
    AddCommandOnce(
        cmd::Sponsors, [this] { OnShowSponsors(); },
        [](plat::ui::CommandUI& ui) {
            std::error_code error;
            const bool there = std::filesystem::is_regular_file(
                std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "PIC" / SponsorsFile, error);
            ui.Enable(there);
            ui.SetVisible(there);
        });
}

// The toolbars' logo search buttons open the logo library as the File menu does (the logo
// sharing command is handled with its dialog).
void SView::RegisterLogoSharingCommands()
{
    const auto enabled = [](plat::ui::CommandUI& ui) { ui.Enable(true); };
    for (const int id : {cmd::LogoSearchTool, cmd::LogoSearch})
        AddCommandOnce(
            id, [this] { OnLogoLibrary(); }, enabled);
}

void SView::OnShowSponsors()
{
    ShowLogoFile(SponsorsFile);
}

void SView::ShowLogoFile(const std::string& name)
{
    const std::string folder = CurrentProgramFolders().ProgramFolder + "/PIC";
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / name, error))
        return;
    const bool wireFrame = CurrentSettings().WireFrameMode;
    const int32_t embedding = CurrentSettings().embedFonts;
    EditSettings().WireFrameMode = false;
    EditSettings().embedFonts = 0;
    EnsureDirectoryExists(CurrentProgramFolders().ProgramFolder);
    const bool page = showPage;
    Handle(cmd::ZoomAllWithPage);
    // The file is opened from the PIC folder; the user's own collection stays the one to return to.
    const std::string collectionFolder = CurrentProgramFolders().LogoFolder;
    EditProgramFolders().LogoFolder = folder;
    ViewWindowHost::Get().ShowLogoFile(*this, folder, name);
    EditProgramFolders().LogoFolder = collectionFolder;
    showPage = page;
    EnsureDirectoryExists(CurrentProgramFolders().ProgramFolder);
    EditSettings().WireFrameMode = wireFrame;
    EditSettings().embedFonts = embedding;
}

void SView::OnLogoLibrary()
{
    OpenLogoLibrary(*this, CurrentProgramFolders().LogoFolder, {});
}

void SView::ImportLogoGroupFile(const std::string& path)
{
    // The library opens on the file's own folder with the file's group chosen.
    const std::filesystem::path file(path);
    OpenLogoLibrary(*this, file.parent_path().string(), file.filename().string());
}

void SView::OnRescaleAndPrint()
{
    ViewWindowHost::Get().RecordVisibleBars();
    rescalePrint = 1;
    ViewWindowHost::Get().RunFrameCommand(*this, cmd::FilePrint);
    rescalePrint = 0;
}

void SView::OnProductionSheet()
{
    const PrintWithValuesScope withValues;
    if (m_doc)
        m_doc->PrepareProductionSheet();
    OnRescaleAndPrint();
}
