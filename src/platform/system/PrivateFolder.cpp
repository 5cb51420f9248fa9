#include "platform/system/PrivateFolder.h"

#include "platform/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::system {

namespace {

std::filesystem::path EnvironmentFolder(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || !*value)
        return {};
    std::filesystem::path folder(value);
    // A relative value is not a folder the desktop gave us.
    return folder.is_absolute() ? folder : std::filesystem::path();
}

std::filesystem::path BaseFolder()
{
    std::filesystem::path runtime = EnvironmentFolder("XDG_RUNTIME_DIR");
    std::error_code error;
    if (!runtime.empty() && std::filesystem::is_directory(runtime, error))
        return runtime;
    std::filesystem::path cache = EnvironmentFolder("XDG_CACHE_HOME");
    if (!cache.empty())
        return cache;
    const std::filesystem::path home = EnvironmentFolder("HOME");
    if (home.empty())
        throw FileException("", "no folder of the user's own can be found (HOME is not set)");
    return home / ".cache";
}

[[noreturn]] void Refuse(const std::filesystem::path& folder, const std::string& why)
{
    throw FileException(folder.string(), "the private folder " + folder.string() + " " + why);
}

} // namespace

std::filesystem::path PrivateUserFolder(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw InvalidArgException("a private folder name must be one path component");

    const std::filesystem::path base = BaseFolder();
    std::error_code error;
    std::filesystem::create_directories(base, error);
    const std::filesystem::path folder = base / name;

    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        Refuse(folder, std::string("cannot be created: ") + std::strerror(errno));

    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        Refuse(folder, std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        Refuse(folder, "is not a folder");
    if (info.st_uid != ::geteuid())
        Refuse(folder, "belongs to another user");
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        Refuse(folder, std::string("cannot be made private: ") + std::strerror(errno));
    return folder;
}

bool IsOwnFileIn(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Only a plain path: no "." or ".." steps that could lead through some other folder.
    if (!path.is_absolute() || !path.has_filename() || path != path.lexically_normal())
        return false;
    const std::filesystem::path name = path.filename();
    if (name == "." || name == "..")
        return false;
    std::error_code error;
    if (!std::filesystem::equivalent(path.parent_path(), folder, error) || error)
        return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace plat::system
