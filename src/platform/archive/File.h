#pragma once
// A binary file seen as a stream of bytes with a position: what an archive reads from and
// writes to, and what the raw clipboard streams use directly. Concrete kinds: DiskFile (a
// file on disk), MemoryFile (a growable buffer) and AtomicFile (a file that replaces its
// target only when complete).

#include <cstddef>
#include <cstdint>

namespace plat {

class File {
public:
    enum class SeekFrom { Begin, Current, End };

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    virtual ~File() = default;

    // Reads up to `count` bytes; returns the number read, fewer only at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes all `count` bytes or throws plat::FileException.
    virtual void Write(const void* buffer, std::size_t count) = 0;
    // Moves the position; returns the new position. A position before the start throws
    // plat::FileException.
    virtual uint64_t Seek(int64_t offset, SeekFrom from) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual uint64_t GetLength() const = 0;
    // Hands buffered bytes to the system. Does not make them durable.
    virtual void Flush() {}

    // Bytes between the position and the end of the file.
    uint64_t BytesRemaining() const
    {
        const uint64_t length = GetLength(), position = GetPosition();
        return position < length ? length - position : 0;
    }
};

} // namespace plat
