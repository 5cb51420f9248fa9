#pragma once
// The double-precision working copy of an element's outline that the perspective and 3-D
// rotation effects keep while they preview and apply a projection: one path-engine list per
// source path, in document units. The engine's 3-D operations append their results here, one
// engine at a time; the picture keeps its own copy of each.

#include "geometry/pathengine/DoubleChemin.h"

#include <vector>

class PictureDouble {
public:
    PictureDouble() = default;
    virtual ~PictureDouble();

    // Appends a copy of the engine at the end of the picture's paths.
    void AppendPath(const DoubleChemin& engine);

    std::vector<DoubleChemin> m_paths;
};
