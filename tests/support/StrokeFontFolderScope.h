#pragma once

#include "fonts/elements/StrokeFont.h"
#include "settings/ProgramFolders.h"

#include <unistd.h>

#include <filesystem>
#include <string>

// Points the stroke-font folder at a folder of the test's own (a new temporary one, or the one
// given) and gives the old folder back afterwards; the loaded font is closed on both sides.
struct StrokeFontFolderScope {
    explicit StrokeFontFolderScope(std::string folder = {})
    {
        if (folder.empty()) {
            folder = (std::filesystem::temp_directory_path() /
                      ("calquerix-vex-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                         .string();
            std::filesystem::create_directories(folder);
            owned = true;
        }
        path = folder;
        EditProgramFolders().StrokeFontFolder = folder;
        strokefont::LoadedFont::Instance().Close();
    }
    ~StrokeFontFolderScope()
    {
        strokefont::LoadedFont::Instance().Close();
        strokefont::LoadedFont::Instance().askMissingFont = nullptr;
        strokefont::LoadedFont::Instance().substitutions.clear();
        if (owned)
            std::filesystem::remove_all(path);
    }
    // Constructed first and ended last: gives the folders back after the font is closed.
    ScopedProgramFolders folders;
    std::string path;
    bool owned = false;
    static inline int counter = 0;
};

// The folder of the stroke fonts the program ships.
inline std::string ShippedStrokeFontFolder()
{
    return std::string(CALQUERIX_SOURCE_DIR) + "/data/VEX";
}
