// The file side of the cutter setup: reading and writing cutter files and reading a listed
// cutter by its position.

#include "cutlink/CConfigPlotter.h"
#include "cutlink/CutterFolder.h"

#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"

#include <map>
#include <string>
#include <vector>

void ReadListedPlotter(const std::string& programFolder, int position, PInformation& record)
{
    const plat::IniFile list(ListFilePath(programFolder));
    const std::string listed =
        list.GetString("File", "File" + std::to_string(position), AbsentType, CutterValueBuffer);
    if (IsAbsent(listed)) {
        record.type = AbsentType;
        return;
    }
    // A value that names no cutter file reads as a file without keys: the defaults.
    CConfigPlotter::ReadPlotterFile(ResolveCutterFile(programFolder, listed), record);
}

void CConfigPlotter::ReadPlotterByIndex(int position, PInformation& record) const
{
    ReadListedPlotter(folder_, position, record);
}

void CConfigPlotter::ReadPlotterFile(const std::string& path, PInformation& record)
{
    // The file is read once a section, not once a key: a cutter file of thousands of lines
    // reads in one pass. A key missing from its section takes its default.
    const plat::IniFile file(path);
    std::map<std::string, std::vector<plat::IniEntry>> sections;
    for (const PlotterKey& key : PlotterFileKeys) {
        record.*key.field = key.defaultValue;
        if (path.empty())
            continue;
        auto found = sections.find(key.section);
        if (found == sections.end())
            found = sections.emplace(key.section, file.GetSection(key.section, CutterValueBuffer)).first;
        for (const plat::IniEntry& entry : found->second)
            if (plat::text::EqualNoCase(entry.key, key.key)) {
                record.*key.field = entry.value;
                break;
            }
    }
}

bool CConfigPlotter::WritePlotterFile(const std::string& path, const PInformation& record)
{
    if (path.empty())
        return false;
    std::vector<plat::IniEntry> entries;
    entries.reserve(PlotterFileKeys.size());
    for (const PlotterKey& key : PlotterFileKeys) {
        std::string value = record.*key.field;
        // A value is one line of text: a line end would break the file.
        value = value.substr(0, value.find_first_of("\r\n"));
        entries.push_back({key.section, key.key, std::move(value)});
    }
    return plat::IniFile(path).Rewrite({}, entries);
}
