#pragma once
// Inside the metafile reader: bounds-checked reading of one record's bytes and the decoders
// of the two record formats. Not for use outside src/platform/metafile.

#include "platform/metafile/MetafileRecord.h"
#include "platform/text/Text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <vector>

namespace plat::metafile::detail {

// Refusals of a damaged metafile (plat::ArchiveException).
[[noreturn]] void FailDamaged(const std::string& what);
[[noreturn]] void FailTruncated(const std::string& what);

// The bytes of one record, read little-endian at offsets from the record's start. A read
// past the record's end refuses the metafile: a record never lends bytes from the next.
class RecordBytes {
public:
    RecordBytes(std::span<const uint8_t> bytes, std::size_t fileOffset, uint32_t storedType)
        : bytes_(bytes), fileOffset_(fileOffset), storedType_(storedType)
    {
    }

    std::size_t Size() const { return bytes_.size(); }
    std::span<const uint8_t> Bytes() const { return bytes_; }

    // Refuses the metafile unless `count` bytes from `at` lie inside the record.
    void Require(std::size_t at, uint64_t count) const;
    [[noreturn]] void Damaged(const std::string& what) const;

    uint8_t U8(std::size_t at) const;
    uint16_t U16(std::size_t at) const;
    int16_t I16(std::size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(std::size_t at) const;
    int32_t I32(std::size_t at) const { return static_cast<int32_t>(U32(at)); }
    float F32(std::size_t at) const;
    Point PointAt(std::size_t at) const { return {I32(at), I32(at + 4)}; }
    Point Point16At(std::size_t at) const { return {I16(at), I16(at + 2)}; }
    Rect RectAt(std::size_t at) const { return {I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }

private:
    std::span<const uint8_t> bytes_;
    std::size_t fileOffset_;
    uint32_t storedType_;
};

// Decodes one enhanced metafile record (its bytes from the type field on).
void DecodeEnhancedRecord(const RecordBytes& bytes, Record& record);

// Decodes the records of one Windows metafile in order; it keeps the object table, since a
// Windows metafile names its objects by the slot they took.
class WindowsRecordDecoder {
public:
    // The object table holds as many slots as the header announces; an object created while
    // every slot is taken is not made, as the system that plays the metafile does.
    explicit WindowsRecordDecoder(uint16_t objectCount = 0xFFFF) : slotsInUse_(objectCount) {}

    // Decodes one Windows metafile record (its bytes from the size field on).
    void Decode(const RecordBytes& bytes, uint16_t function, Record& record);

private:
    // The lowest free slot, or nothing when the table is full.
    std::optional<uint32_t> TakeSlot();
    void FreeSlot(uint32_t slot);
    // Gives the created object of the record the lowest free slot, or leaves the record as
    // one the program does not convert when the table is full.
    void TakeSlotFor(Record& record);

    std::vector<bool> slotsInUse_;
    // The freed slots below `nextUnused_`, lowest first, so that each object finds its slot
    // without a walk of the table.
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> freed_;
    uint32_t nextUnused_ = 0;
};

// A picture from its bitmap information block and pixels; with no pixel span given, the
// pixels follow the information block in `info` (a packed picture). Absent when the picture
// is not complete (see Blit::dib).
std::optional<Dib> MakeDib(std::span<const uint8_t> info, std::optional<std::span<const uint8_t>> bits,
                           uint32_t colorUsage);

// Text conversions.
using plat::text::Utf16ToUtf8;
std::u16string Cp1252ToUtf16(std::string_view bytes);
// Fills a font record's face name with the Windows-1252 form of the wide face name.
void SetFaceName(gdi::FontRecord& record, std::u16string_view faceName);

} // namespace plat::metafile::detail
