// Writing a text line round a selected circle, in one of the placements of the circle dialog.

#include "document/SDoc.h"

#include "document/DocCommandStrings.h"
#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/ui/MessageBox.h"

#include <cmath>

namespace {

// Bends the first selected text line round the first selected circle. Text already on a circle is
// straightened first, then the dialog's answers become a signed radius and a turn offset for
// LayoutOnCircle, and the result is moved onto the circle's centre. Lengths pass through ToDisplay
// and FromDisplay, which fall back to inches when there is no view.
constexpr int SelectTextAndCircleMessage = 2502; // "Vous devez sélectionner un texte et un cercle."

double ToDisplay(const ViewMapping* view, double length)
{
    return view ? view->ToDisplayUnits(length) : length / DocUnitsPerInch;
}

double FromDisplay(const ViewMapping* view, double value)
{
    return view ? view->FromDisplayUnits(value) : value * DocUnitsPerInch;
}

} // namespace

void SDoc::FitTextToCircle(ViewMapping* view, plat::gdi::DC* dc, int32_t)
{
    SElem* circle = nullptr;
    bool otherCurve = false;
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (element->IsCircle()) {
            circle = element.get();
            break;
        }
        otherCurve = otherCurve || element->IsEllipse() || element->IsPath();
    }
    ETextLine* line = nullptr;
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected() && element->IsTextLine())
            if ((line = element->GetTextLine()) != nullptr)
                break;

    if (!circle || !line) {
        // A text or circle selected together with an ellipse or path is handed to the text-on-path
        // command instead of being refused.
        if ((circle || line) && otherCurve) {
            if (view)
                view->RunCommand(cmd::WriteOnPath);
            return;
        }
        plat::ui::ShowMessage(SelectTextAndCircleMessage, plat::ui::Buttons::Ok);
        return;
    }

    // Taken before the text is straightened, so that its old place is repainted too.
    IRect changed = Normalized(line->GetBoundRect(true));
    // Every placement starts again from the straight text.
    if (line->m_circleRadius != 0.0) {
        line->StraightenFromCircle(line->m_circleRadius, line->m_circleCenterX, line->m_circleCenterY);
        line->m_circleRadius = line->m_circleCenterX = line->m_circleCenterY = line->m_rotation = 0.0;
        line->Recalc(1);
    }
    SaveUndoSelection(false, IDS_UNDO_TEXT_ON_PATH, true);

    const IRect circleBounds = Normalized(circle->GetBoundRect(false));
    CircleTextQuestion dialog;
    // The proposed radius is half the width of the circle's box.
    dialog.radius = ToDisplay(view, (circleBounds.right - circleBounds.left) / 2.0);
    if (!DocumentHost::Get().AskCircleText(dialog)) {
        line->m_circleRadius = 0.0;
        InvalidateArea(view, UnionRects(changed, Normalized(line->GetBoundRect(true))));
        return;
    }

    line->m_circleDirection = dialog.lower;
    double radius = FromDisplay(view, dialog.radius);
    // The step counts text heights: with a radius of 20000 and a text 3000 high, 1 gives 23000 and
    // -1 gives 17000.
    if (dialog.heightStep != 0) {
        const IRect bounds = Normalized(line->GetBoundRect(false));
        radius += dialog.heightStep * static_cast<double>(bounds.bottom - bounds.top);
    }
    // The sign of the radius carries the reversed direction, so a radius that is already negative
    // is left as it is.
    if (dialog.reverse == 1 && radius > 0.0)
        radius = -radius;
    double turnOffset = 0.0;
    if (radius != 0.0) {
        // Half a turn is added when the two answers differ: lower 1 with turn 0 gives Pi, lower 1
        // with turn 1 gives 0.
        turnOffset = dialog.lower != dialog.turn ? Pi : 0.0;
        line->m_circleFlag = static_cast<uint8_t>(1 - dialog.turn);
    }
    line->m_circleRadius = radius;
    line->LayoutOnCircle(view, dc, turnOffset);

    const int32_t centreX = circleBounds.left + (circleBounds.right - circleBounds.left) / 2;
    const int32_t centreY = circleBounds.top + (circleBounds.bottom - circleBounds.top) / 2;
    // The layout leaves its own centre in the line; moving from that point to the middle of the
    // circle's box makes the two coincide.
    line->Move(TruncateToInt(line->m_circleCenterX), TruncateToInt(line->m_circleCenterY), centreX, centreY);
    line->Recalc(1);

    changed = UnionRects(changed, Normalized(line->GetBoundRect(true)));
    HideTracker(view);
    HideTextCaret(view, dc);
    RefreshSelection(view);
    InvalidateArea(view, changed);
}
