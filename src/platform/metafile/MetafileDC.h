#pragma once
// A device context that records an enhanced metafile instead of painting. Whatever is drawn
// on it (lines, curves, shapes, paths, filled areas, text) is written as path brackets in the
// device units of a fine reference device, so that a drawing in thousandths of an inch keeps
// every unit; text goes in as its glyph outlines. Clips and block transfers are not recorded;
// a picture goes in only through StretchPicture.

#include "platform/Types.h"
#include "platform/gdi/DC.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace plat::metafile {

class MetafileDC : public gdi::DC {
public:
    // The reference device has that many dots per inch; the description goes into the header.
    explicit MetafileDC(const std::string& description, int dotsPerInch = 1000);
    ~MetafileDC() override;

    // Records a picture of 24-bit pixels (blue, green, red), `stride` bytes a row, top row
    // first, stretched over the logical rectangle.
    void StretchPicture(const Rect& logical, int32_t width, int32_t height, std::span<const uint8_t> rows,
                        std::size_t stride);

    // What the drawing covered so far, device units; empty before anything was painted.
    Rect DrawnBounds() const;
    // Ends the recording: the metafile's bytes, with the frame (0.01 mm) in its header.
    std::vector<uint8_t> Finish(const Rect& frame);
    // Ends the recording and writes the metafile, replacing the file only once it is complete.
    // Throws plat::FileException when it cannot be written.
    void Save(const std::filesystem::path& path, const Rect& frame);
    // The same, as a placeable Windows metafile (see WindowsMetafileWriter.h).
    void SaveWindows(const std::filesystem::path& path, const Rect& frame);

private:
    class Sink;
    std::unique_ptr<Sink> sink_;
};

} // namespace plat::metafile
