#pragma once
// A gradient Ghostscript's flattening painted as a picture under a clip, read back from the
// picture's pixels inside the clip: a ramp along one direction (the linear gradient fill), a
// ramp from the edge of the clip's box to its centre (the circular one), or, where the pixels
// change as smoothly as a shading's but follow neither, the mean colour. A picture whose
// pixels jump or have grain (a photo, a drawing) or hold one colour is no gradient.

#include "elements/SGradient.h"
#include "geometry/GeoTypes.h"

#include <cstdint>
#include <vector>

class ClipArea;
namespace plat::imaging {
struct Bitmap;
}

struct PictureGradient {
    enum class Kind { None, Linear, Circular, Averaged };
    Kind kind = Kind::None;
    std::vector<SGradient::ColorDisplay> stops; // positions 0 to 100, in order
    int32_t angle = 0;                          // the linear fill's angle, degrees
    uint32_t mean = 0;                          // 0x00BBGGRR
};

// One picture of the gradient (the flattening may paint one gradient as several) and where it
// lies (document units, y up, any corner order).
struct PictureTile {
    const plat::imaging::Bitmap* pixels = nullptr;
    IRect place;
};

// How well the clip's area matches what the pictures paint (any pixel not white): the share of
// the pixels looked at where both agree, 0 to 1. The flattening clips a gradient's pictures
// to working shapes of its own inside the file's shape: the shape is the clip that matches.
double ClipAgreement(const std::vector<PictureTile>& tiles, const ClipArea& clip);

// `fill`: the rectangle the gradient fill spans (the clip's box), `clip` its area.
PictureGradient ReadPictureGradient(const std::vector<PictureTile>& tiles, const ClipArea& clip, const IRect& fill);
