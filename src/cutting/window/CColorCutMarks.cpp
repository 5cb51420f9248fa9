// The registration-mark adjustment of JAGUARIII cutters: the mark distances go to the cutter,
// and the micro shift of the origin is kept for the next jobs.

#include "cutting/window/CColorCut.h"

#include "cutting/window/CCropMark.h"
#include "cutting/CutActionSteps.h"
#include "cutting/CutTransport.h"
#include "document/SDoc.h"
#include "platform/settings/Profile.h"
#include "view/SView.h"

#include <QDialog>

#include <cmath>

void CColorCut::OnAasOffsets()
{
    CCropMark dialog(Window());
    double height = 0.0, width = 0.0;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc && doc->GetCropMarkSpan(height, width)) {
        dialog.offsetX.value = view->ToDisplayUnits(width);
        dialog.offsetY.value = view->ToDisplayUnits(height);
    } else {
        // A page without a usable mark set sends zero distances.
        height = width = 0.0;
    }
    dialog.microX.value = microX;
    dialog.microY.value = microY;
    if (dialog.DoModal() != IDOK)
        return;
    // The distances are the page's own: what was typed in the offset fields is not sent.
    SendDeviceCommand(MarkDistanceCommand(static_cast<int32_t>(width), static_cast<int32_t>(height)));
    microX = static_cast<int32_t>(std::trunc(dialog.microX.value));
    microY = static_cast<int32_t>(std::trunc(dialog.microY.value));
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt("Cut", "MicroX", microX);
    profile.WriteInt("Cut", "MicroY", microY);
    if (view)
        view->InvalidateAll(true);
    cut_transport::Close();
}
