#pragma once
// What the pages of the background sheet (CBkgStyle, CEffectBkg) ask of the sheet (CBkgSheet)
// that holds them: single words of the background record for the preview, then a repaint. The
// pages know the sheet only through it.

#include <cstdint>

class BackgroundPreviewTarget {
public:
    virtual ~BackgroundPreviewTarget() = default;

    // Words 1 to 14 of the record the preview paints with.
    virtual void SetPreviewWord(int word, int32_t value) = 0;
    virtual void RefreshPreview() = 0;
};
