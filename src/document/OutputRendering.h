#pragma once
// Set while elements are drawn for printing or into an image: the walks that draw then take
// every live element, selected or not.

#include <cstdint>

extern int32_t RenderingForOutput;

// Raises the flag for its lifetime and puts it back to what it was, whatever way the drawing
// ends.
class OutputRenderingScope {
public:
    OutputRenderingScope() : saved_(RenderingForOutput) { RenderingForOutput = 1; }
    ~OutputRenderingScope() { RenderingForOutput = saved_; }
    OutputRenderingScope(const OutputRenderingScope&) = delete;
    OutputRenderingScope& operator=(const OutputRenderingScope&) = delete;

private:
    int32_t saved_;
};
