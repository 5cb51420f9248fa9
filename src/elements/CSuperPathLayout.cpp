// Laying the straight text along the path, and the gradient handed to the parts.

#include "elements/CSuperPath.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "geometry/Rects.h"
#include "pathops/TextOnPathLayout.h"
#include "elements/ViewMapping.h"

void CSuperPath::Layout(ViewMapping* view, int32_t keepCaret)
{
    if (!HasParts())
        return;
    m_shownText->ShowCaret(view, nullptr, 1);
    const IRect changed = LayOutTextOnPath(*this, nullptr, view, keepCaret);
    if (!view || changed == IRect{})
        return;
    const IRect converted = view->DocRectToClient(changed);
    const IRect client = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);
    view->InvalidateArea({client.left - 10, client.top - 10, client.right + 10, client.bottom + 10}, true);
}

void CSuperPath::CopyGradientToPath()
{
    if (!m_path)
        return;
    m_path->m_gradient = m_gradient ? m_gradient->Clone() : nullptr;
    m_path->m_gradientFlag = m_gradientFlag;
    m_path->m_gradientRect = m_gradientRect;
}

void CSuperPath::CopyGradientToParts()
{
    for (EShape* part : {static_cast<EShape*>(m_path.get()), static_cast<EShape*>(m_shownText.get())}) {
        if (!part || !part->IsSelected())
            continue;
        part->m_gradient = m_gradient ? m_gradient->Clone() : nullptr;
        part->m_gradientFlag = m_gradientFlag;
        part->m_gradientRect = m_gradientRect;
    }
}
