#pragma once
// The program's folders, as one value in force: the program folder from the profile, and the
// folders that start-up derives from it (app/ProgramFolders.h reads them). None ends with a
// separator. Several are overwritten later by the import and export commands, so they hold the
// last folder used rather than the start value. All are empty until start-up reads them: code
// that runs without the program (the tests) finds no program folder, and points the program at
// folders of its own through ScopedProgramFolders.

#include <string>

struct ProgramFolders {
    std::string ProgramFolder;         // "Settings"/"DirEXE"
    std::string DocumentFolder;        // "Settings"/"DSave", else DefaultDocumentFolder
    std::string DefaultDocumentFolder; // program folder + "/Calquerix"
    std::string StrokeFontFolder;      // program folder + "/VEX"
    std::string FontShopFolder;        // program folder + "/VEX/AVFONTSALE"
    std::string LogoFolder;            // program folder + "/PIC"
    std::string DxfFolder;             // program folder + "/Dxf"
    std::string PltFolder;             // program folder + "/Plt"
    std::string PrnFolder;             // program folder + "/Prz"
    std::string ImageFolder;           // program folder + "/Images"
    std::string EpsFolder;             // "Preference"/"ImportEps", else program folder + "/Eps"
    std::string LogoDiscDrive;         // set by the start dialog; empty until then
};

// The folders in force.
const ProgramFolders& CurrentProgramFolders();

// The folders in force, for the start-up that reads them and the commands that change one.
ProgramFolders& EditProgramFolders();

// Puts other folders in force for its own lifetime, and the earlier ones back at its end: a
// test points the program at folders of its own through it, and leaves nothing changed for the
// tests after it. Nested scopes end in order.
class ScopedProgramFolders {
public:
    // Keeps the folders in force, to be changed through operator->.
    ScopedProgramFolders();
    // Keeps them and puts the program folder at `programFolder`.
    explicit ScopedProgramFolders(std::string programFolder);
    ~ScopedProgramFolders();
    ScopedProgramFolders(const ScopedProgramFolders&) = delete;
    ScopedProgramFolders& operator=(const ScopedProgramFolders&) = delete;

    // The folders in force.
    ProgramFolders* operator->() const { return &EditProgramFolders(); }

private:
    ProgramFolders saved_;
};
