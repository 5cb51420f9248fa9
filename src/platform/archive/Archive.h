#pragma once
// The binary archive of the document file and of every archive-based file (clipboard exchange
// file, logo groups, palettes, templates, rulers). Byte for byte the classic framework form:
//
// - integers and reals little-endian, fixed width;
// - strings: a length (one byte below 255; else 0xFF + uint16 below 0xFFFE; else 0xFF, 0xFFFF
//   + uint32), then Windows-1252 bytes without terminator; UTF-8 in memory. The UTF-16 form
//   (0xFF, 0xFFFE, then a length in units) is accepted on reading;
// - counts: uint16, or 0xFFFF + uint32;
// - objects: 0 for null; 0xFFFF + schema + name for the first object of a class; 0x8000|index
//   (or 0x7FFF + 0x80000000|index) for a later object of a stored class; index (or 0x7FFF +
//   uint32) for an object stored before. Classes and objects share one index sequence per
//   archive, starting at 1.
//
// Every length and count read is checked against the bytes left in the file before anything
// is allocated. Errors are plat::ArchiveException (and plat::FileException from the file).

#include "platform/Errors.h"
#include "platform/archive/File.h"
#include "platform/archive/Serializable.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {

class Archive {
public:
    enum class Mode { Store, Load };

    // The archive works on `file`, which must outlive it. `document` is the document the
    // stored objects belong to; readers reach it through GetDocument().
    Archive(File& file, Mode mode, void* document = nullptr);
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive();

    bool IsStoring() const { return mode_ == Mode::Store; }
    bool IsLoading() const { return mode_ == Mode::Load; }

    void SetDocument(void* document) { document_ = document; }
    void* GetDocument() const { return document_; }
    template <typename T> T* GetDocumentAs() const { return static_cast<T*>(document_); }

    // The file beneath, for the records that step back or seek. Call Flush() first. While
    // loading, this is the archive's own buffered view of it: reads, seeks and positions
    // there keep in step with the archive's.
    File& GetFile();
    // Brings the file's position in line with what the archive has read or written.
    void Flush();
    // Ends the archive's work on the file (flushes); the file itself stays open.
    void Close() { Flush(); }

    // Bytes left to read in the file.
    uint64_t BytesRemaining() const { return Source().BytesRemaining(); }
    // Throws ArchiveException (EndOfFile) when fewer than `bytes` bytes are left.
    void RequireBytes(uint64_t bytes) const;

    // ---- plain values
    void WriteInt8(int8_t value) { WriteRaw(&value, 1); }
    void WriteByte(uint8_t value) { WriteRaw(&value, 1); }
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBytes(const void* bytes, std::size_t count) { WriteRaw(bytes, count); }

    int8_t ReadInt8();
    uint8_t ReadByte();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    float ReadFloat();
    double ReadDouble();
    // Reads exactly `count` bytes or throws ArchiveException (EndOfFile).
    void ReadBytes(void* bytes, std::size_t count);
    // Reads a block of `count` bytes, checked against what is left before allocating.
    std::vector<uint8_t> ReadByteBlock(uint64_t count);
    // Reads up to `count` bytes; returns how many were read (the framework's plain Read).
    std::size_t Read(void* bytes, std::size_t count);

    // ---- strings (UTF-8 in memory, Windows-1252 in the file)
    void WriteString(std::string_view utf8);
    std::string ReadString();

    // ---- counts
    void WriteCount(uint32_t count);
    // Reads a count. Every item takes at least one byte, so a count larger than the bytes
    // left is ArchiveException (EndOfFile): a damaged count never sizes an allocation.
    uint32_t ReadCount() { return ReadCountChecked(1); }
    // Reads a count and checks that `count * minBytesPerItem` bytes are left.
    uint32_t ReadCountChecked(std::size_t minBytesPerItem);

    // ---- maps: the framework's map of 32-bit keys to 32-bit values (count, then key, value
    // pairs). Reading adds to `map`; a later pair replaces an earlier one for the same key.
    void WriteMap(const std::map<uint32_t, uint32_t>& map);
    void ReadMap(std::map<uint32_t, uint32_t>& map);

    // ---- objects
    // Writes null, a reference to an object stored earlier in this archive, or the object's
    // class (when new to the archive) followed by its data.
    void WriteObject(const Serializable* object);
    // Makes room in the record of stored objects for `count` objects, so that storing them
    // never waits for the record to grow.
    void ReserveObjects(std::size_t count) { storedObjects_.reserve(count); }
    // Reads one object record. A new object is created by its registered class, given to
    // its Serialize() and returned; the caller owns it (`*isNew` = true). A reference to
    // an object read earlier returns that object (`*isNew` = false), owned elsewhere. Null
    // gives nullptr. An unknown class name is ArchiveException (BadClass); a schema that a
    // non-versionable class does not know is BadSchema; an index never stored is BadIndex.
    Serializable* ReadObjectPointer(bool* isNew = nullptr);
    // Reads one new object of class T (or derived) and hands over its ownership. Null gives
    // nullptr. An object of another class is BadClass; a back reference is BadIndex (it
    // cannot be owned twice).
    template <typename T> std::unique_ptr<T> ReadObject()
    {
        return std::unique_ptr<T>(static_cast<T*>(
            ReadOwnedObject([](Serializable* object) { return dynamic_cast<T*>(object) != nullptr; })));
    }

    // The schema stored for the object being read: the real value on the first call inside
    // the object's Serialize(), -1 on every later call (and outside a read).
    int32_t GetObjectSchema();

    // ---- stream operators for the fixed-width types and strings
    // clang-format off
    Archive& operator<<(int8_t v) { WriteInt8(v); return *this; }
    Archive& operator<<(uint8_t v) { WriteByte(v); return *this; }
    Archive& operator<<(int16_t v) { WriteInt16(v); return *this; }
    Archive& operator<<(uint16_t v) { WriteUInt16(v); return *this; }
    Archive& operator<<(int32_t v) { WriteInt32(v); return *this; }
    Archive& operator<<(uint32_t v) { WriteUInt32(v); return *this; }
    Archive& operator<<(float v) { WriteFloat(v); return *this; }
    Archive& operator<<(double v) { WriteDouble(v); return *this; }
    Archive& operator<<(std::string_view v) { WriteString(v); return *this; }
    Archive& operator<<(const std::string& v) { WriteString(v); return *this; }
    Archive& operator<<(const char* v) { WriteString(v); return *this; }
    // No implicit widths: a bool or a plain char must be written with an explicit type.
    Archive& operator<<(bool) = delete;
    Archive& operator<<(char) = delete;
    Archive& operator<<(long) = delete;
    Archive& operator<<(unsigned long) = delete;

    Archive& operator>>(int8_t& v) { v = ReadInt8(); return *this; }
    Archive& operator>>(uint8_t& v) { v = ReadByte(); return *this; }
    Archive& operator>>(int16_t& v) { v = ReadInt16(); return *this; }
    Archive& operator>>(uint16_t& v) { v = ReadUInt16(); return *this; }
    Archive& operator>>(int32_t& v) { v = ReadInt32(); return *this; }
    Archive& operator>>(uint32_t& v) { v = ReadUInt32(); return *this; }
    Archive& operator>>(float& v) { v = ReadFloat(); return *this; }
    Archive& operator>>(double& v) { v = ReadDouble(); return *this; }
    Archive& operator>>(std::string& v) { v = ReadString(); return *this; }
    // clang-format on

private:
    using ClassCheck = bool (*)(Serializable*);

    void WriteRaw(const void* bytes, std::size_t count);
    void ReadRaw(void* bytes, std::size_t count);
    void RequireStoring() const;
    void RequireLoading() const;
    uint32_t NextIndex();
    void WriteClass(const ClassInfo& info);
    Serializable* ReadOwnedObject(ClassCheck check);
    Serializable* ReadObjectRecord(bool* isNew, ClassCheck check);
    uint64_t ReadStringLength(bool& wide);

    // Loading reads the file a block at a time through this buffer.
    class ReadBuffer;
    const File& Source() const;
    File& Source();

    File& file_;
    std::unique_ptr<ReadBuffer> reader_;
    Mode mode_;
    void* document_;

    // Storing: index of each class and object already written.
    std::unordered_map<const ClassInfo*, uint32_t> storedClasses_;
    std::unordered_map<const Serializable*, uint32_t> storedObjects_;
    // Loading: what each index stands for (index 0 is null).
    struct LoadedEntry {
        const ClassInfo* classInfo = nullptr; // set for a class entry
        uint16_t schema = 0;                  // stored schema of a class entry
        Serializable* object = nullptr;       // set for an object entry
    };
    std::vector<LoadedEntry> loaded_;
    uint32_t nextIndex_ = 1;
    int32_t objectSchema_ = -1;
};

} // namespace plat
