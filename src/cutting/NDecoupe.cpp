#include "cutting/NDecoupe.h"

#include "elements/EPath.h"

NDecoupe::NDecoupe() = default;
NDecoupe::~NDecoupe() = default;

// No cutter is attached to the engine yet: nothing goes out.
void NDecoupe::OutputEllipse(EEllipse*, int32_t, int32_t, int32_t, int32_t) {}
void NDecoupe::OutputCircle(ECircle*, int32_t, int32_t, int32_t, int32_t) {}

void NDecoupe::OutputPath(EPath* path)
{
    if (!path)
        return;
    if (path->m_machining.engraveDepth > 0.0)
        m_routerDepth = path->m_machining.engraveDepth;
}
