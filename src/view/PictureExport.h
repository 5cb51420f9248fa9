#pragma once
// Names and texts of the picture exports of the view.

#include <cstdint>
#include <string>

// The web picture's file: the last exported file's name up to its first dot, the suffix and
// ".jpg" (the pictures are JPEG), in that file's folder; "A" in the program folder when no
// export was made yet.
std::string WebPictureName(const std::string& lastExportName, const std::string& suffix);

// The refusal of a picture too large to make, with its width and height in pixels.
extern const char* const PictureTooLargeText;

// A picture side in pixels: `units` of the drawing (ten thousandths of an inch) at `resolution`
// pixels per inch plus `border` pixels on each side, rounded half up, computed in 64 bits; 0
// when not positive.
int64_t PictureSide(int64_t units, double resolution, int32_t border);

// The picture size in pixels of a drawing `width` x `height` document units (ten thousandths of
// an inch) at those resolutions with those borders on each side: 2 x border + resolution x
// inches, rounded down. Computed in 64 bits; a negative size comes back as 0.
struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
};
PictureSize ExportPictureSize(int64_t width, int64_t height, uint32_t resolutionX, uint32_t resolutionY,
                              int32_t borderX, int32_t borderY);
