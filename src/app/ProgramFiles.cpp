#include "app/ProgramFiles.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Splits a relative name into its parts. Returns false for a name that could leave the folder
// it is looked up in: absolute, or holding "..".
bool SplitRelativeName(std::string_view name, std::vector<std::string>& parts)
{
    const std::string normalised = ToForwardSlashes(name);
    if (normalised.empty() || normalised.front() == '/')
        return false;
    std::size_t start = 0;
    while (start <= normalised.size()) {
        std::size_t end = normalised.find('/', start);
        if (end == std::string::npos)
            end = normalised.size();
        const std::string part = normalised.substr(start, end - start);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return !parts.empty();
}

// The entry of `folder` called `name` in some spelling: the exact one when it exists, else the
// first other spelling in byte order, so that the choice does not depend on directory order.
std::string FindEntryNoCase(const fs::path& folder, const std::string& name)
{
    if (Exists(folder / name))
        return name;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return {};
    std::string best;
    for (const fs::directory_entry& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (plat::text::EqualNoCase(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    }
    return best;
}

// True when `path`, with its links followed, stays inside `folder`.
bool StaysInside(const fs::path& folder, const fs::path& path)
{
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty())
            continue; // trailing separator of the root
        if (p == resolved.end() || *p != *r)
            return false;
    }
    return true;
}

// Resolves `name` inside `folder` part by part. With `mustExist`, a missing part gives an
// empty result; otherwise the missing parts are appended as given.
std::string Resolve(const std::string& folder, std::string_view name, bool mustExist)
{
    std::vector<std::string> parts;
    if (folder.empty() || !SplitRelativeName(name, parts))
        return {};
    fs::path path(folder);
    bool found = true;
    for (const std::string& part : parts) {
        const std::string spelling = found ? FindEntryNoCase(path, part) : std::string();
        if (spelling.empty()) {
            if (mustExist)
                return {};
            found = false;
            path /= part;
        } else {
            path /= spelling;
        }
    }
    if (Exists(folder) && !StaysInside(folder, path))
        return {};
    return path.string();
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool CopyOneFile(const fs::path& source, const fs::path& target, std::string* error)
{
    fs::path partial = target;
    partial += ".partial";
    std::error_code ec;
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(partial, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return Fail(error, target.string() + ": " + ec.message());
    }
    return true;
}

bool CopyMissing(const fs::path& sourceFolder, const fs::path& targetFolder, std::string* error)
{
    std::error_code ec;
    fs::directory_iterator it(sourceFolder, ec);
    if (ec)
        return Fail(error, sourceFolder.string() + ": " + ec.message());
    bool ok = true;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        const fs::file_status status = entry.symlink_status(ec);
        if (ec || fs::is_symlink(status))
            continue; // the installed data holds plain files and folders only
        const std::string existing = FindEntryNoCase(targetFolder, name);
        const fs::path target = targetFolder / (existing.empty() ? name : existing);
        if (fs::is_directory(status)) {
            std::string reason;
            if (!EnsureFolder(target.string(), &reason) || !CopyMissing(entry.path(), target, &reason))
                ok = ok ? Fail(error, reason) : false;
        } else if (fs::is_regular_file(status) && existing.empty()) {
            std::string reason;
            if (!CopyOneFile(entry.path(), target, &reason))
                ok = ok ? Fail(error, reason) : false;
        }
    }
    return ok;
}

} // namespace

std::string DefaultProgramFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return (fs::path(dataHome) / "calquerix").string();
    return (fs::path(HomeFolder()) / ".local" / "share" / "calquerix").string();
}

std::string InstalledDataFolder()
{
    std::vector<fs::path> candidates;
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        candidates.push_back(executable.parent_path().parent_path() / "share" / "calquerix");
#ifdef CALQUERIX_DATA_DIR
    candidates.emplace_back(CALQUERIX_DATA_DIR);
#endif
    for (const fs::path& candidate : candidates)
        if (fs::is_directory(candidate, ec))
            return candidate.lexically_normal().string();
    return {};
}

std::string ToForwardSlashes(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string FindFileNoCase(const std::string& folder, std::string_view name)
{
    return Resolve(folder, name, true);
}

std::string PathInFolder(const std::string& folder, std::string_view name)
{
    return Resolve(folder, name, false);
}

bool EnsureFolder(const std::string& folder, std::string* error)
{
    if (folder.empty())
        return Fail(error, "no folder given");
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code statusError;
    if (fs::is_directory(folder, statusError))
        return true;
    return Fail(error, folder + ": " + (ec ? ec.message() : std::string("not a folder")));
}

bool FillProgramFolder(const std::string& programFolder, const std::string& dataFolder, std::string* error)
{
    // A relative folder (a drive path left by the Windows edition, say) would be filled into
    // whatever folder the program was started from.
    if (!fs::path(programFolder).is_absolute())
        return Fail(error, programFolder + ": not an absolute folder");
    if (!EnsureFolder(programFolder, error))
        return false;
    std::error_code ec;
    if (dataFolder.empty() || !fs::is_directory(dataFolder, ec))
        return true;
    return CopyMissing(dataFolder, programFolder, error);
}
