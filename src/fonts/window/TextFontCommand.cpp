// "Police" of the Text menu: the font dialog on the font of the text being typed or selected,
// the chosen font given to that text and to new text.

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/window/CDlgPolice.h"
#include "fonts/elements/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ProgramFolders.h"
#include "settings/StaticInit.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"
#include "view/ViewTools.h"

#include <algorithm>

namespace {

// Upper limit on the sample taken from a selected line: 12 characters give the first 8, 3 give all
// 3.
constexpr std::size_t SampleLength = 8;

// The em height of a character's text, as the font dialog shows it.
double EmHeightOf(ETextLine& line, CCaractere& character, plat::gdi::DC* dc)
{
    return line.VisibleHeightToEmHeight(dc, character, ETextLine::GetCharacterScale(character));
}

// The line must hold at least one character; OnTextFont drops empty lines before calling. The
// caret index is clamped because it can stand past the last character: with 5 characters and the
// caret at 5, index 4 is used.
CCaractere& CaretCharacter(ETextLine& line)
{
    const int32_t last = static_cast<int32_t>(line.m_chars.size()) - 1;
    return line.m_chars[static_cast<std::size_t>(std::clamp(line.m_caretIndex, 0, last))];
}

// Works out a height, font and sample from the typed line, the selected line or the current
// settings, runs the dialog on them, then writes the choice to the settings before handing it to
// the document.
void OnTextFont(SView& view)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    double height = CurrentTextSettings().CurrentTextStyle.height;
    std::string sample;
    ETextLine* line = nullptr;
    std::unique_ptr<plat::gdi::DC> dc;
    const bool typing = CurrentToolId == tool::Text;
    if (typing) {
        dc = view.CreateClientDC();
        if (dc)
            view.OnPrepareDC(*dc);
        line = doc->AnyTextLineActive();
        // An empty line counts as no line, which keeps the later uses of its caret or first
        // character valid.
        if (line && line->m_chars.empty())
            line = nullptr;
        height = line ? EmHeightOf(*line, CaretCharacter(*line), dc.get()) : 1.0;
    } else if (CurrentToolId == tool::Selection) {
        line = doc->GetSelectedTextLine();
        if (line && line->m_chars.empty())
            line = nullptr;
        if (line) {
            dc = view.CreateClientDC();
            if (dc)
                view.OnPrepareDC(*dc);
            height = EmHeightOf(*line, line->m_chars.front(), dc.get());
            for (std::size_t i = 0; i < std::min(SampleLength, line->m_chars.size()); ++i)
                sample += static_cast<char>(line->m_chars[i].m_code);
        }
    }

    CDlgPolice dialog;
    std::string name;
    int32_t kind = 0;
    // The sample is filled only from a selected line, so here the line is not null. A selected
    // line of one character takes the other branch: name, kind and sample come from the settings
    // or the fixed word, yet its font record is still used.
    if (sample.size() >= 2) {
        name = line->GetCharacterFontName(-1);
        const CCaractere& caret = CaretCharacter(*line);
        kind = caret.m_fontKind;
        if (kind != 0)
            dialog.logFont = typing ? line->m_logFont : caret.m_logFont;
    } else {
        name = CurrentTextSettings().CurrentTextFont.name;
        sample = "Calquerix";
        kind = CurrentTextSettings().CurrentTextFont.kind;
        if (kind != 0)
            dialog.logFont = !line    ? CurrentTextSettings().CurrentTextFont.record
                             : typing ? line->m_logFont
                                      : line->m_chars.front().m_logFont;
    }
    dialog.underline = dialog.logFont.underline != 0 ? 1 : 0;
    dialog.strikeOut = dialog.logFont.strikeOut != 0 ? 1 : 0;
    const int unit =
        plat::Profile::Application().GetInt("Preference", "UnitFont", CurrentGeometrySettings().MeasureUnit);
    dialog.SetInitialFont(height, kind, sample, name, CurrentProgramFolders().StrokeFontFolder, unit);
    // Read before the dialog runs, so that a cancel puts back the name and kind that stood then.
    const std::string lastName = CurrentTextSettings().CurrentTextFont.name;
    const int32_t lastKind = CurrentTextSettings().CurrentTextFont.kind;

    if (dialog.DoModal() != plat::ui::Dialog::IDOK) {
        EditTextSettings().CurrentTextFont.name = lastName;
        EditTextSettings().CurrentTextFont.kind = lastKind;
        return;
    }
    plat::ui::WaitCursor wait;
    double chosenHeight = height;
    // A reference into the shared settings: the dialog's kind, name and record land there
    // directly, and ChangeTextFont below reads them back from there.
    TextFontChoice& CurrentTextFont = EditTextSettings().CurrentTextFont;
    dialog.GetSelectedFont(chosenHeight, CurrentTextFont.kind, CurrentTextFont.name, CurrentTextFont.record);
    EditTextSettings().CurrentTextStyle.height = chosenHeight;
    std::unique_ptr<plat::gdi::DC> client = view.CreateClientDC();
    // Compared after the change, so the document is marked modified only if the undo level moved.
    const int32_t levelBefore = doc->docUndoLevel;
    doc->ChangeTextFont(CurrentTextSettings().CurrentTextFont.name,
                        CurrentTextSettings().CurrentTextFont.kind, chosenHeight,
                        CurrentTextSettings().CurrentTextFont.record, &view, client.get());
    // A font change is a change of the page: it is saved like any other.
    if (doc->docUndoLevel != levelBefore)
        doc->SetModified(true);
    // Set again so that the setting ends on the chosen height, whatever the font change did to it.
    EditTextSettings().CurrentTextStyle.height = chosenHeight;
    // With no line to change, the height chosen is that of the next line typed: the text
    // transform it starts from takes that size, converted as a selected line converts it.
    if (!line)
        view.SizeTextTransform(chosenHeight);
}


void RegisterTextFontCommand(SView& view)
{
    // The handler keeps a reference to the view, so the view must outlive it.
    view.On(cmd::Font, [&view] { OnTextFont(view); });
    view.OnUpdate(cmd::Font, [](plat::ui::CommandUI& ui) { ui.Enable(CurrentToolId != tool::Spacing); });
}

// Initialising this constant is what registers the command, before any view can ask for it by
// name.
const bool TextFontCommandRegistered = AddViewCommands(RegisterTextFontCommand);

} // namespace
