#pragma once
// Whether the program runs on a screen someone can answer on.

namespace plat::ui {

// False without a Qt widget application, and on the offscreen and minimal platforms: a modal
// window there would wait for a click that never comes.
bool HasScreen();

} // namespace plat::ui
