// The text menu's commands on existing text lines and the text toolbar's styles: spacing,
// cancelled transformations, moves, mirror, price text, exponent and subscript, italic and
// underline, and the font button's tip.

#include "view/SView.h"

#include "app/ProgramFiles.h"
#include "app/ProgramFolders.h"
#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"
#include "tools/CurrentTool.h"
#include "tools/SToolTex.h"
#include "tools/ToolList.h"

#include <algorithm>

namespace {

using plat::ui::CommandUI;

constexpr int32_t VisualSpacingToolId = 32;
constexpr int FontCommand = 33008;
constexpr int IDS_TRUETYPE_FONT = 2480; // "Police TrueType"
constexpr int IDS_STROKE_FONT = 2481;   // "Police de découpe"

SToolTex* TextTool()
{
    return ToolList::FindAs<SToolTex>(TextToolId);
}

// The text tool's character range, when it edits a line and has one.
bool TypedRange(const SToolTex* tool, int32_t& first, int32_t& last)
{
    if (!tool || !tool->currentLine || tool->highlightFirst < 0 || tool->highlightLast < 0)
        return false;
    first = std::min(tool->highlightFirst, tool->highlightLast);
    last = std::max(tool->highlightFirst, tool->highlightLast);
    return true;
}

// Italic or underline of the text tool's range, and of the characters typed next.
void StyleTypedText(SView& view, bool italic, bool on)
{
    SToolTex* tool = TextTool();
    SDoc* doc = view.GetDocument();
    if (!tool || !tool->currentLine || !doc)
        return;
    ETextLine& line = *tool->currentLine;
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    if (dc)
        view.OnPrepareDC(*dc);
    doc->HideTextCaret(&view, dc.get());
    int32_t first = 0, last = 0;
    if (TypedRange(tool, first, last)) {
        IRect area;
        if (italic)
            line.SlantRange(area, &view, first, last, on ? 1 : 0);
        else
            area = line.SetUnderline(first, last, on ? 1 : 0);
        line.Recalc(1);
        const IRect client = view.DocRectToClient(area);
        const IRect shown = NormalizedRect(client.left, client.top, client.right, client.bottom);
        view.InvalidateArea({shown.left - 5, shown.top - 5, shown.right + 5, shown.bottom + 5}, true);
        doc->SetModified(true);
    }
    if (italic) {
        line.m_currentItalic = on ? 1 : 0;
        line.m_currentLogFont.italic = on ? 1 : 0;
        CurrentTextFont.record.italic = on ? 1 : 0;
    } else {
        line.m_currentUnderline = on ? 1 : 0;
        line.m_currentLogFont.underline = on ? 1 : 0;
        CurrentTextFont.record.underline = on ? 1 : 0;
    }
    doc->ShowTextCaret(&view, dc.get(), 1, 0);
}

// Whether every character of the text tool's range has the style; without a range, the style
// the line types with; true when the tool edits no line.
bool TypedTextHasStyle(bool italic)
{
    const SToolTex* tool = TextTool();
    if (!tool || !tool->currentLine)
        return true;
    const ETextLine& line = *tool->currentLine;
    int32_t first = 0, last = 0;
    if (!TypedRange(tool, first, last))
        return (italic ? line.m_currentItalic : line.m_currentUnderline) != 0;
    last = std::min(last, static_cast<int32_t>(line.m_chars.size()) - 1);
    for (int32_t i = first; i <= last; ++i) {
        const plat::gdi::FontRecord& font = line.m_chars[static_cast<std::size_t>(i)].m_logFont;
        if ((italic ? font.italic : font.underline) == 0)
            return false;
    }
    return true;
}

// Whether the text tool types in that script mode (1 exponent, 2 subscript).
bool TypesInScript(int32_t mode)
{
    const SToolTex* tool = TextTool();
    int32_t first = 0, last = 0;
    return tool && tool->currentLine && !TypedRange(tool, first, last) &&
           tool->currentLine->m_currentScriptPosition == mode;
}

// The tip for a font: its kind and its name; a stroke font is named by the font name file,
// and has no tip when that file does not name it.
bool FontTip(bool trueType, const std::string& font, std::string& tip)
{
    if (trueType) {
        tip = plat::ui::LoadString(IDS_TRUETYPE_FONT) + " : " + font;
        return true;
    }
    const std::string file = plat::text::NameAfterLastSeparator(font);
    const std::string nameFile = FindFileNoCase(StrokeFontFolder, "WinFile.NAM");
    std::string display = nameFile.empty() ? file : plat::IniFile(nameFile).GetString("FILE", file, file, 60);
    if (plat::text::EqualNoCase(display, file))
        return false;
    display = display.substr(0, display.find('.'));
    tip = plat::ui::LoadString(IDS_STROKE_FONT) + " : " + display;
    return true;
}

} // namespace

void SView::OnTextSubscript()
{
    if (!m_doc)
        return;
    std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
    m_doc->ToggleSubscript(this, dc.get());
}

void SView::OnTextSuperscript()
{
    if (!m_doc)
        return;
    std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
    m_doc->ToggleExponent(this, dc.get());
}

void SView::OnTextItalic()
{
    if (CurrentToolId == TextToolId) {
        italicState = !italicState;
        StyleTypedText(*this, true, italicState != 0);
    } else if (CurrentToolId == SelectionToolId && m_doc) {
        italicState = !italicState;
        m_doc->ItalicizeSelectedText(this, italicState != 0);
    }
}

void SView::OnTextUnderline()
{
    if (CurrentToolId == TextToolId) {
        underlineState = !underlineState;
        StyleTypedText(*this, false, underlineState != 0);
    } else if (CurrentToolId == SelectionToolId && m_doc) {
        underlineState = !underlineState;
        m_doc->UnderlineSelectedText(this, underlineState != 0);
    }
}

bool SView::OnToolTipNeedText(int toolId, const char*& text)
{
    if (toolId != FontCommand)
        return false;
    std::string tip;
    ETextLine* line = CurrentToolId == TextToolId && m_doc ? m_doc->AnyTextLineActive() : nullptr;
    bool found = false;
    if (line && !line->m_chars.empty()) {
        const int32_t caret =
            std::clamp(line->m_caretIndex, 0, static_cast<int32_t>(line->m_chars.size()) - 1);
        found = FontTip(line->IsCharacterTrueType(caret) != 0, line->GetCharacterFontName(caret), tip);
    } else {
        found = FontTip(CurrentTextFont.kind != 0, CurrentTextFont.name, tip);
    }
    if (!found)
        return false;
    tipText = tip;
    text = tipText.c_str();
    return true;
}

void SView::RegisterTextStyleCommands()
{
    const auto onText = [this](CommandUI& ui) {
        ui.Enable(CurrentToolId == TextToolId ||
                  (CurrentToolId == SelectionToolId && m_doc && m_doc->HasSelectedTextLine()));
    };
    // A document text command with a client device context of this view.
    const auto run = [this](void (SDoc::*command)(SView*, plat::gdi::DC*)) {
        return [this, command] {
            if (!m_doc)
                return;
            std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
            (m_doc->*command)(this, dc.get());
        };
    };

    On(33085, run(&SDoc::ChangeTextSpacing));
    OnUpdate(33085, onText);
    On(33084, run(&SDoc::EditTextSpecification));
    OnUpdate(33084, onText);
    On(33081, run(&SDoc::ResetTextTransformations));
    OnUpdate(33081, onText);
    On(33078, run(&SDoc::MoveTextLines));
    OnUpdate(33078, onText);
    On(33080, run(&SDoc::MirrorTextLines));
    OnUpdate(33080, onText);
    On(33076, run(&SDoc::InsertPriceText));
    OnUpdate(33076, [](CommandUI& ui) { ui.Enable(CurrentToolId != VisualSpacingToolId); });

    On(33290, [this] { OnTextSubscript(); });
    OnUpdate(33290, [](CommandUI& ui) {
        ui.Enable(true);
        ui.SetCheck(CurrentToolId == TextToolId && TypesInScript(2) ? 1 : 0);
    });
    On(33184, [this] { OnTextSuperscript(); });
    OnUpdate(33184, [](CommandUI& ui) {
        ui.Enable(true);
        ui.SetCheck(CurrentToolId == TextToolId && TypesInScript(1) ? 1 : 0);
    });
    On(33302, [this] { OnTextItalic(); });
    OnUpdate(33302, [this](CommandUI& ui) {
        if (CurrentToolId == TextToolId)
            italicState = TypedTextHasStyle(true) ? 1 : 0;
        ui.SetCheck(italicState);
    });
    On(33303, [this] { OnTextUnderline(); });
    OnUpdate(33303, [this](CommandUI& ui) {
        if (CurrentToolId == TextToolId)
            underlineState = TypedTextHasStyle(false) ? 1 : 0;
        ui.SetCheck(underlineState);
    });
}
