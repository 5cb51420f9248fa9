// The gradient's record inside its shape's document record, and its block in the shape's raw
// clipboard stream. Sizes read from a record are checked against what the file still holds
// before anything is allocated.

#include "elements/RecordCodes.h"
#include "elements/SElem.h"
#include "elements/SGradient.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"
#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"
#include "settings/EventLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace imaging = plat::imaging;

namespace {

enum class Layout {
    None,    // the gradient has no record at this version
    Oldest,  // two colours, no angle, no mosaic, an embedded picture file
    Old,     // angle, two colours, an embedded picture file
    Short,   // angle, stops, rows without colour order, palette or resolution
    Current, // leading 0, angle, stops, rows with colour order, palette and resolution
};

// Versions 106 and 107 frame the shape exactly as 105 does, so the gradient inside them is
// read and written as at 105; writing nothing there would leave the shape's has-gradient flag
// announcing a record that does not follow.
Layout ReadLayout(int32_t version)
{
    if (version == 90 || (version >= 100 && version <= 107))
        return Layout::Current;
    if (version == 6 || version == 7 || version == 71 || version == 72 || version == 80)
        return Layout::Short;
    if (version >= 1 && version <= 5)
        return Layout::Old;
    if (version == 0)
        return Layout::Oldest;
    return Layout::None;
}

Layout WriteLayout(int32_t version)
{
    const Layout layout = ReadLayout(version);
    return layout == Layout::Current || (layout == Layout::Short && version > 7) ? layout : Layout::None;
}

bool RawBlockVersion(int32_t version)
{
    return version == 90 || (version >= 100 && version <= 107);
}

[[noreturn]] void Damaged(const char* what)
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged, what);
}

int64_t RowLength(int32_t width, int32_t bitsPerPixel)
{
    return (static_cast<int64_t>(width) * bitsPerPixel + 7) / 8;
}

bool KnownColourOrder(int32_t order)
{
    return order == imaging::order::Rgb || order == imaging::order::Bgr || order == imaging::order::Gray;
}

// Makes the picture of a record, or throws when the stored size cannot be a picture; `rowBytes`
// is what one stored row takes in the file, so that a record claiming more rows than the file
// holds is refused before the pixels are allocated.
void CreatePicture(imaging::Bitmap& image, int32_t width, int32_t height, int32_t bitsPerPixel,
                   int32_t colourOrder, int32_t rowOrder, const std::vector<imaging::PaletteEntry>* palette,
                   uint64_t bytesLeft, uint64_t rowBytes)
{
    const bool depth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
                       bitsPerPixel == 24 || bitsPerPixel == 32;
    if (!depth || width <= 0 || height <= 0 || !imaging::SizeAllowed(width, height, bitsPerPixel) ||
        !KnownColourOrder(colourOrder))
        Damaged("the picture of a gradient has an impossible size or format");
    if (static_cast<uint64_t>(height) * rowBytes > bytesLeft)
        throw plat::ArchiveException(plat::ArchiveException::Cause::EndOfFile,
                                     "the picture of a gradient is cut short");
    std::vector<imaging::PaletteEntry> entries;
    if (palette && bitsPerPixel <= 8 && colourOrder != imaging::order::Gray)
        entries.assign(palette->begin(), palette->begin() + (std::size_t{1} << bitsPerPixel));
    if (imaging::CreateBitmap(image, width, height, bitsPerPixel, colourOrder, rowOrder,
                              entries.empty() ? nullptr : &entries) != imaging::status::Success)
        Damaged("the picture of a gradient cannot be made");
}

std::vector<imaging::PaletteEntry> FullPalette(const imaging::Bitmap& image)
{
    std::vector<imaging::PaletteEntry> entries = image.palette;
    entries.resize(256);
    return entries;
}

template <typename Stream> void WritePalette(Stream& out, const imaging::Bitmap& image)
{
    for (const imaging::PaletteEntry& e : FullPalette(image)) {
        const uint8_t bytes[4] = {e.blue, e.green, e.red, 0};
        out.WriteBytes(bytes, 4);
    }
}

template <typename Stream> std::vector<imaging::PaletteEntry> ReadPalette(Stream& in)
{
    std::vector<imaging::PaletteEntry> entries(256);
    for (imaging::PaletteEntry& e : entries) {
        uint8_t bytes[4];
        in.ReadBytes(bytes, 4);
        e = {bytes[0], bytes[1], bytes[2], 0};
    }
    return entries;
}

// Whatever the picture's row order, row 0 of the record is its top row.
void WriteRows(plat::Archive& archive, const imaging::Bitmap& image)
{
    const auto length = static_cast<std::size_t>(RowLength(image.width, image.bitsPerPixel));
    for (int32_t y = 0; y < image.height; ++y) {
        archive.WriteCount(static_cast<uint32_t>(length));
        archive.WriteBytes(image.Row(y), length);
    }
}

void ReadRows(plat::Archive& archive, imaging::Bitmap& image)
{
    const auto length = static_cast<std::size_t>(RowLength(image.width, image.bitsPerPixel));
    for (int32_t y = 0; y < image.height; ++y) {
        const std::vector<uint8_t> row = archive.ReadByteBlock(archive.ReadCount());
        if (const std::size_t kept = std::min(length, row.size()); kept > 0)
            std::memcpy(image.Row(y), row.data(), kept);
    }
}

SGradient::ColorDisplay ReadStop(plat::RawStream& in)
{
    SGradient::ColorDisplay stop;
    stop.position = in.ReadDouble();
    stop.color = in.ReadUInt32();
    stop.tag = in.ReadInt32();
    return stop;
}

// Angles come back from 0 to 359 and the old code of the rectangular model as its own.
void Settle(int32_t& angle, int32_t& model)
{
    angle %= 360;
    if (angle < 0)
        angle += 360;
    if (model == 2)
        model = 4;
}

} // namespace

void SGradient::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        const int32_t version = CurrentRecordCodes().SaveAsCode;
        const Layout layout = WriteLayout(version);
        if (layout == Layout::None)
            return;
        if (layout == Layout::Current)
            archive << int32_t{0};
        archive << angle;
        archive.WriteCount(static_cast<uint32_t>(stops.size()));
        for (const ColorDisplay& stop : stops)
            archive << stop.position << stop.color << stop.tag;
        archive << level << model << mosaic;
        if (model == 5) {
            // Saves are written beside the document and renamed over it only when complete,
            // so the picture is always stored; only a gradient that lost its picture says so.
            const bool present = imaging::IsAllocated(image);
            archive << int32_t{present ? 1 : 0};
            if (present) {
                archive << tileWidth << tileHeight << image.width << image.height << image.bitsPerPixel;
                if (layout == Layout::Current) {
                    archive << image.colorOrder;
                    if (image.bitsPerPixel <= 8)
                        WritePalette(archive, image);
                    archive << image.xResolution << image.yResolution;
                }
                WriteRows(archive, image);
            }
        }
        if (model == 2)
            model = 4;
        return;
    }

    const Layout layout = ReadLayout(loadVersion);
    if (layout == Layout::Short || layout == Layout::Current) {
        if (layout == Layout::Current)
            archive.ReadInt32();
        angle = archive.ReadInt32();
        stops.resize(archive.ReadCountChecked(sizeof(ColorDisplay)));
        for (ColorDisplay& stop : stops) {
            stop.position = archive.ReadDouble();
            stop.color = archive.ReadUInt32();
            stop.tag = archive.ReadInt32();
        }
        if (stops.empty())
            LogEvent("Tableau des couleurs pour gradient Invalide car contient une couleur");
        level = archive.ReadInt32();
        model = archive.ReadInt32();
        mosaic = archive.ReadInt32();
        if (model == 5) {
            if (archive.ReadInt32() != 1) {
                model = 0;
            } else {
                tileWidth = archive.ReadInt32();
                tileHeight = archive.ReadInt32();
                const int32_t width = archive.ReadInt32();
                const int32_t height = archive.ReadInt32();
                const int32_t bitsPerPixel = archive.ReadInt32();
                int32_t colourOrder = imaging::order::Bgr;
                std::vector<imaging::PaletteEntry> palette;
                if (layout == Layout::Current) {
                    colourOrder = archive.ReadInt32();
                    if (bitsPerPixel <= 8)
                        palette = ReadPalette(archive);
                }
                const uint64_t resolutionBytes = layout == Layout::Current ? 8 : 0;
                const uint64_t left = archive.BytesRemaining();
                CreatePicture(image, width, height, bitsPerPixel, colourOrder, imaging::perspective::TopLeft,
                              palette.empty() ? nullptr : &palette,
                              left < resolutionBytes ? 0 : left - resolutionBytes,
                              2 + static_cast<uint64_t>(RowLength(width, bitsPerPixel)));
                if (layout == Layout::Current) {
                    const int32_t x = archive.ReadInt32();
                    const int32_t y = archive.ReadInt32();
                    imaging::SetResolution(image, x, y);
                }
                ReadRows(archive, image);
            }
        }
    } else if (layout == Layout::Old || layout == Layout::Oldest) {
        angle = layout == Layout::Old ? archive.ReadInt32() : 0;
        stops[1] = {0.0, archive.ReadUInt32(), 0};
        stops[2] = {100.0, archive.ReadUInt32(), 0};
        level = archive.ReadInt32();
        model = archive.ReadInt32();
        mosaic = layout == Layout::Old ? archive.ReadInt32() : 1;
        if (model == 5) {
            tileWidth = archive.ReadInt32();
            tileHeight = archive.ReadInt32();
            const int32_t bitsPerPixel = archive.ReadInt32();
            const int32_t colourOrder = archive.ReadInt32();
            const std::vector<uint8_t> file = archive.ReadByteBlock(archive.ReadUInt32());
            // The embedded picture file is decoded where it lies, never through a file on disk.
            if (!KnownColourOrder(colourOrder) ||
                imaging::LoadMemory(file.data(), file.size(), image, bitsPerPixel, colourOrder) !=
                    imaging::status::Success)
                model = 0;
        }
    }

    Settle(angle, model);
}

void SGradient::WriteRawStream(plat::File& file, int32_t /*option*/)
{
    plat::RawStream out(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    if (!RawBlockVersion(version)) {
        SElem::WriteRawBlockEnd(out);
        return;
    }
    // The block has no room to say that a picture is missing: such a gradient goes as linear,
    // as its document record reads back.
    const bool picture = model == 5 && imaging::IsAllocated(image);
    SElem::WriteRawBlockBegin(out, version);
    out.WriteInt32(angle);
    out.WriteInt32(static_cast<int32_t>(stops.size()));
    for (const ColorDisplay& stop : stops) {
        out.WriteDouble(stop.position);
        out.WriteUInt32(stop.color);
        out.WriteInt32(stop.tag);
    }
    out.WriteInt32(level);
    out.WriteInt32(model == 5 && !picture ? 0 : model);
    out.WriteInt32(mosaic);
    if (picture) {
        for (int32_t v : {tileWidth, tileHeight, image.width, image.height, image.bitsPerPixel,
                          image.colorOrder, image.xResolution, image.yResolution, image.viewPerspective})
            out.WriteInt32(v);
        if (image.bitsPerPixel <= 8)
            WritePalette(out, image);
        const int64_t length = RowLength(image.width, image.bitsPerPixel);
        out.WriteDouble(static_cast<double>(length));
        for (int32_t i = 0; i < image.height; ++i)
            out.WriteBytes(image.data.data() + static_cast<std::size_t>(i) * image.bytesPerLine,
                           static_cast<std::size_t>(length));
    }
    SElem::WriteRawBlockEnd(out);
}

void SGradient::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    plat::RawStream in(file);
    SElem::ReadRawBlocks(in, byteCount, [&](int32_t version) {
        if (!RawBlockVersion(version))
            return false;
        angle = in.ReadInt32();
        const int32_t count = in.ReadInt32();
        if (count < 0 || static_cast<uint64_t>(count) * sizeof(ColorDisplay) > file.BytesRemaining())
            Damaged("the colour stops of a gradient run past the end of the stream");
        stops.resize(static_cast<std::size_t>(count));
        for (ColorDisplay& stop : stops)
            stop = ReadStop(in);
        level = in.ReadInt32();
        model = in.ReadInt32();
        mosaic = in.ReadInt32();
        if (model == 5) {
            tileWidth = in.ReadInt32();
            tileHeight = in.ReadInt32();
            int32_t v[7];
            for (int32_t& value : v)
                value = in.ReadInt32();
            const auto [width, height, bitsPerPixel, colourOrder, x, y, rowOrder] = v;
            std::vector<imaging::PaletteEntry> palette;
            if (bitsPerPixel <= 8)
                palette = ReadPalette(in);
            const double rowBytes = in.ReadDouble();
            if (!(rowBytes >= 0.0 && rowBytes <= static_cast<double>(file.BytesRemaining())))
                Damaged("the rows of a gradient picture run past the end of the stream");
            // Shorter rows would leave the rest of a picture of any declared size made up.
            if (rowBytes != static_cast<double>(RowLength(width, bitsPerPixel)))
                Damaged("the row length of a gradient picture does not match its width");
            const auto length = static_cast<std::size_t>(rowBytes);
            CreatePicture(image, width, height, bitsPerPixel, colourOrder, rowOrder,
                          palette.empty() ? nullptr : &palette, file.BytesRemaining(), length);
            imaging::SetResolution(image, x, y);
            std::vector<uint8_t> row(length);
            const auto kept = std::min<std::size_t>(length, static_cast<std::size_t>(image.bytesPerLine));
            for (int32_t i = 0; i < height; ++i) {
                in.ReadBytes(row.data(), length);
                if (kept > 0)
                    std::memcpy(image.data.data() + static_cast<std::size_t>(i) * image.bytesPerLine,
                                row.data(), kept);
            }
        }
        Settle(angle, model);
        return true;
    });
}
