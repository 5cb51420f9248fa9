#pragma once
// Start-up's reading of the program's folders (settings/ProgramFolders.h holds them).

#include "settings/ProgramFolders.h"

#include <string>

namespace plat {
class Profile;
}

// Reads the program and document folders from the profile and derives the other folders.
// An empty "DirEXE" becomes `startFolder` (the per-user program folder) and is written back;
// one ending with a separator loses it and is written back. Backslashes in stored folders are
// read as separators. A sub-folder that already exists in another spelling ("Vex") is taken in
// that spelling. Nothing is created here.
void ReadProgramFolders(plat::Profile& profile, const std::string& startFolder);
