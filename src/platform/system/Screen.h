#pragma once
// Facts about the screen the program shows on.

namespace plat::system {

// Horizontal pixels per logical inch of the application's primary screen; 96 when there is
// no screen (no application object yet, or none at all).
int ScreenPixelsPerInchX();

} // namespace plat::system
