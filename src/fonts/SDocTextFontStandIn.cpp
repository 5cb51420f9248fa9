// The least form of the document's font change that the text menu's font command calls: the
// lines being typed (text tool) or the selected lines (selection tool) take the chosen font and
// height in one undo level. The text style commands bring the whole operation.

#include "document/SDoc.h"

#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "tools/CurrentTool.h"

#include <algorithm>

namespace {
constexpr uint32_t FontChangeUndoText = 2701;
}

void SDoc::ChangeTextFont(const std::string& name, int32_t kind, double height,
                          const plat::gdi::FontRecord& font, SView* view, plat::gdi::DC* dc)
{
    const bool typing = CurrentToolId == TextToolId;
    const bool selecting = CurrentToolId == SelectionToolId;
    IRect area;
    bool levelOpen = false;
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsTextLine())
            continue;
        ETextLine* line = element->GetTextLine();
        if (!line || line->m_chars.empty() ||
            !((typing && line->m_textEditFlag) || (selecting && element->IsSelected())))
            continue;
        SaveUndoState(line, false, FontChangeUndoText, !levelOpen);
        levelOpen = true;
        area = UnionRects(area, line->GetBoundRect(true));
        line->m_fontFile = name;
        line->m_fontKind = kind;
        line->m_logFont = font;
        const int32_t last = static_cast<int32_t>(line->m_chars.size()) - 1;
        CCaractere& caret = line->m_chars[static_cast<std::size_t>(std::clamp(line->m_caretIndex, 0, last))];
        const double scale = ETextLine::GetCharacterScale(caret);
        if (typing) {
            line->m_currentFontKind = kind;
            line->m_currentLogFont = font;
            line->m_currentFontFile = name;
            line->m_currentUnderline = font.underline;
        } else {
            line->SetFont(view, dc, kind, name, -1);
            const double visible = line->EmHeightToVisibleHeight(view, line->m_chars.front(), height);
            if (scale > 0.0 && visible > 0.0) {
                const IRect bounds = line->GetBoundRect(false);
                line->ResizeToRect(bounds.left, bounds.top, bounds.right, bounds.bottom, visible / scale,
                                   visible / scale, 0);
            }
        }
        line->Recalc(1);
        area = UnionRects(area, line->GetBoundRect(true));
    }
    if (levelOpen && view)
        InvalidateArea(view, area);
}
