/*
 * Keeps a local folder of .pic group files and a server folder in step, by means of a list file
 * that gives file names and last-write times. Updating fetches the list, downloads the files whose
 * local time differs and then sets local times from the list. Publishing compares the other way
 * round, uploads the differing files and then sends a newly written list. Both directions go
 * through TransferFiles, which moves its entries over one session. A file's time is what marks it
 * as changed, so stamping has to follow the downloads.
 */
#include "logos/CInfoweb.h"

#include "elements/DocumentHost.h"
#include "platform/net/FtpSession.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Profile.h"
#include "platform/system/FolderNames.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "settings/MakerServers.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr const char* Section = "ListLogo";
constexpr std::size_t BlockSize = 512;
// Names are read as into a buffer of this many characters.
constexpr std::size_t NameBuffer = 300;
const char* const NoAccount = "Aucun compte FTP n'est configuré pour l'envoi des fichiers.";

// The lambda takes unsigned char because tolower is undefined for the negative values that a plain
// char can hold in UTF-8 text.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A name of the server's list inside the local folder, through the checked join: empty for a
// name that would lead out of it.
fs::path InFolder(const std::string& folder, const std::string& name)
{
    return plat::system::PathInFolder(folder, name);
}

// The maker's account for the pattern folder: the settings, in passive mode.
plat::net::FtpAccount PatternAccount(const MakerServers& servers)
{
    plat::net::FtpAccount account = MakerFtpAccount(servers);
    account.passive = true;
    return account;
}

MakerServers Servers()
{
    return ReadMakerServers(plat::Profile::Application());
}

// The server's logo folder.
std::string ServerFolder(const MakerServers& servers)
{
    return SiteFolder(servers,
                      plat::Profile::Application().GetString("Internet", "PartnerFolder", "www/Glazoro/"));
}

void ShowInternetError(const std::string& text)
{
    plat::ui::ShowMessage(text, plat::ui::Buttons::Ok, plat::ui::Icon::Error);
}

std::string ErrorOf(const plat::net::FtpSession& session)
{
    return MakerFtpError(session);
}

// The group files of the folder (regular files, no links), in the order the folder gives them.
std::vector<fs::path> GroupFiles(const std::string& folder)
{
    // A folder that cannot be opened gives an empty result and no exception, since the error code
    // ends the loop.
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_symlink(error) || !it->is_regular_file(error))
            continue;
        if (Lower(it->path().filename().string()).ends_with(".pic"))
            files.push_back(it->path());
    }
    return files;
}

// Last-write time in seconds since 1970; nothing when the file (not a link) is missing.
std::optional<int64_t> LastWriteTime(const fs::path& path)
{
    // lstat looks at the link itself, so a symbolic link fails the regular-file test and counts as
    // missing.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<int64_t>(info.st_mtime);
}

// The value's leading decimal number, as a signed 32-bit value (0 when it has none).
int32_t LeadingNumber(const std::string& value)
{
    std::size_t at = 0;
    const bool negative = at < value.size() && value[at] == '-';
    if (at < value.size() && (value[at] == '-' || value[at] == '+'))
        ++at;
    // The sum is unsigned so that a number too large wraps around without undefined behaviour:
    // "4294967295" comes out as -1, "12abc" as 12 and "-5" as -5.
    uint32_t number = 0;
    for (; at < value.size() && std::isdigit(static_cast<unsigned char>(value[at])); ++at)
        number = number * 10u + static_cast<uint32_t>(value[at] - '0');
    return static_cast<int32_t>(negative ? 0u - number : number);
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The transfer's progress window, when one is shown.
class TransferWindow {
public:
    explicit TransferWindow(bool shown)
    {
        if (!shown)
            return;
        window_ = DocumentHost::Get().MakeTransferWindow();
    }
    void Start(uint64_t range)
    {
        if (!window_)
            return;
        // The window counts in int, so larger sizes are cut to INT32_MAX before the conversion.
        window_->ShowDetails(true, static_cast<int>(std::min<uint64_t>(range, INT32_MAX)));
        window_->SetLine({});
    }
    void StartFile(uint64_t length)
    {
        if (!window_)
            return;
        window_->SetPos(0);
        window_->SetRange(static_cast<int>(std::min<uint64_t>(length, INT32_MAX)));
        window_->SetStep(static_cast<int>(std::min<uint64_t>(length, BlockSize)));
        window_->SetCaption("Setup...");
    }
    void Moved(std::size_t block, const std::string& entry, uint64_t sent, uint64_t length)
    {
        if (!window_)
            return;
        // The step is set to the size of the block just moved, so that a short last block advances
        // the bar by its own length only.
        window_->SetStep(static_cast<int>(block));
        window_->StepIt();
        // With 512 of 1000 bytes sent this gives 51; a length of 0 counts as complete and avoids
        // the division by zero.
        const int percent = length ? static_cast<int>(sent * 100 / length) : 100;
        window_->SetCaption("Setup... " + entry + " : " + std::to_string(percent) + " %");
    }
    // Whether Stop was confirmed; once taken it stays taken.
    bool StopRequested()
    {
        if (window_ && !stopped_)
            stopped_ = window_->TakeStopRequest();
        return stopped_;
    }
    void RaiseStop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }
    void FileDone(const std::string& entry, bool success)
    {
        if (!window_)
            return;
        window_->SetCaption("Message");
        const std::string outcome = success ? "File install success" : "File install canceled.";
        window_->SetLine(outcome + " : " + entry);
    }

private:
    std::unique_ptr<TransferDisplay> window_;
    bool stopped_ = false;
};

} // namespace

// Guards both the reading of the list and the download itself. "Flags.PIC" passes; "a/b.pic" fails
// on the separator, "../a.pic" on its leading dot, and a name of 300 bytes or more on its length.
bool CInfoweb::IsGroupFileName(const std::string& name)
{
    if (name.empty() || name.size() >= NameBuffer || name.front() == '.' || name.front() == ' ')
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return name.size() > 4 && Lower(name).ends_with(".pic");
}

// Collects names and dates by index first and pairs them afterwards, so the keys may stand in any
// order. The result is empty when the list holds no usable entry, but nullopt when the count is
// missing or -1; callers treat that as no list at all.
std::optional<std::vector<CInfoweb::ListEntry>> CInfoweb::ReadList(const std::string& listPath)
{
    const plat::IniFile list(listPath);
    // One pass over the section: a huge count costs nothing more than the keys it has.
    const std::vector<plat::IniEntry> keys = list.GetSection(Section, NameBuffer);
    std::optional<int32_t> count;
    std::map<int32_t, std::string> names;
    std::map<int32_t, int32_t> dates;
    for (const plat::IniEntry& key : keys) {
        const std::string lower = Lower(key.key);
        if (lower == "nblogo") {
            count = LeadingNumber(key.value);
            continue;
        }
        // The shortest valid key has six characters, as in "l0name", which also keeps the substr
        // lengths below from wrapping.
        if (lower.size() < 6 || lower[0] != 'l')
            continue;
        // Drops the leading "l" and the four-letter kind: "l12name" has 7 characters, so two are
        // taken from position 1, giving "12".
        const std::string digits = lower.substr(1, lower.size() - 5);
        const std::string kind = lower.substr(lower.size() - 4);
        // Nine digits at most always fit an int32_t, so stoi cannot throw. Refusing a leading zero
        // means that "L01Name" cannot stand for the same index as "L1Name".
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; }) ||
            (digits.size() > 1 && digits[0] == '0'))
            continue;
        const int32_t index = std::stoi(digits);
        if (kind == "name")
            names.emplace(index, key.value);
        else if (kind == "date")
            dates.emplace(index, LeadingNumber(key.value));
    }
    if (!count || *count == -1)
        return std::nullopt;
    std::vector<ListEntry> entries;
    for (const auto& [index, name] : names) {
        // The map is sorted by index, so the first index past the count ends the search. A count
        // of 2 admits indexes 0 and 1.
        if (index >= *count)
            break;
        const auto date = dates.find(index);
        // A date of 0 is the same as none, which is also what LeadingNumber gives for a value
        // without digits.
        if (date == dates.end() || date->second == 0 || !IsGroupFileName(name))
            continue;
        entries.push_back({name, date->second});
    }
    return entries;
}

// Splits at the last slash: "www/a/x.pic" becomes folder "www/a/" and name "x.pic", while a bare
// name is looked for in ServerFolder. A failure is shown to the user here, so callers need only
// the 0.
int CInfoweb::DownloadFile(const std::string& serverPath, const std::string& localPath)
{
    const MakerServers servers = Servers();
    plat::net::FtpSession session(PatternAccount(servers));
    const std::size_t slash = serverPath.rfind('/');
    session.SetFolder(slash == std::string::npos ? ServerFolder(servers) : serverPath.substr(0, slash + 1));
    const std::string name = slash == std::string::npos ? serverPath : serverPath.substr(slash + 1);
    if (session.FetchFile(name, localPath, {}) != plat::net::FtpSession::Transfer::Done) {
        ShowInternetError(ErrorOf(session));
        return 0;
    }
    return 1;
}

int CInfoweb::ListChangedRemoteFiles(std::vector<std::string>& names, const std::string& folder)
{
    bool listFetched = false;
    return ChangedRemoteFiles(names, folder, listFetched);
}

// A return of 0 can mean no changes, an unusable list or a failed fetch; listFetched tells the
// last one apart. After a failed fetch, names is left untouched.
int CInfoweb::ChangedRemoteFiles(std::vector<std::string>& names, const std::string& folder,
                                 bool& listFetched)
{
    const std::string listPath = InFolder(folder, ListFileName).string();
    // The list name is appended directly, so the server folder has to end with a slash for
    // DownloadFile to split the path in the right place.
    listFetched = DownloadFile(ServerFolder(Servers()) + ListFileName, listPath) != 0;
    if (!listFetched)
        return 0;
    names.clear();
    const std::optional<std::vector<ListEntry>> entries = ReadList(listPath);
    if (!entries)
        return 0;
    for (const ListEntry& entry : *entries) {
        // A missing file, a link and an empty path from InFolder all give no time, so the entry
        // counts as changed and TransferFiles decides what to do with it.
        const std::optional<int64_t> time = LastWriteTime(InFolder(folder, entry.name));
        if (!time || *time != static_cast<int64_t>(entry.date))
            names.push_back(entry.name);
    }
    return static_cast<int>(names.size());
}

// Returns 0 on every path, so the result does not tell whether anything was fetched.
int CInfoweb::UpdateFolder(const std::string& folder)
{
    std::vector<std::string> names;
    bool listFetched = false;
    ChangedRemoteFiles(names, folder, listFetched);
    // Without the server's list the local one may be an older list: nothing is dated by it.
    if (!listFetched)
        return 0;
    std::vector<std::string> fetched;
    // The return value is not enough here: it can be 1 although single entries were passed over.
    // The fetched list names exactly those that arrived.
    DownloadFiles(names, ServerFolder(Servers()), folder, 5, &fetched);
    // A file whose fetch failed or was stopped keeps its own date, so that the next update
    // fetches it again.
    std::vector<std::string> skipped;
    for (const std::string& name : names)
        if (!Contains(fetched, name))
            skipped.push_back(name);
    // Runs after the downloads, because writing a file gives it a new time. With the list's date
    // set, the next comparison finds the file unchanged.
    StampFileDates(folder, skipped);
    return 0;
}

// Adds to totalSize without resetting it, so the caller has to start it at 0. When the list cannot
// be fetched, entries stays empty and every group file counts as changed; a fetched list without a
// usable count gives no paths.
int CInfoweb::ListChangedLocalFiles(std::vector<std::string>& paths, const std::string& folder,
                                    uint64_t& totalSize)
{
    const std::string listPath = InFolder(folder, ListFileName).string();
    const bool listed = DownloadFile(ServerFolder(Servers()) + ListFileName, listPath) != 0;
    paths.clear();
    std::vector<ListEntry> entries;
    if (listed) {
        std::optional<std::vector<ListEntry>> read = ReadList(listPath);
        if (!read)
            return 0;
        entries = std::move(*read);
    }
    for (const fs::path& path : GroupFiles(folder)) {
        const std::optional<int64_t> time = LastWriteTime(path);
        if (!time)
            continue;
        const std::string name = Lower(path.filename().string());
        // Names are compared without regard to case, so "Flags.PIC" here matches "flags.pic" in
        // the list.
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const ListEntry& e) { return Lower(e.name) == name; });
        // WriteList stores the time cut to a signed 32-bit number, so both sides are compared
        // unsigned: 2200000000 is listed as -2094967296 and still matches. A time that does not
        // fit 32 bits counts as changed.
        const bool changed = entry == entries.end() ||
                             static_cast<uint32_t>(*time) != static_cast<uint32_t>(entry->date) ||
                             (*time >> 32) != 0;
        if (!changed)
            continue;
        std::error_code error;
        const uintmax_t size = fs::file_size(path, error);
        paths.push_back(path.string());
        // file_size returns the largest possible value on failure, which must not enter the total.
        totalSize += error ? 0 : size;
    }
    return static_cast<int>(paths.size());
}

int CInfoweb::PublishFolder(const std::string& folder)
{
    const MakerServers servers = Servers();
    // Publishing needs the user's own account: nothing is sent with a default one.
    if (servers.ftpUser.empty() || servers.ftpPassword.empty()) {
        ShowInternetError(NoAccount);
        return 0;
    }
    std::vector<std::string> paths;
    uint64_t total = 0;
    ListChangedLocalFiles(paths, folder, total);
    // The list follows only when UploadFiles returns 1. With nothing to send, after an error or
    // after a stop it returns 0, and the server keeps the list it has.
    if (UploadFiles(paths, ServerFolder(servers), total, true))
        WriteLocalList(folder);
    return 0;
}

// Two files give L0Name, L0Date, L1Name, L1Date and NbLogo=2, the form ReadList expects. An empty
// folder returns false before the list file is touched.
bool CInfoweb::WriteList(const std::string& folder)
{
    const std::vector<fs::path> files = GroupFiles(folder);
    if (files.empty())
        return false;
    std::vector<plat::IniEntry> entries;
    int32_t index = 0;
    for (const fs::path& path : files) {
        // A file that vanished since the folder was read gets date 0, and ReadList then passes
        // over its entry.
        const int64_t time = LastWriteTime(path).value_or(0);
        const std::string number = std::to_string(index++);
        entries.push_back({Section, "L" + number + "Name", path.filename().string()});
        entries.push_back({Section, "L" + number + "Date", std::to_string(static_cast<int32_t>(time))});
    }
    entries.push_back({Section, "NbLogo", std::to_string(index)});
    return plat::IniFile(InFolder(folder, ListFileName)).Rewrite({Section}, entries);
}

void CInfoweb::WriteLocalList(const std::string& folder)
{
    if (!WriteList(folder))
        return;
    const fs::path listPath = InFolder(folder, ListFileName);
    std::error_code error;
    const uintmax_t size = fs::file_size(listPath, error);
    // The list goes up through the same path as the group files; its name is not held to the .pic
    // rule, which TransferFiles applies to downloads only.
    UploadFiles({listPath.string()}, ServerFolder(Servers()), error ? 0 : size, true);
}

// Reads the list file already in the folder, so it has to be the one just fetched. Names in
// skipped must be spelled as in the list, since Contains compares exactly.
void CInfoweb::StampFileDates(const std::string& folder, const std::vector<std::string>& skipped)
{
    const std::optional<std::vector<ListEntry>> entries = ReadList(InFolder(folder, ListFileName).string());
    if (!entries)
        return;
    for (const ListEntry& entry : *entries) {
        if (Contains(skipped, entry.name))
            continue;
        const fs::path path = InFolder(folder, entry.name);
        // Entries without a regular local file are passed over, including those for which InFolder
        // gave an empty path.
        if (!LastWriteTime(path))
            continue;
        // The access time stays; a link is never followed.
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(entry.date), 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

int CInfoweb::DownloadFiles(const std::vector<std::string>& names, const std::string& serverFolder,
                            const std::string& localFolder, int overallRange,
                            std::vector<std::string>* fetched)
{
    // A negative range is raised to 0 first, as the unsigned conversion would turn it into a huge
    // number.
    return TransferFiles(Direction::Download, names, serverFolder, localFolder,
                         static_cast<uint64_t>(std::max(0, overallRange)), true, fetched);
}

int CInfoweb::UploadFiles(const std::vector<std::string>& paths, const std::string& serverFolder,
                          uint64_t totalSize, bool showProgress)
{
    // The local folder stays empty because upload entries are full paths already.
    return TransferFiles(Direction::Upload, paths, serverFolder, {}, totalSize, showProgress, nullptr);
}

// Returns 1 when the loop ran without a stop, even if entries were passed over, and 0 for an empty
// list, a failed connection, an error or a stop by the user. Callers that need to know about
// single files pass fetched.
int CInfoweb::TransferFiles(Direction direction, const std::vector<std::string>& entries,
                            const std::string& serverFolder, const std::string& localFolder,
                            uint64_t overallRange, bool showProgress, std::vector<std::string>* fetched)
{
    using Transfer = plat::net::FtpSession::Transfer;
    if (entries.empty())
        return 0;
    TransferWindow window(direction == Direction::Download || showProgress);
    plat::net::FtpSession session(PatternAccount(Servers()));
    if (!session.Connect()) {
        ShowInternetError(ErrorOf(session));
        return 0;
    }
    session.SetFolder(serverFolder);
    window.Start(overallRange);
    for (const std::string& entry : entries) {
        if (window.Stopped())
            break;
        uint64_t length = 0;
        std::string shown = entry;
        if (direction == Direction::Upload) {
            shown = plat::text::NameAfterLastSeparator(entry);
            std::error_code error;
            length = fs::file_size(entry, error);
        } else {
            // Only a plain group file name of the server's list becomes a local file, and only
            // inside the folder (a link planted there under its name leads elsewhere).
            if (!IsGroupFileName(entry))
                continue;
            if (InFolder(localFolder, entry).empty()) {
                ShowInternetError("Le fichier \"" + entry + "\" n'est pas reçu : dans le dossier " + localFolder +
                                  ", ce nom est un lien qui mène hors du dossier.");
                window.FileDone(shown, false);
                continue;
            }
            const Transfer asked = session.RemoteSize(entry, length);
            // A refusal concerns this one file, so the others still get their turn; other failures
            // end the whole transfer.
            if (asked == Transfer::Refused)
                continue;
            if (asked != Transfer::Done) {
                ShowInternetError(ErrorOf(session));
                window.RaiseStop();
                window.FileDone(shown, false);
                break;
            }
        }
        window.StartFile(length);
        uint64_t sent = 0;
        plat::net::TransferSteps steps;
        steps.blockSize = BlockSize;
        // The session asks this between steps, which lets the user's stop take effect within a
        // file and not just between files.
        steps.proceed = [&] { return !window.StopRequested(); };
        steps.moved = [&](std::size_t block) {
            sent += block;
            // The larger of the two is passed as length, so the percentage cannot exceed 100 when
            // more bytes arrive than the size announced.
            window.Moved(block, shown, sent, std::max(length, sent));
        };
        const Transfer result = direction == Direction::Upload
                                    ? session.SendFile(entry, shown, steps)
                                    : session.FetchFile(entry, InFolder(localFolder, entry).string(), steps);
        if (result == Transfer::Done) {
            if (fetched)
                fetched->push_back(entry);
        } else if (result != Transfer::Stopped) {
            ShowInternetError(ErrorOf(session));
            window.RaiseStop();
        }
        // Picks up a stop confirmed after the last block, so that the next file is not started.
        // The file just moved still counts as done, although the method then returns 0.
        window.StopRequested();
        window.FileDone(shown, result == Transfer::Done);
    }
    return window.Stopped() ? 0 : 1;
}
