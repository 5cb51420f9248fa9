// The picture written as a PNG file by the program's own writer, with the texts the user gave
// it and the program's name and version.

#include "elements/EBitmap.h"

#include "elements/RecordCodes.h"
#include "imaging/PngEncoder.h"
#include "platform/Errors.h"
#include "platform/imaging/ImageOps.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

namespace imaging = plat::imaging;

// The picture's rows top row first, packed, in red-green-blue order for 24 bits.
std::vector<uint8_t> PackedRows(const imaging::Bitmap& image, const char* memoryMessage)
{
    // Packed means no padding between rows: 5 pixels at 24 bits take 15 bytes, at 8 bits 5.
    // SetImage and AddAlpha step through the buffer by exactly this length.
    const std::size_t rowBytes =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.bitsPerPixel) / 8;
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(rowBytes * static_cast<std::size_t>(image.height));
    } catch (const std::bad_alloc&) {
        throw plat::Exception(memoryMessage);
    }
    // An 8-bit alpha plane has no colour order and is copied as it is.
    const bool swap = image.bitsPerPixel == 24 && image.colorOrder == imaging::order::Bgr;
    for (int32_t y = 0; y < image.height; ++y) {
        uint8_t* out = buffer.data() + rowBytes * static_cast<std::size_t>(y);
        std::memcpy(out, image.Row(y), rowBytes);
        if (swap)
            for (std::size_t x = 0; x + 2 < rowBytes; x += 3)
                std::swap(out[x], out[x + 2]);
    }
    return buffer;
}

} // namespace

int EBitmap::SavePng(const PngExport& request)
{
    const imaging::Bitmap& image = request.image ? *request.image : m_imageData->bitmap;
    if (!imaging::IsAllocated(image) || image.bitsPerPixel != 24)
        throw plat::Exception("L'image doit etre a 24 bits");
    // Checked before anything is packed, because AddAlpha ignores a plane of the wrong depth
    // without a word.
    if (request.alpha && (!request.alphaImage || !imaging::IsAllocated(*request.alphaImage) ||
                          request.alphaImage->bitsPerPixel != 8))
        throw plat::Exception("L'image pour alpha doit etre 8 bits");
    if (!imaging::SizeAllowed(image.width, image.height, 24))
        throw plat::Exception("Mémoire insuffisante pour emmagasiner l'image");

    PngEncoder encoder;
    {
        // SetImage copies the rows into the encoder's own buffer, so this one is freed at the end
        // of the block, before the alpha plane is packed and merged.
        const std::vector<uint8_t> pixels =
            PackedRows(image, "Mémoire insuffisante pour emmagasiner l'image");
        encoder.title = request.texts[0];
        encoder.author = request.texts[1];
        encoder.description = request.texts[2];
        encoder.copyright = request.texts[3];
        char version[32];
        // The code counts tenths: 85 would give "8.50".
        std::snprintf(version, sizeof version, "%.2f", CurrentRecordCodes().SaveAsCode / 10.0);
        encoder.software = std::string("Calquerix") + " ver: " + version;
        // The depth passed is the requested one, not the picture's; SetImage throws unless it is
        // 24.
        encoder.SetImage(pixels.data(), static_cast<uint32_t>(image.width), image.height,
                         request.bitsPerPixel);
    }
    if (request.alpha) {
        const imaging::Bitmap& alpha = *request.alphaImage;
        const std::vector<uint8_t> plane =
            PackedRows(alpha, "Mémoire insuffisante pour emmagasiner l'image alpha");
        // Must follow SetImage, whose pixels it merges with. A plane whose width or height differs
        // from the picture's is skipped, and the file is then written without alpha.
        encoder.AddAlpha(plane.data(), static_cast<uint32_t>(alpha.width), alpha.height, alpha.bitsPerPixel);
    }
    // May be null, in which case the write neither shows progress nor can be cancelled. A cancel
    // leaves WriteFile as a plat::Exception.
    encoder.SetProgress(PngEncoder::MakeProgress());
    // A file that cannot be made is a failure like the others, not a silent success.
    if (!encoder.WriteFile(request.fileName))
        throw plat::Exception("Impossible de créer le fichier " + request.fileName);
    // The only value returned: failures leave by exception.
    return 1;
}
