#include "cutlink/CutterFolder.h"

#include "platform/settings/IniFile.h"
#include "platform/system/FolderNames.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

#define PLOTTER_KEY(section, key, defaultValue)                                                              \
    PlotterKey                                                                                               \
    {                                                                                                        \
        section, #key, defaultValue, &PInformation::key                                                      \
    }

const std::array<PlotterKey, 66> PlotterFileKeys = {
    PLOTTER_KEY("Plotter", type, AbsentType),
    PLOTTER_KEY("Plotter", units, ""),
    PLOTTER_KEY("Communication", port, "COM2"),
    PLOTTER_KEY("Communication", baud, "9600"),
    PLOTTER_KEY("Communication", data_bits, ""),
    PLOTTER_KEY("Communication", IRQ, ""),
    PLOTTER_KEY("Communication", stop_bits, ""),
    PLOTTER_KEY("Communication", parity, ""),
    PLOTTER_KEY("Communication", dtr, ""),
    PLOTTER_KEY("Communication", rts, ""),
    PLOTTER_KEY("Communication", dcd, ""),
    PLOTTER_KEY("Communication", dsr, ""),
    PLOTTER_KEY("Communication", cts, ""),
    PLOTTER_KEY("Acceleration", accelerationCmd, ""),
    PLOTTER_KEY("Acceleration", acceleration, ""),
    PLOTTER_KEY("Acceleration", accelerationMin, ""),
    PLOTTER_KEY("Acceleration", accelerationMax, ""),
    PLOTTER_KEY("Other", freeAxis, ""),
    PLOTTER_KEY("Other", origin, ""),
    PLOTTER_KEY("Other", DELIMITER, ""),
    PLOTTER_KEY("Other", AANGLE, ""),
    PLOTTER_KEY("Other", ANGLE, ""),
    PLOTTER_KEY("Other", AOFFSET, ""),
    PLOTTER_KEY("Other", OFFSET, ""),
    PLOTTER_KEY("Other commands", pageGap, ""),
    PLOTTER_KEY("Other commands", resolution, ""),
    PLOTTER_KEY("Other commands", endcorner, ""),
    PLOTTER_KEY("Other commands", strendcorner, ""),
    PLOTTER_KEY("Cmd", arcCmd, ""),
    PLOTTER_KEY("Cmd", vinylCmd, ""),
    PLOTTER_KEY("Cmd", cutCmd, ""),
    PLOTTER_KEY("Cmd", drawCmd, ""),
    PLOTTER_KEY("Cmd", posCmd, ""),
    PLOTTER_KEY("Special commands", axisresetcmd, ""),
    PLOTTER_KEY("Special commands", clipcmd, ""),
    PLOTTER_KEY("Special commands", startcmd, ""),
    PLOTTER_KEY("Special commands", endcmd, ""),
    PLOTTER_KEY("Special commands", movecmd, ""),
    PLOTTER_KEY("Special commands", plotcmd, ""),
    PLOTTER_KEY("Special commands", resetcmd, ""),
    PLOTTER_KEY("Special commands", movezd, ""),
    PLOTTER_KEY("Special commands", movezu, ""),
    PLOTTER_KEY("Page size", horizAxis, ""),
    PLOTTER_KEY("Page size", leftToRight, ""),
    PLOTTER_KEY("Page size", bottomToTop, ""),
    PLOTTER_KEY("Page size", hardwareWidth, ""),
    PLOTTER_KEY("Page size", hardwareHeight, ""),
    PLOTTER_KEY("Page size", width, ""),
    PLOTTER_KEY("Page size", height, ""),
    PLOTTER_KEY("Pressure", pressureCmd, ""),
    PLOTTER_KEY("Pressure", pressure, ""),
    PLOTTER_KEY("Pressure", pressureMin, ""),
    PLOTTER_KEY("Pressure", pressureMax, ""),
    PLOTTER_KEY("Tangent", tangentCmd, ""),
    PLOTTER_KEY("Tangent", tangent, ""),
    PLOTTER_KEY("Tangent", tangentMin, ""),
    PLOTTER_KEY("Tangent", tangentMax, ""),
    PLOTTER_KEY("Speed commands", speedCmd, ""),
    PLOTTER_KEY("Speed commands", speedMin, ""),
    PLOTTER_KEY("Speed commands", speedMax, ""),
    PLOTTER_KEY("Speed commands", option1, ""),
    PLOTTER_KEY("Speed commands", option2, ""),
    PLOTTER_KEY("Speed commands", option3, ""),
    PLOTTER_KEY("Speed commands", option4, ""),
    PLOTTER_KEY("Speed commands", option5, ""),
    PLOTTER_KEY("Speed commands", option6, ""),
};

#undef PLOTTER_KEY

namespace {

// The position of a key "<prefix><i>" written the way the list writes it ("File0", "File12"),
// or -1.
int PositionOfKey(std::string_view key, std::string_view prefix)
{
    if (key.size() <= prefix.size() || !plat::text::EqualNoCase(key.substr(0, prefix.size()), prefix))
        return -1;
    const std::string_view digits = key.substr(prefix.size());
    if (digits.size() > 1 && digits.front() == '0')
        return -1; // "File01" is not the key of position 1
    int position = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
    if (error != std::errc() || end != digits.data() + digits.size())
        return -1;
    return position;
}

// The leading decimal number of a text, as the C library reads it; 0 without one.
int LeadingNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min<long long>(value * 10 + (c - '0'), 1LL << 31);
    }
    return static_cast<int>(std::clamp<long long>(negative ? -value : value, INT32_MIN, INT32_MAX));
}

} // namespace

bool IsAbsent(std::string_view value)
{
    return plat::text::EqualNoCase(value, AbsentType);
}

std::string ListFilePath(const std::string& programFolder)
{
    // Without a program folder there is no list: never one of the current folder.
    if (programFolder.empty())
        return {};
    return (fs::path(programFolder) / "config.cfg").string();
}

std::string CutterFolderPath(const std::string& programFolder)
{
    const std::string found = plat::system::FindFileNoCase(programFolder, "cfg");
    return found.empty() ? (fs::path(programFolder) / "cfg").string() : found;
}

std::vector<ListedCutter> ReadCutterList(const std::string& programFolder)
{
    const plat::IniFile list(ListFilePath(programFolder));
    // Read as a text of at most 9 characters, as the count always was.
    const int count = LeadingNumber(list.GetString("Info", "Count", "0", 10));
    // Positions are taken from the keys present rather than by trying every number up to the
    // count, which a damaged list could set to billions.
    std::map<int, ListedCutter> byPosition;
    for (const plat::IniEntry& entry : list.GetSection("File", CutterValueBuffer)) {
        const int position = PositionOfKey(entry.key, "File");
        if (position >= 0 && position < count && !byPosition.contains(position))
            byPosition[position] = ListedCutter{position, AbsentType, entry.value};
    }
    for (const plat::IniEntry& entry : list.GetSection("Plotter", CutterValueBuffer)) {
        const int position = PositionOfKey(entry.key, "type");
        if (auto it = byPosition.find(position); it != byPosition.end())
            it->second.type = entry.value;
    }
    std::vector<ListedCutter> listed;
    for (auto& [position, cutter] : byPosition)
        listed.push_back(std::move(cutter));
    return listed;
}

int ReadCurrentCutter(const std::string& programFolder)
{
    if (programFolder.empty())
        return -1;
    const plat::IniFile list(ListFilePath(programFolder));
    return list.GetInt("Info", "Sel", -1);
}

namespace {

std::string LowerCase(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

CutterFiles::CutterFiles(const std::string& programFolder)
{
    if (programFolder.empty())
        return;
    folder_ = CutterFolderPath(programFolder);
    std::error_code error;
    fs::directory_iterator it(folder_, error);
    if (error)
        return;
    for (const fs::directory_entry& entry : it) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored))
            continue;
        const std::string name = entry.path().filename().string();
        // A link counts only when it stays inside the cutter folder.
        if (entry.is_symlink(ignored) && plat::system::FindFileNoCase(folder_.string(), name).empty())
            continue;
        spellings_[LowerCase(name)].push_back(name);
    }
    for (auto& [lower, names] : spellings_)
        std::sort(names.begin(), names.end());
}

std::string CutterFiles::Resolve(std::string_view listedValue) const
{
    if (folder_.empty() || IsAbsent(listedValue))
        return {};
    const std::string name = plat::text::NameAfterLastSeparator(listedValue);
    if (name.empty() || name == "." || name == "..")
        return {};
    const auto found = spellings_.find(LowerCase(name));
    if (found == spellings_.end())
        return {};
    const std::vector<std::string>& names = found->second;
    const bool exact = std::binary_search(names.begin(), names.end(), name);
    return (folder_ / (exact ? name : names.front())).string();
}

std::string ResolveCutterFile(const std::string& programFolder, std::string_view listedValue)
{
    return CutterFiles(programFolder).Resolve(listedValue);
}

std::string ListedName(std::string_view cutterFile)
{
    return plat::text::NameAfterLastSeparator(cutterFile);
}
