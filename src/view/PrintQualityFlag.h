#pragma once
// Raised while the page is printed or rendered into an image (the selection for export, a text
// line's thumbnail, the bitmap merge tool): curves are then sampled more finely.

#include <cstdint>

extern int32_t PrintQualityFlag;
