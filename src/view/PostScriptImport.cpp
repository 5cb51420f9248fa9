// Print files and PostScript-family files brought into the view's document as vectors.

#include "view/PostScriptImport.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "io/CPrn.h"
#include "platform/Errors.h"
#include "io/eps/PrintFileImport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/StashedDrawing.h"

#include <filesystem>

namespace {

// Tolerance within which the open ends of imported paths are joined (document units).
constexpr int32_t JoinTolerance = 50;

// Gathers every element of the document's list into one new group added to the document;
// false when there was none.
bool GroupReaderOutput(SDoc& doc)
{
    auto group = std::make_unique<EPicture>();
    for (auto& element : doc.elements)
        if (element->m_deleted == 0)
            group->AddChildCopy(*element, nullptr);
    SDoc::FreeList(doc.elements);
    if (group->GetChildCount() == 0)
        return false;
    group->Recalc(0);
    doc.AddElement(std::move(group), true);
    return true;
}

} // namespace

std::string NothingImportedText(const std::string& path, const std::string& reason)
{
    return "Le fichier " + std::filesystem::path(path).filename().string() + " n'a donné aucun dessin : " + reason +
           ".";
}

IRect ImportPostScriptIntoView(ViewMapping& view, SDoc& doc, const std::string& path, bool printFile, std::string* nothing)
{
    plat::ui::WaitCursor wait;
    doc.ClearSelection(&view);
    StashedDrawing stash(doc);
    PrintFileNotes notes;
    {
        SDoc::ReaderOutput output(doc);
        CPrn reader(path, 1);
        reader.Import(&doc, &view);
        notes = reader.notes;
        doc.JoinAllPoints(&view, JoinTolerance);
    }
    doc.SetModified(true);
    if (!GroupReaderOutput(doc)) {
        std::string reason = notes.nothing.empty() ? notes.stopped : notes.nothing;
        if (reason.empty())
            reason = "aucun tracé lisible";
        if (nothing)
            *nothing = reason;
        else
            plat::ui::ShowMessage(NothingImportedText(path, reason), plat::ui::Buttons::Ok);
        return {};
    }
    if (!notes.stopped.empty())
        plat::ui::ShowMessage("Le fichier " + std::filesystem::path(path).filename().string() +
                                  " n'a pas été lu jusqu'au bout : " + notes.stopped +
                                  ".\nCe qui a été lu est importé.",
                              plat::ui::Buttons::Ok);
    return stash.Restore(printFile, {});
}
