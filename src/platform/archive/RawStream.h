#pragma once
// Plain binary values on a file, without the archive's object and string forms: the raw
// clipboard streams of the elements ("DEB" ... "FIN" blocks). Values are little-endian with
// their in-memory width. Every read is exact (a short read throws ArchiveException with
// EndOfFile) and every skip is checked against what is left of the file.

#include "platform/archive/File.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class RawStream {
public:
    explicit RawStream(File& file) : file_(file) {}

    File& GetFile() { return file_; }

    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteByte(uint8_t value);
    void WriteBytes(const void* bytes, std::size_t count) { file_.Write(bytes, count); }
    // Writes the three bytes of a block marker such as "DEB" or "FIN" (no terminator).
    void WriteMarker(std::string_view marker) { file_.Write(marker.data(), marker.size()); }

    int32_t ReadInt32();
    uint32_t ReadUInt32();
    float ReadFloat();
    double ReadDouble();
    uint8_t ReadByte();
    void ReadBytes(void* bytes, std::size_t count);
    // Reads a marker of `length` bytes (3 for "DEB"/"FIN").
    std::string ReadMarker(std::size_t length = 3);
    // Steps over `count` bytes; more than the file holds is ArchiveException (EndOfFile).
    void Skip(uint64_t count);
    // The number of bytes the last read or skip consumed.
    std::size_t LastReadCount() const { return lastReadCount_; }

private:
    File& file_;
    std::size_t lastReadCount_ = 0;
};

} // namespace plat
