#pragma once
// The imaging kit's colour adjustments: saturation, gamma, contrast and brightness. Each works
// on the whole picture in place (on the palette at 8 bits or less, on the grey levels of a
// picture without palette), keeps its size, depth and orders, and leaves it exactly as it was
// at its neutral setting. Each answers status::Success, NotAllocated or InvalidParameter.

#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

// Moves every colour away from its own grey (`change` > 0) or towards it, in tenths of a
// percent: -1000 leaves only grey, 1000 doubles every distance from the grey. Values beyond
// the range are taken as its ends. Grey levels without palette are left as they are.
int ChangeSaturation(Bitmap& bitmap, int32_t change);
// Gamma correction by `gamma` hundredths (100 is neutral): each level becomes
// 255 x (level / 255) ^ (100 / gamma), so a gamma above 100 lightens the middle tones.
// InvalidParameter for a gamma below 1.
int GammaCorrect(Bitmap& bitmap, int32_t gamma);
// Spreads every level away from the middle level (`change` > 0) or draws it in, in tenths of
// a percent: -1000 leaves only the middle grey, 1000 leaves only black and white. Values
// beyond the range are taken as its ends.
int ChangeContrast(Bitmap& bitmap, int32_t change);
// Adds `change` tenths of a percent of full scale to every level: -1000 makes the picture
// black, 1000 white. Values beyond the range are taken as its ends.
int ChangeIntensity(Bitmap& bitmap, int32_t change);

} // namespace plat::imaging
