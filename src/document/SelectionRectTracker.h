#pragma once
// The rectangle the document shows round its selection: besides its client rectangle it keeps
// the selection rectangle in document units, where the document finds its handles again. The
// program sets the maker once (the selection tool's tracker, which also moves and resizes the
// selection); until then the document makes a plain one with all eight handles.

#include "geometry/GeoTypes.h"
#include "platform/ui/RectTracker.h"

#include <cstdint>
#include <memory>

class SelectionRectTracker : public plat::ui::RectTracker {
public:
    using Maker = std::unique_ptr<SelectionRectTracker> (*)(const IRect& clientRect, uint32_t trackerStyle);

    // The rectangle in client pixels, normalised, and the tracker style.
    SelectionRectTracker(const IRect& clientRect, uint32_t trackerStyle);
    ~SelectionRectTracker() override;

    // The selection rectangle in document units: set as the start and the current one; the
    // current one; the one at the start.
    virtual void SetDocumentRect(const IRect& documentRect) = 0;
    virtual const IRect& GetDocumentRect() const = 0;
    virtual const IRect& GetStartDocumentRect() const = 0;

    // A tracker of the maker set, else a plain one.
    static std::unique_ptr<SelectionRectTracker> Make(const IRect& clientRect, uint32_t trackerStyle);
    // The maker from now on (null: the plain tracker); returns the one before.
    static Maker SetMaker(Maker maker);
};
