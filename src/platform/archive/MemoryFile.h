#pragma once
// A file held in memory: the buffer grows as it is written past its end.

#include "platform/archive/File.h"

#include <cstdint>
#include <vector>

namespace plat {

class MemoryFile : public File {
public:
    MemoryFile() = default;
    // Starts with these bytes, position at the start.
    explicit MemoryFile(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    uint64_t Seek(int64_t offset, SeekFrom from) override;
    uint64_t GetPosition() const override { return position_; }
    uint64_t GetLength() const override { return data_.size(); }

    const std::vector<uint8_t>& Data() const { return data_; }
    // Takes the bytes out; the file is then empty.
    std::vector<uint8_t> Detach();

private:
    std::vector<uint8_t> data_;
    std::size_t position_ = 0;
};

} // namespace plat
