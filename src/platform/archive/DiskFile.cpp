/*
 * Wraps a C stdio stream as a File. TryOpen leaves the reason for a failure in errno, and Open and
 * the other methods turn that code into a FileException through Failure. Reads and writes share
 * one stream and one position, so lastWasWrite_ remembers the direction of the last transfer and
 * lets Read and Write put the required flush or seek between the two. The methods that use the
 * stream start with RequireOpen, so calling them on a closed file throws.
 */
#include "platform/archive/DiskFile.h"

#include "platform/Errors.h"
#include "platform/archive/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// The failure of the system call just made, with its error code.
FileException Failure(const std::filesystem::path& path, const char* action)
{
    // Copied before the strings are built, since their allocations may change errno.
    const int error = errno;
    return FileException(path.string(),
                         std::string(action) + " \"" + path.string() + "\" : " + std::strerror(error), error);
}

} // namespace

DiskFile::~DiskFile()
{
    if (stream_)
        std::fclose(stream_);
}

bool DiskFile::TryOpen(const std::filesystem::path& path, Mode mode)
{
    // The object can be opened again: a stream left from an earlier opening is closed before the
    // new one takes its place.
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    path_ = path;
    lastWasWrite_ = false;
    switch (mode) {
    case Mode::Read: {
        // Only a regular file is read: a pipe would block, a device never end.
        const RegularFileOpening opening = OpenRegularFile(path.string());
        // The helper returns its error code in a field. It is put into errno because Open builds
        // its exception from there, so a folder, for example, is reported as EISDIR.
        if (opening.descriptor < 0) {
            errno = opening.error;
            break;
        }
        const int descriptor = opening.descriptor;
        stream_ = fdopen(descriptor, "rb");
        // fdopen takes over the descriptor only when it succeeds; otherwise it still has to be
        // closed here.
        if (!stream_)
            ::close(descriptor);
        break;
    }
    case Mode::Write:
        stream_ = std::fopen(path.c_str(), "wb");
        break;
    case Mode::ReadWrite:
        stream_ = std::fopen(path.c_str(), "r+b");
        break;
    case Mode::Update:
        // "r+b" comes first because "w+b" would empty an existing file. Creation follows only when
        // the file is missing, so a refused permission stays an error.
        stream_ = std::fopen(path.c_str(), "r+b");
        if (!stream_ && errno == ENOENT)
            stream_ = std::fopen(path.c_str(), "w+b");
        break;
    }
    if (stream_) {
        // A folder opens for reading on Linux; as a file it is unusable.
        struct stat info {};
        if (fstat(fileno(stream_), &info) == 0 && S_ISDIR(info.st_mode)) {
            std::fclose(stream_);
            stream_ = nullptr;
            // Set after fclose, which may itself change errno.
            errno = EISDIR;
        }
    }
    return stream_ != nullptr;
}

void DiskFile::Open(const std::filesystem::path& path, Mode mode)
{
    if (!TryOpen(path, mode))
        throw Failure(path, "Impossible d'ouvrir le fichier");
}

void DiskFile::Close()
{
    if (!stream_)
        return;
    // stream_ is cleared first because the stream is gone even when fclose fails; otherwise the
    // destructor would close it a second time.
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (std::fclose(stream) != 0)
        throw Failure(path_, "Erreur d'écriture du fichier");
}

void DiskFile::RequireOpen() const
{
    if (!stream_)
        throw FileException(path_.string(), "Fichier non ouvert : \"" + path_.string() + "\"");
}

std::size_t DiskFile::Read(void* buffer, std::size_t count)
{
    RequireOpen();
    // C requires a flush or a seek before input may follow output on the same stream.
    if (lastWasWrite_) {
        std::fflush(stream_);
        lastWasWrite_ = false;
    }
    const std::size_t done = std::fread(buffer, 1, count, stream_);
    // A short count alone means the end of the file; only the stream's error flag makes it a
    // failure.
    if (done < count && std::ferror(stream_)) {
        std::clearerr(stream_);
        throw Failure(path_, "Erreur de lecture du fichier");
    }
    return done;
}

void DiskFile::Write(const void* buffer, std::size_t count)
{
    RequireOpen();
    if (!lastWasWrite_) {
        // The C library wants a seek between a read and a write.
        std::fseek(stream_, 0, SEEK_CUR);
        lastWasWrite_ = true;
    }
    if (count != 0 && std::fwrite(buffer, 1, count, stream_) != count) {
        std::clearerr(stream_);
        throw Failure(path_, "Erreur d'écriture du fichier");
    }
}

uint64_t DiskFile::Seek(int64_t offset, SeekFrom from)
{
    RequireOpen();
    const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    if (fseeko(stream_, static_cast<off_t>(offset), whence) != 0)
        throw Failure(path_, "Positionnement impossible dans le fichier");
    // The seek already separates the two directions, so a Read that follows needs no flush.
    lastWasWrite_ = false;
    return GetPosition();
}

uint64_t DiskFile::GetPosition() const
{
    RequireOpen();
    const off_t position = ftello(stream_);
    if (position < 0)
        throw Failure(path_, "Position inconnue dans le fichier");
    return static_cast<uint64_t>(position);
}

uint64_t DiskFile::GetLength() const
{
    RequireOpen();
    // fstat sees only what has reached the system: with 100 bytes on disk and 20 appended ones
    // still buffered, it would give 100 instead of 120.
    if (lastWasWrite_)
        std::fflush(stream_);
    struct stat info {};
    if (fstat(fileno(stream_), &info) != 0)
        throw Failure(path_, "Longueur inconnue du fichier");
    return static_cast<uint64_t>(info.st_size);
}

void DiskFile::Flush()
{
    RequireOpen();
    if (std::fflush(stream_) != 0)
        throw Failure(path_, "Erreur d'écriture du fichier");
}

} // namespace plat
