// "Remplace Texte" of the vectorisation dialog: the typed text in the current font, stretched
// into the bounds of the traced lettering it replaces.

#include "document/SDoc.h"

#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

void SDoc::ReplaceSelectionByText(const std::string& text, ViewMapping* view)
{
    const IRect frame = GetSelectionBounds(true, 0, true);
    const IRect target = NormalizedRect(frame.left, frame.top, frame.right, frame.bottom);
    // Nothing to stretch into, or nothing to stretch: either would divide by zero below.
    if (text.empty() || target.right == target.left || target.bottom == target.top)
        return;

    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    ETextLine line;
    const double height = (target.bottom - target.top) / 10000.0;
    // The current font as it is: a TrueType name read as a stroke-font file finds no glyphs.
    line.SetText(text, height, target.left, target.top, dc.get(), view,
                 CurrentTextSettings().CurrentTextFont.name, CurrentTextSettings().CurrentTextFont.kind,
                 CurrentTextSettings().CurrentTextFont.record, 1);

    IRect laid = line.GetBoundRect(false);
    const double laidHeight = (laid.bottom - laid.top) / 10000.0;
    line.ScaleAbout(laid.left, laid.top, laidHeight > 0.0 ? height / laidHeight : 1.0, 0);

    laid = line.GetBoundRect(false);
    // A text of blanks has no extent to fit.
    if (laid.right == laid.left || laid.bottom == laid.top)
        return;
    const double factorX = static_cast<double>(target.right - target.left) / (laid.right - laid.left);
    const double factorY = static_cast<double>(target.bottom - target.top) / (laid.bottom - laid.top);
    line.ResizeToRect(target.left, target.top, target.right, target.bottom, factorX, factorY, 0);

    const IRect area = line.GetBoundRect(true);
    AddElement(line.Clone(), true);
    InvalidateArea(view, area);
}
