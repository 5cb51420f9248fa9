/*
 * Checks the four ink tables, the curves they are rebuilt from, their file layout and their effect
 * on a picture. A curve is a list of points in the coordinates of a graph rectangle, where the
 * bottom edge means level 0 and the top edge 255. RebuildTable turns a channel's curve into its
 * 256 entries, so an edit to a curve reaches the table only through that call. The file tests
 * share Edited, Saved and Load: the first builds uneven data, the others carry it to bytes and
 * back.
 */
#include "imaging/ClutTables.h"

#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

namespace imaging = plat::imaging;
using plat::gdi::MakeColor;

// Closes the archive before the file gives up its bytes, so the result is a finished save.
std::vector<uint8_t> Saved(const ClutTables& clut)
{
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    clut.Write(archive);
    archive.Close();
    return file.Detach();
}

// Takes its own copy of the bytes, so a caller can use the same vector again, and lets an
// ArchiveException pass through to the test.
void Load(ClutTables& clut, std::vector<uint8_t> bytes)
{
    plat::MemoryFile file(std::move(bytes));
    plat::Archive archive(file, plat::Archive::Mode::Load);
    clut.Serialize(archive);
}

// Tables and curves that differ from channel to channel, so that a mixed-up order shows.
ClutTables Edited()
{
    // The graph is 255 wide and 255 high but does not start at 0, so a point must lose the offset
    // first: {100, 200} stands for entry 90 and level 75.
    ClutTables clut({10, 20, 265, 275});
    clut.CurveOf(ClutTables::Cyan) = {{10, 275}, {100, 200}, {265, 20}};
    // Two points share x 50, which makes a vertical step from y 250 to y 100.
    clut.CurveOf(ClutTables::Magenta) = {{10, 275}, {50, 250}, {50, 100}, {265, 30}};
    clut.CurveOf(ClutTables::Black) = {{10, 200}, {265, 20}};
    for (int channel = ClutTables::Cyan; channel <= ClutTables::Black; ++channel)
        clut.RebuildTable(channel);
    // Set after the loop, because rebuilding yellow would overwrite it. From here on the yellow
    // table no longer matches its curve, so a load that recomputed tables from curves would show.
    clut.TableOf(ClutTables::Yellow)[7] = 200;
    return clut;
}

TEST(ClutTables, IdentityCurveRebuildsNearIdentityOnAnyGraph)
{
    // The graph 100 wide has fewer columns than the table has entries, and the one 1000 wide has
    // more, so one column cannot simply stand for one entry.
    const plat::Rect graphs[] = {{0, 0, 255, 255}, {12, 30, 412, 230}, {5, 5, 105, 305}, {0, 0, 1000, 1000}};
    for (const plat::Rect& graph : graphs) {
        ClutTables clut(graph);
        // Wipes the starting table, so the near-identity values below have to come from the
        // rebuild.
        clut.TableOf(ClutTables::Magenta).fill(-1);
        clut.RebuildTable(ClutTables::Magenta);
        for (int i = 0; i < 256; ++i)
            EXPECT_NEAR(clut.TableOf(ClutTables::Magenta)[i], i, 1)
                << "graph width " << graph.Width() << " i " << i;
    }
}

TEST(ClutTables, KneeCurveRisesThenHoldsFullInk)
{
    ClutTables clut({0, 0, 255, 255});
    // y runs downwards: 255 is no ink and 0 is full ink. Entry 64 lies halfway up the slope, at
    // 255 * 64 / 128 = 127.5, which is why the slope is allowed a difference of 1 and the flat
    // part none.
    clut.CurveOf(ClutTables::Cyan) = {{0, 255}, {128, 0}, {255, 0}};
    clut.RebuildTable(ClutTables::Cyan);
    const auto& table = clut.TableOf(ClutTables::Cyan);
    for (int i = 0; i <= 128; ++i)
        EXPECT_NEAR(table[i], 255.0 * i / 128, 1) << i;
    for (int i = 129; i < 256; ++i)
        EXPECT_EQ(table[i], 255) << i;
    // The other channels are untouched.
    EXPECT_EQ(clut.TableOf(ClutTables::Black)[100], 100);
}

TEST(ClutTables, RepeatedPointLeavesItsEntryAndStepStaysInRange)
{
    ClutTables clut({0, 0, 255, 255});
    auto& table = clut.TableOf(ClutTables::Yellow);
    // 77 marks the entries that the rebuild does not write.
    table.fill(77);
    clut.CurveOf(ClutTables::Yellow) = {{0, 255}, {0, 255}, {0, 0}, {255, 0}};
    clut.RebuildTable(ClutTables::Yellow);
    // The repeated point leaves entry 0 as it was; the vertical step gives entry 1 a level in
    // range; the flat top follows from entry 2 on.
    EXPECT_EQ(table[0], 77);
    EXPECT_GE(table[1], 0);
    EXPECT_LE(table[1], 255);
    EXPECT_EQ(table[2], 255);
    EXPECT_EQ(table[255], 255);
}

TEST(ClutTables, ResetRestoresOneChannelOrAll)
{
    for (int channel : {int(ClutTables::Magenta), int(ClutTables::All)}) {
        ClutTables clut = Edited();
        const ClutTables before = clut;
        clut.Reset(channel);
        // Built on the same graph, because the ends of an identity curve are graph coordinates and
        // would differ on another rectangle.
        const ClutTables identity(clut.Graph());
        for (int each = ClutTables::Cyan; each <= ClutTables::Black; ++each) {
            // All resets every channel; otherwise the other channels must keep both their curve
            // and their table.
            const bool reset = channel == ClutTables::All || each == channel;
            const ClutTables& expected = reset ? identity : before;
            EXPECT_EQ(clut.CurveOf(each), expected.CurveOf(each)) << channel << " " << each;
            EXPECT_EQ(clut.TableOf(each), expected.TableOf(each)) << channel << " " << each;
        }
    }
}

TEST(ClutTables, FileSavesAndReloadsEqualInItsLayout)
{
    const ClutTables clut = Edited();
    const std::vector<uint8_t> bytes = Saved(clut);
    // Four tables of 256 bytes, black first; then the black curve's count and points.
    ASSERT_EQ(bytes.size(), 1024u + (2 + 8 * 2) + (2 + 8 * 3) + (2 + 8 * 4) + (2 + 8 * 2));
    EXPECT_EQ(bytes[0], clut.TableOf(ClutTables::Black)[0]);
    // Yellow's table comes last of the four, and entry 7 is the one Edited sets by hand.
    EXPECT_EQ(bytes[256 * 3 + 7], 200);
    // The count takes two bytes, low byte first. The first point follows at 1026 with x = 10, and
    // its y starts four bytes later, at 1030.
    EXPECT_EQ(bytes[1024], 2);
    EXPECT_EQ(bytes[1025], 0);
    EXPECT_EQ(bytes[1026], 10);
    const int32_t y = 200;
    EXPECT_EQ(bytes[1030], y);

    // Starts from a different graph. Tables and curves account for the whole file size, so the
    // graph is not stored, and equality must hold without it.
    ClutTables loaded({0, 0, 50, 50});
    Load(loaded, bytes);
    EXPECT_TRUE(loaded == clut);
    EXPECT_EQ(Saved(loaded), bytes);
}

TEST(ClutTables, DamagedFileChangesNothing)
{
    const std::vector<uint8_t> good = Saved(Edited());
    const std::size_t blackCurve = 1024;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"inside the tables", {good.begin(), good.begin() + 700}},
        {"inside a curve", {good.begin(), good.end() - 3}},
        {"count beyond the file", good},
        {"one point", good},
        {"x going back", good},
    };
    // Makes the count 0xFFFE, or 65534 points of 8 bytes each, far more than the bytes that
    // follow.
    cases[3].bytes[blackCurve] = 0xFE;
    cases[3].bytes[blackCurve + 1] = 0xFF;
    // A curve needs at least two points, so a count of 1 is refused although the bytes for it are
    // there.
    cases[4].bytes[blackCurve] = 1;
    // The black curve's second x drops below its first.
    cases[5].bytes[blackCurve + 2 + 8] = 5;
    // The x was 265, stored as 9 and 1, so both low bytes must change to make it 5, which is below
    // the first x of 10.
    cases[5].bytes[blackCurve + 2 + 9] = 0;
    for (const Case& c : cases) {
        ClutTables clut;
        // Moves the tables away from their defaults, so a failed load that reset them would be
        // noticed.
        clut.TableOf(ClutTables::Cyan)[3] = 9;
        const ClutTables before = clut;
        EXPECT_THROW(Load(clut, c.bytes), plat::ArchiveException) << c.name;
        // In the last three cases the tables are intact and only a curve is bad, so loading must
        // not take over any table before the curves have passed.
        EXPECT_TRUE(clut == before) << c.name;
    }
}

TEST(ClutTables, ApplyingTablesChangesEachInk)
{
    imaging::Bitmap picture;
    ASSERT_EQ(imaging::CreateBitmap(picture, 3, 1, 24, imaging::order::Bgr, imaging::perspective::TopLeft),
              imaging::status::Success);
    picture.SetPixelColor(0, 0, MakeColor(255, 255, 255));
    picture.SetPixelColor(1, 0, MakeColor(255, 0, 0));
    picture.SetPixelColor(2, 0, MakeColor(40, 90, 160));

    // Identity tables give back what the separation and merge give.
    imaging::Bitmap planes[4];
    imaging::Bitmap expected;
    // The expected colours come from a separation and merge without tables, since that round trip
    // need not return the exact source colours.
    ASSERT_EQ(imaging::SeparatePlanes(picture, planes, 1), imaging::status::Success);
    ASSERT_EQ(imaging::MergePlanes(planes, 1, expected), imaging::status::Success);
    imaging::Bitmap same = picture;
    ClutTables clut;
    ASSERT_EQ(clut.ApplyToBitmap(same), imaging::status::Success);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(same.GetPixelColor(x, 0), expected.GetPixelColor(x, 0)) << x;

    // Full cyan everywhere: white becomes cyan, red (magenta and yellow ink) becomes black. The
    // area the picture is painted through stays.
    imaging::Bitmap mask;
    ASSERT_EQ(imaging::CreateBitmap(mask, 3, 1, 1, imaging::order::Bgr, imaging::perspective::TopLeft),
              imaging::status::Success);
    // Pixels 0 and 1 lie on different sides of the mask, yet both are expected to change: the
    // tables act on the whole picture, not just on its region.
    mask.SetPixelColor(1, 0, MakeColor(255, 255, 255));
    ASSERT_EQ(imaging::SetRegionFromMask(picture, mask), imaging::status::Success);
    clut.TableOf(ClutTables::Cyan).fill(255);
    ASSERT_EQ(clut.ApplyTables(picture), imaging::status::Success);
    EXPECT_TRUE(imaging::HasRegion(picture));
    EXPECT_EQ(picture.GetPixelColor(0, 0), MakeColor(0, 255, 255));
    EXPECT_EQ(picture.GetPixelColor(1, 0), MakeColor(0, 0, 0));

    imaging::Bitmap none;
    // A picture without pixels counts as success and stays unallocated.
    EXPECT_EQ(clut.ApplyToBitmap(none), imaging::status::Success);
    EXPECT_FALSE(imaging::IsAllocated(none));
}

} // namespace
