/*
 * Picks unused names in the media folder and creates comment sound files, by copying a file or
 * from bytes in memory. A chosen name is tested but not reserved, so the later creation makes its
 * own check for an existing file. Refused input comes back as an empty string, 0 or false.
 */
#include "elements/CommentFiles.h"

#include "elements/EBitmap.h"

#include "geometry/FileUtil.h"
#include "platform/Errors.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

bool AcceptableName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where char is
    // signed and be refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::string Canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// True when `path` is a name directly inside the media folder (whether it exists or not).
bool NamedInMediaFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || !AcceptableName(path.substr(slash + 1)))
        return false;
    // Canonical returns an empty string on failure; testing media for that keeps two failed
    // lookups from comparing equal.
    const std::string media = Canonical(MediaFolder());
    return !media.empty() && Canonical(slash == 0 ? "/" : path.substr(0, slash)) == media;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a link to nothing still counts as a taken name.
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

std::string MakeMediaCommentPath(SElem* /*element*/, const std::string& path)
{
    if (path.empty())
        return {};
    std::string name = FileNameFromPath(path);
    if (!AcceptableName(name))
        return {};
    const std::string folder = MediaFolder();
    EnsureDirectoryExists(folder);
    // The number takes the place of as many characters at the end of the name as the last
    // number with ".wav" took: voice.wav, voic1.wav, voic2.wav ... voic10.wav.
    for (int number = 0; Exists(folder + "/" + name); ++number) {
        if (number == 1000000)
            return {};
        // A name no longer than the part to remove is replaced whole: a.wav, as long as "0.wav",
        // becomes 1.wav.
        const std::string previous = std::to_string(number) + ".wav";
        name.resize(name.size() > previous.size() ? name.size() - previous.size() : 0);
        name += std::to_string(number + 1) + ".wav";
    }
    return folder + "/" + name;
}

int CopyFileIfDifferent(const std::string& source, const std::string& destination)
{
    if (source.empty() || destination.empty())
        return 0;
    if (::strcasecmp(source.c_str(), destination.c_str()) == 0)
        return 1;
    try {
        return CopyFileContents(source, destination) ? 1 : 0;
    } catch (const plat::Exception&) {
        return 0;
    }
}

bool CreateCommentFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > MaxCommentBytes || !NamedInMediaFolder(path))
        return false;
    // O_EXCL fails on an existing name, so the unlink below is reached only for a file this call
    // created.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    // close can report a write error that no write call did, so its result counts too.
    const bool closed = ::close(descriptor) == 0;
    if (written != bytes.size() || !closed) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}
