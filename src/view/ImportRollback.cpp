#include "view/ImportRollback.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "platform/Errors.h"
#include "platform/archive/RegularFile.h"
#include "platform/ui/MessageBox.h"
#include "settings/EventLog.h"

#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

// What an import may change in the document, kept to put it back.
class DocumentState {
public:
    explicit DocumentState(SDoc& doc)
        : doc_(doc), undoLevel_(doc.docUndoLevel), redoCount_(doc.redoCount), labels_(doc.undoLabels),
          modified_(doc.IsModified())
    {
        before_.reserve(doc.elements.size());
        for (const auto& element : doc.elements) {
            before_.insert(element.get());
            if (element->IsSelected())
                selected_.push_back(element.get());
        }
    }

    void Restore() noexcept
    {
        // A drawing set aside by the import comes back where it was.
        if (!doc_.stashList.empty())
            doc_.elements.splice(doc_.elements.begin(), doc_.stashList);
        for (auto it = doc_.elements.begin(); it != doc_.elements.end();) {
            if (before_.count(it->get()) != 0) {
                (*it)->Select(false);
                ++it;
            } else {
                it = doc_.elements.erase(it);
            }
        }
        for (SElem* element : selected_)
            element->Select(true);
        // Levels the import opened are forgotten; a level it pushed out at the other end
        // cannot come back, and then the numbering stays as it now is.
        const bool samePrefix = doc_.undoLabels.size() >= labels_.size() &&
                                std::equal(labels_.begin(), labels_.end(), doc_.undoLabels.begin());
        if (samePrefix) {
            doc_.docUndoLevel = undoLevel_;
            doc_.redoCount = redoCount_;
            doc_.undoLabels = labels_;
        }
        doc_.RecomputeSelectionKinds(doc_.elements);
        doc_.SetModifiedFlag(modified_);
    }

private:
    SDoc& doc_;
    int32_t undoLevel_;
    int32_t redoCount_;
    std::vector<uint32_t> labels_;
    bool modified_;
    std::unordered_set<const SElem*> before_;
    std::vector<SElem*> selected_;
};

void Fail(DocumentState& state, const std::string& path, bool outOfMemory, const std::string& reason)
{
    state.Restore();
    const std::string text = ImportFailureText(path, outOfMemory, reason);
    LogEvent(text);
    plat::ui::ShowMessage(text, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
}

} // namespace

std::string ImportFailureText(const std::string& path, bool outOfMemory, const std::string& reason)
{
    const std::string name = std::filesystem::path(path).filename().string();
    if (outOfMemory)
        return "Mémoire insuffisante pour importer le fichier " + name +
               ".\nLe document est resté tel qu'il était.";
    return "L'importation du fichier " + name + " a échoué : " + reason +
           ".\nLe document est resté tel qu'il était.";
}

bool RunGuardedImport(SDoc& doc, const std::string& path, const std::function<void()>& import)
{
    // What is not a regular file (a pipe that would block, a device that never ends, a folder)
    // is refused before any reader opens it; a missing file is the reader's to tell.
    if (const std::optional<std::string> refusal = plat::RefusalOfKind(path)) {
        const std::string text = ImportFailureText(path, false, *refusal);
        LogEvent(text);
        plat::ui::ShowMessage(text, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return false;
    }
    // Without room for the state itself nothing was imported either.
    try {
        DocumentState state(doc);
        try {
            import();
            return true;
        } catch (const std::bad_alloc&) {
            Fail(state, path, true, {});
        } catch (const plat::MemoryException&) {
            Fail(state, path, true, {});
        } catch (const std::exception& error) {
            Fail(state, path, false, error.what());
        }
    } catch (const std::bad_alloc&) {
        LogEvent(ImportFailureText(path, true, {}));
        plat::ui::ShowMessage(ImportFailureText(path, true, {}), plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
    }
    return false;
}
