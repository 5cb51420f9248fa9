#pragma once
// The pen, brush and font records that element files store and that device contexts take.
// Their layouts and flag values are those of the document files: fixed-width fields,
// little-endian on disk, colours as 0x00BBGGRR.

#include <cstdint>

namespace plat::gdi {

using Color = uint32_t; // 0x00BBGGRR

constexpr Color MakeColor(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr uint8_t RedOf(Color c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GreenOf(Color c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(Color c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// Pen style word: the low four bits are the line style, then the end cap, the join and the
// pen type.
namespace pen {
constexpr uint32_t Solid = 0;
constexpr uint32_t Dash = 1;
constexpr uint32_t Dot = 2;
constexpr uint32_t DashDot = 3;
constexpr uint32_t DashDotDot = 4;
constexpr uint32_t Null = 5;
constexpr uint32_t InsideFrame = 6;
constexpr uint32_t StyleMask = 0x0000000F;

constexpr uint32_t CapRound = 0x000;
constexpr uint32_t CapSquare = 0x100;
constexpr uint32_t CapFlat = 0x200;
constexpr uint32_t CapMask = 0xF00;

constexpr uint32_t JoinRound = 0x0000;
constexpr uint32_t JoinBevel = 0x1000;
constexpr uint32_t JoinMiter = 0x2000;
constexpr uint32_t JoinMask = 0xF000;

constexpr uint32_t Cosmetic = 0x00000;
constexpr uint32_t Geometric = 0x10000;
constexpr uint32_t TypeMask = 0xF0000;
} // namespace pen

namespace brush {
constexpr uint32_t Solid = 0;
constexpr uint32_t Null = 1; // also "hollow"
constexpr uint32_t Hatched = 2;

constexpr int32_t HatchHorizontal = 0;
constexpr int32_t HatchVertical = 1;
constexpr int32_t HatchForwardDiagonal = 2;
constexpr int32_t HatchBackwardDiagonal = 3;
constexpr int32_t HatchCross = 4;
constexpr int32_t HatchDiagonalCross = 5;
} // namespace brush

// A pen: style word, width (the second width member is kept as stored, unused), colour.
struct PenRecord {
    uint32_t style = pen::Solid;
    int32_t width = 0;
    int32_t widthY = 0;
    Color color = 0;
    friend bool operator==(const PenRecord&, const PenRecord&) = default;
};

// A brush: style, colour and hatch kind.
struct BrushRecord {
    uint32_t style = brush::Solid;
    Color color = 0;
    int32_t hatch = 0;
    friend bool operator==(const BrushRecord&, const BrushRecord&) = default;
};

// The 60-byte font record stored in documents: five 32-bit fields, eight bytes, and a
// 32-byte face name in Windows-1252, zero-terminated.
struct FontRecord {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {};
};
static_assert(sizeof(FontRecord) == 60, "the font record is stored as 60 bytes");

} // namespace plat::gdi
