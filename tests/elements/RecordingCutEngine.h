#pragma once
// A cut engine that writes down what it receives instead of cutting it.

#include "cutting/NDecoupe.h"
#include "elements/EPath.h"

#include <vector>

class RecordingCutEngine : public NDecoupe {
public:
    struct Output {
        double depth;
        PointList points;
        bool closed;
    };
    void OutputPath(EPath* path) override
    {
        outputs.push_back({path->m_machining.engraveDepth, path->m_points, path->m_closed != 0});
    }
    std::vector<Output> outputs;
};
