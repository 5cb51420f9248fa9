// The text menu's commands on existing text lines and the text toolbar's styles: spacing,
// cancelled transformations, moves, mirror, price text, exponent and subscript, italic and
// underline, and the font button's tip.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "view/ViewTools.h"

#include <algorithm>

namespace {

using plat::ui::CommandUI;

// Connects the text menu and toolbar to the document's text operations and to the text tool.
// Italic and underline go to the tool while it is current and to the selected lines under the
// selection tool, and the view keeps an on/off state for each that the update handlers show. The
// font button's tip is composed from the font at the caret, or else from the current text font.
constexpr int IDS_TRUETYPE_FONT = 2480; // "Police TrueType"
constexpr int IDS_STROKE_FONT = 2481;   // "Police de découpe"

ViewTextTool* TextTool()
{
    // Looked up at each use and possibly null, so callers test the result before using it.
    return ToolService::Get().TextTool();
}

// Italic or underline of the text tool's chosen characters, and of the characters typed next.
void StyleTypedText(SView& view, bool italic, bool on)
{
    ViewTextTool* tool = TextTool();
    if (!tool)
        return;
    std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
    // Only an existing context can be prepared with the view's mapping; the tool is called either
    // way.
    if (dc)
        view.OnPrepareDC(*dc);
    if (italic)
        tool->ApplyItalic(&view, dc.get(), on);
    else
        tool->ApplyUnderline(&view, dc.get(), on);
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
    const std::string nameFile = FindFileNoCase(CurrentProgramFolders().StrokeFontFolder, "WinFile.NAM");
    // The file name doubles as the default answer, so a missing name file and a font it does not
    // list both leave `display` equal to `file`, and the next test then gives no tip.
    std::string display = nameFile.empty() ? file : plat::IniFile(nameFile).GetString("FILE", file, file, 60);
    if (plat::text::EqualNoCase(display, file))
        return false;
    // Cuts the name at its first dot: "Roman.abc" becomes "Roman". A name without a dot stays
    // whole, since `find` then returns npos.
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
    // The state flips only in the two branches that apply it; under any other tool the command
    // changes nothing.
    if (CurrentToolId == tool::Text) {
        italicState = !italicState;
        StyleTypedText(*this, true, italicState != 0);
    } else if (CurrentToolId == tool::Selection && m_doc) {
        italicState = !italicState;
        m_doc->ItalicizeSelectedText(this, italicState != 0);
    }
}

void SView::OnTextUnderline()
{
    if (CurrentToolId == tool::Text) {
        underlineState = !underlineState;
        StyleTypedText(*this, false, underlineState != 0);
    } else if (CurrentToolId == tool::Selection && m_doc) {
        underlineState = !underlineState;
        m_doc->UnderlineSelectedText(this, underlineState != 0);
    }
}

bool SView::OnToolTipNeedText(int toolId, const char*& text)
{
    if (toolId != cmd::Font)
        return false;
    std::string tip;
    // Only the text tool has a caret to ask about; under other tools the tip describes the current
    // text font.
    ETextLine* line = CurrentToolId == tool::Text && m_doc ? m_doc->AnyTextLineActive() : nullptr;
    bool found = false;
    if (line && !line->m_chars.empty()) {
        // The caret may stand behind the last character: with 5 characters and the caret at 5,
        // index 4 is used. The upper bound is valid only because the line was found not to be
        // empty.
        const int32_t caret =
            std::clamp(line->m_caretIndex, 0, static_cast<int32_t>(line->m_chars.size()) - 1);
        found = FontTip(line->IsCharacterTrueType(caret) != 0, line->GetCharacterFontName(caret), tip);
    } else {
        found = FontTip(CurrentTextSettings().CurrentTextFont.kind != 0,
                        CurrentTextSettings().CurrentTextFont.name, tip);
    }
    if (!found)
        return false;
    // The caller receives a bare pointer, so the string is kept in the view. The pointer holds
    // until the next tip is stored, and `text` is left untouched when there is no tip.
    tipText = tip;
    text = tipText.c_str();
    return true;
}

void SView::RegisterTextStyleCommands()
{
    const auto onText = [this](CommandUI& ui) {
        ui.Enable(CurrentToolId == tool::Text ||
                  (CurrentToolId == tool::Selection && m_doc && m_doc->HasSelectedTextLine()));
    };
    // A document text command with a client device context of this view.
    const auto run = [this](void (SDoc::*command)(ViewMapping*, plat::gdi::DC*)) {
        // Returns a handler that holds the member pointer by value, so one helper serves every
        // document command with this signature.
        return [this, command] {
            if (!m_doc)
                return;
            std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
            (m_doc->*command)(this, dc.get());
        };
    };

    On(cmd::TextSpacing, run(&SDoc::ChangeTextSpacing));
    OnUpdate(cmd::TextSpacing, onText);
    On(cmd::TextSpecifications, run(&SDoc::EditTextSpecification));
    OnUpdate(cmd::TextSpecifications, onText);
    On(cmd::UndoTextTransformation, run(&SDoc::ResetTextTransformations));
    OnUpdate(cmd::UndoTextTransformation, onText);
    On(cmd::MoveText, run(&SDoc::MoveTextLines));
    OnUpdate(cmd::MoveText, onText);
    On(cmd::MirrorText, run(&SDoc::MirrorTextLines));
    OnUpdate(cmd::MirrorText, onText);
    On(cmd::FormatNumbers, run(&SDoc::InsertPriceText));
    // Unlike its neighbours, this command needs neither a text line nor a document to be enabled;
    // only the spacing tool turns it off.
    OnUpdate(cmd::FormatNumbers, [](CommandUI& ui) { ui.Enable(CurrentToolId != tool::Spacing); });

    On(cmd::Subscript, [this] { OnTextSubscript(); });
    OnUpdate(cmd::Subscript, [](CommandUI& ui) {
        ui.Enable(true);
        // The mark is read from the text tool's own mode, so it disappears as soon as another tool
        // is current.
        ui.SetCheck(CurrentToolId == tool::Text && TextTool() && TextTool()->IsSubscriptMode() ? 1 : 0);
    });
    On(cmd::Superscript, [this] { OnTextSuperscript(); });
    OnUpdate(cmd::Superscript, [](CommandUI& ui) {
        ui.Enable(true);
        ui.SetCheck(CurrentToolId == tool::Text && TextTool() && TextTool()->IsExponentMode() ? 1 : 0);
    });
    On(cmd::TextItalic, [this] { OnTextItalic(); });
    OnUpdate(cmd::TextItalic, [this](CommandUI& ui) {
        // While the text tool is current its style is copied into the view's state at each update,
        // so the next toggle starts from what the tool shows. Under other tools the last toggled
        // value stays.
        if (CurrentToolId == tool::Text)
            italicState = (!TextTool() || TextTool()->IsItalic()) ? 1 : 0;
        ui.SetCheck(italicState);
    });
    On(cmd::TextUnderline, [this] { OnTextUnderline(); });
    OnUpdate(cmd::TextUnderline, [this](CommandUI& ui) {
        // Follows the same rule as italic: the text tool's style overrides the stored state while
        // that tool is current.
        if (CurrentToolId == tool::Text)
            underlineState = (!TextTool() || TextTool()->IsUnderline()) ? 1 : 0;
        ui.SetCheck(underlineState);
    });
}
