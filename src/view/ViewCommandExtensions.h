#pragma once
// View commands whose handlers live above the view: the commands that open a dialog are handled
// in the dialogs layer, which registers them here once as the library loads. Every view adds
// them to its own command table, after its own commands, so a menu, a button or an accelerator
// reaches them on the view as it reaches the view's other commands.

class SView;

using ViewCommandRegistrar = void (*)(SView& view);

// Adds a registrar, run for every view made from then on (once, however often it is added).
// True, so that a source file can register itself with
// `const bool registered = AddViewCommands(...)`.
bool AddViewCommands(ViewCommandRegistrar registrar);
// Runs every registrar on the view, in the order they were added.
void RegisterViewCommandExtensions(SView& view);
