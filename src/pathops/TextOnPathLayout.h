#pragma once
// The layout of a text-on-path composite: its typed text laid character by character along
// its path.

#include "geometry/GeoTypes.h"

#include <cstdint>

class CSuperPath;
class ViewMapping;
namespace plat::gdi {
class DC;
}

// Rebuilds the laid-out text of the composite from its path and its typed text (measured on
// the device context, or the view's own measures without one); the path is never changed. A
// character whose middle falls beyond the path is left out with all that follow it. Returns
// the document area that changed (old path, old and new laid-out text, normalised), empty when
// nothing was laid out.
IRect LayOutTextOnPath(CSuperPath& composite, plat::gdi::DC* dc, ViewMapping* view, int32_t caretFlag);
