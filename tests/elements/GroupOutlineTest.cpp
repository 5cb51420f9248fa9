// The compound outline of transparency groups, and the group's thumbnails and one-colour
// renderings into bitmaps.

#include "GroupTestSupport.h"

#include "platform/gdi/RecordingDC.h"
#include "platform/imaging/Bitmap.h"
#include "support/PlainColours.h"

namespace {

using plat::gdi::MakeColor;

class GroupOutline : public GroupSettings {
protected:
    // A square ring: the outer square 0..1000 and the inner square 250..750, both filled.
    static std::unique_ptr<EPicture> Ring(int32_t kind)
    {
        // Both squares go in through the same helper with the same winding, so the even-odd rule
        // leaves the inner one empty while the non-zero rule keeps it filled.
        auto group = std::make_unique<EPicture>(kind);
        Add(*group, MakeFilledSquare(0, 0, 1000, Blue, Blue));
        Add(*group, MakeFilledSquare(250, 250, 500, Blue, Blue));
        group->Recalc(0);
        return group;
    }

    // Fills the bitmap before use, so a pixel that still reads White was not painted by the code
    // under test.
    static plat::imaging::Bitmap WhiteBitmap(int32_t size, int32_t dpi)
    {
        plat::imaging::Bitmap bitmap;
        plat::imaging::CreateBitmap(bitmap, size, size, 24);
        plat::imaging::FillBitmap(bitmap, White);
        plat::imaging::SetResolution(bitmap, dpi, dpi);
        return bitmap;
    }
};

TEST_F(GroupOutline, BuildsOneRunUpToTheNextNestedGroup)
{
    EPicture nested;
    Add(nested, MakeSquare(0, 0, 10));
    EPicture group(EPicture::EvenOdd);
    Add(group, MakeSquare(0, 0, 100));
    Add(group, MakeSquare(200, 0, 100));
    Add(group, nested);
    Add(group, MakeSquare(400, 0, 100));

    // The index is read and written: the run starts at that child and the call leaves it on the
    // last child it took. Children 0 and 1 are squares and child 2 is a group, so it comes back as
    // 1. A closed square counts five points because its first corner is repeated at the end.
    int32_t index = 0;
    group.BuildCompoundOutline(index, 1.0, nullptr, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(group.m_outlineCounts, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(group.m_outlinePoints.front(), (IPoint{0, 0}));

    // Starts behind the nested group. The point list is replaced, not extended, and the factor
    // divides the coordinates: with 2.0, x 400..500 becomes 200..250 and y 0..100 becomes 0..50.
    index = 3;
    group.BuildCompoundOutline(index, 2.0, nullptr, nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(group.m_outlinePoints, (PointList{{200, 0}, {250, 0}, {250, 50}, {200, 50}, {200, 0}}));

    // A group made without a kind has no compound outline, so the list stays empty although it has
    // a usable child.
    EPicture plain;
    Add(plain, MakeSquare(0, 0, 100));
    index = 0;
    plain.BuildCompoundOutline(index, 1.0, nullptr, nullptr);
    EXPECT_TRUE(plain.m_outlinePoints.empty());
}

TEST_F(GroupOutline, ClosesOpenPathsAndDropsPointsOnTheSamePixel)
{
    ScaledView view(10.0);
    auto open = MakePolyline({{0, 0}, {1000, 0}, {1004, 3}, {1000, 1000}});
    open->Recalc(0);
    EPicture group(EPicture::NonZero);
    Add(group, std::move(open));
    int32_t index = 0;
    group.BuildCompoundOutline(index, 1.0, nullptr, &view);
    // The view divides by 10 and turns y round, so document (0, 0) lands on (0, 1001) and (1000,
    // 1000) on (100, 901). The point (1004, 3) falls on the same pixel as (1000, 0) and
    // disappears; the first point is added again to close the figure, which makes four.
    EXPECT_EQ(group.m_outlinePoints, (PointList{{0, 1001}, {100, 1001}, {100, 901}, {0, 1001}}));
    EXPECT_EQ(group.m_outlineCounts, std::vector<int32_t>{4});
}

TEST_F(GroupOutline, TextLinesGiveTheirGlyphOutlines)
{
    auto line = MakeTextLine("I", 100, 100);
    EPicture group(EPicture::EvenOdd);
    Add(group, *line);
    int32_t index = 0;
    group.BuildCompoundOutline(index, 1.0, nullptr, nullptr);
    // The letter's one rectangular contour, closed.
    std::vector<std::unique_ptr<EPath>> glyph;
    // The expected points come from converting the same line to paths, so the test holds no glyph
    // coordinates of its own.
    line->ConvertToPaths(nullptr, nullptr, glyph);
    ASSERT_EQ(glyph.size(), 1u);
    EXPECT_EQ(group.m_outlinePoints, glyph[0]->CreatePathCopy(0, 100)->m_points);
    EXPECT_EQ(group.m_outlinePoints.size(), 5u);
    EXPECT_EQ(group.m_outlinePoints.front(), group.m_outlinePoints.back());
    // Equal outlines could still both be degenerate, so the size is checked too. The height is
    // taken as an absolute value because top and bottom may come in either order.
    const IRect box = glyph[0]->GetBoundRect(false);
    EXPECT_GT(box.right - box.left, 50);
    EXPECT_GT(std::abs(box.bottom - box.top), 600);
}

TEST_F(GroupOutline, ThumbnailOfARingHasAHoleOnlyWithTheEvenOddRule)
{
    struct Case {
        int32_t kind;
        plat::gdi::Color centre;
    } cases[] = {{EPicture::EvenOdd, White}, {EPicture::NonZero, Blue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // 10 dots per inch: 1000 document units per pixel; the ring fills pixels 0..100.
        plat::imaging::Bitmap bitmap = WhiteBitmap(120, 10);
        auto group = Ring(c.kind);
        // Zero-width pens keep the strokes out of the picture, so the sampled pixels depend on the
        // fill rule.
        for (auto& child : group->m_children)
            static_cast<EShape&>(*child).m_pen.width = 0;
        // False does not mean that nothing was drawn: the pixels below are painted, and the plain
        // group in the next test returns true.
        EXPECT_FALSE(group->DrawThumbnail(1, bitmap, nullptr, IRect{0, 0, 1000, 1000}, 0, 0, 1, 0));
        // The fitted area maps document units 0..1000 onto pixels 0..120.
        EXPECT_EQ(bitmap.GetPixelColor(12, 108), Blue);
        // Pixel (60, 60) is document point (500, 500), inside both squares; pixel (12, 108) above
        // is (100, 100), inside the outer one only, as rows count downwards.
        EXPECT_EQ(bitmap.GetPixelColor(60, 60), c.centre);
    }
}

TEST_F(GroupOutline, ThumbnailOfAPlainGroupDrawsItsChildren)
{
    plat::imaging::Bitmap bitmap = WhiteBitmap(100, 10);
    EPicture group;
    Add(group, MakeFilledSquare(0, 0, 50000, Red, Red));
    group.Recalc(0);
    // The area of 100000 units on 100 pixels gives 1000 units per pixel, so the square covers
    // columns 0..50 and, with y pointing up, the lower rows 50..100.
    EXPECT_TRUE(group.DrawThumbnail(1, bitmap, nullptr, IRect{0, 0, 100000, 100000}, 0, 0, 1, 0));
    EXPECT_EQ(bitmap.GetPixelColor(20, 80), Red);
    EXPECT_EQ(bitmap.GetPixelColor(80, 20), White);
}

TEST_F(GroupOutline, ThumbnailOutsideTheAreaDrawsNothing)
{
    plat::imaging::Bitmap bitmap = WhiteBitmap(50, 10);
    auto group = Ring(EPicture::EvenOdd);
    EXPECT_FALSE(group->DrawThumbnail(1, bitmap, nullptr, IRect{50000, 50000, 60000, 60000}, 0, 0, 1, 0));
    EXPECT_EQ(bitmap.GetPixelColor(25, 25), White);

    // A bitmap that was never created must be turned down without drawing.
    plat::imaging::Bitmap none;
    EXPECT_FALSE(group->DrawThumbnail(1, none, nullptr, IRect{0, 0, 1000, 1000}, 0, 0, 1, 0));
}

TEST_F(GroupOutline, RendersTheSilhouetteOfAnEvenOddGroupInOneColour)
{
    auto group = Ring(EPicture::EvenOdd);
    // Passed in empty: the call itself creates the bitmap at the size of the rectangle. The
    // shapes' own blue is ignored, and what they do not cover is black.
    plat::imaging::Bitmap bitmap;
    ASSERT_TRUE(
        group->RenderToBitmap(bitmap, White, IRect{0, 0, 100, 100}, IRect{0, 0, 100, 100}, 0, 0, 0, nullptr));
    EXPECT_EQ(bitmap.width, 100);
    EXPECT_EQ(bitmap.GetPixelColor(10, 10), White);
    EXPECT_EQ(bitmap.GetPixelColor(50, 50), Black);
}

TEST_F(GroupOutline, RendersTheLeavesOfOtherGroupsOneByOne)
{
    EPicture group;
    Add(group, MakeFilledSquare(0, 0, 1000, Blue, Blue));
    Add(group, MakeFilledSquare(3000, 0, 1000, Blue, Blue));
    group.Recalc(0);
    plat::imaging::Bitmap bitmap;
    ASSERT_TRUE(
        group.RenderToBitmap(bitmap, White, IRect{0, 0, 80, 20}, IRect{0, 0, 80, 20}, 0, 0, 0, nullptr));
    // The group is 4000 by 1000 units on 80 by 20 pixels, or 50 units per pixel. The squares take
    // columns 0..20 and 60..80, and column 40 lies in the gap.
    EXPECT_EQ(bitmap.GetPixelColor(10, 10), White);
    EXPECT_EQ(bitmap.GetPixelColor(70, 10), White);
    EXPECT_EQ(bitmap.GetPixelColor(40, 10), Black);
}

} // namespace
