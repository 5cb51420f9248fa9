#include "view/VectorFileCommands.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "elements/ViewMapping.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "io/CLun.h"
#include "io/CPlt.h"
#include "io/CPointxy.h"
#include "io/CTxt.h"
#include "io/view/HPLGIMPORT.h"
#include "platform/Errors.h"
#include "platform/settings/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/EventLog.h"
#include "settings/ProgramFolders.h"
#include "view/ImportRollback.h"
#include "view/StashedDrawing.h"

#include <filesystem>

std::string PointListFolder;

namespace {

constexpr int IDS_OPERATION_FAILED = 2715; // "Opération non-réussie."

// Gathers copies of what the reader put into the (stashed, so otherwise empty) element list
// into one group, which replaces them; false when the reader gave nothing.
bool GroupReaderElements(SDoc& doc)
{
    auto group = std::make_unique<EPicture>(EPicture::Plain);
    for (auto& element : doc.elements)
        group->AddChildCopy(*element, nullptr);
    doc.elements.clear();
    if (group->GetChildCount() == 0)
        return false;
    group->Recalc(0);
    doc.AddElement(std::move(group), true);
    return true;
}

void SelectionToolAfresh(ViewMapping& view)
{
    view.SelectTool(tool::Point);
    view.RunCommand(cmd::Selection);
}

// Runs one reader on the stashed drawing, groups what it gave and puts the drawing back; the
// reader tells whether the group is then placed beside the drawing.
template <typename Read> void ImportGrouped(ViewMapping& view, Read read)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    doc->ClearSelection(&view);
    IRect added;
    {
        StashedDrawing stash(*doc);
        bool reposition = false;
        {
            plat::ui::WaitCursor wait;
            {
                SDoc::ReaderOutput output(*doc);
                reposition = read(*doc);
            }
            doc->SetModified(true);
            GroupReaderElements(*doc);
        }
        added = stash.Restore(reposition, {});
    }
    SelectionToolAfresh(view);
    if (added != IRect{})
        doc->InvalidateArea(&view, added);
}

} // namespace

void ImportTextFile(ViewMapping& view, const std::string& path)
{
    ImportGrouped(view, [&](SDoc&) {
        CTxt reader(path, 1);
        reader.Import(&view);
        return true;
    });
}

void ImportPlotFile(ViewMapping& view, const std::string& path)
{
    EditProgramFolders().PltFolder = std::filesystem::path(path).parent_path().string();
    // The choices come first: Cancel leaves the drawing as it was.
    HPLGIMPORT dialog;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    const bool keepPosition = dialog.keepPosition;
    ImportGrouped(view, [&](SDoc& doc) {
        CPlt reader(path, 1);
        reader.unitsPerInch = dialog.units;
        reader.Import(&doc);
        doc.JoinAllPoints(&view, 1);
        return !keepPosition;
    });
    plat::Profile::Application().WriteInt("Preference", "ImportPLTORIGINE", keepPosition ? 1 : 0);
}

void ExportPlotterFile(ViewMapping& view, const std::string& path, bool comma, bool selectedOnly)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    try {
        if (comma) {
            CLun writer(path, 0);
            writer.Export(&view, doc, selectedOnly);
        } else {
            CPlt writer(path, 0);
            writer.Export(&view, doc, selectedOnly);
        }
    } catch (const plat::FileException& error) {
        // The file being written is dropped; a file already there keeps its contents.
        LogEvent("Erreur lors de l'exportation du fichier " + path + " : " + error.what());
        plat::ui::ShowMessage(plat::ui::LoadString(IDS_OPERATION_FAILED), plat::ui::Buttons::Ok);
    }
}

void ImportPointListFile(ViewMapping& view)
{
    plat::ui::FileDialogRequest request;
    request.filter = "BMP (*.txt)";
    request.defaultExtension = "txt";
    request.fileName = "*.Txt";
    request.folder = PointListFolder;
    const std::optional<plat::ui::FileDialogAnswer> answer = plat::ui::AskFiles(request);
    if (!answer || answer->paths.empty())
        return;
    const std::string& path = answer->paths.front();
    PointListFolder = std::filesystem::path(path).parent_path().string();
    // The group goes on top of the drawing where the file puts it.
    if (SDoc* doc = view.GetDocument())
        RunGuardedImport(*doc, path, [&] {
            ImportGrouped(view, [&](SDoc& target) {
                CPointxy reader(path, 1);
                reader.Import(&target);
                return false;
            });
        });
}
