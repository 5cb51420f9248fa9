// "Écriture rapide": a whole text typed or edited in the quick-edit dialog instead of on the
// page, a view command whose dialog lives here.

#include "dialogs/SDlgFastTexte.h"
#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"
#include "view/ViewTools.h"

#include <string>

namespace {

constexpr uint32_t TextChangeUndoText = 2702; // "&Annule   Transformation sur le texte"
constexpr int32_t NullPenStyle = 5;

// Tabs of a text put back into an existing line: every 6 columns, the column counting the
// characters copied since the last line break (tabs not counted).
std::string ExpandTabsForLine(const std::string& text)
{
    // The added spaces are not counted either: in "ab\tc" the tab becomes 6 - 2 = 4 spaces and c
    // is column 3. At a multiple of 6 a tab gives 6 spaces, never none.
    std::string expanded;
    int column = 0;
    for (const char c : text) {
        if (c == '\t') {
            expanded.append(static_cast<std::size_t>(6 - column % 6), ' ');
        } else if (c == '\r') {
            expanded.push_back(c);
            column = 0;
        } else {
            expanded.push_back(c);
            ++column;
        }
    }
    return expanded;
}

// Tabs of a new text: every 5 characters of the block since the last line break, the tabs
// themselves counted.
std::string ExpandTabsForNewText(const std::string& text)
{
    // A tab counts as one character however many spaces it gives: in "ab\tc\td" the first becomes
    // 5 - 2 = 3 spaces, the count goes to 3, then 4 after c, and the second becomes a single
    // space.
    std::string expanded;
    int sinceBreak = 0;
    for (const char c : text) {
        if (c == '\t')
            expanded.append(static_cast<std::size_t>(5 - sinceBreak % 5), ' ');
        else
            expanded.push_back(c);
        sinceBreak = c == '\r' ? 0 : sinceBreak + 1;
    }
    return expanded;
}

// The dialog's edit box shows line breaks as CR LF.
std::string WithEditBreaks(const std::string& text)
{
    // Expects breaks stored as a lone CR: "a\rb" becomes "a\r\nb". Text already holding CR LF
    // would get a second LF.
    std::string shown;
    for (const char c : text) {
        shown.push_back(c);
        if (c == '\r')
            shown.push_back('\n');
    }
    return shown;
}

// The client area of the bounds, with room for the selection handles drawn on their edges.
IRect ClientBounds(SView& view, const IRect& doc)
{
    const IRect client = view.DocRectToClient(doc);
    // Put in order before the margin is added: if the mapping flips an axis, the margin would
    // otherwise shrink the rectangle instead of widening it.
    const IRect r = NormalizedRect(client.left, client.top, client.right, client.bottom);
    const int32_t margin = (view.GetDocument() ? view.GetDocument()->trackerHandleSize : 6) + 2;
    return {r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

// "Écriture rapide": the selected text line, or the one being typed, edited as a whole in the
// quick-edit dialog; without one a new text at the page's top-left corner. The current text
// settings are the same afterwards.
void OnQuickWrite(SView& view)
{
    if (!view.GetDocument())
        return;
    SDoc& doc = *view.GetDocument();
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    const int pixelsPerInch = dc ? dc->GetDeviceCaps().pixelsPerInchY : 96;
    const bool typing = CurrentToolId == tool::Text;

    SDlgFastTexte dialog;
    double height = CurrentTextSettings().CurrentTextStyle.height;
    plat::gdi::Color fill = 0;
    bool trueType = false;

    SElem* holder = nullptr;
    ETextLine* line = nullptr;
    // The first match in list order wins, so with several lines selected only one is edited. A
    // line holding the caret counts only while the text tool is current.
    for (auto& element : doc.elements) {
        if (element->m_deleted || !element->IsTextLine())
            continue;
        ETextLine* candidate = element->GetTextLine();
        if (candidate && (element->IsSelected() || (typing && candidate->m_textEditFlag))) {
            holder = element.get();
            line = candidate;
            break;
        }
    }
    // A line found but without characters has no first character to take settings from; here and
    // after the dialog it is treated as if there were none, and a new text is made.
    if (line && !line->m_chars.empty()) {
        CCaractere& first = line->m_chars.front();
        height = ETextLine::GetCharacterScale(first);
        fill = line->GetCharacterBrushColor(0);
        if (line->IsCharacterTrueType(0) != 0) {
            // The dialog works with the em height of a TrueType face, while the line stores the
            // visible height of its characters; the reverse conversion follows after OK.
            height = line->VisibleHeightToEmHeight(dc.get(), first, height);
            plat::gdi::FontRecord display = line->m_logFont;
            // A negative height asks for the em height in pixels: 0.5 at 96 pixels per inch gives
            // -48. Width 0 leaves the proportions to the face.
            display.height = -static_cast<int32_t>(height * pixelsPerInch);
            display.width = 0;
            dialog.m_editFont = display;
            dialog.m_fontName = line->GetCharacterFontName(0);
            trueType = true;
        }
        dialog.m_text = WithEditBreaks(line->GetText());
    } else if (CurrentTextSettings().CurrentTextFont.kind != 0) {
        // Only this copy, for the edit box, is changed: a fixed height of 20 keeps the typing
        // legible whatever the height of the text to be made.
        plat::gdi::FontRecord display = CurrentTextSettings().CurrentTextFont.record;
        display.height = -20;
        display.width = 0;
        display.underline = 0;
        display.strikeOut = 0;
        dialog.m_editFont = display;
        fill = CurrentSettings().currentBrushColour;
        dialog.m_fontName = CurrentTextSettings().CurrentTextFont.name;
        trueType = true;
    }
    dialog.m_color = fill;
    dialog.m_height = height;
    // Nothing in the document or the current settings has changed yet, so leaving here needs no
    // clean-up.
    if (dialog.DoModal() != plat::ui::Dialog::IDOK || dialog.m_texts.empty())
        return;

    plat::ui::WaitCursor wait;
    // The dialog may have repainted or resized the view: the tracker is drawn on the window's
    // picture as it is now.
    dc = view.CreateClientDC();
    // The branches below overwrite the current font or height as they work, and the last two
    // statements put both back. A return added in between would leave the user's settings changed.
    const TextFontChoice savedFont = CurrentTextSettings().CurrentTextFont;
    const double savedHeight = CurrentTextSettings().CurrentTextStyle.height;
    // A font chosen in the dialog is a TrueType face.
    trueType = trueType || dialog.m_fontChanged != 0;
    // Only a height edited by the user is in the unit of measure in use; an untouched one is taken
    // as it stands, since converting it would scale it a second time.
    const double newHeight = dialog.m_heightEdited
                                 ? UnitToInternal(dialog.m_height, 1.0, CurrentGeometrySettings().MeasureUnit)
                                 : dialog.m_height;
    const uint16_t alignment =
        dialog.m_alignments.empty() ? SDlgFastTexte::AlignLeft : dialog.m_alignments.front();

    if (line && !line->m_chars.empty()) {
        const IRect oldBounds = line->GetBoundRect(true);
        const double visibleHeight =
            trueType ? line->EmHeightToVisibleHeight(&view, line->m_chars.front(), newHeight) : newHeight;
        // Must come before the first change to the line, so that the undo level holds its old
        // font, size, colour and text.
        doc.SaveUndoState(holder, false, TextChangeUndoText, true);
        // The caret or tracker is taken off while the line still has the geometry it was drawn
        // for; the matching one is drawn again at the end of this branch.
        if (typing && line->m_textEditFlag)
            doc.DeleteTextCaret(&view);
        else
            doc.HideTracker(&view);
        const std::string text = ExpandTabsForLine(dialog.m_texts.front());

        if (trueType) {
            EditTextSettings().CurrentTextFont.record = dialog.m_logFont;
            EditTextSettings().CurrentTextFont.kind = 1;
            EditTextSettings().CurrentTextFont.name = dialog.m_fontName;
            EditTextSettings().CurrentTextStyle.height = visibleHeight;
            line->SetFont(&view, dc.get(), 1, dialog.m_fontName, -1);
        } else {
            // A line without a TrueType face keeps its own font, which becomes the current one for
            // the time of the change.
            EditTextSettings().CurrentTextFont.record = line->m_logFont;
            EditTextSettings().CurrentTextFont.kind = line->m_fontKind;
            EditTextSettings().CurrentTextFont.name = line->m_fontFile;
            line->SetFont(&view, dc.get(), 0, line->m_fontFile, -1);
        }
        line->Recalc(1);
        if (dialog.m_heightEdited) {
            // Measured after SetFont, on the first character, and applied as one factor to the
            // whole line: from 0.5 to a wanted 0.75 gives 1.5 both ways. The test on `current`
            // avoids a division by zero.
            const double current = ETextLine::GetCharacterScale(line->m_chars.front());
            if (current > 0.0) {
                const double factor = visibleHeight / current;
                const IRect bounds = line->GetBoundRect(false);
                line->ResizeToRect(bounds.left, bounds.top, bounds.right, bounds.bottom, factor, factor, 0);
                line->Recalc(1);
            }
        }
        line->SetBrushColor(dialog.m_color, 0);
        line->ReplaceText(text, dc.get(), &view, -1);

        // The alignment calls name no element, so the selection is first cut down to this line;
        // other selected elements lose their selection. Another alignment value leaves both the
        // selection and the position alone.
        if (alignment == SDlgFastTexte::AlignRight || alignment == SDlgFastTexte::AlignLeft ||
            alignment == SDlgFastTexte::AlignCentre) {
            doc.ClearSelection(&view);
            holder->Select(true);
            doc.AddSelectionKind(holder);
            if (alignment == SDlgFastTexte::AlignRight)
                doc.AlignTextRight(&view, dc.get(), 0);
            else if (alignment == SDlgFastTexte::AlignLeft)
                doc.AlignTextLeft(&view, dc.get(), 0);
            else
                doc.CenterTextHorizontally(&view, 0, dc.get());
        }
        doc.AddSelectionKind(holder);
        line->Recalc(1);
        // A text changed in the dialog must be saved like any other change of the page.
        doc.SetModified(true);
        // Old and new areas together, so that a line that shrank or moved leaves no remains on the
        // screen.
        view.InvalidateArea(
            UnionRects(ClientBounds(view, oldBounds), ClientBounds(view, line->GetBoundRect(true))), true);
        if (typing && line->m_textEditFlag) {
            doc.ShowTextCaret(&view, dc.get(), 0, 0);
            doc.DrawCursor(&view, dc.get(), false);
        } else {
            doc.RefreshSelection(&view);
            doc.DrawTrackerXor(dc.get());
        }
    } else {
        const std::string text = ExpandTabsForNewText(dialog.m_texts.front());
        EditTextSettings().CurrentTextStyle.height = newHeight;
        auto made = std::make_unique<ETextLine>();
        // SetText is given the client position of the document's origin; the Move below then
        // raises the text by the page height, as y grows upward and the top edge lies at
        // pageHeight.
        const IPoint origin = view.DocToClient(IPoint{0, 0});
        const std::string fontName =
            trueType ? dialog.m_fontName : CurrentTextSettings().CurrentTextFont.name;
        made->SetText(text, newHeight, origin.x, origin.y, dc.get(), &view, fontName, trueType ? 1 : 0,
                      trueType ? dialog.m_logFont : CurrentTextSettings().CurrentTextFont.record,
                      CurrentSettings().TrueTypeHeightOption);
        made->Move(0, 0, 0, doc.pageHeight);
        // Left alignment needs no step, since the text already starts at x = 0. Centring uses the
        // middle of the page: 1000 for a width of 2000.
        if (alignment == SDlgFastTexte::AlignRight)
            made->AlignLinesRight(doc.pageWidth, 0);
        else if (alignment == SDlgFastTexte::AlignCentre)
            made->CenterLines(doc.pageWidth / 2, 0);
        made->Recalc(1);
        made->SetPenStyle(NullPenStyle, 0);
        made->SetBrushColor(dialog.m_color, 0);

        const bool selecting = CurrentToolId == tool::Selection;
        if (selecting)
            doc.HideTracker(&view);
        // The document receives a clone, already selected, and `made` is freed at the end of this
        // branch. The bounds are read before the move because `copy` is null after it.
        std::unique_ptr<SElem> copy = made->Clone();
        copy->Select(true);
        const IRect bounds = copy->GetBoundRect(true);
        doc.AddElement(std::move(copy), true);
        if (selecting) {
            doc.RefreshSelection(&view);
            doc.DrawTrackerXor(dc.get());
        }
        view.InvalidateArea(ClientBounds(view, bounds), true);
    }

    // Reached from both branches, so the next text typed on the page uses the font and height that
    // were current before the command.
    EditTextSettings().CurrentTextFont = savedFont;
    EditTextSettings().CurrentTextStyle.height = savedHeight;
}

void RegisterQuickWriteCommand(SView& view)
{
    view.On(cmd::QuickWrite, [&view] { OnQuickWrite(view); });
    view.OnUpdate(cmd::QuickWrite, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

// Initialising this constant at program start is what registers the command; its value is not read
// here.
const bool QuickWriteCommandRegistered = AddViewCommands(RegisterQuickWriteCommand);

} // namespace
