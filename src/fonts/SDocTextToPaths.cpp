// Text lines made into paths (the glyph outlines, or only the outlines the contour effect
// attached to the characters), and text lines broken into one text line per character, word
// or line.

#include "document/SDoc.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "pathops/SSort.h"
#include "platform/gdi/DC.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t ConversionUndoLabel = 2496; // "&Annule   Conversion de texte en chemin\tCtrl+Z"
constexpr uint32_t BreakUndoLabel = 33344;     // "Séparer le texte en caractère"

constexpr int32_t EndOfText = 1;
constexpr int32_t LineBreak = 13;
constexpr int32_t Space = 32;

// The live selected text lines, in list order.
std::vector<ETextLine*> SelectedTextLines(SDoc& doc)
{
    std::vector<ETextLine*> lines;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsSelected() && element->IsTextLine())
            if (ETextLine* line = element->GetTextLine())
                lines.push_back(line);
    return lines;
}

// A piece of a broken text joins the page as a text line of its own, in the open undo level.
void AddPiece(SDoc& doc, std::unique_ptr<ETextLine> piece)
{
    piece->Recalc(1);
    piece->m_undoLevel = 0;
    doc.AddElement(std::move(piece), false);
}

} // namespace

void SDoc::ConvertTextToPaths(ViewMapping* view, plat::gdi::DC* dc, int32_t outline)
{
    for (ETextLine* line : GetTextCommandTargets()) {
        SaveUndoState(line, outline == 0, ConversionUndoLabel, true);
        ConvertTextLineToPaths(view, line, dc, outline);
        HideTextCaret(view, dc);
    }
    HideTracker(view);
    RefreshSelection(view);
}

void SDoc::ConvertTextLineToPaths(ViewMapping* view, ETextLine* line, plat::gdi::DC* dc, int32_t outline)
{
    std::vector<std::unique_ptr<EPath>> outlines;
    line->ConvertToPaths(view, dc, outlines, 1, outline, -1);
    line->Recalc(1);

    SSort::ElementList kept;
    for (auto& path : outlines) {
        EPath working;
        working.CopyPathData(*path);
        working.Recalc(0);
        if (working.m_kinds.empty())
            continue;
        std::unique_ptr<SElem> copy = working.Clone();
        copy->Select(true);
        kept.push_back(std::move(copy));
    }
    if (kept.empty())
        return;
    // Counters of the same fill as their letter take the page's colour, so that a filled
    // letter shows its holes.
    SSort().Sort(kept, pageColour);
    // The paths go under every other element, each enclosing outline under what it encloses:
    // a filled letter would hide its counters otherwise. Added at the bottom one by one, the
    // last of the list ends up lowest.
    ElemList ordered(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
    AddElementsAtHead(std::move(ordered), true);
    RecomputeSelectionKinds(elements);
    SetModified(true);
    if (view)
        view->InvalidateAll(true);
}

void SDoc::BreakTextIntoCharacters(ViewMapping* view)
{
    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    for (ETextLine* line : SelectedTextLines(*this)) {
        SaveUndoState(line, true, BreakUndoLabel, true);
        for (std::size_t i = 0; i + 1 < line->m_chars.size(); ++i) {
            CCaractere& character = line->m_chars[i];
            if (!line->IsDrawableCharacter(character))
                continue;
            auto piece = std::make_unique<ETextLine>();
            piece->m_chars.push_back(character);
            piece->m_chars.push_back(character);
            CCaractere& end = piece->m_chars.back();
            end.m_code = EndOfText;
            piece->SetUnderline(0, 1, 0);
            const double advance = line->GetCharacterAdvance(character.m_code, dc.get(), character, 1, 1);
            ETextLine::PlaceCharacterOnBaseline(static_cast<int32_t>(advance), end);
            piece->m_chars.front().m_glyphPaths.clear();
            AddPiece(*this, std::move(piece));
        }
    }
}

void SDoc::BreakTextIntoWordsOrLines(ViewMapping*, int32_t words)
{
    for (ETextLine* line : SelectedTextLines(*this)) {
        SaveUndoState(line, true, BreakUndoLabel, true);
        auto piece = std::make_unique<ETextLine>();
        for (const CCaractere& character : line->m_chars) {
            const bool content =
                line->IsDrawableCharacter(character) || (words == 0 && character.m_code == Space);
            if (content) {
                piece->m_chars.push_back(character);
                piece->m_chars.front().m_glyphPaths.clear();
                continue;
            }
            // A line ends only at a line break or the end of the text; whatever else is not
            // lettering (a tab, a code the font lacks) is dropped from it.
            const bool ends = words != 0 || character.m_code == EndOfText || character.m_code == LineBreak;
            if (!ends || piece->m_chars.empty())
                continue;
            piece->m_chars.push_back(character);
            piece->m_chars.back().m_code = EndOfText;
            AddPiece(*this, std::move(piece));
            piece = std::make_unique<ETextLine>();
        }
    }
}
