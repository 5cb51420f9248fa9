#pragma once
// The work of a run that ended by a crash: the crash handler writes the last autosaved copy
// of the open document as a rescue file in the program's private folder, beside a note that a
// report is waiting; the next start shows the report and the first view offers the document.

#include "platform/system/CrashHandler.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class SDoc;

// The rescue file the crash handler writes, and the name it is offered under at the next
// start; both in the user's private folder (empty when there is none).
std::filesystem::path RescueDocumentPath();
std::filesystem::path OfferedRescuePath();
// The note the crash handler leaves for the next start.
std::filesystem::path PendingCrashNotePath();
// The crash report, in the program folder.
std::filesystem::path CrashReportPath();

// Keeps the document's current content, serialised, for the crash handler to write; nothing
// when the document has not changed since its last copy.
void UpdateRescueSnapshot(SDoc& doc);
// The same copy made in slices between events: starts one when the document changed since
// its last copy, and the timer of the copy then writes elements for at most a few
// milliseconds at a time. A change before the copy is complete starts it over.
void ScheduleRescueSnapshot(SDoc& doc);
// One slice of the copy under way, of at most `budgetMs` milliseconds; true while the copy
// is still not complete.
bool StepRescueSnapshot(int budgetMs);
// The document is closing: a copy of it under way is dropped.
void ForgetRescueDocument(const SDoc& doc);
// Forgets it (the document was closed).
void ClearRescueSnapshot();
// How many copies were completed, and the size of the last one, in bytes.
uint64_t RescueSnapshotsTaken();
std::size_t RescueSnapshotSize();

// Inserts the elements of the rescued document into the document; false when it cannot be
// read.
bool InsertRescuedDocument(SDoc& doc, const std::string& path);

// Installs the crash handler writing the report and the rescue file.
void InstallCrashHandling();
// The version texts of the program file and the program's own libraries now loaded, for the
// crash report's list of modules.
std::vector<plat::system::ModuleVersionText> ProgramModuleVersions();
// At start-up: when the last run crashed, tells the user in the error dialog; on OK the report,
// once the user has read what will be sent, goes to the maker. Returns whether a crash was
// pending.
bool OfferPendingCrashReport();
