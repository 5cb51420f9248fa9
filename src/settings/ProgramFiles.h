#pragma once
// Files of the program folder. The program folder is a per-user folder, filled from the
// installed data on start-up; names of its files and sub-folders are found without regard to
// case, since documents, profiles and older code spell them in every way ("HELVE.VEX",
// "Helve.vex", "\Vex\HELVEind.VEX").

#include <string>
#include <string_view>
#include <vector>

// The per-user program folder: $XDG_DATA_HOME/calquerix, or ~/.local/share/calquerix when
// XDG_DATA_HOME is not set (relative values are ignored, as the XDG rules say).
std::string DefaultProgramFolder();

// The folders the program folder is filled from: "share/calquerix" beside the executable's
// folder when the program is installed; otherwise, running from the build, the source data
// folder and the build's own data folder (the generated dictionary), those that exist.
std::vector<std::string> ProgramDataFolders();

// Replaces every backslash by '/': paths in profiles and files may come from the Windows
// edition of the program.
std::string ToForwardSlashes(std::string_view path);

// Looks `name` up inside `folder`. The name may hold sub-folders separated by '/' or '\';
// each part is matched without regard to ASCII case, an exact match winning over other
// spellings. Returns the full path of what exists, or an empty string when nothing matches or
// when the name is absolute, holds "..", or leads outside the folder through a link.
std::string FindFileNoCase(const std::string& folder, std::string_view name);

// The path under which `name` belongs inside `folder`: the spelling that exists when there is
// one (see FindFileNoCase), otherwise the folder joined with the name as given. Empty when the
// name is absolute, empty, holds "..", or leads outside the folder.
std::string PathInFolder(const std::string& folder, std::string_view name);

// Creates the folder and any missing parent. Returns false, with the reason in `error` when
// given, when the folder is missing afterwards or the path names something that is not a
// folder.
bool EnsureFolder(const std::string& folder, std::string* error = nullptr);

// Copies into the program folder every file of the data folder (sub-folders included) that the
// program folder lacks, matching names without regard to case. A file that already exists is
// never overwritten, so the user's own changes survive and running it again changes nothing.
// Each copy is written beside its target and renamed into place once complete. Creates the
// program folder when it is missing. An empty or missing data folder copies nothing. Returns
// false, with the reason in `error` when given, when the program folder is not absolute, when a
// folder cannot be created or a file cannot be copied; the files that could be copied stay.
bool FillProgramFolder(const std::string& programFolder, const std::string& dataFolder,
                       std::string* error = nullptr);
