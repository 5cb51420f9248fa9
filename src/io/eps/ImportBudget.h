#pragma once
// What an import of a PostScript-family file may take, from the memory the machine has free
// when it starts rather than a fixed size: the interpreter holds about twenty bytes per byte
// of content it reads, so half the free memory goes to the import, a twentieth of that to the
// content. Never less than 24 MB of content (what the import always allowed, also on a machine
// short of memory) nor more than 512 MB (past the elements one file may bring, MaxElementsPerFile
// of CPile, whatever the machine holds).

#include <cstddef>
#include <cstdint>

struct ImportBudget {
    std::size_t contentBytes = 0; // content the interpreter reads, inflated or written by Ghostscript
    std::size_t fileBytes = 0;    // largest file read whole
};

// The budget for the free memory given (bytes; UINT64_MAX when unknown).
ImportBudget ImportBudgetFor(uint64_t availableBytes);
// The budget for the memory free now.
ImportBudget CurrentImportBudget();
