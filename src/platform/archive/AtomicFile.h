#pragma once
// A file that replaces its target only when it is complete. The bytes go to a temporary file
// in the target's folder; Commit() makes them durable and renames the temporary file over
// the target. Destroyed without Commit() (an error, a crash), it leaves the target as it was.
// The new file gets its permissions from fchmod at once, never through the process's creation
// mask, so that files other threads create meanwhile keep theirs.

#include "platform/archive/File.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace plat {

struct AtomicFileOptions {
    // The permissions of the file; unset: those of the file it replaces, or for a new file
    // 0666 less the creation mask.
    std::optional<mode_t> mode{};
    // True (files written into folders the program does not own: downloads): a link in the
    // target's place is refused. False: the file a link points to is replaced, not the link.
    bool refuseLinks = false;
};

class AtomicFile : public File {
public:
    // Creates the temporary file; throws plat::FileException when it cannot, or when the
    // options refuse a link found in the target's place.
    explicit AtomicFile(const std::filesystem::path& target, AtomicFileOptions options = {});
    ~AtomicFile() override;

    // Flushes, syncs and renames over the target. Throws plat::FileException on failure,
    // in which case the target is untouched and the temporary file is removed.
    void Commit();
    // Drops what was written; the target is untouched.
    void Discard();

    const std::filesystem::path& GetTarget() const { return target_; }
    const std::filesystem::path& GetTemporaryPath() const { return temporary_; }

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    uint64_t Seek(int64_t offset, SeekFrom from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    void Flush() override;

    // Writes `bytes` to `target` in one atomic replacement.
    static void WriteWhole(const std::filesystem::path& target, const void* bytes, std::size_t size,
                           AtomicFileOptions options = {});

    // The process's creation mask, read without changing it (changing it, even for an
    // instant, would give a file another thread creates then the wrong permissions).
    static mode_t CreationMask();
    // The permissions a new file gets: 0666 less the creation mask.
    static mode_t NewFileMode() { return 0666 & ~CreationMask(); }

private:
    void RequireOpen() const;
    void WritePending();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    uint64_t position_ = 0;
    uint64_t length_ = 0;
    // Bytes written but not yet handed to the system, starting at pendingStart_.
    std::vector<uint8_t> pending_;
    uint64_t pendingStart_ = 0;
};

} // namespace plat
