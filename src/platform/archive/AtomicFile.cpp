#include "platform/archive/AtomicFile.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr std::size_t kPendingLimit = 64 * 1024;

std::string ErrorText(const char* action, const std::filesystem::path& path, int error)
{
    return std::string(action) + " \"" + path.string() + "\" : " + std::strerror(error);
}

// Makes a rename in `folder` durable. Failure only loses durability, not data.
void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

mode_t AtomicFile::CreationMask()
{
    // The kernel shows the mask in the process's status ("Umask:\t0022").
    const int descriptor = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        char text[4096];
        std::size_t size = 0;
        while (size < sizeof text - 1) {
            const ssize_t got = read(descriptor, text + size, sizeof text - 1 - size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            size += static_cast<std::size_t>(got);
        }
        close(descriptor);
        text[size] = '\0';
        if (const char* line = std::strstr(text, "\nUmask:")) {
            char* end = nullptr;
            const unsigned long mask = std::strtoul(line + 7, &end, 8);
            if (end != line + 7)
                return static_cast<mode_t>(mask & 0777);
        }
    }
    // No status to read: the usual mask, which gives no one else write access.
    return 022;
}

AtomicFile::AtomicFile(const std::filesystem::path& target, AtomicFileOptions options) : target_(target)
{
    std::error_code error;
    if (target_.empty() || !target_.has_filename())
        throw FileException(target_.string(), "Nom de fichier vide : \"" + target_.string() + "\"");
    if (options.refuseLinks) {
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(target_, error)))
            throw FileException(target_.string(), "Le fichier \"" + target_.string() +
                                                      "\" est un lien : il n'est pas remplacé.");
    } else if (std::filesystem::is_symlink(target_, error)) {
        // Writing through a link replaces the file it points to, not the link.
        const auto resolved = std::filesystem::weakly_canonical(target_, error);
        if (!error)
            target_ = resolved;
    }
    std::string pattern = (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
    descriptor_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ < 0)
        throw FileException(target_.string(),
                            ErrorText("Impossible de créer un fichier temporaire pour", target_, errno));
    temporary_ = pattern;
    mode_t mode = 0;
    struct stat existing {};
    if (options.mode)
        mode = *options.mode & 07777;
    else if (stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 07777;
    else
        mode = NewFileMode();
    if (fchmod(descriptor_, mode) != 0) {
        const int failure = errno;
        Discard();
        throw FileException(target_.string(), ErrorText("Erreur d'écriture du fichier", target_, failure));
    }
}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Discard()
{
    if (descriptor_ < 0)
        return;
    close(descriptor_);
    descriptor_ = -1;
    unlink(temporary_.c_str());
    pending_.clear();
}

void AtomicFile::RequireOpen() const
{
    if (descriptor_ < 0)
        throw FileException(target_.string(), "Fichier déjà fermé : \"" + target_.string() + "\"");
}

void AtomicFile::WritePending()
{
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t written = pwrite(descriptor_, pending_.data() + done, pending_.size() - done,
                                       static_cast<off_t>(pendingStart_ + done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            pending_.clear();
            throw FileException(target_.string(), ErrorText("Erreur d'écriture du fichier", target_, error));
        }
        done += static_cast<std::size_t>(written);
    }
    pending_.clear();
}

std::size_t AtomicFile::Read(void* buffer, std::size_t count)
{
    RequireOpen();
    WritePending();
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = pread(descriptor_, static_cast<char*>(buffer) + done, count - done,
                                  static_cast<off_t>(position_ + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileException(target_.string(), ErrorText("Erreur de lecture du fichier", target_, errno));
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    position_ += done;
    return done;
}

void AtomicFile::Write(const void* buffer, std::size_t count)
{
    RequireOpen();
    if (count == 0)
        return;
    if (!pending_.empty() && pendingStart_ + pending_.size() != position_)
        WritePending();
    if (pending_.empty())
        pendingStart_ = position_;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    pending_.insert(pending_.end(), bytes, bytes + count);
    position_ += count;
    length_ = std::max(length_, position_);
    if (pending_.size() >= kPendingLimit)
        WritePending();
}

uint64_t AtomicFile::Seek(int64_t offset, SeekFrom from)
{
    RequireOpen();
    const int64_t base = from == SeekFrom::Begin     ? 0
                         : from == SeekFrom::Current ? static_cast<int64_t>(position_)
                                                     : static_cast<int64_t>(length_);
    if (base + offset < 0)
        throw FileException(target_.string(),
                            "Positionnement avant le début du fichier \"" + target_.string() + "\"");
    position_ = static_cast<uint64_t>(base + offset);
    return position_;
}

uint64_t AtomicFile::GetPosition() const
{
    RequireOpen();
    return position_;
}

uint64_t AtomicFile::GetLength() const
{
    RequireOpen();
    return length_;
}

void AtomicFile::Flush()
{
    RequireOpen();
    WritePending();
}

void AtomicFile::Commit()
{
    RequireOpen();
    try {
        WritePending();
    } catch (...) {
        Discard();
        throw;
    }
    int error = 0;
    if (fsync(descriptor_) != 0)
        error = errno;
    if (close(descriptor_) != 0 && error == 0)
        error = errno;
    descriptor_ = -1;
    if (error == 0 && rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary_.c_str());
        throw FileException(target_.string(), ErrorText("Erreur d'écriture du fichier", target_, error));
    }
    SyncFolder(target_.parent_path());
}

void AtomicFile::WriteWhole(const std::filesystem::path& target, const void* bytes, std::size_t size,
                            AtomicFileOptions options)
{
    AtomicFile file(target, options);
    file.Write(bytes, size);
    file.Commit();
}

} // namespace plat
