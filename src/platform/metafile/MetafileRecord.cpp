/*
 * Turns decoded record values into portable forms: text into UTF-8, and a picture into the bytes
 * of a bitmap file, whose numbers are written low byte first.
 */
#include "platform/metafile/MetafileRecord.h"

#include "platform/text/Text.h"

namespace plat::metafile {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

} // namespace

std::string Text::ToUtf8() const
{
    if (!wide.empty())
        return plat::text::Utf16ToUtf8(wide);
    return plat::text::Cp1252ToUtf8(narrow);
}

std::vector<uint8_t> Dib::ToBmpFile() const
{
    constexpr uint32_t fileHeaderSize = 14;
    std::vector<uint8_t> out;
    out.reserve(fileHeaderSize + info.size() + bits.size());
    out.push_back('B');
    out.push_back('M');
    PutU32(out, static_cast<uint32_t>(fileHeaderSize + info.size() + bits.size()));
    PutU32(out, 0);
    // Offset of the pixels from the file's start: a 40-byte header with two 4-byte colours gives
    // 14 + 48 = 62.
    PutU32(out, static_cast<uint32_t>(fileHeaderSize + info.size()));
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

} // namespace plat::metafile
