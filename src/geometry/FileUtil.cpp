#include "geometry/FileUtil.h"

#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

[[noreturn]] void ThrowFileError(const std::string& path, const char* what, int error)
{
    throw plat::FileException(path, std::string(what) + " " + path + ": " + std::strerror(error));
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The mode a new file would get: what the destination already has, else 0666 less the umask.
mode_t DestinationMode(const std::string& destination)
{
    struct stat info {};
    if (::stat(destination.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // The mask is read, never set: setting it, even for an instant, would change the
    // permissions of files other threads create meanwhile.
    return plat::AtomicFile::NewFileMode();
}

} // namespace

bool CopyFileContents(std::string source, std::string destination)
{
    FileDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.Get() < 0)
        return false;
    struct stat sourceInfo {};
    if (::fstat(input.Get(), &sourceInfo) != 0 || S_ISDIR(sourceInfo.st_mode))
        return false;

    // The copy goes to a temporary file beside the destination and replaces it only once
    // complete, so that a failed copy never leaves a damaged destination behind.
    std::string temporary = destination + ".XXXXXX";
    FileDescriptor output(::mkostemp(temporary.data(), O_CLOEXEC));
    if (output.Get() < 0)
        return false;

    const auto fail = [&](const std::string& path, const char* what) {
        const int error = errno;
        ::close(output.Release());
        ::unlink(temporary.c_str());
        ThrowFileError(path, what, error);
    };

    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(input.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(source, "Cannot read");
        }
        if (got == 0)
            break;
        if (!WriteAll(output.Get(), buffer.data(), static_cast<std::size_t>(got)))
            fail(temporary, "Cannot write");
    }
    if (::fchmod(output.Get(), DestinationMode(destination)) != 0 || ::fsync(output.Get()) != 0)
        fail(temporary, "Cannot write");
    if (::close(output.Release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowFileError(temporary, "Cannot write", error);
    }
    if (::rename(temporary.c_str(), destination.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowFileError(destination, "Cannot replace", error);
    }
    return true;
}

bool RemoveFileQuietly(const std::string& path)
{
    ::unlink(path.c_str());
    return true;
}

bool EnsureDirectoryExists(const std::string& folder)
{
    if (folder.empty())
        return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (::mkdir(folder.c_str(), 0777) == 0)
        return true;
    // Another process may have made it meanwhile.
    return errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FileNameFromPath(const std::string& path)
{
    return plat::text::NameAfterLastSeparator(path);
}

void ListSubfolders(const std::string& folder, std::vector<std::string>& names)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        // Names with a point are hidden ones (".x"), the entries "." and "..", or names with
        // an extension, which are never collection folders.
        if (name.empty() || name.find('.') != std::string::npos)
            continue;
        // A link is not followed: it could lead outside the folder.
        struct stat info {};
        if (::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            found.push_back(name);
    }
    ::closedir(directory);
    // The directory gives its entries in no particular order; users see them sorted.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        const int order = ::strcasecmp(a.c_str(), b.c_str());
        return order != 0 ? order < 0 : a < b;
    });
    names.insert(names.end(), found.begin(), found.end());
}

std::string GroupThousands(const std::string& number)
{
    const std::size_t point = number.find('.');
    const std::string integerPart = number.substr(0, point);
    std::string result = point == std::string::npos ? std::string() : number.substr(point);
    std::size_t taken = 0;
    for (std::size_t i = integerPart.size(); i > 0; --i) {
        result.insert(result.begin(), integerPart[i - 1]);
        ++taken;
        if (taken % 3 == 0 && i > 1)
            result.insert(result.begin(), ' ');
    }
    return result;
}
