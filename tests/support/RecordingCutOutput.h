#pragma once
// A cut output that writes down what it receives instead of cutting it.

#include "elements/CutOutput.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"

#include <vector>

class RecordingCutOutput : public CutOutput {
public:
    // A path as it was sent: the depth it was cut at, its points, closed or not.
    struct Output {
        double depth;
        PointList points;
        bool closed;
    };
    // An ellipse or a circle: the depth it was cut at and its handles (start, then end).
    struct Shape {
        double depth;
        IRect handles;
    };
    struct Drill {
        IPoint at;
        double depth;
        int zUp;
    };
    void OutputPath(EPath* path) override
    {
        outputs.push_back({path->m_machining.engraveDepth, path->m_points, path->m_closed != 0});
    }
    void OutputEllipse(EEllipse* element, int32_t sx, int32_t sy, int32_t ex, int32_t ey) override
    {
        ellipses.push_back({element->GetEngraveDepth().depth, {sx, sy, ex, ey}});
    }
    void OutputCircle(ECircle* element, int32_t sx, int32_t sy, int32_t ex, int32_t ey) override
    {
        circles.push_back({element->GetEngraveDepth().depth, {sx, sy, ex, ey}});
    }
    void OutputDrillPoint(int x, int y, double depth, int zUp) override
    {
        drills.push_back({{x, y}, depth, zUp});
    }
    std::vector<Output> outputs;
    std::vector<Shape> ellipses;
    std::vector<Shape> circles;
    std::vector<Drill> drills;
};
