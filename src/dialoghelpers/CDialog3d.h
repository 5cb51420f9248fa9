#pragma once
// The shaded frame that gives the program's dialogs their look: grey bands, dark at the edge
// and lighter inwards, inside the left and right edges and, in mode 3, along the bottom. A
// dialog paints it from its paint handler with its own band width and mode.

#include "platform/Types.h"

#include <cstdint>

namespace plat::gdi {
class DC;
}

// The twelve greys of the bands, darkest first (equal red, green and blue).
extern const uint8_t FrameGreyRamp[12];

class CDialog3d {
public:
    virtual ~CDialog3d();

    // Paints into the dialog's client area `client` (its left and top are not used: the
    // bands start at 0) with bands `bandWidth` pixels wide. Mode 3 adds the bottom band.
    static void PaintFrame(plat::gdi::DC& dc, const plat::Rect& client, int bandWidth, int mode);
};
