#pragma once
// The pictures of the commands: the program's own, built in under ":/icons/", and the standard
// actions of the desktop's icon theme.

#include <string>

// The theme the standard actions come from when the desktop names none or lacks a picture:
// installed with the program's packages, so the pictures are there under any desktop.
inline constexpr const char* FallbackIconTheme = "Adwaita";

// Makes the desktop's theme, then the fallback theme, the places the standard pictures are
// looked up in. Safe to call again.
void InstallIconTheme();

// The picture of a command as the command table holds it: the resource path of the program's
// own picture (":/icons/NAME.svg"), a name of the icon theme, or empty when it has none.
std::string CommandIcon(int id);
