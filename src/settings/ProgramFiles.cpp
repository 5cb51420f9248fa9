/*
 * Works out where the per-user program folder and its source data lie, and fills the first from
 * the second. FillProgramFolder checks and creates the target, then CopyMissing walks the data
 * tree, calling itself for sub-folders and CopyOneFile for files the user lacks. Failures come
 * back as false with a text passed through Fail, and one entry that cannot be copied does not stop
 * its neighbours.
 */
#include "settings/ProgramFiles.h"

#include "platform/system/FolderNames.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    // With no home at all the default folder becomes the relative .local/share/calquerix, which
    // FillProgramFolder refuses.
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
    // A copy that stops half way leaves only the .partial file, so the target still counts as
    // missing and the next run copies it again; overwrite_existing lets that run replace the
    // leftover.
    fs::path partial = target;
    partial += ".partial";
    std::error_code ec;
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(partial, target, ec);
    if (ec) {
        // A second error code keeps the removal from replacing the reason reported below.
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
        // A folder the user has as "Vex" receives the files of the installed "VEX" instead of
        // gaining a twin.
        const std::string existing = plat::system::FindEntryNoCase(targetFolder, name);
        const fs::path target = targetFolder / (existing.empty() ? name : existing);
        if (fs::is_directory(status)) {
            // Only the first reason is kept: once ok is false, later failures leave the text alone
            // while the walk goes on.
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

std::vector<std::string> ProgramDataFolders()
{
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // /opt/demo/bin/program gives /opt/demo/share/calquerix; when that exists it is the sole
        // result and the build's folders are not considered.
        const fs::path installed = executable.parent_path().parent_path() / "share" / "calquerix";
        if (fs::is_directory(installed, ec))
            return {installed.lexically_normal().string()};
    }
    std::vector<std::string> folders;
#ifdef CALQUERIX_DATA_DIR
    folders.emplace_back(CALQUERIX_DATA_DIR);
#endif
#ifdef CALQUERIX_BUILT_DATA_DIR
    folders.emplace_back(CALQUERIX_BUILT_DATA_DIR);
#endif
    std::erase_if(folders, [](const std::string& folder) {
        std::error_code missing;
        return !fs::is_directory(folder, missing);
    });
    return folders;
}

std::string ToForwardSlashes(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string FindFileNoCase(const std::string& folder, std::string_view name)
{
    return plat::system::FindFileNoCase(folder, name);
}

std::string PathInFolder(const std::string& folder, std::string_view name)
{
    return plat::system::PathInFolder(folder, name);
}

bool EnsureFolder(const std::string& folder, std::string* error)
{
    if (folder.empty())
        return Fail(error, "no folder given");
    std::error_code ec;
    // The test afterwards decides, not ec: a folder already there is a success, and a file in its
    // place is a failure even if ec stayed clear.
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
    // An absent data folder is no error, and by now the program folder exists, though perhaps
    // empty.
    std::error_code ec;
    if (dataFolder.empty() || !fs::is_directory(dataFolder, ec))
        return true;
    return CopyMissing(dataFolder, programFolder, error);
}
