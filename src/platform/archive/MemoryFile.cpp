/*
 * Serves reads and writes from one vector with a single position, which both advance. The position
 * may lie beyond the data: Read then returns 0, and Write enlarges the vector first.
 */
#include "platform/archive/MemoryFile.h"

#include "platform/Errors.h"

#include <cstring>

namespace plat {

std::size_t MemoryFile::Read(void* buffer, std::size_t count)
{
    // The comparison comes first because the unsigned subtraction would wrap for a position past
    // the end.
    const std::size_t available = position_ < data_.size() ? data_.size() - position_ : 0;
    const std::size_t done = count < available ? count : available;
    if (done != 0)
        std::memcpy(buffer, data_.data() + position_, done);
    position_ += done;
    return done;
}

void MemoryFile::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    // With 10 bytes held and the position at 14, writing 4 resizes to 18, and bytes 10 to 13
    // become zeros.
    if (position_ + count > data_.size())
        data_.resize(position_ + count);
    std::memcpy(data_.data() + position_, buffer, count);
    position_ += count;
}

uint64_t MemoryFile::Seek(int64_t offset, SeekFrom from)
{
    const int64_t base = from == SeekFrom::Begin     ? 0
                         : from == SeekFrom::Current ? static_cast<int64_t>(position_)
                                                     : static_cast<int64_t>(data_.size());
    const int64_t target = base + offset;
    if (target < 0)
        throw FileException({}, "Positionnement avant le début du fichier en mémoire");
    // Seeking past the end is allowed; a later write fills the gap with zeros.
    position_ = static_cast<std::size_t>(target);
    return position_;
}

std::vector<uint8_t> MemoryFile::Detach()
{
    std::vector<uint8_t> bytes = std::move(data_);
    data_.clear();
    position_ = 0;
    return bytes;
}

} // namespace plat
