#pragma once
// A file on disk. Opening failures and write errors throw plat::FileException with the path.

#include "platform/archive/File.h"

#include <cstdio>
#include <filesystem>

namespace plat {

class DiskFile : public File {
public:
    enum class Mode {
        Read,      // existing file, read only
        Write,     // created, or emptied when it exists; write only
        ReadWrite, // existing file, read and write, position at the start
        Update,    // created when missing, kept when it exists; read and write from the start
    };

    DiskFile() = default;
    DiskFile(const std::filesystem::path& path, Mode mode) { Open(path, mode); }
    ~DiskFile() override;

    // Throws plat::FileException when the file cannot be opened.
    void Open(const std::filesystem::path& path, Mode mode);
    // Returns false instead of throwing.
    bool TryOpen(const std::filesystem::path& path, Mode mode);
    // Closes the file; a write error that surfaces here throws plat::FileException.
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }
    const std::filesystem::path& GetPath() const { return path_; }

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    uint64_t Seek(int64_t offset, SeekFrom from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    void Flush() override;

private:
    void RequireOpen() const;

    std::FILE* stream_ = nullptr;
    std::filesystem::path path_;
    bool lastWasWrite_ = false;
};

} // namespace plat
