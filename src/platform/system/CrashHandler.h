#pragma once
// The handler of fatal signals (segmentation fault, bus error, illegal instruction,
// arithmetic fault, abort). At the crash it may only do what is safe inside a signal handler:
// it writes a plain-text report (the fault, the system, the registers, the code bytes, the
// stack words and the unwinder's call stack, the loaded modules), writes the rescue bytes
// handed over beforehand to the rescue file, leaves a note for the next start, and lets the
// signal end the process. Everything a report needs that is not safe to ask for at the crash
// is gathered at installation.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::system {

// The version texts of one module, as the report lists them beside the module's path.
struct ModuleVersionText {
    std::string path;
    std::string company;
    std::string product;
    std::string description;
    std::string fileVersion;    // "1.2.3.4"
    std::string productVersion; // "1.2.3.4"
};

struct CrashHandlerSettings {
    std::string reportPath;  // the report, replaced at each crash
    std::string rescuePath;  // the rescue bytes, when there are any
    std::string notePath;    // an empty file telling the next start that a crash happened
    std::string programName; // the program file's name, without folder
    std::string handlerText; // "Exception handler called in %s."
    // Modules whose version texts are known; any other module is listed without them.
    std::vector<ModuleVersionText> moduleVersions;
};

// Installs the handler; false when the signals cannot be caught.
bool InstallCrashHandler(const CrashHandlerSettings& settings);
// Replaces the bytes the handler writes to the rescue file (empty: no rescue file). Called
// on the user-interface thread; the handler sees either the old or the new bytes whole.
// Returns the bytes the handler no longer needs (those before the last), for the caller to
// free where it holds nothing up: freeing a large copy unmaps every page of it.
std::vector<uint8_t> SetRescueBytes(std::vector<uint8_t> bytes);
// The description of a Windows-style exception code, as the report writes it.
const char* ExceptionDescription(uint32_t code);

} // namespace plat::system
