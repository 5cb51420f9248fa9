// Print files and PostScript-family files brought into the view's document as vectors.

#include "view/PostScriptImport.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "io/CPrn.h"
#include "platform/Errors.h"
#include "io/eps/GhostscriptFlattening.h"
#include "io/eps/PrintFileImport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/StashedDrawing.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <typeinfo>

namespace {

// Tolerance within which the open ends of imported paths are joined (document units).
constexpr int32_t JoinTolerance = 50;

// Gathers every element of the document's list into one new group added to the document;
// false when there was none. A plain path the reader made goes into the group itself, as the
// copy the group would take of it (unselected) and without the copy: the reader's own paths are
// copies already, and the list is emptied after. Any other element enters as a copy.
bool GroupReaderOutput(SDoc& doc)
{
    auto group = std::make_unique<EPicture>();
    // A page of a hundred thousand paths would otherwise move its member list some seventeen
    // times as it grows.
    group->m_children.reserve(doc.elements.size());
    for (auto& element : doc.elements) {
        if (element->m_deleted != 0)
            continue;
        const SElem& item = *element;
        if (typeid(item) == typeid(EPath)) {
            element->Select(false);
            group->InsertChild(group->GetChildCount(), std::move(element));
        } else {
            group->AddChildCopy(*element, nullptr);
        }
    }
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

std::optional<std::vector<int32_t>> AskPages(const std::string& path)
{
    const int32_t count = CountPages(path);
    if (count <= 1)
        return std::vector<int32_t>{};
    const std::string name = std::filesystem::path(path).filename().string();
    const plat::ui::Answer answer = plat::ui::ShowMessage(
        "Le fichier " + name + " compte " + std::to_string(count) +
            " pages.\nOui : toutes les pages, côte à côte.\nNon : la première page seulement.",
        plat::ui::Buttons::YesNoCancel);
    if (answer == plat::ui::Answer::Cancel)
        return std::nullopt;
    std::vector<int32_t> pages;
    for (int32_t page = 1; page <= (answer == plat::ui::Answer::Yes ? count : 1); ++page)
        pages.push_back(page);
    return pages;
}

IRect ImportPostScriptIntoView(ViewMapping& view, SDoc& doc, const std::string& path, bool printFile, std::string* nothing,
                               const std::vector<int32_t>& pages)
{
    plat::ui::WaitCursor wait;
    doc.ClearSelection(&view);
    StashedDrawing stash(doc);
    PrintFileNotes notes;
    {
        SDoc::ReaderOutput output(doc);
        const std::vector<int32_t> reading = pages.empty() ? std::vector<int32_t>{0} : pages;
        // Each page beside the one before, half an inch apart.
        std::optional<int32_t> right;
        for (const int32_t page : reading) {
            const std::size_t first = doc.elements.size();
            CPrn reader(path, 1);
            reader.page = page;
            reader.Import(&doc, &view);
            if (notes.stopped.empty())
                notes.stopped = reader.notes.stopped;
            if (notes.nothing.empty())
                notes.nothing = reader.notes.nothing;
            notes.throughGhostscript = notes.throughGhostscript || reader.notes.throughGhostscript;
            notes.gradientsLeftOut += reader.notes.gradientsLeftOut;
            notes.picturesLeftOut += reader.notes.picturesLeftOut;
            notes.gradientsAveraged += reader.notes.gradientsAveraged;
            // The file's settings, counted once whatever the pages read.
            notes.transparenciesLeftOut = std::max(notes.transparenciesLeftOut, reader.notes.transparenciesLeftOut);
            // The page's extent only places it or the page after: a lone page (or a last one
            // with nothing before it) stays where the file put it, without a walk over it.
            if (!right && &page == &reading.back())
                continue;
            IRect added{};
            bool any = false;
            for (auto element = std::next(doc.elements.begin(), static_cast<std::ptrdiff_t>(first));
                 element != doc.elements.end(); ++element) {
                if ((*element)->m_deleted)
                    continue;
                const IRect r = (*element)->GetBoundRect(false);
                const IRect normal{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                                   std::max(r.top, r.bottom)};
                if (!any)
                    added = normal;
                else
                    added = {std::min(added.left, normal.left), std::min(added.top, normal.top),
                             std::max(added.right, normal.right), std::max(added.bottom, normal.bottom)};
                any = true;
            }
            if (!any)
                continue;
            const int32_t shift = right ? *right + 5000 - added.left : 0;
            if (shift != 0)
                for (auto element = std::next(doc.elements.begin(), static_cast<std::ptrdiff_t>(first));
                     element != doc.elements.end(); ++element)
                    (*element)->Move(0, 0, shift, 0);
            right = added.right + shift;
        }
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
    // What did not come in, by kind and count, in one message.
    std::string leftOut;
    const auto note = [&](int32_t count, const char* one, const char* many) {
        if (count <= 0)
            return;
        leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(count) + " " + (count > 1 ? many : one);
    };
    note(notes.gradientsLeftOut, "dégradé non lu", "dégradés non lus");
    note(notes.picturesLeftOut, "image non lue", "images non lues");
    note(notes.gradientsAveraged, "dégradé remplacé par sa couleur moyenne",
         "dégradés remplacés par leur couleur moyenne");
    note(notes.transparenciesLeftOut, "transparence ignorée",
         "transparences ignorées");
    const std::string name = std::filesystem::path(path).filename().string();
    if (!notes.stopped.empty())
        plat::ui::ShowMessage("Le fichier " + name + " n'a pas été lu jusqu'au bout : " + notes.stopped +
                                  (leftOut.empty() ? "" : " ; " + leftOut) + ".\nCe qui a été lu est importé.",
                              plat::ui::Buttons::Ok);
    else if (!leftOut.empty())
        plat::ui::ShowMessage("Le fichier " + name + " n'a pas été lu en entier : " + leftOut + ".",
                              plat::ui::Buttons::Ok);
    return stash.Restore(printFile, {});
}
