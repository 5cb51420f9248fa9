#pragma once
// Runs one import or open of a file from outside so that it cannot end the program: running
// out of memory, or any other failure a reader lets through, is caught at the command, what
// the import had added is taken out again, the user is told and the event log keeps it. The
// document is then as it was: its elements, their selection, its undo levels and its modified
// flag.

#include <functional>
#include <string>

class SDoc;

// Runs `import` on the document; false when it failed (then the document is put back). A path
// that names something else than a regular file is refused with a message, and `import` is not
// run.
bool RunGuardedImport(SDoc& doc, const std::string& path, const std::function<void()>& import);

// The message a failed import shows for the file (`outOfMemory`: the failure was a lack of
// memory; `reason`: what the failure said).
std::string ImportFailureText(const std::string& path, bool outOfMemory, const std::string& reason);
