#pragma once
// The selection tool's rectangle around the selection, with which the user moves and resizes
// the selected elements. Besides the client rectangle of the tracker it keeps the selection
// rectangle in document units, where the document finds its handles again.

#include "geometry/GeoTypes.h"
#include "platform/ui/RectTracker.h"

#include <cstdint>

class SSelTracker : public plat::ui::RectTracker {
public:
    // The rectangle in client pixels, normalised, and the tracker style.
    SSelTracker(const IRect& clientRect, uint32_t trackerStyle);
    ~SSelTracker() override;

    // All eight handles; only the top and bottom ones for a selection without width, only
    // the left and right ones for one without height.
    uint32_t GetHandleMask() const override;

    // The selection rectangle in document units, at the start and now.
    void SetDocumentRect(const IRect& documentRect);
    const IRect& GetDocumentRect() const { return m_currentDocRect; }
    const IRect& GetStartDocumentRect() const { return m_startDocRect; }

private:
    IRect m_startClientRect;
    IRect m_startDocRect;
    IRect m_currentDocRect;
    bool m_zeroWidth = false;
    bool m_zeroHeight = false;
};
