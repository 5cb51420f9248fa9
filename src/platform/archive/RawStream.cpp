/*
 * Moves fixed-width values between memory and a File, copying their bytes as they lie in memory.
 * The typed reads and ReadMarker go through ReadBytes, which turns a short read into an
 * ArchiveException, so a caller never receives a partly filled value.
 */
#include "platform/archive/RawStream.h"

#include "platform/Errors.h"

namespace plat {

namespace {

[[noreturn]] void FailEndOfFile()
{
    throw ArchiveException(ArchiveException::Cause::EndOfFile, "Fin de fichier inattendue.");
}

} // namespace

void RawStream::WriteInt32(int32_t value)
{
    file_.Write(&value, sizeof value);
}
void RawStream::WriteUInt32(uint32_t value)
{
    file_.Write(&value, sizeof value);
}
void RawStream::WriteFloat(float value)
{
    file_.Write(&value, sizeof value);
}
void RawStream::WriteDouble(double value)
{
    file_.Write(&value, sizeof value);
}
void RawStream::WriteByte(uint8_t value)
{
    file_.Write(&value, sizeof value);
}

void RawStream::ReadBytes(void* bytes, std::size_t count)
{
    // Stored before the check, so after an exception LastReadCount() still tells how many bytes
    // arrived: 2 when an int32 meets the last 2 bytes.
    lastReadCount_ = file_.Read(bytes, count);
    if (lastReadCount_ != count)
        FailEndOfFile();
}

int32_t RawStream::ReadInt32()
{
    int32_t value;
    ReadBytes(&value, sizeof value);
    return value;
}

uint32_t RawStream::ReadUInt32()
{
    uint32_t value;
    ReadBytes(&value, sizeof value);
    return value;
}

float RawStream::ReadFloat()
{
    float value;
    ReadBytes(&value, sizeof value);
    return value;
}

double RawStream::ReadDouble()
{
    double value;
    ReadBytes(&value, sizeof value);
    return value;
}

uint8_t RawStream::ReadByte()
{
    uint8_t value;
    ReadBytes(&value, sizeof value);
    return value;
}

std::string RawStream::ReadMarker(std::size_t length)
{
    std::string marker(length, '\0');
    ReadBytes(marker.data(), length);
    return marker;
}

void RawStream::Skip(uint64_t count)
{
    // Checked beforehand because a seek may succeed past the end, as it does in MemoryFile.
    if (file_.BytesRemaining() < count)
        FailEndOfFile();
    file_.Seek(static_cast<int64_t>(count), File::SeekFrom::Current);
    lastReadCount_ = static_cast<std::size_t>(count);
}

} // namespace plat
