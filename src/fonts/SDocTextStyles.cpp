// The text menu's commands that change how existing text lines are set (font, spacing,
// cancelled transformations, moves, mirror, exponent and subscript) and the price text.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/CLignesCotes.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/ToolIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Runs the text menu's commands on existing lines and builds the price text. Most commands take
// their lines from GetTextCommandTargets, which depends on the current tool, then save each line
// through CommandUndo before changing it, call Recalc and gather the old and new boxes for
// repainting. The exponent and subscript commands work on the active line at its caret instead.
// While the text tool is in use, the caret is hidden and shown again around the changes. Sizes
// cross between display units, document units and character scales, where 10000 document units
// make a scale of 1.
constexpr uint32_t FontChangeUndoText = 2701; // "Changement de police"
constexpr uint32_t MoveUndoText = 2474;       // "Déplacement"
constexpr uint32_t MirrorUndoText = 2477;     // "Miroir"
constexpr int IDS_TRUETYPE_FONT = 2480;       // "Police TrueType"
constexpr int IDS_STROKE_FONT = 2481;         // "Police de découpe"

// The stroke fonts of connected Arabic script: their letters join only without letter spacing.
constexpr std::array<const char*, 12> ConnectedScriptFonts = {
    "ARABE1.VEX", "ARABE2.VEX", "ARABE3.VEX", "ARABE4.VEX",  "ARABE5.VEX",  "ARABE6.VEX",
    "ARABE7.VEX", "ARABE8.VEX", "ARABE9.VEX", "ARABE10.VEX", "ARABE11.VEX", "ARABE12.VEX"};

// Only the part after the last slash or backslash is compared, and the case must match:
// FONTS/ARABE1.VEX is found, arabe1.vex is not.
bool IsConnectedScriptFont(const std::string& name)
{
    const std::size_t slash = name.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return std::find(ConnectedScriptFonts.begin(), ConnectedScriptFonts.end(), file) !=
           ConnectedScriptFonts.end();
}

bool Typing()
{
    return DocumentHost::Get().CurrentTool() == tool::Text;
}

// The line must have at least one character. The caret index is clamped: with five characters, -1
// gives the first and 7 gives the last.
CCaractere& CaretCharacter(ETextLine& line)
{
    const int32_t last = static_cast<int32_t>(line.m_chars.size()) - 1;
    return line.m_chars[static_cast<std::size_t>(std::clamp(line.m_caretIndex, 0, last))];
}

// Takes a change of the page: one undo level for the whole command, and the document marked
// changed so that closing it asks to save.
class CommandUndo {
public:
    // The reference is kept, so the document must outlive this object; nothing is saved until the
    // first Snapshot.
    CommandUndo(SDoc& doc, uint32_t label) : doc_(doc), label_(label) {}
    void Snapshot(SElem* element)
    {
        // The first call opens the undo level and later calls join it. A command that snapshots
        // nothing leaves neither a level nor a modified mark.
        doc_.SaveUndoState(element, false, label_, !open_);
        open_ = true;
        doc_.SetModified(true);
    }

private:
    SDoc& doc_;
    uint32_t label_;
    bool open_ = false;
};

} // namespace

// With the text tool these are the lines in editing, with the selection tool the selected ones,
// and with another tool none. Empty lines are left out, which lets callers use CaretCharacter and
// front() without checking. The pointers belong to the document's elements.
std::vector<ETextLine*> SDoc::GetTextCommandTargets()
{
    const bool typing = DocumentHost::Get().CurrentTool() == tool::Text;
    const bool selecting = DocumentHost::Get().CurrentTool() == tool::Selection;
    std::vector<ETextLine*> targets;
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsTextLine())
            continue;
        ETextLine* line = element->GetTextLine();
        if (line && !line->m_chars.empty() &&
            ((typing && line->m_textEditFlag) || (selecting && element->IsSelected())))
            targets.push_back(line);
    }
    return targets;
}

// Changes text lines and selected dimensions in one pass. While typing, the font and matrix for
// the next characters are changed; with the selection tool, the characters already in the line are
// set and resized.
void SDoc::ChangeTextFont(const std::string& name, int32_t kind, double height,
                          const plat::gdi::FontRecord& font, ViewMapping* view, plat::gdi::DC* dc)
{
    const bool typing = Typing();
    if (typing)
        HideTextCaret(view, dc);
    HideTracker(view);
    CommandUndo undo(*this, FontChangeUndoText);
    const std::vector<ETextLine*> targets = GetTextCommandTargets();
    IRect area;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted)
            continue;
        ETextLine* line = element.IsTextLine() ? element.GetTextLine() : nullptr;
        // The list was made before the loop, so the choice of lines rests on their state before
        // the command.
        if (line && std::find(targets.begin(), targets.end(), line) != targets.end()) {
            undo.Snapshot(line);
            // The old kind and font are copied before anything is assigned, because the italic
            // adjustment below compares them with the new ones.
            const int32_t oldKind = CaretCharacter(*line).m_fontKind;
            const plat::gdi::FontRecord oldFont = CaretCharacter(*line).m_logFont;
            line->m_fontFile = name;
            line->m_fontKind = kind;
            // A nonzero spacing would break the joins between the letters of these fonts.
            if (kind == 0 && IsConnectedScriptFont(name))
                line->m_letterSpacing = 0.0;
            line->m_logFont = font;
            // The box is taken before the characters change, so the old drawing is repainted as
            // well.
            area = UnionRects(area, line->GetBoundRect(true));
            if (typing) {
                line->m_currentFontKind = kind;
                line->m_currentLogFont = line->m_logFont;
                line->m_currentFontFile = line->m_fontFile;
                line->m_currentUnderline = line->m_logFont.underline;
            } else {
                line->SetFont(view, dc, kind, name, 1);
            }
            // Each line converts the requested em height with its own font's ascent.
            CCaractere& caret = CaretCharacter(*line);
            const double visible = line->EmHeightToVisibleHeight(view, line->m_chars.front(), height);
            // The scale is read after SetFont, so the ratio starts from the characters as they now
            // are. A wanted height of 3 on a scale of 2 gives 1.5; a scale of zero gives 1 and
            // leaves the size alone.
            const double scale = ETextLine::GetCharacterScale(caret);
            const double ratio = scale != 0.0 ? visible / scale : 1.0;
            if (typing) {
                line->m_currentMatrix = caret.m_matrix;
                line->AdjustItalicForFontKind(oldKind, oldFont, kind, line->m_currentLogFont);
                Matrice size;
                // Scaling about the matrix's own offset changes the size without moving the place
                // where typing goes on.
                size.SetScaleAbout(line->m_currentMatrix.m02, line->m_currentMatrix.m12, ratio, ratio);
                ETextLine::MultiplyMatrices(line->m_currentMatrix, size, line->m_currentMatrix);
                line->UpdateCaretRect(view);
                // The characters the text tool has chosen are typed again in the new font.
                DocumentHost::Get().ApplyTextFontToSelection(line, view, dc);
            } else {
                const IRect bounds = line->GetBoundRect(false);
                line->ResizeToRect(bounds.left, bounds.top, bounds.right, bounds.bottom, ratio, ratio, 1);
            }
            line->Recalc(1);
            area = UnionRects(area, line->GetBoundRect(true));
        } else if (element.IsSelected() && element.IsLignesCotes()) {
            // A dimension takes the requested height as it is, with no conversion through the
            // font.
            auto* dimension = dynamic_cast<CLignesCotes*>(&element);
            if (!dimension)
                continue;
            undo.Snapshot(dimension);
            area = UnionRects(area, dimension->GetBoundRect(true));
            dimension->SetTextFont(kind, name, font);
            dimension->m_textHeight = height;
            dimension->Recalc(1);
            area = UnionRects(area, dimension->GetBoundRect(true));
        }
    }
    if (area != IRect{})
        InvalidateArea(view, Normalized(area));
    RefreshSelection(view);
    if (typing)
        ShowTextCaret(view, dc, 1, 1);
}

// The dialog is asked once per target line and its answer applied before the next one is asked.
void SDoc::ChangeTextSpacing(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!view)
        return;
    plat::Profile& profile = plat::Profile::Application();
    const int32_t tabStep = profile.GetInt("Preference", "TABULATEUR", 5000);
    const bool typing = Typing();
    if (typing)
        HideTextCaret(view, dc);
    CommandUndo undo(*this, IDS_UNDO_TEXT_CHANGE);
    TextSpacingQuestion dialog;
    for (ETextLine* line : GetTextCommandTargets()) {
        // The letter spacing is compared as the whole percentage shown: 0.123 shows as 12, and an
        // answer of 12 leaves 0.123 untouched.
        const int32_t shownLetters = RoundToInt(CaretCharacter(*line).m_scaleD * 100.0);
        dialog.characterSpacing = shownLetters;
        dialog.lineSpacing = RoundToInt(line->m_lineSpacing * 100.0);
        dialog.wordSpacing = RoundToInt(line->m_wordSpacing * 100.0);
        dialog.tabWidth = static_cast<float>(view->ToDisplayUnits(tabStep));
        if (!DocumentHost::Get().AskTextSpacing(dialog)) {
            // The caret hidden for the dialogs comes back on the line being typed.
            if (typing)
                ShowTextCaret(view, dc, 0, 0);
            // Lines answered before the cancel keep their changes, and the undo level already
            // opened covers them.
            return;
        }

        const double lines = dialog.lineSpacing / 100.0;
        const double words = dialog.wordSpacing / 100.0;
        const bool changesLines = lines != line->m_lineSpacing;
        const bool changesLetters = dialog.characterSpacing != shownLetters;
        const bool changesWords = words != line->m_wordSpacing;
        IRect area = line->GetBoundRect(true);
        // An answer that changes no spacing opens no undo level.
        if (changesLines || changesLetters || changesWords)
            undo.Snapshot(line);
        if (changesLines) {
            // The argument is the old spacing minus the new one in document units, so going from
            // 1.0 to 1.5 passes -5000. The stored value may be replaced only after this.
            line->SetLineSpacing((line->m_lineSpacing - lines) * 10000.0, 0);
            line->m_lineSpacing = lines;
            line->SetCurrentCharacter(static_cast<int32_t>(line->m_chars.size()) - 1);
        }
        if (changesLetters) {
            const double spacing = dialog.characterSpacing / 100.0;
            // While typing, only the character at the caret takes the spacing; otherwise the whole
            // line does.
            if (typing && line->m_textEditFlag)
                CaretCharacter(*line).m_scaleD = spacing;
            else
                line->SetLetterSpacing(spacing, -1);
        }
        if (changesWords) {
            // Here the difference is new minus old, the reverse of the line spacing: 1.0 to 1.2
            // passes 0.2. It too must be taken before the field is replaced.
            line->ApplyWordSpacingChange(words - line->m_wordSpacing, dc);
            line->m_wordSpacing = words;
        }
        line->Recalc(1);
        area = UnionRects(area, line->GetBoundRect(true));
        line->m_caretIndex = static_cast<int32_t>(line->m_chars.size()) - 1;
        line->ShowCaret(view, nullptr, 1);
        // The tab width is a shared preference, not a property of the line, so it is stored even
        // when no spacing changed.
        profile.WriteInt("Preference", "TABULATEUR",
                         static_cast<int32_t>(view->FromDisplayUnits(dialog.tabWidth)));
        if (area != IRect{}) {
            HideTracker(view);
            RefreshSelection(view);
            InvalidateArea(view, Normalized(area));
            if (typing)
                ShowTextCaret(view, dc, 0, 0);
        }
    }
}

namespace {

// The value as the dialog shows it, with the display precision.
double AsShown(double value)
{
    // Going through text and back gives the number the formatted string holds, without the hidden
    // digits of the full double.
    return std::stod(FormatNumber(value, CurrentSettings().displayPrecision));
}

} // namespace

// One dialog serves all targets. It is filled from each in turn, so it opens with the values of
// the last one, and its answer is then applied to every target.
void SDoc::EditTextSpecification(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!view)
        return;
    const bool typing = Typing();
    if (!typing)
        HideTracker(view);
    const std::vector<ETextLine*> targets = GetTextCommandTargets();
    TextSpecificationQuestion dialog;
    for (ETextLine* line : targets) {
        CCaractere& caret = CaretCharacter(*line);
        // The scale becomes whole document units: 1.23456 gives 12345. The conversion back,
        // further down, divides by 10000.
        const double scale = std::trunc(ETextLine::GetCharacterScale(caret) * 10000.0);
        const double height = AsShown(line->VisibleHeightToEmHeight(dc, caret, view->ToDisplayUnits(scale)));
        dialog.italic = AsShown(line->m_currentSlant);
        dialog.condenseX = AsShown(line->m_currentScaleX * 100.0);
        dialog.condenseY = AsShown(line->m_currentScaleY * 100.0);
        dialog.height = height;
        // Only the part beyond single spacing is shown: a stored 1.2 at height 10 shows 2 here and
        // 20 as a percentage. The percentage is what is read back.
        dialog.lineSpacing = AsShown((line->m_lineSpacing - 1.0) * height);
        dialog.lineSpacingPercent = AsShown((line->m_lineSpacing - 1.0) * 100.0);
        dialog.letterSpacing = AsShown(line->m_letterSpacing);
        dialog.fontName = plat::text::NameAfterLastSeparator(line->m_fontFile);
        dialog.fontKind =
            plat::ui::LoadString(line->IsCharacterTrueType(0) != 0 ? IDS_TRUETYPE_FONT : IDS_STROKE_FONT);
        const IRect bounds = Normalized(line->GetBoundRect(false));
        dialog.length = AsShown(view->ToDisplayUnits(bounds.right - bounds.left));
    }
    // Used on both ways out, after a cancel and after the changes.
    const auto refresh = [&] {
        if (typing) {
            HideTextCaret(view, dc);
            ShowTextCaret(view, dc, 0, 0);
        } else {
            RefreshSelection(view);
        }
    };
    if (!DocumentHost::Get().AskTextSpecification(dialog)) {
        refresh();
        return;
    }

    CommandUndo undo(*this, IDS_UNDO_TEXT_CHANGE);
    IRect area;
    for (ETextLine* line : targets) {
        area = UnionRects(area, line->GetBoundRect(true));
        undo.Snapshot(line);
        // The call takes the change relative to the present scale, not the scale itself: going
        // from 125 to 100 passes 0.8.
        if (dialog.condenseX != line->m_currentScaleX * 100.0 ||
            dialog.condenseY != line->m_currentScaleY * 100.0)
            line->ScaleCharactersFromSpecification(dialog.condenseX / (line->m_currentScaleX * 100.0),
                                                   dialog.condenseY / (line->m_currentScaleY * 100.0));
        if (dialog.letterSpacing != line->m_letterSpacing) {
            line->SetLetterSpacing(dialog.letterSpacing, -1);
            line->m_letterSpacing = dialog.letterSpacing;
        }
        // The height and box read next must already include the new condensing and letter spacing.
        line->Recalc(1);
        CCaractere& caret = CaretCharacter(*line);
        const double wanted =
            line->EmHeightToVisibleHeight(view, caret, view->FromDisplayUnits(dialog.height) / 10000.0);
        const double scale = ETextLine::GetCharacterScale(caret);
        const IRect bounds = Normalized(line->GetBoundRect(false));
        // The height takes precedence over the length. When it differs, both axes are resized by
        // the same ratio and the typed length is not used.
        if (scale == wanted) {
            // The same height: the length applies.
            const double width = (bounds.right - bounds.left) / 10000.0;
            const double length = view->FromDisplayUnits(dialog.length) / 10000.0;
            if (length != width)
                line->SetWidthFromSpecification(width, length);
        } else if (std::abs(scale) > 0.01) {
            line->ResizeToRect(bounds.left, bounds.top, bounds.right, bounds.bottom, wanted / scale,
                               wanted / scale, 1);
        }
        line->Recalc(1);
        if (dialog.italic != line->m_currentSlant) {
            // The box is read again because the resizing above may have moved the corner the slant
            // turns about.
            const IRect now = Normalized(line->GetBoundRect(false));
            // Only the difference from the present slant is applied, in radians: 10 to 15 degrees
            // passes about 0.087. The stored slant is therefore updated after this call.
            line->SlantCharacters(now.right, now.top, (dialog.italic - line->m_currentSlant) * Pi / 180.0, -1,
                                  -1, 0);
        }
        // This reverses the percentage shown: 20 gives a spacing of 1.2. From a spacing of 1.0,
        // the next call then passes -2000.
        const double lineSpacing = 1.0 + dialog.lineSpacingPercent / 100.0;
        line->SetLineSpacing((line->m_lineSpacing - lineSpacing) * 10000.0, 0);
        line->m_lineSpacing = lineSpacing;
        line->m_currentSlant = dialog.italic;
        line->SetCurrentCharacter(static_cast<int32_t>(line->m_chars.size()) - 1);
        line->ShowCaret(view, nullptr, 1);
        line->Recalc(1);
        area = UnionRects(area, line->GetBoundRect(true));
    }
    refresh();
    if (area != IRect{})
        InvalidateArea(view, Normalized(area));
}

// Gives the target lines back their untransformed form through ResetTransformation, in one undo
// level.
void SDoc::ResetTextTransformations(ViewMapping* view, plat::gdi::DC* dc)
{
    CommandUndo undo(*this, IDS_UNDO_TEXT_CHANGE);
    IRect area;
    for (ETextLine* line : GetTextCommandTargets()) {
        area = UnionRects(area, line->GetBoundRect(true));
        undo.Snapshot(line);
        line->ResetTransformation(dc, view);
        line->ShowCaret(view, nullptr, 1);
        line->Recalc(1);
        area = UnionRects(area, line->GetBoundRect(true));
    }
    HideTracker(view);
    RefreshSelection(view);
    // Without targets the tracker and selection are still refreshed, but there is nothing to
    // repaint.
    if (area == IRect{})
        return;
    if (Typing()) {
        // Hiding and showing again puts the caret where the reset text now has it.
        HideTextCaret(view, dc);
        ShowTextCaret(view, dc, 0, 0);
    }
    InvalidateArea(view, Normalized(area));
}

void SDoc::MoveTextLines(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!view)
        return;
    const std::vector<ETextLine*> targets = GetTextCommandTargets();
    // With nothing to move, the marks are redrawn and no question is asked.
    if (targets.empty()) {
        InvalidateTrackedRects(view);
        RefreshSelection(view);
        return;
    }
    // The first target is the reference: its left and top are proposed, and an absolute position
    // is meant for that corner.
    const IRect first = Normalized(targets.front()->GetBoundRect(false));
    TextPlaceQuestion dialog;
    dialog.x = view->ToDisplayUnits(first.left);
    dialog.y = view->ToDisplayUnits(first.top);
    dialog.mode = -1;
    if (!DocumentHost::Get().AskTextPlace(dialog))
        return;
    const double x = view->FromDisplayUnits(dialog.x);
    const double y = view->FromDisplayUnits(dialog.y);
    // Mode 0 takes the values as an offset, other modes as a position. With the first line's left
    // at 2000, an x of 5000 moves all lines by 5000 in mode 0 and by 3000 otherwise, so they keep
    // their distances from each other.
    const bool relative = dialog.mode == 0;
    // Whole document units, the same offset for every line.
    const double dx = std::trunc(relative ? x : x - first.left);
    const double dy = std::trunc(relative ? y : y - first.top);

    CommandUndo undo(*this, MoveUndoText);
    for (ETextLine* line : targets) {
        // The old and new places are repainted line by line, which avoids one large box when the
        // lines lie far apart or move a long way.
        InvalidateArea(view, Normalized(line->GetBoundRect(true)));
        undo.Snapshot(line);
        line->OffsetCharacters(dx, dy);
        line->Recalc(1);
        line->ShowCaret(view, nullptr, 1);
        InvalidateArea(view, Normalized(line->GetBoundRect(true)));
    }
    if (Typing()) {
        HideTextCaret(view, dc);
        ShowTextCaret(view, dc, 0, 0);
    }
    InvalidateTrackedRects(view);
    RefreshSelection(view);
}

void SDoc::MirrorTextLines(ViewMapping* view, plat::gdi::DC* dc)
{
    CommandUndo undo(*this, MirrorUndoText);
    IRect area;
    for (ETextLine* line : GetTextCommandTargets()) {
        undo.Snapshot(line);
        // The bounds are brought up to date first, so the box gathered is that of the text as it
        // stands before mirroring.
        line->Recalc(1);
        area = UnionRects(area, line->GetBoundRect(true));
        line->MirrorCharacters();
        line->Recalc(1);
        area = UnionRects(area, line->GetBoundRect(true));
        line->ShowCaret(view, nullptr, 1);
    }
    // An area still at its default means no line was mirrored, so the caret is left alone.
    if (area == IRect{})
        return;
    const bool typing = Typing();
    if (typing)
        HideTextCaret(view, dc);
    InvalidateArea(view, Normalized(area));
    if (typing)
        ShowTextCaret(view, dc, 0, 0);
}

// Turns the typed price into a new text line in the current text font, in one of the layouts
// chosen by the style. A cancel or an empty price adds nothing.
void SDoc::InsertPriceText(ViewMapping* view, plat::gdi::DC* dc)
{
    PriceTextQuestion dialog;
    dialog.priceText.clear();
    dialog.style = 1;
    if (!DocumentHost::Get().AskPriceText(dialog) || dialog.priceText.empty())
        return;
    std::string text = dialog.priceText;
    const int32_t style = dialog.style;
    std::size_t decimals = 0;
    if (style != 2) {
        // A period is looked for before a comma. With neither, cents are added: 12 becomes 12.00,
        // with the separator at index 2.
        decimals = text.find('.');
        if (decimals == std::string::npos)
            decimals = text.find(',');
        if (decimals == std::string::npos) {
            text += ".00";
            decimals = text.find('.');
        }
        // The comma layout keeps a character in the separator's place to become the comma.
        text[decimals] = style == 3 ? '1' : '.';
        // For 12.50, style 1 leaves 1250, where index 2 is the first cents digit; style 3 leaves
        // 12150, where index 2 is the placeholder for the comma. The index stays valid because no
        // period stands before it.
        text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    } else {
        // Style 2 keeps the typed digits and adds one character: 50 is set as 50A before
        // FormatCentSymbol runs.
        text += 'A';
    }

    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 1.0, 0, 0, dc, view, CurrentTextSettings().CurrentTextFont.name,
                  CurrentTextSettings().CurrentTextFont.kind, CurrentTextSettings().CurrentTextFont.record,
                  1);
    const auto index = static_cast<int32_t>(decimals);
    if (style == 1)
        line->FormatCents(index);
    else if (style == 3)
        line->FormatCentsWithComma(index);
    else
        line->FormatCentSymbol(static_cast<int32_t>(line->m_chars.size()) - 2);

    const IRect bounds = Normalized(line->GetBoundRect(false));
    // The height is applied as a factor after the cents are formatted, so the whole price grows in
    // proportion from its left bottom corner.
    line->ScaleAbout(bounds.left, bounds.bottom, CurrentTextSettings().CurrentTextStyle.height, 1);
    line->OffsetCharacters(0.0, pageHeight / 2);
    line->Recalc(1);
    // The document receives a copy; the line built here is released when the function ends.
    std::unique_ptr<SElem> added = line->Clone();
    added->Select(true);
    // The plain pointer is taken before the move, which leaves the owning one empty.
    SElem* shown = added.get();
    AddElement(std::move(added), true);
    SetModified(true);
    InvalidateArea(view, Normalized(shown->GetBoundRect(true)));
    RefreshSelection(view);
}

namespace {

// Both script commands share these steps and differ only in the member function passed in. Without
// an active line, or with an empty one, nothing happens.
void ToggleScriptAtCaret(SDoc& doc, ViewMapping* view, plat::gdi::DC* dc, void (ETextLine::*toggle)(int32_t))
{
    ETextLine* line = doc.AnyTextLineActive();
    if (!line || line->m_chars.empty())
        return;
    IRect caretArea;
    // The caret's present area is marked for repainting before the toggle, while the character
    // still has its old size and place.
    line->UpdateCaretPosition(caretArea, view, dc);
    if (view)
        view->InvalidateArea(Normalized(caretArea), true);
    line->ShowCaret(view, dc, 0);
    (line->*toggle)(std::clamp(line->m_caretIndex, 0, static_cast<int32_t>(line->m_chars.size()) - 1));
    line->SetCaretIndex(view, -1);
    line->ShowCaret(view, dc, 1);
}

} // namespace

void SDoc::ToggleExponent(ViewMapping* view, plat::gdi::DC* dc)
{
    ToggleScriptAtCaret(*this, view, dc, &ETextLine::ToggleExponent);
}

void SDoc::ToggleSubscript(ViewMapping* view, plat::gdi::DC* dc)
{
    ToggleScriptAtCaret(*this, view, dc, &ETextLine::ToggleSubscript);
}
