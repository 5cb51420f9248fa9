#pragma once
// Facts about the screen the program shows on.

namespace plat::system {

// Horizontal pixels per logical inch of the application's primary screen; 96 when there is
// no screen (no application object yet, or none at all).
int ScreenPixelsPerInchX();

// The sizes a window's client area is estimated from before the window exists: the screen,
// and the window decorations the style draws. All zero when there is no screen.
struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int scrollBarWidth = 0;  // a vertical scroll bar's width
    int scrollBarHeight = 0; // a horizontal scroll bar's height
    int iconWidth = 0;
    int iconHeight = 0;
    int captionHeight = 0;
    int menuHeight = 0;
};
ScreenMetrics GetScreenMetrics();

} // namespace plat::system
