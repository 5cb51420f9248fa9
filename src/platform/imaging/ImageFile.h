#pragma once
// The imaging kit's picture files: what a file holds, and loading it into a bitmap. Pictures
// are read through the system's image readers; the size is checked before the pixels are.

#include "platform/imaging/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace plat::imaging {

struct FileInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t xResolution = 0; // dots per inch; 0 when the file gives none
    int32_t yResolution = 0;
};

// status::Success when the file is a readable picture of an allowed size.
int GetFileInfo(const std::string& path, FileInfo& info);
// The width and height a picture file declares when they are past what the kit holds (so
// that the user can be told the picture is too large rather than unreadable); nothing for a
// picture of an allowed size or a file no reader takes.
std::optional<std::pair<int64_t, int64_t>> OversizedPicture(const std::string& path);
// The size a picture file declares, and the memory reading it takes (the decoded pixels, the
// decoder's own copy where it keeps one, and the kit's bitmap); nothing for a file no reader
// takes, whatever its size.
struct DeclaredPicture {
    int64_t width = 0;
    int64_t height = 0;
    int64_t bytesNeeded = 0;
};
std::optional<DeclaredPicture> DeclaredPictureSize(const std::string& path);
// How many pictures the file holds (the pages of a TIFF file, the frames of a GIF or MNG
// animation, the sizes of an icon) as its reader counts them; 1 when it holds one, or when its
// reader does not count them. Only the first is ever loaded.
int32_t PictureCount(const std::string& path);
// The memory the program can still take for a picture: the physical memory free, and no more
// than its address-space limit leaves.
int64_t MemoryAvailableForPictures();
// Memory in the user's words: "412 Mo", "1,5 Go".
std::string MemoryInWords(int64_t bytes);
// Loads the picture top row first at that depth (1, 4, 8, 16, 24 or 32; the file's own depth when
// 0) in the colour order. The bitmap is freed first and stays free on failure.
int LoadFile(const std::string& path, Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder);
// The same for a picture file held in memory (a picture embedded in another file): it is
// decoded where it lies, never through a temporary file.
int LoadMemory(const uint8_t* bytes, std::size_t size, Bitmap& bitmap, int32_t bitsPerPixel,
               int32_t colorOrder);
// File formats the kit writes.
namespace format {
constexpr int32_t Tif = 3;
constexpr int32_t Bmp = 6;
constexpr int32_t Jpg = 10;
constexpr int32_t Png = 75;
} // namespace format
// Texts written into a picture file with the picture, in Windows-1252: TIF files hold all four
// (as their software, artist, copyright and description tags), JPG files the description (as
// a comment); BMP and PNG files hold none. Empty texts are left out.
struct FileComments {
    std::string software;
    std::string artist;
    std::string copyright;
    std::string description;
};
// Saves the picture in that format at that depth (1, 4, 8, 16, 24 or 32; the bitmap's own when 0;
// JPG pictures are written in grey at 8 bits or less, else in colour). `quality` is the JPG
// compression, 2 (best picture) to 255 (smallest file); other formats ignore it. The file is
// written beside the target and renamed over it only once complete, so a failed save leaves
// any earlier file whole. InvalidParameter for an unknown format or depth.
int SaveFile(const std::string& path, const Bitmap& bitmap, int32_t fileFormat, int32_t bitsPerPixel,
             int32_t quality, const FileComments& comments = {});
// Resolution at which metafile pictures are rasterised when they are loaded.
void SetMetafileResolution(int32_t xResolution, int32_t yResolution);

} // namespace plat::imaging
