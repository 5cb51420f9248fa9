#include "platform/metafile/MetafileDecode.h"

#include "platform/Errors.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat::metafile::detail {

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitFields = 3;
constexpr uint32_t kBiAlphaBitFields = 6;
constexpr uint32_t kInfoHeaderSize = 40;
// A picture larger than this many pixels is not taken from a metafile: a compressed picture
// could otherwise announce any size in a few bytes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

uint32_t ReadU32(std::span<const uint8_t> bytes, std::size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t ReadU16(std::span<const uint8_t> bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

void FailDamaged(const std::string& what)
{
    throw ArchiveException(ArchiveException::Cause::Damaged, "Métafichier endommagé : " + what);
}

void FailTruncated(const std::string& what)
{
    throw ArchiveException(ArchiveException::Cause::EndOfFile, "Métafichier tronqué : " + what);
}

void RecordBytes::Damaged(const std::string& what) const
{
    FailDamaged("l'enregistrement de type " + std::to_string(storedType_) + " à l'octet " +
                std::to_string(fileOffset_) + " " + what + ".");
}

void RecordBytes::Require(std::size_t at, uint64_t count) const
{
    if (at > bytes_.size() || count > bytes_.size() - at)
        Damaged("est plus court que son contenu");
}

uint8_t RecordBytes::U8(std::size_t at) const
{
    Require(at, 1);
    return bytes_[at];
}

uint16_t RecordBytes::U16(std::size_t at) const
{
    Require(at, 2);
    return ReadU16(bytes_, at);
}

uint32_t RecordBytes::U32(std::size_t at) const
{
    Require(at, 4);
    return ReadU32(bytes_, at);
}

float RecordBytes::F32(std::size_t at) const
{
    const uint32_t raw = U32(at);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

std::optional<Dib> MakeDib(std::span<const uint8_t> info, std::optional<std::span<const uint8_t>> bits,
                           uint32_t colorUsage)
{
    if (info.size() < kInfoHeaderSize)
        return std::nullopt;
    Dib dib;
    dib.headerSize = ReadU32(info, 0);
    // Only the information header and its later, longer forms; the old core header of OS/2
    // pictures has other field widths.
    if (dib.headerSize < kInfoHeaderSize || dib.headerSize > info.size())
        return std::nullopt;
    dib.width = static_cast<int32_t>(ReadU32(info, 4));
    dib.height = static_cast<int32_t>(ReadU32(info, 8));
    dib.planes = ReadU16(info, 12);
    dib.bitCount = ReadU16(info, 14);
    dib.compression = ReadU32(info, 16);
    dib.imageSize = ReadU32(info, 20);
    dib.xPelsPerMeter = static_cast<int32_t>(ReadU32(info, 24));
    dib.yPelsPerMeter = static_cast<int32_t>(ReadU32(info, 28));
    dib.colorsUsed = ReadU32(info, 32);
    dib.colorsImportant = ReadU32(info, 36);

    switch (dib.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return std::nullopt;
    }
    const uint64_t rows = static_cast<uint64_t>(std::abs(static_cast<int64_t>(dib.height)));
    if (dib.width <= 0 || rows == 0 || static_cast<uint64_t>(dib.width) * rows > kMaxPixels)
        return std::nullopt;

    uint64_t tableBytes = 0;
    if (dib.bitCount <= 8) {
        // Palette indices name the colours of a palette the metafile selected elsewhere; the
        // picture cannot be rebuilt from the record alone.
        if (colorUsage != 0)
            return std::nullopt;
        const uint32_t full = 1u << dib.bitCount;
        dib.colorCount = dib.colorsUsed != 0 && dib.colorsUsed < full ? dib.colorsUsed : full;
        tableBytes = uint64_t(dib.colorCount) * 4;
    } else if (dib.headerSize == kInfoHeaderSize && dib.compression == kBiBitFields) {
        tableBytes = 12;
    } else if (dib.headerSize == kInfoHeaderSize && dib.compression == kBiAlphaBitFields) {
        tableBytes = 16;
    }
    const uint64_t infoBytes = dib.headerSize + tableBytes;
    if (infoBytes > info.size())
        return std::nullopt;
    const std::span<const uint8_t> pixels = bits ? *bits : info.subspan(static_cast<std::size_t>(infoBytes));

    uint64_t pixelBytes = pixels.size();
    if (dib.compression == kBiRgb || dib.compression == kBiBitFields ||
        dib.compression == kBiAlphaBitFields) {
        const uint64_t stride = (static_cast<uint64_t>(dib.width) * dib.bitCount + 31) / 32 * 4;
        pixelBytes = stride * rows;
        if (pixelBytes > pixels.size())
            return std::nullopt;
    }
    dib.info.assign(info.begin(), info.begin() + static_cast<std::ptrdiff_t>(infoBytes));
    dib.bits.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(pixelBytes));
    return dib;
}

std::u16string Cp1252ToUtf16(std::string_view bytes)
{
    // Every Windows-1252 character lies in the basic plane: one UTF-16 unit each.
    const std::string utf8 = plat::text::Cp1252ToUtf8(bytes);
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        if (lead < 0x80) {
            c = lead;
            i += 1;
        } else if (lead < 0xE0) {
            c = (lead & 0x1F) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            i += 2;
        } else {
            c = (lead & 0x0F) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
                (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
            i += 3;
        }
        out += static_cast<char16_t>(c);
    }
    return out;
}

void SetFaceName(gdi::FontRecord& record, std::u16string_view faceName)
{
    const std::string bytes = plat::text::Utf8ToCp1252(Utf16ToUtf8(faceName));
    std::memset(record.faceName, 0, sizeof record.faceName);
    std::memcpy(record.faceName, bytes.data(), std::min(bytes.size(), sizeof record.faceName - 1));
}

} // namespace plat::metafile::detail
