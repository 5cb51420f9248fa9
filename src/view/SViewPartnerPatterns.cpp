// The partner toolbar's window-film pattern commands: a pattern stored from the selection or
// placed from the index, the index rebuilt from the pattern group files, the partner's group
// files imported, and the folder sent to the maker's server.

#include "view/SView.h"

#include "elements/DocumentHost.h"
#include "generated/CommandIds.h"
#include "logos/CInfoweb.h"
#include "logos/CLogo.h"
#include "logos/GlazoroDataBase.h"
#include "platform/Errors.h"
#include "platform/settings/Profile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramFolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Keeps the partner's pattern folder and its database in step. Importing copies picked group files
// into the folder under fresh numbers, then runs the rebuild, which reads the header of each group
// file and hands the collected rows to GlazoroDataBase in one call. Both go through GroupFiles, so
// they agree on what counts as a group file. Sending passes the same folder to CInfoweb.
const char* const PatternDatabaseMissing = "Can't find Glazoro Database please Reinstall the program";

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which
    // accented bytes would give as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Regular files (no links) of `folder` whose lower-case name starts with `prefix` and ends in
// ".pic", in name order.
std::vector<fs::path> GroupFiles(const fs::path& folder, const std::string& prefix)
{
    // A folder that can't be read gives an empty list, since the error code ends the loop instead
    // of throwing.
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = Lower(it->path().filename().string());
        if (it->is_symlink(error) || !it->is_regular_file(error))
            continue;
        // The length test keeps prefix and extension from sharing characters: "tspic" needs at
        // least the 9 characters of "tspic.pic".
        if (name.size() >= prefix.size() + 4 && name.rfind(prefix, 0) == 0 && name.ends_with(".pic"))
            files.push_back(it->path());
    }
    // The order is by character, not by number: TSPIC10 comes before TSPIC2.
    std::sort(files.begin(), files.end());
    return files;
}

// The type of a pattern by the owner word its group file carries as its fourth keyword (the
// pattern data dialog's words): "Glazoro" 2003, "User" 2005, any other word -1.
int32_t PatternTypeCode(const std::string& word)
{
    if (word == "Glazoro")
        return GlazoroDataBase::TypePartner;
    if (word == "User")
        return GlazoroDataBase::TypeUser;
    return -1;
}

std::time_t LastWriteTime(const fs::path& path)
{
    // A file that can't be queried gets the date 0 and keeps its row.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

} // namespace

std::string SView::PartnerPatternFolder()
{
    return GlazoroDataBase::DefaultFolder();
}

void SView::ImportPartnerLogoDatabase()
{
    const fs::path folder = PartnerPatternFolder();
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return;
    // A missing database only brings the message; the rebuild goes on.
    if (!fs::exists(folder / GlazoroDataBase::DatabaseName, error))
        plat::ui::ShowMessage(PatternDatabaseMissing);

    // These lists are parallel: index i in each describes one pattern, so a row must be added to
    // all eight or to none.
    std::vector<std::string> years, makes, models, files, remarks;
    std::vector<int32_t> positions, types;
    std::vector<std::time_t> dates;
    {
        ProgressWindow progress;
        progress.SetRange(0, 90);
        progress.Create(nullptr);
        int count = 0;
        bool cancelled = false;
        for (const fs::path& path : GroupFiles(folder, "")) {
            // The bar moves once every fourth file examined and once more for each file that
            // reaches the end of the loop body.
            if (++count % 4 == 0)
                progress.StepIt();
            if (progress.CheckCancelButton()) {
                cancelled = true;
                break;
            }
            // On failure file_size returns a huge value, not 0, so the error code has to be tested
            // too.
            if (fs::file_size(path, error) == 0 || error)
                continue;
            std::vector<int32_t> counts;
            std::vector<std::string> keywords;
            int32_t kind = 0;
            CLogo group;
            try {
                if (!group.ReadGroupHeader(path.string(), counts, keywords, kind, false))
                    continue;
            } catch (const plat::Exception&) {
                continue; // a damaged or foreign file has no row
            }
            // The size test also covers keywords[0] to [2] below: with fewer than four keywords
            // the type is -1 and the file is skipped.
            const int32_t type = keywords.size() > 3 ? PatternTypeCode(keywords[3]) : -1;
            if (type == -1)
                continue;
            if (counts.empty() || counts[0] < 3) {
                plat::ui::ShowMessage("Error in file" + path.string());
            } else {
                years.push_back(keywords[0]);
                makes.push_back(keywords[1]);
                models.push_back(keywords[2]);
                files.push_back(path.string());
                positions.push_back(0);
                types.push_back(type);
                dates.push_back(LastWriteTime(path));
                remarks.push_back("Bidon");
            }
            progress.StepIt();
            if (progress.CheckCancelButton()) {
                cancelled = true;
                break;
            }
        }
        (void)cancelled; // the rows collected so far still make the table
        progress.StepIt();
        progress.DestroyWindow();
    }
    // The progress window is gone by now. The lists may be empty, and the update still runs.
    GlazoroDataBase base(folder.string());
    base.UpdateFromDisc(years, makes, models, files, positions, types, dates, remarks);
}

void SView::ImportPartnerLogos()
{
    const fs::path folder = PartnerPatternFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    int highest = 0;
    // The scan takes names starting with "t", not just "tspic", so any such name with digits from
    // the sixth character on raises the number.
    for (const fs::path& path : GroupFiles(folder, "t")) {
        const std::string name = path.filename().string();
        if (name.size() > 9) {
            // Drops five leading characters and the four of ".pic": "TSPIC12.Pic" has 11
            // characters, so 2 are taken from position 5, giving "12". At most eight digits are
            // accepted, which keeps stoi within int.
            const std::string digits = name.substr(5, name.size() - 9);
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit) && digits.size() < 9)
                highest = std::max(highest, std::stoi(digits));
        }
    }
    int next = highest + 1;
    int copied = 0;
    plat::ui::FileDialogRequest request;
    request.filter = "Glazoro (*.Pic)";
    request.defaultExtension = "Pic";
    if (const std::optional<std::string> picked = plat::ui::AskFileName(request)) {
        const fs::path source = fs::path(*picked).parent_path();
        // Picking a file inside the pattern folder itself copies nothing; otherwise its patterns
        // would be duplicated under new numbers. The canonical forms make differently written
        // paths to one folder compare equal.
        if (fs::weakly_canonical(source, error) != fs::weakly_canonical(folder, error))
            for (const fs::path& path : GroupFiles(source, "tspic")) {
                // With 12 as the highest number, the copies become TSPIC13, TSPIC14 and so on. The
                // number advances only after a successful copy, so a failed one leaves no gap.
                const fs::path target = folder / ("TSPIC" + std::to_string(next) + ".Pic");
                if (fs::copy_file(path, target, fs::copy_options::none, error)) {
                    ++next;
                    ++copied;
                }
            }
    }
    // The rebuild and the message also follow a cancelled file choice, which then reports 0 files.
    ImportPartnerLogoDatabase();
    plat::ui::ShowMessage(std::to_string(copied) + " files updates");
}

void SView::SendPartnerLogos()
{
    CInfoweb().PublishFolder(PartnerPatternFolder());
}

void SView::RegisterPartnerPatternCommands()
{
    const auto enabled = [](plat::ui::CommandUI& ui) { ui.Enable(true); };
    AddCommandOnce(
        cmd::DatabaseUpdate, [this] { ImportPartnerLogoDatabase(); }, enabled);
    AddCommandOnce(
        cmd::SendNewLogos, [this] { SendPartnerLogos(); }, enabled);
    AddCommandOnce(
        cmd::ImportPartnerLogos, [this] { ImportPartnerLogos(); }, enabled);
}
