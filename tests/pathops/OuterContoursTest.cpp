// Whether each element of a selection is an outer contour, found through the index of bounds,
// pinned to the walk of the whole page (SDoc::IsOuterContourInList) on random pages of nested
// rings, circles, ellipses and lettering, some elements deleted and some not selected.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/ETextLine.h"
#include "pathops/OuterContours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace {

class OuterContoursTest : public DocumentTest {
protected:
    // A page of nests: each a shape with up to three shapes inside one another, of every kind,
    // overlapping the next nest now and then.
    void FillPage(std::mt19937& random, int nests)
    {
        std::uniform_int_distribution<int> kind(0, 5), depth(1, 4), chance(0, 9);
        std::uniform_int_distribution<int32_t> shift(-1500, 1500);
        for (int n = 0; n < nests; ++n) {
            const int32_t cx = 6000 + (n % 12) * 9000 + shift(random), cy = 6000 + (n / 12) * 9000 + shift(random);
            const int levels = depth(random);
            for (int level = 0; level < levels; ++level) {
                const int32_t r = 5200 - 1200 * level;
                SElem* element = nullptr;
                switch (kind(random)) {
                case 0:
                    element = Add(std::make_unique<ECircle>(cx - r, cy - r, cx + r, cy + r));
                    break;
                case 1:
                    element = Add(std::make_unique<EEllipse>(cx - r, cy - r / 2, cx + r, cy + r / 2));
                    break;
                case 2: {
                    auto line = std::make_unique<ETextLine>();
                    line->SetText("O", r / 10000.0, cx - r / 2, cy - r / 2, nullptr, &view, "Liberation Sans", 1, {}, 0);
                    element = Add(std::move(line));
                    break;
                }
                case 3:
                    element = Add(pathopstest::Polyline({{cx - r, cy - r}, {cx + r, cy - r}, {cx, cy + r}, {cx - r, cy - r}}, 0));
                    break;
                default:
                    element = Add(pathopstest::Circle(cx, cy, r, level % 2 == 0, 24));
                    break;
                }
                element->Select(chance(random) != 0);
                element->m_deleted = chance(random) == 0 ? 1 : 0;
            }
        }
    }
};

} // namespace

TEST_F(OuterContoursTest, EveryElementIsTheOuterContourTheWalkOfThePageSays)
{
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        doc.elements.clear();
        std::mt19937 random(seed);
        FillPage(random, 60);
        pathops::OuterContours outer(doc.elements);
        int inner = 0;
        for (auto& owned : doc.elements) {
            const bool walked = doc.IsOuterContourInList(doc.elements, owned.get(), 0) != 0;
            EXPECT_EQ(outer.IsOuter(*owned), walked);
            inner += walked ? 0 : 1;
        }
        EXPECT_GT(inner, 0) << "the page holds inner contours";
    }
}
