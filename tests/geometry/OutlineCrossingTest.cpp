// Whether closed outlines cross: what decides that a shape filled by the non-zero rule needs that
// rule (the middle of a star drawn in one stroke) rather than the even-odd fill of a path.

#include "geometry/OutlineCrossing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OutlineCrossing, CrossingsAndWhatIsNone)
{
    struct Case {
        const char* name;
        std::vector<PointList> outlines;
        bool crosses;
    };
    const std::vector<Case> cases = {
        {"star in one stroke", {{{150, 290}, {68, 37}, {283, 193}, {17, 193}, {232, 37}}}, true},
        {"figure of eight", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, true},
        {"square", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}, false},
        // Its first point repeated at its end, and a point twice in a row: still one square.
        {"square closed by its first point", {{{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}, false},
        {"concave arrow", {{{0, 0}, {100, 50}, {0, 100}, {40, 50}}}, false},
        // Two outlines: a ring's hole inside its rim crosses nothing; two overlapping squares do.
        {"ring", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}}, false},
        {"overlapping squares", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}},
         true},
        // Corners that touch without passing through: no crossing.
        {"bow tie touching at a corner", {{{0, 0}, {50, 50}, {0, 100}}, {{50, 50}, {100, 0}, {100, 100}}}, false},
        {"nothing", {}, false},
        {"a line", {{{0, 0}, {100, 100}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OutlinesCross(c.outlines), c.crosses);
    }
}

// Many edges side by side, none crossing, and the same comb with one tooth bent across its
// neighbour: the crossing is found wherever it lies in the sweep.
TEST(OutlineCrossing, ACombWithOneToothAcross)
{
    for (const bool bent : {false, true}) {
        SCOPED_TRACE(bent);
        PointList comb = {{0, 0}};
        for (int32_t i = 0; i < 2000; ++i) {
            const int32_t x = i * 10;
            comb.push_back({x + 2, 1000});
            comb.push_back({x + (bent && i == 1234 ? 18 : 5), 1000});
            comb.push_back({x + 8, 1});
        }
        comb.push_back({20000, 0});
        EXPECT_EQ(OutlinesCross({comb}), bent);
    }
}

} // namespace
