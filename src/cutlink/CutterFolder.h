#pragma once
// The files of the cutter library inside the program folder: the list file config.cfg and the
// cutter files in its sub-folder cfg. Both come from outside (older lists hold full Windows
// paths), so a listed file is only ever looked for by its base name inside cfg.

#include "cutlink/PInformation.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Every value of a cutter file is read into a buffer of this size.
inline constexpr std::size_t CutterValueBuffer = 255;

inline constexpr const char* AbsentType = "ABSENT";

// One key of a cutter file and the record field it fills, in the order the file holds them.
struct PlotterKey {
    const char* section;
    const char* key;
    const char* defaultValue;
    std::string PInformation::*field;
};
extern const std::array<PlotterKey, 66> PlotterFileKeys;

// One listed position of config.cfg.
struct ListedCutter {
    int position = 0;
    std::string type; // "type<i>", "ABSENT" when missing
    std::string file; // "File<i>", "ABSENT" when missing
};

bool IsAbsent(std::string_view value);

// Empty without a program folder.
std::string ListFilePath(const std::string& programFolder);
// The cutter folder as it exists (in any spelling), or where it belongs.
std::string CutterFolderPath(const std::string& programFolder);

// The positions 0 to Count-1 of config.cfg that have a File<i> key, in position order.
std::vector<ListedCutter> ReadCutterList(const std::string& programFolder);
// The position the cutter setup made current (config.cfg's Sel); -1 when the list names none.
int ReadCurrentCutter(const std::string& programFolder);

// The files of the cutter folder, read with one scan of it, so that a list of any length is
// resolved without going back to the folder for each entry.
class CutterFiles {
public:
    explicit CutterFiles(const std::string& programFolder);
    // The existing cutter file a File<i> value names, found by its base name inside the cutter
    // folder in any spelling (the exact one first, else the first in byte order); empty when the
    // value is "ABSENT", names nothing there, or is no plain file name.
    std::string Resolve(std::string_view listedValue) const;

private:
    std::filesystem::path folder_;
    // The spellings of the plain files, in byte order, by their name in lower case.
    std::map<std::string, std::vector<std::string>> spellings_;
};

// One File<i> value resolved as CutterFiles does (a scan of the folder for that value alone).
std::string ResolveCutterFile(const std::string& programFolder, std::string_view listedValue);

// What config.cfg stores for a cutter file: its base name.
std::string ListedName(std::string_view cutterFile);

// The cutter at `position` (from 0) of the program folder's list, read from its cutter file: a
// missing key takes its default; type AbsentType when the list names no cutter there. Defined
// with the cutter setup's file side (CConfigPlotterFiles.cpp), which needs none of its dialog.
void ReadListedPlotter(const std::string& programFolder, int position, PInformation& record);
