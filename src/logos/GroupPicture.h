#pragma once
// The picture of a logo group that has none of its own: 48 x 48 pixels at 24 bits, a stack of
// two sheets with a shape on the top one, drawn here rather than loaded.

namespace plat::imaging {
struct Bitmap;
}

// Makes `bitmap` that picture; false when it could not be made.
bool MakeGroupPicture(plat::imaging::Bitmap& bitmap);
