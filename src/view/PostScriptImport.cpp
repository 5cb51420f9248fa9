// Print files and PostScript-family files brought into the view's document as vectors.

#include "view/PostScriptImport.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "io/CPrn.h"
#include "platform/Errors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/StashedDrawing.h"

namespace {

constexpr int IDS_BAD_FORMAT = 2467; // "Mauvais format de fichier."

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

IRect ImportPostScriptIntoView(SView& view, SDoc& doc, const std::string& path, bool printFile)
{
    plat::ui::WaitCursor wait;
    doc.ClearSelection(&view);
    StashedDrawing stash(doc);
    try {
        CPrn reader(path, 1);
        reader.Import(&doc, &view);
    } catch (const plat::InvalidArgException&) {
        // The file asked for an operand it never gave: what was read before stays.
        plat::ui::ShowMessage(IDS_BAD_FORMAT, plat::ui::Buttons::Ok);
    }
    doc.JoinAllPoints(&view, JoinTolerance);
    doc.SetModified(true);
    if (!GroupReaderOutput(doc))
        return {};
    return stash.Restore(printFile, {});
}
