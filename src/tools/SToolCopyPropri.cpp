/*
 * Copies pen, fill and text settings from the element under the mouse to the selected elements.
 * ChooseProperties stores in four flags what is to be copied, and CopyProperties obeys them for
 * one source and one target. The release handler finds the source, runs the copy for each selected
 * element that can take it, and then makes the selection tool current, also when no source was
 * hit.
 */
#include "tools/SToolCopyPropri.h"

#include "document/SDoc.h"
#include "elements/EShape.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "tools/CDlgCpPropriete.h"
#include "tools/CurrentTool.h"
#include "tools/ShapeAidStrings.h"
#include "view/SView.h"

#include <cmath>
#include <optional>

namespace {

// Bitmaps, dimension lines and template placeholders have no properties to give or take.
bool TakesProperties(SElem& element)
{
    // Groups pass this test: the release handler refuses them as a source but accepts them as
    // targets.
    return !element.m_deleted && !element.IsBitmap() && !element.IsLignesCotes() && !element.IsTemplate();
}

// The target takes the source's font, letter size and spacings. The font is set through the
// program's current text font, which is put back afterwards so that new text is not affected.
void CopyTextSettings(SView* view, plat::gdi::DC* dc, ETextLine& source, ETextLine& target)
{
    // The first character of each line is read below, and front() on an empty list is undefined.
    if (source.m_chars.empty() || target.m_chars.empty())
        return;
    const TextFontChoice savedFont = CurrentTextSettings().CurrentTextFont;
    const double savedHeight = CurrentTextSettings().CurrentTextStyle.height;
    const CCaractere& first = source.m_chars.front();
    EditTextSettings().CurrentTextFont.name = first.m_fontFile;
    EditTextSettings().CurrentTextFont.record = first.m_logFont;
    EditTextSettings().CurrentTextFont.kind = first.m_fontKind;
    target.SetFont(view, dc, CurrentTextSettings().CurrentTextFont.kind,
                   CurrentTextSettings().CurrentTextFont.name, 0);
    target.Recalc(0);

    // Measured after the font change and Recalc, so the target's scale is that of its new font.
    // The first character speaks for the whole line.
    const double sourceScale = ETextLine::GetCharacterScale(first);
    const double targetScale = ETextLine::GetCharacterScale(target.m_chars.front());
    EditTextSettings().CurrentTextStyle.height = sourceScale;
    if (targetScale != sourceScale && targetScale != 0.0) {
        // The top left corner stays and the size grows by the ratio. With scales 24 and 12, f is
        // 2, and a target from 100 to 200 across ends at 100 + 100 * 2 = 300. A zero target scale
        // is kept out, as it would divide by zero.
        const double f = sourceScale / targetScale;
        const IRect b = target.GetBoundRect(false);
        target.ResizeToRect(b.left, b.top, static_cast<int32_t>(std::trunc(b.left + (b.right - b.left) * f)),
                            static_cast<int32_t>(std::trunc(b.top + (b.bottom - b.top) * f)), f, f, 0);
    }
    if (target.m_lineSpacing != source.m_lineSpacing) {
        // The call takes a difference in ten-thousandths, target minus source: going from 1.0 to
        // 1.5 passes -5000. The field is then set directly, so both lines hold exactly the same
        // value.
        target.SetLineSpacing((target.m_lineSpacing - source.m_lineSpacing) * 10000.0, 0);
        target.m_lineSpacing = source.m_lineSpacing;
    }
    if (target.m_letterSpacing != source.m_letterSpacing) {
        target.SetLetterSpacing(source.m_letterSpacing, -1);
        target.m_letterSpacing = source.m_letterSpacing;
    }
    target.Recalc(0);
    EditTextSettings().CurrentTextFont = savedFont;
    EditTextSettings().CurrentTextStyle.height = savedHeight;
}

} // namespace

bool SToolCopyPropri::ChooseProperties()
{
    CDlgCpPropriete dialog;
    // On cancel the four flags keep their earlier values.
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return false;
    CopyPenColour = dialog.penColour;
    CopyPen = dialog.pen;
    CopyFill = dialog.fill;
    CopyText = dialog.text;
    return true;
}

void SToolCopyPropri::CopyProperties(SView* view, plat::gdi::DC* dc, SElem& source, SElem& target) const
{
    if (CopyPenColour)
        target.SetPenColor(source.GetPenColor(), 0);
    if (CopyPen) {
        target.SetPenWidth(source.GetPenWidth(), 0);
        target.SetPenStyle(source.GetPenStyle(), 0);
    }
    if (CopyFill) {
        auto* from = dynamic_cast<EShape*>(&source);
        auto* to = dynamic_cast<EShape*>(&target);
        // The target's old gradient goes first, whichever branch follows; otherwise it would
        // remain beside a plain brush copied from a source without one.
        if (to)
            to->DeleteGradient();
        if (from && to && from->m_gradient) {
            to->m_gradientFlag = from->m_gradientFlag;
            to->m_gradientRect = from->m_gradientRect;
            to->m_useGradientRect = from->m_useGradientRect;
            // A clone, so that each target owns its gradient and can change or delete it alone.
            to->m_gradient = from->m_gradient->Clone();
        } else {
            target.SetBrushColor(source.GetBrushColor(), 0);
            target.SetBrushStyle(source.GetBrushStyle(), 0);
            if (from && to)
                to->m_gradientFlag = from->m_gradientFlag;
        }
    }
    // Text settings pass only between two different text lines; for other pairs this choice is
    // silently skipped.
    if (CopyText && source.IsTextLine() && target.IsTextLine() && &source != &target) {
        auto* from = dynamic_cast<ETextLine*>(&source);
        auto* to = dynamic_cast<ETextLine*>(&target);
        if (from && to)
            CopyTextSettings(view, dc, *from, *to);
    }
}

void SToolCopyPropri::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonUp(view, dc, flags, x, y);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    SElem* source = nullptr;
    if (doc) {
        // Backwards through the list, stopping at the first hit, so the topmost element under the
        // mouse is the source.
        for (auto it = doc->elements.rbegin(); it != doc->elements.rend() && !source; ++it) {
            SElem& element = **it;
            if (TakesProperties(element) && !element.IsPicture() && element.HitTest(view, x, y, 0))
                source = &element;
        }
    }
    if (!source) {
        SetCurrentTool(nullptr, dc, SelectionToolId, true);
        return;
    }
    std::optional<IRect> area;
    auto addToArea = [&](const IRect& r) { area = area ? UnionRects(*area, r) : r; };
    bool newLevel = true;
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
        SElem& target = **it;
        if (!TakesProperties(target) || !target.IsSelected())
            continue;
        // Saved before the copy. Only the first target opens an undo level, so one undo takes back
        // the whole operation.
        doc->SaveUndoState(&target, false, IDS_UNDO_COPY_PROPERTIES, newLevel);
        newLevel = false;
        // The bounds are added before and after the copy, because a wider pen or larger letters
        // change them and the old outline must be repainted too.
        addToArea(target.GetBoundRect(true));
        CopyProperties(view, dc, *source, target);
        addToArea(target.GetBoundRect(true));
    }
    // From here on only local values are used, none of the tool's own members.
    SetCurrentTool(nullptr, dc, SelectionToolId, true);
    doc->RefreshSelection(view);
    if (area)
        doc->InvalidateArea(view, *area);
}
