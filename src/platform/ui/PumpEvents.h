#pragma once
// Long work on the user-interface thread calls this between its steps, so that the screen
// keeps painting and a Cancel button keeps answering although the work never returns to the
// main loop.

namespace plat::ui {

// Handles every event waiting for the user-interface thread, then returns. Does nothing
// when the program has no application object.
void PumpEvents();

} // namespace plat::ui
