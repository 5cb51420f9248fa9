#pragma once
// The logo library opened over a view: the dialog parts of the view's logo commands.

#include <string>

class SView;

// The logo library on the folder, with the group file chosen first (none: as the user left it);
// a logo picked there lands beside the view's drawing, made the selection.
void RunLogoLibrary(SView& view, const std::string& folder, const std::string& groupFile);
// The library on the folder showing the one logo file `name`.
void ShowLogoFileInLibrary(SView& view, const std::string& folder, const std::string& name);
