#pragma once
// Metafiles written byte by byte for the metafile reader's tests.

#include "platform/metafile/Metafile.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace metafiletest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void Put32(Bytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void Put32(Bytes& out, std::initializer_list<int32_t> values)
{
    for (int32_t value : values)
        Put32(out, static_cast<uint32_t>(value));
}

inline void PutText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

inline void Set32(Bytes& out, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// An enhanced metafile: the header, the records added, and the end record.
class EmfBuilder {
public:
    // A record of 32-bit parameters.
    EmfBuilder& Add(uint32_t type, std::initializer_list<int32_t> parameters)
    {
        Bytes bytes;
        Put32(bytes, parameters);
        return AddRaw(type, bytes);
    }
    // A record of parameter bytes, padded to a multiple of 4 bytes.
    EmfBuilder& AddRaw(uint32_t type, Bytes parameters)
    {
        while (parameters.size() % 4 != 0)
            parameters.push_back(0);
        Put32(records_, type);
        Put32(records_, static_cast<uint32_t>(8 + parameters.size()));
        records_.insert(records_.end(), parameters.begin(), parameters.end());
        ++recordCount_;
        return *this;
    }

    Bytes Build(bool withEnd = true) const
    {
        Bytes out;
        Put32(out, 1);                  // header record
        Put32(out, 88);                 // its size
        Put32(out, {0, 0, 100, 50});    // bounds, device units
        Put32(out, {0, 0, 2540, 1270}); // frame, 0.01 mm
        Put32(out, 0x464D4520);         // signature
        Put32(out, 0x10000);            // version
        Put32(out, 0);                  // total size, set below
        Put32(out, recordCount_ + (withEnd ? 2 : 1));
        Put16(out, 3); // handles
        Put16(out, 0);
        Put32(out, {0, 0, 0});   // description, palette
        Put32(out, {1024, 768}); // device pixels
        Put32(out, {320, 240});  // device millimetres
        out.insert(out.end(), records_.begin(), records_.end());
        if (withEnd) {
            Put32(out, 14);
            Put32(out, 20);
            Put32(out, {0, 16, 20});
        }
        Set32(out, 48, static_cast<uint32_t>(out.size()));
        return out;
    }

private:
    Bytes records_;
    uint32_t recordCount_ = 0;
};

// A Windows metafile with the placeable header (or without it): the records added, then the
// end record.
class WmfBuilder {
public:
    // A record of 16-bit parameter words.
    WmfBuilder& Add(uint16_t function, std::initializer_list<int32_t> words)
    {
        Bytes bytes;
        for (int32_t word : words)
            Put16(bytes, static_cast<uint32_t>(word));
        return AddRaw(function, bytes);
    }
    // A record of parameter bytes, padded to whole words.
    WmfBuilder& AddRaw(uint16_t function, Bytes parameters)
    {
        if (parameters.size() % 2 != 0)
            parameters.push_back(0);
        Put32(records_, static_cast<uint32_t>(3 + parameters.size() / 2));
        Put16(records_, function);
        records_.insert(records_.end(), parameters.begin(), parameters.end());
        return *this;
    }

    Bytes Build(bool placeable = true, bool withEnd = true) const
    {
        Bytes out;
        if (placeable) {
            Put32(out, 0x9AC6CDD7);
            Put16(out, 0);                        // handle
            for (int32_t v : {-100, 0, 900, 500}) // bounding box
                Put16(out, static_cast<uint32_t>(v));
            Put16(out, 1000); // units per inch
            Put32(out, 0);
            uint16_t checksum = 0;
            for (std::size_t i = 0; i < 20; i += 2)
                checksum ^= static_cast<uint16_t>(out[i] | out[i + 1] << 8);
            Put16(out, checksum);
        }
        const std::size_t start = out.size();
        Put16(out, 1);     // in memory
        Put16(out, 9);     // header words
        Put16(out, 0x300); // version
        Put32(out, 0);     // size in words, set below
        Put16(out, 4);     // objects
        Put32(out, 0);     // largest record
        Put16(out, 0);
        out.insert(out.end(), records_.begin(), records_.end());
        if (withEnd) {
            Put32(out, 3);
            Put16(out, 0);
        }
        Set32(out, start + 6, static_cast<uint32_t>((out.size() - start) / 2));
        return out;
    }

private:
    Bytes records_;
};

// Every record the reader hands out, in order.
inline std::vector<plat::metafile::Record> PlayAll(const plat::metafile::Metafile& metafile)
{
    std::vector<plat::metafile::Record> records;
    metafile.Play([&records](const plat::metafile::Record& record) {
        records.push_back(record);
        return true;
    });
    return records;
}

} // namespace metafiletest
