#include "platform/imaging/ImageFile.h"

#include "platform/imaging/PictureReader.h"

namespace plat::imaging {

int GetFileInfo(const std::string& path, FileInfo& info)
{
    PictureInfo picture;
    const int result = ReadPictureInfo(path, picture);
    if (result == status::Success)
        info = {picture.width, picture.height, picture.bitsPerPixel, picture.xResolution,
                picture.yResolution};
    return result;
}

int LoadFile(const std::string& path, Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder)
{
    FreeBitmap(bitmap);
    return LoadPicture(bitmap, path, bitsPerPixel, colorOrder);
}

// Qt's image readers take no metafiles, so there is nothing to rasterise them at.
void SetMetafileResolution(int32_t, int32_t) {}

} // namespace plat::imaging
