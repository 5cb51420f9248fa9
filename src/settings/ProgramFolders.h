#pragma once
// The program's folders: the program folder from the profile, and the folders that start-up
// derives from it (app/ProgramFolders.h reads them). None ends with a separator. Several are
// overwritten later by the import and export commands, so they hold the last folder used
// rather than the start value. All are empty until start-up reads them: code that runs without
// the program (the tests) finds no program folder.

#include <string>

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
