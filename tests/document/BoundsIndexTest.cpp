// The index of bounds against a look at every entry: for layouts of rectangles (a page of
// letters, rectangles spanning many cells, points, rectangles beyond the first extent, a
// single one, none), every search area gives the entries whose bounds meet it, edges
// included, each once and by increasing key, and it keeps doing so as entries leave and
// come back.

#include "document/BoundsIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

bool Meet(const IRect& a, const IRect& b)
{
    return a.right >= b.left && b.right >= a.left && a.bottom >= b.top && b.bottom >= a.top;
}

// The numbers of the live rectangles that meet `area`, in list order.
std::vector<int> Meeting(const std::vector<IRect>& rects, const std::vector<bool>& live, const IRect& area)
{
    std::vector<int> found;
    for (std::size_t k = 0; k < rects.size(); ++k)
        if (live[k] && Meet(rects[k], area))
            found.push_back(static_cast<int>(k));
    return found;
}

IRect Around(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {x, y, x + width, y + height};
}

struct Layout {
    const char* name;
    std::vector<IRect> sample; // what the index's cells are made for
    std::vector<IRect> rects;  // what it holds
};

std::vector<Layout> Layouts()
{
    std::mt19937 random(11);
    const auto draw = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    std::vector<Layout> layouts;

    Layout letters{"letters in rows, each with a counter inside it", {}, {}};
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 15; ++column) {
            const int32_t x = column * 950, y = row * 580;
            letters.rects.push_back(Around(x, y, 800, 500));
            letters.rects.push_back(Around(x + 200, y + 150, 300, 200));
        }
    letters.sample = letters.rects;
    layouts.push_back(letters);

    Layout mixed{"small ones and long bars over many cells", {}, {}};
    for (int k = 0; k < 400; ++k)
        mixed.rects.push_back(Around(draw(-5000, 5000), draw(-5000, 5000), draw(0, 300), draw(0, 300)));
    for (int k = 0; k < 20; ++k) {
        mixed.rects.push_back(Around(draw(-6000, 0), draw(-5000, 5000), draw(4000, 11000), draw(0, 50)));
        mixed.rects.push_back(Around(draw(-5000, 5000), draw(-6000, 0), draw(0, 50), draw(4000, 11000)));
    }
    mixed.sample = mixed.rects;
    layouts.push_back(mixed);

    Layout points{"points and lines, some at the same place", {}, {}};
    for (int k = 0; k < 200; ++k) {
        const int32_t x = draw(0, 40) * 25, y = draw(0, 40) * 25;
        points.rects.push_back(Around(x, y, k % 3 == 0 ? 100 : 0, 0));
    }
    points.sample = points.rects;
    layouts.push_back(points);

    Layout beyond{"rectangles beyond the extent the cells were made for", {}, {}};
    for (int k = 0; k < 100; ++k)
        beyond.sample.push_back(Around(draw(0, 2000), draw(0, 2000), 100, 100));
    beyond.rects = beyond.sample;
    for (int k = 0; k < 100; ++k)
        beyond.rects.push_back(Around(draw(-9000, 9000), draw(-9000, 9000), draw(0, 3000), draw(0, 3000)));
    layouts.push_back(beyond);

    layouts.push_back({"a single one", {Around(5, 5, 10, 10)}, {Around(5, 5, 10, 10)}});
    layouts.push_back({"none", {}, {}});
    return layouts;
}

// Search areas over and around the layout: small and large, points, and one past every side.
std::vector<IRect> Areas(const std::vector<IRect>& rects)
{
    std::mt19937 random(5);
    const auto draw = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    std::vector<IRect> areas = {Around(-20000, -20000, 40000, 40000), Around(30000, 30000, 10, 10),
                                Around(-30000, -30000, 0, 0)};
    for (std::size_t k = 0; k < rects.size(); k += 3) {
        areas.push_back(rects[k]);
        areas.push_back(Around(rects[k].right, rects[k].bottom, 0, 0)); // an edge touched
    }
    for (int k = 0; k < 150; ++k)
        areas.push_back(Around(draw(-12000, 15000), draw(-12000, 15000), draw(0, k % 2 == 0 ? 500 : 6000),
                               draw(0, k % 2 == 0 ? 500 : 6000)));
    return areas;
}

TEST(BoundsIndex, FindsTheEntriesMeetingAnAreaOnceEachByKey)
{
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        const std::vector<IRect> areas = Areas(layout.rects);
        const std::vector<bool> all(layout.rects.size(), true);

        BoundsIndex index(layout.sample);
        for (std::size_t k = 0; k < layout.rects.size(); ++k)
            EXPECT_EQ(index.Add(layout.rects[k], static_cast<int64_t>(k)), static_cast<int>(k));
        std::vector<int> found;
        for (const IRect& area : areas) {
            const std::vector<int> expected = Meeting(layout.rects, all, area);
            index.Find(area, found);
            EXPECT_EQ(found, expected) << "area " << area.left << "," << area.top;
        }
    }
}

TEST(BoundsIndex, AnEntryThatLeavesIsNoLongerFoundAndMayBeAddedAgain)
{
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        const std::vector<IRect> areas = Areas(layout.rects);
        BoundsIndex index(layout.sample);
        std::vector<IRect> rects;
        std::vector<bool> live;
        // Keys in reverse list order: the answers follow the keys, not the order of arrival.
        const auto add = [&](const IRect& r) {
            const int id = index.Add(r, -static_cast<int64_t>(rects.size()));
            EXPECT_EQ(id, static_cast<int>(rects.size()));
            rects.push_back(r);
            live.push_back(true);
        };
        for (const IRect& r : layout.rects)
            add(r);
        std::vector<int> found;
        const auto check = [&](const char* step) {
            for (const IRect& area : areas) {
                std::vector<int> expected = Meeting(rects, live, area);
                std::reverse(expected.begin(), expected.end());
                index.Find(area, found);
                ASSERT_EQ(found, expected) << step << ", area " << area.left << "," << area.top;
            }
        };
        for (std::size_t k = 0; k < rects.size(); k += 2) {
            index.Remove(static_cast<int>(k));
            index.Remove(static_cast<int>(k)); // a second time changes nothing
            live[k] = false;
            EXPECT_FALSE(index.Alive(static_cast<int>(k)));
        }
        check("every other one gone");
        for (std::size_t k = 0; k < layout.rects.size(); k += 4)
            add(layout.rects[k]);
        check("some back as new entries");
    }
}

} // namespace
