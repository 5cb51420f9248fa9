#pragma once
// The view's paint as the window makes it (clipped to the area to paint), by as many threads as
// the processors allow or with the program allowed on one processor only, and the count of
// pixels two paints differ by: a page painted in bands must look as painted by one thread.

#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "view/SView.h"

#include <QImage>

#include <sched.h>

inline int CountDifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

inline int UsableProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 1;
    return CPU_COUNT(&allowed);
}

inline QImage PaintWindow(SView& view, int width, int height, bool oneProcessor)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    if (oneProcessor) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    auto dc = plat::gdi::DC::CreateRaster(width, height, plat::gdi::MakeColor(128, 128, 128));
    dc->IntersectClipRect(0, 0, width, height);
    view.OnPrepareDC(*dc);
    view.OnDraw(*dc);
    if (oneProcessor)
        sched_setaffinity(0, sizeof allowed, &allowed);
    return plat::gdi::ImageOf(*dc)->copy();
}
