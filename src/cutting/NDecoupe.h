#pragma once
// The cut job engine as the shapes see it: the primitives through which an ellipse or a circle
// hands itself to the cutter. The engine turns the shape into a ring of points sized to the
// shape and the curve quality and sends it in the cutter's language; the command languages and
// transports are built on top of this.

#include <cstdint>

class ECircle;
class EEllipse;
class EPath;

class NDecoupe {
public:
    NDecoupe();
    virtual ~NDecoupe();
    NDecoupe(const NDecoupe&) = delete;
    NDecoupe& operator=(const NDecoupe&) = delete;

    // The elliptic arc of the element's bounds from the start handle to the end handle,
    // counter-clockwise on the page (equal handles: the whole outline).
    virtual void OutputEllipse(EEllipse* element, int32_t startX, int32_t startY, int32_t endX, int32_t endY);
    virtual void OutputCircle(ECircle* element, int32_t startX, int32_t startY, int32_t endX, int32_t endY);
    // One path element: a path with a depth first sets the router depth from it; a path under
    // 5 units both ways, or of at most one segment, is not cut.
    virtual void OutputPath(EPath* path);

    // Router depth of what is cut next (display unit); 0 until a depth was set.
    double m_routerDepth = 0.0;
};
