#pragma once
// The program's folders: the program folder from the profile, and the folders that start-up
// derives from it. None ends with a separator. Several are overwritten later by the import and
// export commands, so they hold the last folder used rather than the start value.

#include <string>

namespace plat {
class Profile;
}

extern std::string ProgramFolder;         // "Settings"/"DirEXE"
extern std::string DocumentFolder;        // "Settings"/"DSave", else DefaultDocumentFolder
extern std::string DefaultDocumentFolder; // program folder + "/Calquerix"
extern std::string StrokeFontFolder;      // program folder + "/VEX"
extern std::string FontShopFolder;        // program folder + "/VEX/AVFONTSALE"
extern std::string LogoFolder;            // program folder + "/PIC"
extern std::string DxfFolder;             // program folder + "/Dxf"
extern std::string PltFolder;             // program folder + "/Plt"
extern std::string PrnFolder;             // program folder + "/Prz"
extern std::string ImageFolder;           // program folder + "/Images"
extern std::string EpsFolder;             // "Preference"/"ImportEps", else program folder + "/Eps"
extern std::string LogoDiscDrive;         // set by the start dialog; empty until then

// Reads the program and document folders from the profile and derives the other folders.
// An empty "DirEXE" becomes `startFolder` (the per-user program folder) and is written back;
// one ending with a separator loses it and is written back. Backslashes in stored folders are
// read as separators. A sub-folder that already exists in another spelling ("Vex") is taken in
// that spelling. Nothing is created here.
void ReadProgramFolders(plat::Profile& profile, const std::string& startFolder);
