// The attached outline paths of a text line's characters, in levels: the walk from the top
// level down, the copies of one level, the inline pass, the contour sets and the removal.

#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "elements/PictureDouble.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/imaging/Bitmap.h"
#include "support/FixedViewMapping.h"

#include <gtest/gtest.h>

namespace {

// Checks how a text line handles the outline paths attached to its characters, grouped by level.
// SetUp fills the line by hand with A, B and an end-of-text character, so no font or layout is
// needed. Tests hang paths on characters with Attach, then walk, collect, fill or remove levels;
// Walk follows the same top-down chain through GetTopOutlineLevel and GetNextOutlineLevel. The pen
// widths 10, 11 and 12 tell the characters apart wherever a method hands back a style. The last
// test fills a larger square into a bitmap and measures the red pixels.
class OutlineLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t i = 0; i < 3; ++i) {
            CCaractere c;
            c.m_fontKind = 1;
            c.m_code = i == 2 ? 1 : 'A' + i;
            c.m_matrix.SetTranslation(1000.0 * i, 0.0);
            c.m_penWidth = 10 + i;
            line.m_chars.push_back(c);
        }
    }
    // A closed square outline of the level on the character.
    void Attach(int32_t index, int32_t level, int32_t marker = 0)
    {
        PathArray& paths = line.m_chars[static_cast<std::size_t>(index)].m_attachedPaths;
        paths.push_back(EPath());
        // This reference holds only until the next push_back on the same array, which may move the
        // paths.
        EPath& p = paths.back();
        // One kind for each point: 0 starts the figure and 1 draws a line. The last point repeats
        // the first, which closes it.
        p.m_kinds = {0, 1, 1, 1};
        p.m_points = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
        p.m_level = level;
        // A marker other than 0 keeps the path out of the inline pass.
        p.m_reserved = marker;
    }
    std::vector<int32_t> Walk() const
    {
        std::vector<int32_t> levels;
        // The value -1 means both no level at all and the end of the walk. The loop ends only if
        // each step leads to a lower level.
        for (int32_t l = line.GetTopOutlineLevel(); l != -1; l = line.GetNextOutlineLevel(l))
            levels.push_back(l);
        return levels;
    }

    ETextLine line;
};

TEST_F(OutlineLevels, WalkGoesFromTheTopLevelDown)
{
    EXPECT_EQ(line.GetTopOutlineLevel(), -1);
    EXPECT_TRUE(Walk().empty());
    std::vector<PictureDouble> contours;
    line.BuildOutlineLevelContours(contours);
    EXPECT_TRUE(contours.empty()) << "no attached outlines, no contour sets";

    // The levels are attached out of order, as 1, 3, 2, so the walk has to order them itself. The
    // pairs A/1, B/3 and B/2 make the three contour sets.
    Attach(0, 1);
    Attach(1, 3);
    Attach(1, 2);
    EXPECT_EQ(Walk(), (std::vector<int32_t>{3, 2, 1}));
    line.BuildOutlineLevelContours(contours);
    ASSERT_EQ(contours.size(), 3u) << "one set per level and character";
    EXPECT_EQ(contours[0].m_paths.size(), 1u);
}

TEST_F(OutlineLevels, InlinePassAddsOnlyUnmarkedInlinesButAlwaysTakesTheCharacter)
{
    Attach(0, 1);
    Attach(1, 1, 1);
    CCaractere receiver;
    plat::gdi::GraphicsPath path;
    // The last argument is the pass, 1 for inlines and 0 for outlines. The result is 0 when the
    // level has paths, even if none was added, and -1 when it has none, as for level 7 below.
    EXPECT_EQ(line.AddOutlineLevelToGraphicsPath(path, 1, receiver, 1), 0);
    EXPECT_EQ(receiver.m_penWidth, 11) << "the last character met lends its record";
    const plat::gdi::GraphicsPath empty;
    EXPECT_EQ(path.GetPointCount(), empty.GetPointCount())
        << "no inline distance, and a marked path: nothing added";

    // A now has an inline distance and its path is unmarked, so it alone adds points; B's path
    // stays out because of its marker.
    line.m_chars[0].m_valueD = 5.0;
    plat::gdi::GraphicsPath inlines;
    line.AddOutlineLevelToGraphicsPath(inlines, 1, receiver, 1);
    EXPECT_GT(inlines.GetPointCount(), empty.GetPointCount());
    plat::gdi::GraphicsPath outlines;
    line.AddOutlineLevelToGraphicsPath(outlines, 1, receiver, 0);
    EXPECT_GT(outlines.GetPointCount(), inlines.GetPointCount()) << "pass 0 adds every outline of the level";
    EXPECT_EQ(line.AddOutlineLevelToGraphicsPath(outlines, 7, receiver, 0), -1);
}

TEST_F(OutlineLevels, FillLeavesTheStyleCharacterOnTheLowestLevel)
{
    Attach(1, 2);
    Attach(0, 1);
    FixedViewMapping view;
    view.SetClientSize(200, 200);
    plat::gdi::RecordingDC dc(200, 200);
    // Levels are filled from the top down: B on level 2, then A on level 1. A comes last and
    // leaves its width of 10; going by character index would end on B with 11.
    line.FillOutlineLevelsInView(&view, &dc, 0);
    EXPECT_EQ(line.m_styleChar.m_penWidth, 10);
}

TEST_F(OutlineLevels, RemovingALevelOfOneCharacterLeavesTheOthers)
{
    Attach(0, 2);
    Attach(0, 1);
    Attach(1, 2);
    // The arguments are the level and the index of the character. B has an outline on level 2 as
    // well and must keep it.
    line.RemoveCharacterOutlineLevel(2, 0);
    ASSERT_EQ(line.m_chars[0].m_attachedPaths.size(), 1u);
    EXPECT_EQ(line.m_chars[0].m_attachedPaths[0].m_level, 1);
    EXPECT_EQ(line.m_chars[1].m_attachedPaths.size(), 1u);
    line.ClearAllCharacterPaths();
    EXPECT_EQ(line.GetTopOutlineLevel(), -1);
}

} // namespace

TEST_F(OutlineLevels, LevelsAreFilledIntoAThumbnailAtItsResolutionOrFitted)
{
    PathArray& paths = line.m_chars[0].m_attachedPaths;
    paths.push_back(EPath());
    EPath& square = paths.back();
    square.m_kinds = {0, 1, 1, 1, 1};
    // One inch on a side. The 100-unit figure of Attach would cover a single pixel at 100 dots per
    // inch.
    square.m_points = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}};
    square.m_level = 1;
    square.m_closed = 1;
    // Without a pen no stroke widens the red area, so its extent is that of the fill alone.
    square.m_pen = {plat::gdi::pen::Null, 0, 0, 0};
    square.m_brush = {plat::gdi::brush::Solid, plat::gdi::MakeColor(255, 0, 0), 0};

    const auto redExtent = [](const plat::imaging::Bitmap& bitmap) {
        // The extent starts inside out, so the first red pixel sets all four sides. Right and
        // bottom lie one past the last pixel: columns 0 to 99 give 100. Without any red, right
        // stays -1.
        IRect r{bitmap.width, bitmap.height, -1, -1};
        for (int32_t y = 0; y < bitmap.height; ++y)
            for (int32_t x = 0; x < bitmap.width; ++x)
                if (bitmap.GetPixelColor(x, y) == plat::gdi::MakeColor(255, 0, 0))
                    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                         std::max(r.bottom, y + 1)};
        return r;
    };
    plat::imaging::Bitmap picture;
    ASSERT_EQ(plat::imaging::CreateBitmap(picture, 200, 200, 24), plat::imaging::status::Success);
    plat::imaging::FillBitmap(picture, plat::gdi::MakeColor(255, 255, 255));
    // The unfitted fill takes its scale from this resolution: 10000 units become 100 pixels.
    plat::imaging::SetResolution(picture, 100, 100);
    // One inch at 100 dots per inch; document y grows upward, so the square sits at the bottom.
    line.FillOutlineLevelsInBitmap(nullptr, {0, 0, 20000, 20000}, 0, picture, 0, 0, 0);
    // Rows count from the top and the source is 200 pixels high, so the square fills rows 100 to
    // 199.
    IRect drawn = redExtent(picture);
    EXPECT_NEAR(drawn.left, 0, 1);
    EXPECT_NEAR(drawn.right, 100, 1);
    EXPECT_NEAR(drawn.top, 100, 1);
    EXPECT_NEAR(drawn.bottom, 200, 1);

    plat::imaging::FillBitmap(picture, plat::gdi::MakeColor(255, 255, 255));
    // The flag 1 fits the source to the picture whatever the resolution: 10000 units now cover 200
    // pixels.
    line.FillOutlineLevelsInBitmap(nullptr, {0, 0, 10000, 10000}, 0, picture, 1, 0, 0);
    drawn = redExtent(picture);
    EXPECT_NEAR(drawn.right - drawn.left, 200, 1) << "fitted: the source fills the picture";
    EXPECT_NEAR(drawn.bottom - drawn.top, 200, 1);

    // The red of the fill before has to go, or it would be measured again.
    plat::imaging::FillBitmap(picture, plat::gdi::MakeColor(255, 255, 255));
    line.FillOutlineLevelsInBitmap(nullptr, {0, 0, 20000, 20000}, 1, picture, 0, 0, 0);
    EXPECT_EQ(redExtent(picture).right, -1) << "the inline pass leaves outlines of no inline distance";
}
