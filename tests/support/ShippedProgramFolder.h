#pragma once
// A test's program folder filled from the shipped data/ as at the program's first start, and made
// the program's folder (the test keeps a ScopedProgramFolders that gives the folders back).

#include "support/TestFolder.h"

#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <string>

inline void FillAsAtFirstStart(const TestFolder& program)
{
    std::string error;
    ASSERT_TRUE(FillProgramFolder(program.Path().string(), std::string(CALQUERIX_SOURCE_DIR) + "/data", &error))
        << error;
    EditProgramFolders().ProgramFolder = program.Path().string();
}
