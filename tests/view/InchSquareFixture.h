#pragma once
// A page in inches whose selection is one square of one inch at the origin.

#include "support/ViewDocumentFixtures.h"

#include "elements/SElemFwd.h"
#include "geometry/GeoTypes.h"
#include "geometry/Units.h"

#include <vector>

class InchSquareTest : public ViewDocumentTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Back to the square alone, selected.
    void SelectOnlyTheSquare();

    // The bounds of the live elements other than the square, bottom first.
    std::vector<IRect> Added();

    SElem* square = nullptr;

private:
    ScopedGeometrySettings geometry_;
};
