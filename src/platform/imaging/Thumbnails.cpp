#include "platform/imaging/Thumbnails.h"

#include "platform/imaging/ImageOps.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace plat::imaging {

namespace {

// The files of the folder, name order, read before any is opened so that a file written
// meanwhile cannot upset the walk.
bool ListFiles(const std::string& folder, std::vector<fs::path>& files)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return false;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            return false;
        std::error_code kindError;
        if (it->is_regular_file(kindError))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return true;
}

void ReadThumbnail(const fs::path& file, const ThumbnailOptions& options, ThumbnailItem& item)
{
    std::error_code error;
    const uintmax_t bytes = fs::file_size(file, error);
    if (error) {
        item.status = status::Failure;
        return;
    }
    if (options.sizeLimit != 0 && bytes > options.sizeLimit) {
        item.status = status::FileTooLarge;
        return;
    }
    Bitmap picture;
    item.status = LoadFile(item.path, picture, 0, order::Bgr);
    if (item.status != status::Success)
        return;
    item.info = {picture.width, picture.height, picture.bitsPerPixel, picture.xResolution,
                 picture.yResolution};
    if (picture.bitsPerPixel != 24)
        item.status = ConvertTo24(picture, order::Bgr);
    if (item.status != status::Success)
        return;
    if (options.width <= 0 || options.height <= 0)
        item.thumbnail = std::move(picture);
    else
        item.status =
            MakeThumbnail(picture, options.width, options.height, options.background, item.thumbnail);
}

} // namespace

int MakeThumbnail(const Bitmap& picture, int32_t width, int32_t height, gdi::Color background,
                  Bitmap& thumbnail)
{
    if (!IsAllocated(picture) || picture.width <= 0 || picture.height <= 0)
        return status::NotAllocated;
    if (width <= 0 || height <= 0)
        return status::InvalidParameter;
    // The side that meets the box first sets the scale.
    int32_t left = 0, top = 0, fittedWidth = width, fittedHeight = height;
    if (int64_t{picture.height} * width < int64_t{picture.width} * height) {
        fittedHeight = static_cast<int32_t>(int64_t{width} * picture.height / picture.width);
        top = (height - fittedHeight) / 2;
    } else {
        fittedWidth = static_cast<int32_t>(int64_t{height} * picture.width / picture.height);
        left = (width - fittedWidth) / 2;
    }
    Bitmap box;
    if (const int made = CreateBitmap(box, width, height, 24); made != status::Success)
        return made;
    FillBitmap(box, background);
    if (fittedWidth > 0 && fittedHeight > 0) {
        Bitmap scaled = picture;
        if (scaled.bitsPerPixel != 24 || scaled.colorOrder != order::Bgr)
            if (const int converted = ConvertTo24(scaled, order::Bgr); converted != status::Success)
                return converted;
        if (const int resampled = Resample(scaled, fittedWidth, fittedHeight); resampled != status::Success)
            return resampled;
        for (int32_t y = 0; y < fittedHeight; ++y)
            std::memcpy(box.Row(top + y) + 3 * left, scaled.Row(y),
                        static_cast<std::size_t>(3 * fittedWidth));
    }
    thumbnail = std::move(box);
    return status::Success;
}

int BrowseThumbnails(const std::string& folder, const ThumbnailOptions& options,
                     const ThumbnailCallback& callback)
{
    std::vector<fs::path> files;
    if (!ListFiles(folder, files))
        return status::Failure;
    for (const fs::path& file : files) {
        ThumbnailItem item;
        item.path = file.string();
        ReadThumbnail(file, options, item);
        if (callback(item) != 1)
            break;
    }
    return status::Success;
}

} // namespace plat::imaging
