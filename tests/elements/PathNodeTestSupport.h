#pragma once
// A view of 10 document units per pixel over a 1000 x 1000 client area for the node-editing
// tests, conversions of document points to the pixels where a user would click, and the node
// tolerance setting restored after each test.

#include "PathFixtures.h"

#include "geometry/GeoMath.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <memory>

// The corners of the square the node tests draw, counter-clockwise from the lower left.
inline const IPoint A{1000, 1000}, B{5000, 1000}, C{5000, 5000}, D{1000, 5000};

inline std::unique_ptr<FixedViewMapping> MakeNodeView()
{
    return std::make_unique<FixedViewMapping>(10.0, 1000, 1000);
}

inline IPoint Click(ViewMapping& view, IPoint document)
{
    return view.DocToClient(document);
}

// Distance between two document points.
inline double Gap(IPoint a, IPoint b)
{
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

class PathNodeTest : public PathSettings {
protected:
    void SetUp() override
    {
        PathSettings::SetUp();
        EditSettings().pointTolerance = 3;
        view = MakeNodeView();
    }
    void TearDown() override { PathSettings::TearDown(); }

    std::unique_ptr<FixedViewMapping> view;

private:
    ScopedSettings settings_;
};
