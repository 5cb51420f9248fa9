// Scrolling: the scroll position runs over a range twenty windows wide and tall, and every
// move of it moves the view's own origin by the scrolled pixels in document units.

#include "view/SView.h"

#include <cmath>

bool SView::OnScroll(bool vertical, int32_t position)
{
    const int32_t total = vertical ? scrollTotal.y : scrollTotal.x;
    if (position < 0 || position > total)
        return false;
    int32_t& current = vertical ? scrollPos.y : scrollPos.x;
    const int32_t pixels = position - current;
    if (pixels == 0)
        return true;
    // Document y grows upward: scrolling down shows lower parts of the page.
    if (vertical)
        originY -= static_cast<int32_t>(std::trunc(scaleY * pixels));
    else
        originX += static_cast<int32_t>(std::trunc(scaleX * pixels));
    current = position;
    AttachRulers();
    InvalidateAll(true);
    return true;
}

bool SView::OnScrollLines(bool vertical, int32_t lines)
{
    const int32_t step = vertical ? scrollLine.y : scrollLine.x;
    return OnScroll(vertical, (vertical ? scrollPos.y : scrollPos.x) + lines * step);
}
