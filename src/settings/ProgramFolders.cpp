/*
 * Serves one shared set of folders to readers, editors and scopes; a scope copies the set and its
 * destructor puts it back.
 */
#include "settings/ProgramFolders.h"

#include <utility>

namespace {

ProgramFolders& InForce()
{
    static ProgramFolders folders;
    return folders;
}

} // namespace

const ProgramFolders& CurrentProgramFolders()
{
    return InForce();
}

ProgramFolders& EditProgramFolders()
{
    return InForce();
}

ScopedProgramFolders::ScopedProgramFolders() : saved_(InForce()) {}

ScopedProgramFolders::ScopedProgramFolders(std::string programFolder) : saved_(InForce())
{
    // The folders derived from it keep their earlier values.
    InForce().ProgramFolder = std::move(programFolder);
}

ScopedProgramFolders::~ScopedProgramFolders()
{
    InForce() = saved_;
}
