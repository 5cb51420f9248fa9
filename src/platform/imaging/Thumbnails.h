#pragma once
// The imaging kit's folder browse: every file of a folder, in name order, read and reduced to a
// thumbnail, each handed to the caller as soon as it is ready so that the caller can show
// progress, keep what it wants and stop the browse.

#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"

#include <cstdint>
#include <functional>
#include <string>

namespace plat::imaging {

struct ThumbnailOptions {
    // The box the thumbnail fills; 0 keeps the picture at its own size.
    int32_t width = 0;
    int32_t height = 0;
    // Around a picture of another shape than the box.
    gdi::Color background = gdi::MakeColor(255, 255, 255);
    // Files of more bytes than this are not read (0: no limit).
    uint64_t sizeLimit = 0;
};

// Status of a file too large for the browse's limit.
namespace status {
constexpr int FileTooLarge = -200;
}

// One file of the browse. `status` is status::Success when the file gave a picture, with its
// description in `info` and its 24-bit thumbnail; otherwise why it did not.
struct ThumbnailItem {
    int status = status::Failure;
    std::string path;
    FileInfo info;
    Bitmap thumbnail;
};

// Answers 1 to go on with the next file; anything else stops the browse.
using ThumbnailCallback = std::function<int(const ThumbnailItem&)>;

// Calls back once for every plain file of the folder, in name order, until the callback stops
// the browse. status::Success, or Failure when the folder cannot be read.
int BrowseThumbnails(const std::string& folder, const ThumbnailOptions& options,
                     const ThumbnailCallback& callback);

// The picture scaled to fit the box, its shape kept and centred on the background colour; a
// 24-bit thumbnail of exactly the box's size.
int MakeThumbnail(const Bitmap& picture, int32_t width, int32_t height, gdi::Color background,
                  Bitmap& thumbnail);

} // namespace plat::imaging
