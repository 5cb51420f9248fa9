#pragma once
// Little-endian byte strings written out by hand, to compare element records and clipboard
// streams against.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class RecordBytes {
public:
    RecordBytes& I32(int32_t v) { return Raw(&v, 4); }
    RecordBytes& U32(uint32_t v) { return Raw(&v, 4); }
    RecordBytes& U16(uint16_t v) { return Raw(&v, 2); }
    RecordBytes& U8(uint8_t v) { return Raw(&v, 1); }
    RecordBytes& F32(float v) { return Raw(&v, 4); }
    RecordBytes& F64(double v) { return Raw(&v, 8); }
    RecordBytes& Text(std::string_view text) { return Raw(text.data(), text.size()); }
    RecordBytes& Append(const RecordBytes& other)
    {
        bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
        return *this;
    }
    // The header of the first object of a class in an archive: new-class tag, schema, name.
    RecordBytes& ClassHeader(uint16_t schema, std::string_view name)
    {
        return U16(0xFFFF).U16(schema).U16(static_cast<uint16_t>(name.size())).Text(name);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    RecordBytes& Raw(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
        return *this;
    }
    std::vector<uint8_t> bytes_;
};
