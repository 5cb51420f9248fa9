// The text menu's font command and the text commands that hand the view's context to the
// document's text operations.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/CDlgPolice.h"
#include "fonts/CurrentTextFont.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ProgramFolders.h"
#include "settings/StaticInit.h"
#include "view/ViewTools.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr std::size_t SampleLength = 8;

// The em height of a character's text, as the font dialog shows it.
double EmHeightOf(ETextLine& line, CCaractere& character, plat::gdi::DC* dc)
{
    return line.VisibleHeightToEmHeight(dc, character, ETextLine::GetCharacterScale(character));
}

CCaractere& CaretCharacter(ETextLine& line)
{
    const int32_t last = static_cast<int32_t>(line.m_chars.size()) - 1;
    return line.m_chars[static_cast<std::size_t>(std::clamp(line.m_caretIndex, 0, last))];
}

} // namespace

void SView::OnTextFont()
{
    if (!m_doc)
        return;
    double height = CurrentTextStyle.height;
    std::string sample;
    ETextLine* line = nullptr;
    std::unique_ptr<plat::gdi::DC> dc;
    const bool typing = CurrentToolId == tool::Text;
    if (typing) {
        dc = CreateClientDC();
        if (dc)
            OnPrepareDC(*dc);
        line = m_doc->AnyTextLineActive();
        if (line && line->m_chars.empty())
            line = nullptr;
        height = line ? EmHeightOf(*line, CaretCharacter(*line), dc.get()) : 1.0;
    } else if (CurrentToolId == tool::Selection) {
        line = m_doc->GetSelectedTextLine();
        if (line && line->m_chars.empty())
            line = nullptr;
        if (line) {
            dc = CreateClientDC();
            if (dc)
                OnPrepareDC(*dc);
            height = EmHeightOf(*line, line->m_chars.front(), dc.get());
            for (std::size_t i = 0; i < std::min(SampleLength, line->m_chars.size()); ++i)
                sample += static_cast<char>(line->m_chars[i].m_code);
        }
    }

    CDlgPolice dialog;
    std::string name;
    int32_t kind = 0;
    if (sample.size() >= 2) {
        name = line->GetCharacterFontName(-1);
        const CCaractere& caret = CaretCharacter(*line);
        kind = caret.m_fontKind;
        if (kind != 0)
            dialog.logFont = typing ? line->m_logFont : caret.m_logFont;
    } else {
        name = CurrentTextFont.name;
        sample = "Calquerix";
        kind = CurrentTextFont.kind;
        if (kind != 0)
            dialog.logFont = !line    ? CurrentTextFont.record
                             : typing ? line->m_logFont
                                      : line->m_chars.front().m_logFont;
    }
    dialog.underline = dialog.logFont.underline != 0 ? 1 : 0;
    dialog.strikeOut = dialog.logFont.strikeOut != 0 ? 1 : 0;
    const int unit = plat::Profile::Application().GetInt("Preference", "UnitFont", MeasureUnit);
    dialog.SetInitialFont(height, kind, sample, name, StrokeFontFolder, unit);
    const std::string lastName = CurrentTextFont.name;
    const int32_t lastKind = CurrentTextFont.kind;

    if (dialog.DoModal() != plat::ui::Dialog::IDOK) {
        CurrentTextFont.name = lastName;
        CurrentTextFont.kind = lastKind;
        return;
    }
    plat::ui::WaitCursor wait;
    double chosenHeight = height;
    dialog.GetSelectedFont(chosenHeight, CurrentTextFont.kind, CurrentTextFont.name, CurrentTextFont.record);
    CurrentTextStyle.height = chosenHeight;
    std::unique_ptr<plat::gdi::DC> client = CreateClientDC();
    const int32_t levelBefore = m_doc->docUndoLevel;
    m_doc->ChangeTextFont(CurrentTextFont.name, CurrentTextFont.kind, chosenHeight, CurrentTextFont.record,
                          this, client.get());
    // A font change is a change of the page: it is saved like any other.
    if (m_doc->docUndoLevel != levelBefore)
        m_doc->SetModified(true);
    CurrentTextStyle.height = chosenHeight;
    // With no line to change, the height chosen is that of the next line typed: the text
    // transform it starts from takes that size, converted as a selected line converts it.
    if (!line)
        SizeTextTransform(chosenHeight);
}

void SView::SizeTextTransform(double emHeight)
{
    ETextLine scratch;
    CCaractere character;
    character.m_fontKind = CurrentTextFont.kind;
    character.m_fontFile = CurrentTextFont.name;
    character.m_logFont = CurrentTextFont.record;
    const double visible = scratch.EmHeightToVisibleHeight(this, character, emHeight);
    if (!(visible > 0.0))
        return;
    const double scale = std::hypot(GlobalMatrix.m01, GlobalMatrix.m11);
    if (GlobalMatrix.Determinant() == 0.0 || scale == 0.0) {
        const double x = GlobalMatrix.m02, y = GlobalMatrix.m12;
        GlobalMatrix.SetIdentity();
        GlobalMatrix.m00 = GlobalMatrix.m11 = visible;
        GlobalMatrix.m02 = x;
        GlobalMatrix.m12 = y;
        return;
    }
    const double factor = visible / scale;
    GlobalMatrix.m00 *= factor;
    GlobalMatrix.m01 *= factor;
    GlobalMatrix.m10 *= factor;
    GlobalMatrix.m11 *= factor;
}

void SView::RegisterTextMenuCommands()
{
    using plat::ui::CommandUI;
    // A document operation with a client context, under the wait cursor.
    const auto onDoc = [this](int id, std::function<void(SDoc&, plat::gdi::DC*)> operation,
                              std::function<void(CommandUI&)> update) {
        On(id, [this, operation] {
            if (!m_doc)
                return;
            plat::ui::WaitCursor wait;
            auto dc = CreateClientDC();
            operation(*m_doc, dc.get());
        });
        OnUpdate(id, std::move(update));
    };
    const auto textTargets = [this](CommandUI& ui) {
        ui.Enable(CurrentToolId == tool::Text ||
                  (CurrentToolId == tool::Selection && m_doc && m_doc->HasSelectedTextLine()));
    };

    On(cmd::Font, [this] { OnTextFont(); });
    OnUpdate(cmd::Font, [](CommandUI& ui) { ui.Enable(CurrentToolId != tool::Spacing); });
    onDoc(
        cmd::RotateText, [this](SDoc& doc, plat::gdi::DC* dc) { doc.RotateSelectedText(this, dc); },
        textTargets);
}
