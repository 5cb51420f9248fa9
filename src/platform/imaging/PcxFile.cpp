// PCX files after the format's published definition: a header of 128 bytes (the maker byte 10,
// the version, the coding 1 for run lengths, the bits of a pixel in a plane, the window xmin,
// ymin, xmax, ymax as little-endian words, resolutions and a 16-colour palette, then at 65 the
// number of planes and at 66 the bytes of one plane's line), then the lines from the top, each
// line the bytes of every plane one after the other. A byte whose two high bits are set counts
// (its low six bits) the copies of the byte that follows; any other byte stands for itself. A
// 256-colour picture of version 5 ends with the byte 12 and 768 bytes of red, green and blue.

#include "platform/imaging/PcxFile.h"

#include <algorithm>
#include <vector>

namespace plat::imaging {

namespace {

constexpr std::size_t HeaderBytes = 128;
constexpr std::size_t PaletteBytes = 1 + 256 * 3;

uint32_t Word(std::string_view bytes, std::size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

// The 256-colour palette at the end of the file; nothing when the file has none.
std::optional<std::vector<PaletteEntry>> EndPalette(std::string_view bytes, const PcxHeader& header)
{
    if (header.planes != 1 || bytes.size() < HeaderBytes + PaletteBytes ||
        static_cast<uint8_t>(bytes[bytes.size() - PaletteBytes]) != 12)
        return std::nullopt;
    std::vector<PaletteEntry> palette(256);
    const std::size_t at = bytes.size() - PaletteBytes + 1;
    for (std::size_t i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(bytes[at + 3 * i + 2]), static_cast<uint8_t>(bytes[at + 3 * i + 1]),
                      static_cast<uint8_t>(bytes[at + 3 * i]), 0};
    return palette;
}

} // namespace

std::optional<PcxHeader> ReadPcxHeader(std::string_view bytes)
{
    if (bytes.size() < HeaderBytes || static_cast<uint8_t>(bytes[0]) != 10 || bytes[2] != 1)
        return std::nullopt;
    PcxHeader header;
    header.bitsPerPlane = static_cast<uint8_t>(bytes[3]);
    header.planes = static_cast<uint8_t>(bytes[65]);
    header.bytesPerPlaneLine = static_cast<int32_t>(Word(bytes, 66));
    const uint32_t xMin = Word(bytes, 4), yMin = Word(bytes, 6), xMax = Word(bytes, 8), yMax = Word(bytes, 10);
    if (xMax < xMin || yMax < yMin)
        return std::nullopt;
    header.width = static_cast<int32_t>(xMax - xMin + 1);
    header.height = static_cast<int32_t>(yMax - yMin + 1);
    if (header.bitsPerPlane != 8 || (header.planes != 1 && header.planes != 3) ||
        header.bytesPerPlaneLine < header.width)
        return std::nullopt;
    return header;
}

int LoadPcx(std::string_view bytes, Bitmap& bitmap, int32_t colorOrder)
{
    FreeBitmap(bitmap);
    const std::optional<PcxHeader> header = ReadPcxHeader(bytes);
    if (!header)
        return status::Failure;
    const std::optional<std::vector<PaletteEntry>> palette = EndPalette(bytes, *header);
    // The coded lines stop where the palette begins.
    const std::string_view coded =
        bytes.substr(HeaderBytes, bytes.size() - HeaderBytes - (palette ? PaletteBytes : 0));
    const std::size_t lineBytes = static_cast<std::size_t>(header->planes) * header->bytesPerPlaneLine;
    // Two bytes code at most 63: a file too short for the lines it declares is refused before
    // the picture is made.
    if (static_cast<uint64_t>(coded.size()) * 63 < static_cast<uint64_t>(lineBytes) * header->height * 2)
        return status::Failure;
    std::vector<uint8_t> line;
    try {
        line.resize(lineBytes);
    } catch (const std::bad_alloc&) {
        return status::NoMemory;
    }
    Bitmap fresh;
    const int32_t depth = header->BitmapDepth();
    if (const int result = CreateBitmap(fresh, header->width, header->height, depth,
                                        depth == 24 ? colorOrder : order::Bgr, perspective::TopLeft,
                                        palette ? &*palette : nullptr);
        result != status::Success)
        return result;
    // A run may go on into the next line, as some writers code them.
    std::size_t at = 0;
    uint32_t runLeft = 0;
    uint8_t runByte = 0;
    const bool rgb = colorOrder == order::Rgb;
    const std::size_t plane = static_cast<std::size_t>(header->bytesPerPlaneLine);
    for (int32_t y = 0; y < header->height; ++y) {
        for (std::size_t filled = 0; filled < lineBytes;) {
            if (runLeft == 0) {
                if (at >= coded.size())
                    return status::Failure; // fewer lines than declared: none is made up
                const auto byte = static_cast<uint8_t>(coded[at++]);
                if ((byte & 0xC0) == 0xC0) {
                    if (at >= coded.size())
                        return status::Failure;
                    runLeft = byte & 0x3F;
                    runByte = static_cast<uint8_t>(coded[at++]);
                    continue;
                }
                line[filled++] = byte;
                continue;
            }
            const std::size_t count = std::min<std::size_t>(runLeft, lineBytes - filled);
            std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(filled), count, runByte);
            filled += count;
            runLeft -= static_cast<uint32_t>(count);
        }
        uint8_t* row = fresh.Row(y);
        if (depth == 8) {
            std::copy_n(line.begin(), header->width, row);
            continue;
        }
        const uint8_t* red = line.data();
        const uint8_t* green = red + plane;
        const uint8_t* blue = green + plane;
        for (int32_t x = 0; x < header->width; ++x, row += 3) {
            row[0] = rgb ? red[x] : blue[x];
            row[1] = green[x];
            row[2] = rgb ? blue[x] : red[x];
        }
    }
    bitmap = std::move(fresh);
    return status::Success;
}

} // namespace plat::imaging
