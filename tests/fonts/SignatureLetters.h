#pragma once
// The letters of the tests' font signature libraries, made from their outlines by the program's
// own signature maker.

#include "elements/EPath.h"
#include "fonts/FontSignatureWriter.h"
#include "fonts/MatchingPolygone.h"
#include "geometry/GeoTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fontlibtest {

// The stored form of a one-path letter.
inline SignatureLetter LetterOf(const PointList& outline)
{
    std::vector<std::unique_ptr<EPath>> paths;
    paths.push_back(std::make_unique<EPath>());
    EPath& path = *paths.back();
    path.m_points = outline;
    path.m_points.push_back(outline.front());
    path.m_kinds.assign(path.m_points.size(), PathLineTo);
    path.m_kinds[0] = PathMoveTo;
    path.m_closed = 1;
    path.Recalc(0);
    MatchingPolygone::NormaliseLetterPaths(paths);
    SignatureLetter letter;
    EXPECT_TRUE(MatchingPolygone::SignatureOfLetter(paths, letter));
    return letter;
}

} // namespace fontlibtest
