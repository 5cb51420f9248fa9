#pragma once
// Combining an area into the device context's clip, for the clip calls of the context and
// of its path bracket.

#include "platform/gdi/DCQt.h"

namespace plat::gdi {

// Combines the area (device pixels) into the clip by an rgn:: mode; without a clip the
// surface stands for it. False, and nothing changed, for a mode that is not one of them.
bool CombineClip(DCState& state, const QRegion& area, int mode, const QRect& surface);

} // namespace plat::gdi
