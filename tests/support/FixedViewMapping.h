#pragma once
// A view for the element, document and path-operation tests: a fixed scale (document units per
// pixel) and origin on a client area of a given size, showing a document if given one, noting
// every repaint request.

#include "elements/ViewMapping.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class FixedViewMapping : public ViewMapping {
public:
    explicit FixedViewMapping(double scale = 1.0, int32_t width = 640, int32_t height = 480, IPoint origin = {})
    {
        scaleX = scale;
        scaleY = scale;
        originX = origin.x;
        originY = origin.y;
        SetClientSize(width, height);
    }
    SDoc* GetDocument() const override { return document; }
    void InvalidateArea(const IRect& rect, bool erase) override { repaints.push_back({rect, erase}); }
    // The box of every non-empty request (normalised), empty when none.
    IRect GetPendingRepaint() const
    {
        IRect box;
        for (const Repaint& r : repaints) {
            const IRect n{std::min(r.rect.left, r.rect.right), std::min(r.rect.top, r.rect.bottom),
                          std::max(r.rect.left, r.rect.right), std::max(r.rect.top, r.rect.bottom)};
            if (n.left >= n.right || n.top >= n.bottom)
                continue;
            box = box.left >= box.right ? n
                                        : IRect{std::min(box.left, n.left), std::min(box.top, n.top),
                                                std::max(box.right, n.right), std::max(box.bottom, n.bottom)};
        }
        return box;
    }

    struct Repaint {
        IRect rect;
        bool erase = false;
    };
    std::vector<Repaint> repaints;
    // The document shown (GetDocument), null for none.
    SDoc* document = nullptr;
};

// Makes the view the model's active view for its lifetime, then puts back the one before.
class ActiveViewMappingScope {
public:
    explicit ActiveViewMappingScope(ViewMapping* view) : previous_(ActiveViewMapping()) { SetActiveViewMapping(view); }
    ~ActiveViewMappingScope() { SetActiveViewMapping(previous_); }
    ActiveViewMappingScope(const ActiveViewMappingScope&) = delete;
    ActiveViewMappingScope& operator=(const ActiveViewMappingScope&) = delete;

private:
    ViewMapping* previous_;
};
