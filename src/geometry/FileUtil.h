#pragma once
// Small file and folder services used across the program, and a number-text helper.

#include <string>
#include <vector>

// Copies the whole source file over the destination. The copy is streamed into a temporary
// file beside the destination and renamed over it, so a failed copy never leaves a half-written
// destination. False when the source cannot be opened (or is a folder) or no file can be created
// beside the destination; a read or write failure on the way throws plat::FileException, the
// destination being left as it was.
bool CopyFileContents(std::string source, std::string destination);
// Deletes the file, ignoring any failure (missing file, no permission). Always true.
bool RemoveFileQuietly(const std::string& path);

// Makes sure the folder exists, creating its last level when it is missing (a missing parent is
// not created). True when the folder exists afterwards. The process's current folder is never
// changed: callers build absolute paths.
bool EnsureDirectoryExists(const std::string& folder);
// The part after the last separator ('\' or '/'), or the whole text when there is none.
std::string FileNameFromPath(const std::string& path);
// Appends the names of the folder's plain subfolders (no hidden ones, none with a point in its
// name, no links), in name order.
void ListSubfolders(const std::string& folder, std::vector<std::string>& names);
// "1234567.89" -> "1 234 567.89": a blank between groups of three characters of the integer part.
std::string GroupThousands(const std::string& number);
