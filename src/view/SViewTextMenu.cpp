// The size given to the next text line, and the text commands that hand the view's context to
// the document's text operations (the font command is handled with the font dialog).

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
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

// Rescales the matrix for the next text line so that its height matches the visible height of the
// given em height in the current font, leaving its position alone. The registration below it binds
// text operations of the document to command ids through one shared helper.
void SView::SizeTextTransform(double emHeight)
{
    ETextLine scratch;
    CCaractere character;
    character.m_fontKind = CurrentTextSettings().CurrentTextFont.kind;
    character.m_fontFile = CurrentTextSettings().CurrentTextFont.name;
    character.m_logFont = CurrentTextSettings().CurrentTextFont.record;
    const double visible = scratch.EmHeightToVisibleHeight(this, character, emHeight);
    // Written as a negation so that a NaN is refused along with zero and negative heights.
    if (!(visible > 0.0))
        return;
    // The length of the matrix's second column is the current height of one unit of text, whatever
    // the rotation.
    const double scale =
        std::hypot(CurrentTextSettings().GlobalMatrix.m01, CurrentTextSettings().GlobalMatrix.m11);
    // A collapsed matrix cannot be scaled back, so it is rebuilt upright. The translation is read
    // first because SetIdentity clears it.
    if (CurrentTextSettings().GlobalMatrix.Determinant() == 0.0 || scale == 0.0) {
        const double x = CurrentTextSettings().GlobalMatrix.m02, y = CurrentTextSettings().GlobalMatrix.m12;
        EditTextSettings().GlobalMatrix.SetIdentity();
        EditTextSettings().GlobalMatrix.m00 = EditTextSettings().GlobalMatrix.m11 = visible;
        EditTextSettings().GlobalMatrix.m02 = x;
        EditTextSettings().GlobalMatrix.m12 = y;
        return;
    }
    // For a current height of 20 and a visible height of 30 the factor is 1.5. Multiplying all
    // four linear terms keeps rotation, slant and proportions.
    const double factor = visible / scale;
    EditTextSettings().GlobalMatrix.m00 *= factor;
    EditTextSettings().GlobalMatrix.m01 *= factor;
    EditTextSettings().GlobalMatrix.m10 *= factor;
    EditTextSettings().GlobalMatrix.m11 *= factor;
}

void SView::RegisterTextMenuCommands()
{
    using plat::ui::CommandUI;
    // A document operation with a client context, under the wait cursor.
    const auto onDoc = [this](int id, std::function<void(SDoc&, plat::gdi::DC*)> operation,
                              std::function<void(CommandUI&)> update) {
        // The operation is captured by value because the handler outlives this call; the document
        // is looked up only when the command runs.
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

    onDoc(
        cmd::RotateText, [this](SDoc& doc, plat::gdi::DC* dc) { doc.RotateSelectedText(this, dc); },
        textTargets);
}
