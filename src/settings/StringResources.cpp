// Makes the program's compiled string table the one that texts by number come from. It runs
// while the model library loads, before any code can ask for a text.

#include "platform/ui/StringTable.h"

extern const plat::ui::StringEntry ProgramStrings[];
extern const std::size_t ProgramStringsCount;

namespace {

const bool programStringsInstalled = [] {
    plat::ui::StringTable::InstallProgram(ProgramStrings, ProgramStringsCount);
    return true;
}();

} // namespace
