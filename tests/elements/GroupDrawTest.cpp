// How a group draws on the screen, in exports and on paper, how it answers hit tests and
// selection, and how its bounds follow its children.

#include "GroupTestSupport.h"
#include "elements/RecordCodes.h"

#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/text/Text.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PlainColours.h"

#include <algorithm>
#include <string>

namespace {

using plat::gdi::MakeColor;

// Fixture with the builders that the drawing tests share. They return owning pointers, and the
// tests either draw the result directly or pass it by reference to Add, after which the group
// holds its own copy.
class GroupDraw : public GroupSettings {
protected:

    // The white mask flag is what turns an ordinary square into a clip path for the children that
    // follow it.
    static std::unique_ptr<EPath> ClipSquare(int32_t x, int32_t y, int32_t side)
    {
        auto path = MakeSquare(x, y, side);
        path->m_whiteMask = 1;
        return path;
    }

    // The leaf given to Add is a temporary that dies with the statement. The copy in the group
    // still writes to the same list through the pointer, so the list must outlive every drawing of
    // the group.
    static std::unique_ptr<SpyLeaf> Spy(std::vector<SpyLeaf::Note>& notes, DPoint probe)
    {
        auto leaf = std::make_unique<SpyLeaf>();
        leaf->notes = &notes;
        leaf->probe = probe;
        return leaf;
    }

    // The bounds are set directly, without any points behind them. The counter is optional and is
    // needed only where prints are counted; it is shared by the copies that the group makes.
    static std::unique_ptr<SpyLeaf> BoxLeaf(IRect bounds, int* prints = nullptr)
    {
        auto leaf = std::make_unique<SpyLeaf>();
        leaf->m_bounds = bounds;
        leaf->prints = prints;
        return leaf;
    }

    // Two overlapping filled squares: doc 20..120 and 70..170 (overlap 70..120).
    static std::unique_ptr<EPicture> TwoSquares(int32_t kind)
    {
        // The first square is blue and the second red, so a test can tell which leaf gave a run
        // its colours. The overlap, 70 to 120 in both directions, is where the two fill rules
        // differ.
        auto group = std::make_unique<EPicture>(kind);
        Add(*group, MakeFilledSquare(20, 20, 100, Blue, Blue));
        Add(*group, MakeFilledSquare(70, 70, 100, Red, Red));
        group->Recalc(0);
        return group;
    }

    // An empty list of calls also passes, since all_of is true for an empty range. It therefore
    // proves that nothing was painted, not that something was saved.
    static bool OnlySavesAndRestores(const plat::gdi::RecordingDC& dc)
    {
        return std::all_of(dc.Calls().begin(), dc.Calls().end(),
                           [](const auto& c) { return c.name == "SaveDC" || c.name == "RestoreDC"; });
    }

private:
    // As a member it lives through the whole test body, so it also spans the tests that change the
    // geometry settings, such as the measure unit.
    ScopedGeometrySettings unit_;
};

// ---- Plain groups and their clip paths ----------------------------------------------------------

TEST_F(GroupDraw, ChildrenAfterAClipPathAreClippedToIt)
{
    ScaledView view;
    plat::gdi::RecordingDC dc;
    std::vector<SpyLeaf::Note> notes;
    EPicture group;
    Add(group, ClipSquare(0, 0, 100));
    Add(group, *Spy(notes, {50, 50}));
    Add(group, *Spy(notes, {500, 500}));

    // The empty rectangle puts no limit on the clip region, or the probe at 50, 50 would not be
    // visible. The leaves are drawn with CopyPen although XorPen is asked for here.
    group.Draw(&view, &dc, IRect{}, plat::gdi::rop::XorPen);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_TRUE(notes[0].clipped);
    EXPECT_TRUE(notes[0].visibleAtProbe);
    EXPECT_TRUE(notes[1].clipped);
    EXPECT_FALSE(notes[1].visibleAtProbe);
    EXPECT_EQ(notes[0].rasterOp, plat::gdi::rop::CopyPen);
    // The clip path itself is never drawn, and nobody keeps the region afterwards.
    EXPECT_TRUE(OnlySavesAndRestores(dc));
    // The region is only lent to the children while the group draws. A pointer left behind would
    // outlive the region it points to.
    for (auto& child : group.m_children)
        EXPECT_EQ(child->m_clipRegion, nullptr);
}

TEST_F(GroupDraw, ChildrenBeforeAClipPathAndNestedGroupsAreNotClipped)
{
    ScaledView view;
    plat::gdi::RecordingDC dc;
    std::vector<SpyLeaf::Note> notes;
    EPicture nested;
    // The probe at 500, 500 lies outside the clip square, so a region passed into the nested group
    // would be noticed. Clipping works on the leaves that follow in the same group and does not
    // reach down a level.
    Add(nested, *Spy(notes, {500, 500}));
    EPicture group;
    Add(group, *Spy(notes, {500, 500}));
    Add(group, ClipSquare(0, 0, 100));
    Add(group, nested);
    group.Draw(&view, &dc, IRect{}, plat::gdi::rop::CopyPen);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FALSE(notes[0].clipped);
    EXPECT_FALSE(notes[1].clipped);

    notes.clear();
    EPicture onlyClip;
    Add(onlyClip, ClipSquare(0, 0, 100));
    // A fresh device, so that the calls of the first drawing do not mix with those of the group
    // that holds nothing but a clip path.
    plat::gdi::RecordingDC quiet;
    onlyClip.Draw(&view, &quiet, IRect{}, plat::gdi::rop::CopyPen);
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(OnlySavesAndRestores(quiet));
}

// Neighbouring clip paths are united, not intersected: these two squares do not touch, and an
// intersection would hide everything. The probes at 50 and 1050 each lie in one square, and the
// one at 500 lies in the gap.
TEST_F(GroupDraw, ClipPathsInARowClipTogether)
{
    ScaledView view;
    plat::gdi::RecordingDC dc;
    std::vector<SpyLeaf::Note> notes;
    EPicture group;
    Add(group, ClipSquare(0, 0, 100));
    Add(group, ClipSquare(1000, 0, 100));
    for (DPoint probe : {DPoint{50, 50}, DPoint{1050, 50}, DPoint{500, 50}})
        Add(group, *Spy(notes, probe));
    group.Draw(&view, &dc, IRect{}, plat::gdi::rop::CopyPen);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_TRUE(notes[0].visibleAtProbe);
    EXPECT_TRUE(notes[1].visibleAtProbe);
    EXPECT_FALSE(notes[2].visibleAtProbe);
}

TEST_F(GroupDraw, TheVisibleRectangleLimitsTheClipRegion)
{
    ScaledView view;
    plat::gdi::RecordingDC dc;
    std::vector<SpyLeaf::Note> notes;
    EPicture group;
    // The square reaches to 1000, so the probe at 800 is inside the clip path and is hidden by the
    // visible rectangle alone.
    Add(group, ClipSquare(0, 0, 1000));
    for (DPoint probe : {DPoint{100, 100}, DPoint{800, 100}})
        Add(group, *Spy(notes, probe));
    // Client x 0..500 is document x 0..500.
    group.Draw(&view, &dc, IRect{0, 0, 500, 1000}, plat::gdi::rop::CopyPen);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_TRUE(notes[0].visibleAtProbe);
    EXPECT_FALSE(notes[1].visibleAtProbe);
}

// ---- Transparency groups ---------------------------------------------------------------------------

TEST_F(GroupDraw, OverlapIsAHoleWithTheEvenOddRuleAndFilledWithTheNonZeroRule)
{
    struct Case {
        int32_t kind;
        plat::gdi::Color overlap;
    } cases[] = {{EPicture::EvenOdd, White}, {EPicture::NonZero, Blue}};
    // Both squares run the same way round. In the overlap a ray crosses two edges, which is even
    // and leaves a hole, while the winding number is 2, which is not zero and is filled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ScaledView view(1.0, 200); // client y = 201 - document y
        auto dc = plat::gdi::DC::CreateRaster(200, 200);
        TwoSquares(c.kind)->Draw(&view, dc.get(), IRect{0, 0, 200, 200}, plat::gdi::rop::CopyPen);
        // The first leaf's pen and brush paint the whole run.
        EXPECT_EQ(dc->GetPixel(40, 161), Blue); // first square only
        EXPECT_EQ(dc->GetPixel(150, 51), Blue); // second square only
        // Client 95, 106 is document 95, 95, inside both squares. The white comes from the
        // untouched canvas, so a hole must stay unpainted and not be filled with white.
        EXPECT_EQ(dc->GetPixel(95, 106), c.overlap);
        EXPECT_EQ(dc->GetPixel(10, 195), White); // outside both
    }
}

// The group is drawn twice and one text is expected: the first drawing tells the user, and the
// second must stay quiet, or each repaint would raise the message again.
TEST_F(GroupDraw, TellsAboutClipPathsInATransparencyGroupOnce)
{
    plat::ui::ScriptedResponder responder;
    ScaledView view;
    plat::gdi::RecordingDC dc;
    EPicture group(EPicture::EvenOdd);
    Add(group, ClipSquare(0, 0, 100));
    Add(group, MakeSquare(50, 50, 100));
    group.Draw(&view, &dc, IRect{}, plat::gdi::rop::CopyPen);
    group.Draw(&view, &dc, IRect{}, plat::gdi::rop::CopyPen);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"pas traiter"});
}

// The width is divided by the scale and cut off: 150 / 50 gives 3, and 90 / 50 = 1.8 gives 1. A
// dashed pen of 150 would also come to 3 but is drawn 1 pixel wide, while solid and inside frame
// pens keep their width.
TEST_F(GroupDraw, RunPenWidthFollowsTheScaleAndTheStyle)
{
    struct Case {
        int32_t width;
        uint32_t style;
        double scale;
        int32_t pixels;
    } cases[] = {
        {150, plat::gdi::pen::Solid, 50.0, 3},       {150, plat::gdi::pen::Dash, 50.0, 1},
        {150, plat::gdi::pen::InsideFrame, 50.0, 3}, {90, plat::gdi::pen::Solid, 50.0, 1},
        {1000, plat::gdi::pen::Solid, 100.0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ScaledView view(c.scale);
        plat::gdi::RecordingDC dc;
        auto line = MakeTextLine("I", 100, 100, 0.05);
        line->m_pen = {c.style, c.width, 0, Red};
        line->m_brush = {plat::gdi::brush::Solid, Blue, 0};
        EPicture group(EPicture::EvenOdd);
        Add(group, *line);
        group.Draw(&view, &dc, IRect{}, plat::gdi::rop::CopyPen);
        const auto pens = dc.CallsNamed("SelectPen");
        ASSERT_FALSE(pens.empty());
        const uint32_t word = c.style | plat::gdi::pen::Geometric;
        // Only the first pen selected is compared, since that is the one the run is drawn with.
        // The geometric bit is added to the style of the leaf for every width, even for 1 pixel.
        EXPECT_EQ(pens.front().arguments, plat::text::Format("pen 0x%X %d 0x%06X", word, c.pixels, Red));
    }
}

TEST_F(GroupDraw, DraftDisplayDrawsATextRunAsADarkBlueOutlineOnScreenOnly)
{
    EditSettings().WireFrameMode = true;
    auto line = MakeTextLine("I", 100, 100, 0.05);
    line->m_pen = {plat::gdi::pen::Solid, 500, 0, Red};
    line->m_brush = {plat::gdi::brush::Solid, Blue, 0};
    EPicture group(EPicture::EvenOdd);
    Add(group, *line);
    // The letter's one contour, as the paper receives it at 10 document units per dot.
    std::vector<std::unique_ptr<EPath>> glyph;
    // The expected contour is built from the same conversion to paths that the text line offers,
    // so the test does not depend on the coordinates of a particular letter.
    line->ConvertToPaths(nullptr, nullptr, glyph);
    ASSERT_EQ(glyph.size(), 1u);
    std::string contour;
    const std::unique_ptr<EPath> polygon = glyph[0]->CreatePathCopy(0, 100);
    // The integer division by 10 matches the scale given to Print below, and the separators match
    // the way the recording device writes its points.
    for (const IPoint& p : polygon->m_points)
        contour += (contour.empty() ? "" : ";") + std::to_string(p.x / 10) + " " + std::to_string(p.y / 10);

    ScaledView view(10.0);
    plat::gdi::RecordingDC screen;
    group.Draw(&view, &screen, IRect{}, plat::gdi::rop::CopyPen);
    ASSERT_FALSE(screen.CallsNamed("SelectPen").empty());
    // The draft pen ignores the leaf: its width of 500 would be 50 pixels at this scale, and its
    // colour is red. Blue is the high byte of a colour, so 0x800000 is a half-bright blue.
    EXPECT_EQ(screen.CallsNamed("SelectPen").front().arguments, "pen 0x10000 1 0x800000");
    EXPECT_EQ(screen.CallsNamed("StrokePath").size(), 1u);
    // The outline must be stroked without a fill, since the brush of the leaf would otherwise
    // cover the inside.
    EXPECT_TRUE(screen.CallsNamed("StrokeAndFillPath").empty());

    // Draft mode is still on while the paper is printed, yet the red pen and the blue brush of the
    // leaf come through. The pen is 1 wide here as well.
    plat::gdi::RecordingDC paper;
    group.Print(&paper, 10.0, IRect{0, 0, 1000, 1000});
    ASSERT_FALSE(paper.CallsNamed("SelectPen").empty());
    EXPECT_EQ(paper.CallsNamed("SelectPen").front().arguments, "pen 0x10000 1 0x0000FF");
    ASSERT_FALSE(paper.CallsNamed("SelectBrush").empty());
    EXPECT_EQ(paper.CallsNamed("SelectBrush").front().arguments, "brush 0 0xFF0000 0");
    ASSERT_EQ(paper.CallsNamed("Polygon").size(), 1u);
    EXPECT_EQ(paper.CallsNamed("Polygon").front().arguments, "[" + contour + "]");
}

TEST_F(GroupDraw, PaperTakesTheColoursOfTheRunsFirstLeafAsTheScreenDoes)
{
    plat::gdi::RecordingDC paper;
    TwoSquares(EPicture::EvenOdd)->Print(&paper, 1.0, IRect{0, 0, 1000, 1000});
    // One brush for two leaves shows that they are printed as one run. Blue is the colour of the
    // first, and the red of the second is never selected.
    ASSERT_EQ(paper.CallsNamed("SelectBrush").size(), 1u);
    EXPECT_EQ(paper.CallsNamed("SelectBrush").front().arguments,
              plat::text::Format("brush 0 0x%06X 0", Blue));
    ASSERT_EQ(paper.CallsNamed("SetPolyFillMode").size(), 1u);
    // Mode 1 is the alternate fill mode of GDI, the even-odd rule, so the printer leaves the
    // overlap open as the screen does.
    EXPECT_EQ(paper.CallsNamed("SetPolyFillMode").front().arguments, "1");
    ASSERT_EQ(paper.CallsNamed("PolyPolygon").size(), 1u);
    // At scale 1.0 the points arrive in document units and y is not turned over. Each square has 5
    // points because its start corner is repeated at the end, and the counts must include it.
    EXPECT_EQ(paper.CallsNamed("PolyPolygon").front().arguments,
              "[20 20;120 20;120 120;20 120;20 20;70 70;170 70;170 170;70 170;70 70],[5;5]");
}

// The export device (a metafile, thousandths of an inch) gets the compound shape once, as one
// path of both squares under the even-odd rule: a reader of the file draws the hole.
TEST_F(GroupDraw, ExportDrawsTheCompoundShapeOnce)
{
    ScaledView view;
    plat::gdi::RecordingDC dc;
    TwoSquares(EPicture::EvenOdd)->DrawForExport(&view, &dc, IRect{}, plat::gdi::rop::CopyPen);
    EXPECT_TRUE(dc.CallsNamed("Graphics.FillPath").empty()) << "no picture of the screen";
    ASSERT_EQ(dc.CallsNamed("SetPolyFillMode").size(), 1u);
    EXPECT_EQ(dc.CallsNamed("SetPolyFillMode").front().arguments, "1");
    ASSERT_EQ(dc.CallsNamed("PolyPolygon").size(), 1u);
    // One thousandth of an inch is ten document units, so 20 becomes 2 and 170 becomes 17. Both
    // contours must be in a single call, because two separate polygons would fill the overlap
    // twice.
    EXPECT_EQ(dc.CallsNamed("PolyPolygon").front().arguments,
              "[2 2;12 2;12 12;2 12;2 2;7 7;17 7;17 17;7 17;7 7],[5;5]");
    EXPECT_EQ(dc.CallsNamed("StrokeAndFillPath").size(), 1u);
}

// A run gathers the leaves of the group, and a nested group is drawn on its own afterwards. It
// keeps its red instead of taking the blue of the run.
TEST_F(GroupDraw, NestedGroupsAfterARunAreDrawnToo)
{
    ScaledView view(1.0, 300);
    auto dc = plat::gdi::DC::CreateRaster(300, 300);
    EPicture nested;
    Add(nested, MakeFilledSquare(200, 200, 50, Red, Red));
    EPicture group(EPicture::EvenOdd);
    Add(group, MakeFilledSquare(20, 20, 50, Blue, Blue));
    Add(group, nested);
    group.Recalc(0);
    group.Draw(&view, dc.get(), IRect{0, 0, 300, 300}, plat::gdi::rop::CopyPen);
    // The view is 300 high, so client y is 301 less document y: 256 is document 45 and 76 is
    // document 225, the centres of the two squares.
    EXPECT_EQ(dc->GetPixel(45, 256), Blue);
    EXPECT_EQ(dc->GetPixel(225, 76), Red);
}

// ---- Paper ----------------------------------------------------------------------------------------------

TEST_F(GroupDraw, PrintsOnlyTheChildrenOnThePrintedArea)
{
    int prints = 0;
    EPicture group;
    Add(group, *BoxLeaf({0, 0, 100, 100}, &prints));
    // This box starts at 5000, well beyond the printed area that ends at 1000, so its counter must
    // not move.
    Add(group, *BoxLeaf({5000, 5000, 5100, 5100}, &prints));
    plat::gdi::RecordingDC paper;
    group.Print(&paper, 1.0, IRect{0, 0, 1000, 1000});
    EXPECT_EQ(prints, 1);
}

TEST_F(GroupDraw, ProductionSheetNotesThePositionOncePerChildOfAPlainGroup)
{
    EditGeometrySettings().MeasureUnit = 1; // inches
    // The notes belong to printing with values, so this object has to exist before Print is called
    // and stay until the end of the test.
    const PrintWithValuesScope withValues;
    EPicture group;
    for (int i = 0; i < 3; ++i)
        Add(group, MakeSquare(10000 * i, 0, 5000));
    group.Recalc(0);
    // An inch is 10000 units, so the note reads X 1.00 and Y 2.00, and the width is (35000 -
    // 10000) / 10000 = 2.50. All three notes are alike because they describe this rectangle and
    // not the child being printed.
    group.m_productionRect = {10000, 20000, 35000, 0};
    plat::gdi::RecordingDC paper;
    group.Print(&paper, 1.0, IRect{0, 0, 100000, 100000});
    const auto notes = paper.CallsNamed("TextOut");
    ASSERT_EQ(notes.size(), 3u);
    const std::string expected =
        "0,-10,\"( X: 1.00 , Y: 2.00 ) Unité : " + GetUnitName(1) + " <-- Lar.:2.50  -->\"";
    for (const auto& note : notes)
        EXPECT_EQ(note.arguments, expected);

    // The same setting still applies here, but a transparency group prints its leaves as one shape
    // and writes no note.
    plat::gdi::RecordingDC other;
    TwoSquares(EPicture::EvenOdd)->Print(&other, 1.0, IRect{0, 0, 1000, 1000});
    EXPECT_TRUE(other.CallsNamed("TextOut").empty());
}

// ---- Hit tests ---------------------------------------------------------------------------------------

TEST_F(GroupDraw, TransparencyGroupIsHitThroughItsCompoundOutline)
{
    // Client 95, 906 is document 95, 95 in the overlap: a click there falls through the hole with
    // the even-odd rule and hits with the non-zero rule. Client 300, 700 lies outside both
    // squares.
    struct Case {
        int32_t kind;
        IPoint client;
        bool hit;
    } cases[] = {
        {EPicture::EvenOdd, {40, 961}, true},   {EPicture::EvenOdd, {95, 906}, false},
        {EPicture::EvenOdd, {150, 851}, true},  {EPicture::NonZero, {95, 906}, true},
        {EPicture::EvenOdd, {300, 700}, false},
    };
    for (const Case& c : cases) {
        ScaledView view; // client y = 1001 - document y
        EXPECT_EQ(TwoSquares(c.kind)->HitTest(&view, c.client.x, c.client.y, 0), c.hit)
            << c.kind << " at " << c.client.x << "," << c.client.y;
    }
}

TEST_F(GroupDraw, HitTestFollowsTheGroupWhenItMovesOrTheViewZooms)
{
    ScaledView view;
    // The owner has to stay in scope, because the reference below points into it for the rest of
    // the test.
    const std::unique_ptr<EPicture> owner = TwoSquares(EPicture::EvenOdd);
    EPicture& group = *owner;
    EXPECT_TRUE(group.HitTest(&view, 40, 961, 0));

    // The move shifts the group by 500 to the right, so document x 40 becomes 540. An outline kept
    // from the first hit test would still answer at the old place.
    group.Move(0, 0, 500, 0);
    EXPECT_FALSE(group.HitTest(&view, 40, 961, 0));
    EXPECT_TRUE(group.HitTest(&view, 540, 961, 0));

    view.scaleX = view.scaleY = 2.0; // document (540, 40) is now client (270, 981)
    EXPECT_TRUE(group.HitTest(&view, 270, 981, 0));
    // At the new scale this pixel is document 1080, 80, to the right of the moved group. The
    // outline must be rebuilt for the view of each test, since the same pixel hit a moment ago.
    EXPECT_FALSE(group.HitTest(&view, 540, 961, 0));

    // Drawing leaves the outline in document units; the next hit test is not misled by it.
    plat::gdi::RecordingDC dc;
    group.Print(&dc, 1.0, IRect{0, 0, 10000, 10000});
    EXPECT_TRUE(group.HitTest(&view, 270, 981, 0));
}

TEST_F(GroupDraw, PlainGroupIsHitThroughItsChildren)
{
    ScaledView view;
    EPicture group;
    Add(group, *BoxLeaf({100, 100, 200, 200}));
    Add(group, *BoxLeaf({400, 100, 500, 200}));
    group.Recalc(0);
    EXPECT_TRUE(group.HitTest(&view, 150, 851, 0));
    // Document 300, 150 is inside the bounds of the group, which run from 100 to 500, so the
    // bounds alone must not decide: a child has to be hit.
    EXPECT_FALSE(group.HitTest(&view, 300, 851, 0)); // between the children
    EXPECT_FALSE(group.HitTest(&view, 50, 851, 0));  // outside the group
}

// ---- Selection -------------------------------------------------------------------------------------

TEST_F(GroupDraw, AClickOnAChildSelectsTheWholeGroup)
{
    ScaledView view;
    EPicture group;
    Add(group, *BoxLeaf({100, 100, 200, 200}));
    Add(group, *BoxLeaf({400, 100, 500, 200}));
    group.Recalc(0);
    EXPECT_TRUE(group.SelectIfHit(&view, 150, 851, 0));
    EXPECT_TRUE(group.IsSelected());
    EXPECT_TRUE(group.GetChild(0)->IsSelected());
    EXPECT_TRUE(group.GetChild(1)->IsSelected());

    // A miss is not neutral: it clears the selection of the group and of its children, so a click
    // elsewhere deselects without a further call.
    EXPECT_FALSE(group.SelectIfHit(&view, 300, 500, 0));
    EXPECT_FALSE(group.IsSelected());
    EXPECT_FALSE(group.GetChild(0)->IsSelected());
}

TEST_F(GroupDraw, RubberBandSelectsWhenBothCornersAreInside)
{
    ScaledView view;
    EPicture group;
    Add(group, MakeSquare(100, 100, 100)); // client x 100..200, y 801..901
    group.Recalc(0);
    struct Case {
        IRect band;
        // The second band has its corners swapped and must be put in order first. The third ends
        // at x 200, exactly on the right side of the square, and a point on that edge counts as
        // outside. It also clears the selection left by the case before.
        bool selected;
    } cases[] = {{{50, 750, 250, 950}, true}, {{250, 950, 50, 750}, true}, {{50, 750, 200, 950}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(group.SelectIfInRect(&view, c.band), c.selected);
        EXPECT_EQ(group.IsSelected(), c.selected);
        EXPECT_EQ(group.GetChild(0)->IsSelected(), c.selected);
    }
}

TEST_F(GroupDraw, SelectsAndDeselectsTheWholeTree)
{
    EPicture nested;
    Add(nested, MakeSquare(0, 0, 10));
    EPicture group;
    Add(group, nested);
    Add(group, MakeSquare(0, 0, 10));
    group.SelectTree();
    // The tree holds a copy of the nested group, so the selection has to be looked up through the
    // outer group; the local variable is not part of it.
    auto& inner = static_cast<EPicture&>(*group.GetChild(0));
    EXPECT_TRUE(group.IsSelected());
    EXPECT_TRUE(inner.GetChild(0)->IsSelected());
    EXPECT_TRUE(group.GetChild(1)->IsSelected());
    group.DeselectTree();
    EXPECT_FALSE(group.IsSelected());
    EXPECT_FALSE(inner.GetChild(0)->IsSelected());

    group.SetLocked(true);
    // A locked group ignores the request silently: nothing is thrown or returned, so a caller has
    // to ask IsSelected to know.
    group.Select(true);
    EXPECT_FALSE(group.IsSelected());
}

// ---- Bounds -------------------------------------------------------------------------------------------

TEST_F(GroupDraw, BoundsWithPensGrowBySolidPenWidths)
{
    EPicture group;
    auto thick = MakeSquare(0, 0, 1000);
    thick->m_pen = {plat::gdi::pen::Solid, 20, 0, 0};
    auto dashed = MakeSquare(2000, 0, 1000);
    dashed->m_pen = {plat::gdi::pen::Dash, 50, 0, 0};
    EPicture empty;
    Add(group, std::move(thick));
    Add(group, empty);
    // The solid pen adds its full width of 20 on every side, not half of it, so 0 to 1000 becomes
    // -20 to 1020.
    EXPECT_EQ(group.GetBoundRect(true), (IRect{-20, -20, 1020, 1020}));
    Add(group, std::move(dashed));
    // The dashed pen of 50 adds nothing: the right side is 3000 and not 3050.
    EXPECT_EQ(group.GetBoundRect(true), (IRect{-20, -20, 3000, 1020}));
    EPicture none;
    EXPECT_EQ(none.GetBoundRect(true), IRect{});
}

TEST_F(GroupDraw, RecalcTakesTheChildrensBoundsAndLaysTheFillRectanglesOverThem)
{
    EPicture nested;
    Add(nested, MakeSquare(1000, 1000, 500));
    EPicture group;
    Add(group, MakeSquare(0, 0, 100));
    Add(group, nested);
    auto& inner = static_cast<EPicture&>(*group.GetChild(1));
    // Clearing the bounds of the nested group shows that Recalc goes down to the leaves first and
    // does not trust what the nested group has stored.
    inner.m_bounds = {};
    group.Recalc(0);
    EXPECT_EQ(group.GetBoundRect(false), (IRect{0, 0, 1500, 1500}));
    EXPECT_EQ(inner.GetBoundRect(false), (IRect{1000, 1000, 1500, 1500}));
    EXPECT_EQ(static_cast<EShape&>(*group.GetChild(0)).m_gradientRect, (IRect{0, 0, 1500, 1500}));
    // The leaf in the nested group also gets the rectangle of the outermost group, not 1000 to
    // 1500 of its own group, so one gradient runs across the whole tree. The full bounds must be
    // known before the rectangles are handed out.
    EXPECT_EQ(static_cast<EShape&>(*inner.GetChild(0)).m_gradientRect, (IRect{0, 0, 1500, 1500}));
}

} // namespace
