// The contours a command keeps for the outlines of the same shape that follow: a shape repeated
// anywhere on the page gets, from the kept loops, the contours it gets alone, bit for bit.

#include "PathOpsSupport.h"

#include "pathops/KnownContours.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A letter-like outline of lines and curves at (x, y), or of lines alone.
std::unique_ptr<EPath> Letter(int32_t x, int32_t y, bool curved, int32_t bump = 0)
{
    if (!curved)
        return pathopstest::Polyline({{x, y}, {x + 6000, y}, {x + 9000 + bump, y + 3000}, {x + 7000, y + 6000},
                                      {x + 7000, y + 9000}, {x + 3500, y + 10000}, {x + 2500, y + 4000},
                                      {x, y + 9000}, {x, y}},
                                     1);
    return MakeSegmentPath({x, y}, {{PathLineTo, {{x + 6000, y}}},
                                    {PathBezier, {{x + 9000, y + 500}, {x + 9500 + bump, y + 4000}, {x + 7000, y + 6000}}},
                                    {PathLineTo, {{x + 7000, y + 9000}}},
                                    {PathQuadratic, {{x + 3500, y + 11000}, {x, y + 9000}}},
                                    {PathLineTo, {{x, y}}}},
                           true);
}

// Each contour's record as the document stores it, with its flat copy's points.
std::vector<std::vector<uint8_t>> Records(const std::vector<std::unique_ptr<EPath>>& contours)
{
    std::vector<std::vector<uint8_t>> records;
    for (const auto& contour : contours) {
        plat::MemoryFile file;
        {
            plat::Archive archive(file, plat::Archive::Mode::Store);
            contour->Serialize(archive);
            archive.Flush();
        }
        std::vector<uint8_t> bytes = file.Detach();
        for (const IPoint& p : contour->m_polyDrawPoints)
            for (const int32_t v : {p.x, p.y})
                for (int shift = 0; shift < 32; shift += 8)
                    bytes.push_back(static_cast<uint8_t>(v >> shift));
        records.push_back(std::move(bytes));
    }
    return records;
}

std::vector<std::vector<uint8_t>> ContoursOf(const EPath& shape, double distance, bool outside, int32_t corner,
                                             pathops::KnownContours* known)
{
    std::vector<std::unique_ptr<EPath>> contours;
    SDoc::ContourPath(shape, 0, distance, 0.0, outside, !outside, false, corner, 0.0, 1, 0x00FF00, contours, known);
    return Records(contours);
}

} // namespace

TEST(KnownContours, AShapeRepeatedAnywhereGetsTheContoursItGetsAlone)
{
    plat::ui::ScriptedResponder responder;
    // Places near and far from the origin, on odd and even units, above and below the axes.
    const IPoint places[] = {{0, 0}, {7, 11}, {123457, -98765}, {-3000001, 2000003}, {5000000, 5000000}};
    struct Case {
        double distance;
        bool outside;
        int32_t corner;
    };
    // At the finer working scale of small distances and at the plain one, rounded and mitred.
    const Case cases[] = {{150.0, true, 2}, {150.0, false, 2}, {2500.0, true, 1}, {700.0, false, 1}};
    for (const bool curved : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (curved ? "curved, " : "straight, ") << c.distance
                                            << (c.outside ? " outside" : " inside") << " corner " << c.corner);
            pathops::KnownContours known;
            for (const IPoint& place : places) {
                SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
                const std::unique_ptr<EPath> letter = Letter(place.x, place.y, curved);
                const auto alone = ContoursOf(*letter, c.distance, c.outside, c.corner, nullptr);
                ASSERT_FALSE(alone.empty());
                EXPECT_EQ(ContoursOf(*letter, c.distance, c.outside, c.corner, &known), alone);
            }
            // A shape of straight lines is the same at the origin wherever it lies: every place
            // after the first takes the loops of the first. A curve's bounds are measured where it
            // lies, and may round a unit apart from place to place: such a place makes its own.
            if (!curved)
                EXPECT_EQ(known.Served(), std::size(places) - 1);
        }
    }
}

TEST(KnownContours, AShapeOrASettingThatDiffersByAUnitMakesItsOwn)
{
    plat::ui::ScriptedResponder responder;
    pathops::KnownContours known;
    const std::unique_ptr<EPath> letter = Letter(1000, 1000, false);
    (void)ContoursOf(*letter, 300.0, true, 2, &known);
    // A point a unit away, another distance, the other side, another corner.
    const std::unique_ptr<EPath> bumped = Letter(1000, 1000, false, 1);
    EXPECT_EQ(ContoursOf(*bumped, 300.0, true, 2, &known), ContoursOf(*bumped, 300.0, true, 2, nullptr));
    EXPECT_EQ(ContoursOf(*letter, 301.0, true, 2, &known), ContoursOf(*letter, 301.0, true, 2, nullptr));
    EXPECT_EQ(ContoursOf(*letter, 300.0, false, 2, &known), ContoursOf(*letter, 300.0, false, 2, nullptr));
    EXPECT_EQ(ContoursOf(*letter, 300.0, true, 1, &known), ContoursOf(*letter, 300.0, true, 1, nullptr));
    EXPECT_EQ(known.Served(), 0u);
    // The first shape again, elsewhere, is served.
    const std::unique_ptr<EPath> moved = Letter(-40000, 90000, false);
    EXPECT_EQ(ContoursOf(*moved, 300.0, true, 2, &known), ContoursOf(*moved, 300.0, true, 2, nullptr));
    EXPECT_EQ(known.Served(), 1u);
}
