/*
 * Opens a user's file without waiting, then examines the opened descriptor and refuses what is not
 * a regular file or exceeds the size budget. OpenRegularFile holds these checks;
 * RegularFileRefusal and ReadRegularFile build on it and close the descriptor it hands over.
 * RefusalOfKind applies the kind and size tests to the name alone, without opening anything. A
 * refusal carries a sentence for the user, and OpenRegularFile adds an error code for the program.
 */
#include "platform/archive/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

std::string KindRefusal(mode_t mode)
{
    if (S_ISDIR(mode))
        return "c'est un dossier, pas un fichier";
    if (S_ISFIFO(mode))
        return "c'est un tube nommé, pas un fichier";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "c'est un périphérique, pas un fichier";
    if (S_ISSOCK(mode))
        return "c'est une prise de communication (socket), pas un fichier";
    return "ce n'est pas un fichier ordinaire";
}

std::string OpenRefusal(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "le fichier n'existe pas";
    case EACCES:
    case EPERM:
        return "la lecture du fichier n'est pas permise";
    // On Linux, opening a socket by its name fails with this code.
    case ENXIO:
        return "ce n'est pas un fichier ordinaire";
    case ELOOP:
        return "le nom mène à une boucle de liens";
    default:
        return "le fichier ne peut pas être ouvert";
    }
}

} // namespace

std::string SizeInWords(int64_t bytes)
{
    // A larger unit is used only when it divides the size exactly, so nothing is rounded: 12582912
    // gives "12 Mo", 1572864 gives "1536 Ko" and 1537 gives "1537 octets".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " Mo";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " Ko";
    return std::to_string(bytes) + " octets";
}

RegularFileOpening OpenRegularFile(const std::string& path, int64_t mostBytes)
{
    // The descriptor starts at -1, so the early returns below are refusals without setting it.
    RegularFileOpening opening;
    if (path.empty()) {
        opening.error = ENOENT;
        opening.refusal = OpenRefusal(ENOENT);
        return opening;
    }
    // O_NONBLOCK: opening a pipe for reading returns at once instead of waiting for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        opening.error = errno;
        opening.refusal = OpenRefusal(opening.error);
        return opening;
    }
    struct stat info {};
    // The descriptor is examined, not the name, so the file checked is the one that will be read
    // even if the name is replaced meanwhile.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const mode_t mode = info.st_mode;
        ::close(descriptor);
        opening.error = S_ISDIR(mode) ? EISDIR : EINVAL;
        // info starts zeroed, so a mode of 0 means that fstat failed and there is no kind to name.
        opening.refusal = mode != 0 ? KindRefusal(mode) : OpenRefusal(EIO);
        return opening;
    }
    // A negative budget means no limit. A file of exactly mostBytes passes, and a budget of 0
    // admits only an empty file.
    if (mostBytes >= 0 && info.st_size > mostBytes) {
        ::close(descriptor);
        opening.error = EFBIG;
        opening.refusal = "le fichier dépasse " + SizeInWords(mostBytes);
        return opening;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    opening.descriptor = descriptor;
    opening.size = static_cast<int64_t>(info.st_size);
    return opening;
}

std::optional<std::string> RegularFileRefusal(const std::string& path, int64_t mostBytes)
{
    RegularFileOpening opening = OpenRegularFile(path, mostBytes);
    if (opening.descriptor < 0)
        return opening.refusal;
    ::close(opening.descriptor);
    return std::nullopt;
}

std::optional<std::string> RefusalOfKind(const std::string& path, int64_t mostBytes)
{
    struct stat info {};
    // A failed stat is not a refusal here: the reader finds the missing file when it opens it.
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    if (!S_ISREG(info.st_mode))
        return KindRefusal(info.st_mode);
    if (mostBytes >= 0 && info.st_size > mostBytes)
        return "le fichier dépasse " + SizeInWords(mostBytes);
    return std::nullopt;
}

std::optional<std::string> ReadRegularFile(const std::string& path, int64_t mostBytes, std::string* refusal)
{
    RegularFileOpening opening = OpenRegularFile(path, mostBytes);
    if (opening.descriptor < 0) {
        if (refusal)
            *refusal = opening.refusal;
        return std::nullopt;
    }
    std::string bytes;
    try {
        // The allocation can throw, and no object owns the descriptor, so it is closed before the
        // exception goes on.
        bytes.resize(static_cast<std::size_t>(opening.size));
    } catch (...) {
        ::close(opening.descriptor);
        throw;
    }
    std::size_t done = 0;
    // A file that grew since it was measured is read to its measured size: the budget holds.
    while (done < bytes.size()) {
        const ssize_t got = ::read(opening.descriptor, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the read before any byte came; the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(opening.descriptor);
            if (refusal)
                *refusal = "erreur de lecture du fichier";
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(opening.descriptor);
    // A file that shrank after it was measured ends early: with 100 bytes measured and 60 read,
    // the 40 unused zeros are cut off.
    bytes.resize(done);
    return bytes;
}

} // namespace plat
