#pragma once
// Where the elements send their cut lines: the cut engine of a job, which turns them into the
// cutter's steps and language, or anything else that takes the lines of a job. Everything is
// in document units.

#include <cstdint>

class ECircle;
class EEllipse;
class EPath;

class CutOutput {
public:
    virtual ~CutOutput() = default;

    // The figures of a path, each one run of the tool.
    virtual void OutputPath(EPath* path) = 0;
    // An ellipse, or its arc from the start handle to the end handle.
    virtual void OutputEllipse(EEllipse* element, int32_t startX, int32_t startY, int32_t endX,
                               int32_t endY) = 0;
    // A circle, or its arc from the start handle to the end handle.
    virtual void OutputCircle(ECircle* element, int32_t startX, int32_t startY, int32_t endX,
                              int32_t endY) = 0;
    // One plunge of the router at the point, to the depth (inches).
    virtual void OutputDrillPoint(int x, int y, double depth, int zUp) = 0;
};
