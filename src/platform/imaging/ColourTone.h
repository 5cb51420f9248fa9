#pragma once
// The imaging kit's tone operations of the picture tools: added noise, a tint of the hues and
// the intensity detection that splits a picture into two colours. Each works on the whole
// picture in place (inside its region when it has one), keeps its size, depth and orders, and
// answers status::Success or NotAllocated.

#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

// Adds random noise to the chosen channels (channel::All, Red, Green or Blue): each level moves
// by a random amount of at most `amount` tenths of a percent of full scale, 0 to 1000 (values
// beyond are taken as the ends; 0 changes nothing). The same picture and settings always give
// the same result.
int AddNoise(Bitmap& bitmap, int32_t amount, int32_t channels);
// Turns every hue by `degrees` (-360 to 360) around the colour wheel, keeping the saturation and
// the brightness; greys stay grey.
int TintHues(Bitmap& bitmap, int32_t degrees);
// Every pixel whose level on the channel (channel::All: the mean of red, green and blue) lies
// from `lower` to `upper` becomes `inside`, every other pixel `outside`.
int DetectIntensity(Bitmap& bitmap, int32_t lower, int32_t upper, gdi::Color inside, gdi::Color outside,
                    int32_t channels);

} // namespace plat::imaging
