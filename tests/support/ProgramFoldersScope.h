#pragma once
// Keeps the program's folders (settings/ProgramFolders.h) as they are and gives every one of
// them back at the end of the scope, whatever was set in between: a test points the program at
// folders of its own with `ScopedProgramFolders folders; ProgramFolder = ...;` and leaves
// nothing changed for the tests after it. Nested scopes end in order.

#include "settings/ProgramFolders.h"

#include <array>
#include <cstddef>
#include <string>

class ScopedProgramFolders {
public:
    ScopedProgramFolders()
    {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            saved_[i] = *Folders()[i];
    }
    // Keeps them and puts the program folder at `programFolder`.
    explicit ScopedProgramFolders(std::string programFolder) : ScopedProgramFolders()
    {
        ProgramFolder = std::move(programFolder);
    }
    ~ScopedProgramFolders()
    {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            *Folders()[i] = saved_[i];
    }
    ScopedProgramFolders(const ScopedProgramFolders&) = delete;
    ScopedProgramFolders& operator=(const ScopedProgramFolders&) = delete;

private:
    static std::array<std::string*, 12> Folders()
    {
        return {&ProgramFolder, &DocumentFolder, &DefaultDocumentFolder, &StrokeFontFolder,
                &FontShopFolder, &LogoFolder,     &DxfFolder,             &PltFolder,
                &PrnFolder,      &ImageFolder,    &EpsFolder,             &LogoDiscDrive};
    }
    std::array<std::string, 12> saved_;
};
