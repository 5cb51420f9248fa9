// The spelling check of the selected text lines through the spelling library's correction
// dialog, which the document host opens.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/text/Text.h"
#include "settings/ProgramFolders.h"

#include <memory>

namespace {

// The text the library hands back, in the text line's own bytes; empty when it gave none.
bool AskCorrection(const std::string& text, std::string& corrected)
{
    // The text lines hold Windows-1252 bytes; the library speaks UTF-8.
    std::string result;
    if (!DocumentHost::Get().AskSpellingCorrection(CurrentProgramFolders().ProgramFolder,
                                                   plat::text::Cp1252ToUtf8(text), result))
        return false;
    corrected = plat::text::Utf8ToCp1252(result);
    return true;
}

} // namespace

void SDoc::CheckSpelling(ViewMapping* view)
{
    // The correction dialog is modal to the program's window: the list cannot change meanwhile.
    // Every corrected line joins one undo level, so one Undo takes the whole check back.
    bool levelOpen = false;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected() || !element.IsTextLine())
            continue;
        auto* line = dynamic_cast<ETextLine*>(&element);
        if (!line)
            continue;
        const std::string text = line->GetPlainText();
        if (text.empty())
            continue;
        const IRect before = line->GetBoundRect(false);
        std::string corrected;
        if (!AskCorrection(text, corrected) || corrected == text)
            continue;
        HideTracker(view);
        SaveUndoState(line, false, IDS_UNDO_TEXT_CHANGE, !levelOpen);
        levelOpen = true;
        std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
        line->ReplaceText(corrected, dc.get(), view, 0);
        // The corrected text is part of the drawing: leaving the document unmodified would let
        // it close without asking to save.
        SetModified(true);
        RefreshSelection(view);
        InvalidateArea(view, UnionRects(before, line->GetBoundRect(false)));
    }
}
