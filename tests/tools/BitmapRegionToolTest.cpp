// The bitmap region tool: rectangles, ellipses and circles cut out of a picture into new
// pictures, the selected shapes made the region of a picture or cut out along, regions
// released into ordinary paths, each change one undo level, and the drags that make nothing.

#include "TracingFixtures.h"
#include "support/PathBuilders.h"

#include "elements/EPicture.h"
#include "geometry/Rects.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/CurrentTool.h"
#include "tools/SToolBmpRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::gdi::Color;
using plat::gdi::MakeColor;
using tracing_test::TracingTest;
using plat::ui::Answer;

// Shown after InsertQuestion when the shapes miss the picture, whether the answer was yes or no.
// Both texts are compared whole, so accents and the line break count.
const std::string NoRegion = "Aucune région de créée.\nAucun chemin sélectionné ne touche a l'image choisie.";
const std::string InsertQuestion = "Voulez-vous insérer la région dans cette image ?";

// Each pixel tells where it lies: red is twice its column, green twice its row.
Color Position(int32_t x, int32_t y)
{
    // Doubling fits a byte up to 127, and the largest picture here is 100 pixels a side, so no two
    // pixels share a colour. Pixel (35, 5) has red 70 and green 10, which lets a test tell exactly
    // which source pixel landed in a cut-out.
    return MakeColor(static_cast<uint8_t>(2 * x), static_cast<uint8_t>(2 * y), 7);
}

// Drags the region tool over pictures whose pixels encode their position, then reads back the
// elements, the undo level and the current tool. A press on a picture hands over to the selection
// tool, so a test that drags again first makes the region tool current. Document y grows upward
// while client y and pixel rows grow downward, which is why expected rectangles and pixel rows run
// opposite ways.
class BitmapRegionTool : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        SetCurrentTool(&view, nullptr, SToolBmpRegion::Id, false);
    }
    void TearDown() override
    {
        // The mode is kept in the tool object from ToolList. It goes back to Rectangle because
        // some tests, such as the group one, drag without choosing a mode.
        Region().SetMode(SToolBmpRegion::Rectangle);
        TracingTest::TearDown();
    }

    static SToolBmpRegion& Region() { return *ToolList::FindAs<SToolBmpRegion>(SToolBmpRegion::Id); }

    // 40 x 30 pixels of 100 units over document x 1000..5000, y 1000..4000.
    EBitmap* AddSource() { return AddPicture(40, 30, 24, Position); }

    // A drag of the tool between two client points, through the view.
    void DragClient(IPoint from, IPoint to, uint32_t flags = 0)
    {
        // The button flag accompanies the press and the move but not the release, when the button
        // is already up.
        view.OnLButtonDown(MouseFlag::LButton | flags, from);
        view.OnMouseMove(MouseFlag::LButton | flags, to);
        view.OnLButtonUp(flags, to);
    }
    void DragDoc(IPoint from, IPoint to) { DragClient(view.DocToClient(from), view.DocToClient(to)); }

    // A closed rectangle path, selected when asked.
    EPath* AddShape(int32_t left, int32_t bottom, int32_t right, int32_t top, bool selected = true)
    {
        EPath* path = Add(MakeRect(left, bottom, right, top));
        path->Select(selected);
        doc.AddSelectionKind(path);
        return path;
    }

    std::vector<EBitmap*> Pictures()
    {
        // Deleted elements can remain in the order with m_deleted set, so they are filtered out
        // here.
        std::vector<EBitmap*> pictures;
        for (SElem* element : Order())
            if (!element->m_deleted && element->IsBitmap())
                pictures.push_back(dynamic_cast<EBitmap*>(element));
        return pictures;
    }
    EBitmap* NewPicture(EBitmap* source)
    {
        // Returns the first live picture that is not the source, or null. With several pieces
        // alive it could return an old one, so loops must delete or undo each piece before the
        // next pass.
        for (EBitmap* picture : Pictures())
            if (picture != source)
                return picture;
        return nullptr;
    }
    static int32_t RegionCount(EBitmap& picture)
    {
        // A region needs both the flag and the group. -1 means no region, which keeps it apart
        // from a group with no children.
        return picture.m_regionFlag == 1 && picture.m_regionGroup ? picture.m_regionGroup->GetChildCount()
                                                                  : -1;
    }
};

TEST_F(BitmapRegionTool, ARectangleBecomesANewPictureOfThePixelsUnderIt)
{
    // The source has 100 units a pixel, its left edge at 1000 and its top at 4000. For the first
    // case the column is (2000 - 1000) / 100 = 10 and the row (4000 - 3500) / 100 = 5, with 10 x
    // 15 pixels. The second drag is clipped at x 5000 and y 1000, which leaves 5 columns from 35
    // and 25 rows from 5.
    const struct {
        const char* name;
        IPoint from, to;
        IRect placement;
        IPoint firstPixel; // of the source
        ISize size;
    } cases[] = {
        {"inside the picture", {2000, 3500}, {3000, 2000}, {2000, 2000, 3000, 3500}, {10, 5}, {10, 15}},
        {"past its right and lower edges",
         {4500, 3500},
         {6000, 500},
         {4500, 1000, 5000, 3500},
         {35, 5},
         {5, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EBitmap* source = AddSource();
        Region().SetMode(SToolBmpRegion::Rectangle);
        // The previous pass left the selection tool current, so the region tool is chosen again
        // before each drag.
        SetCurrentTool(&view, nullptr, SToolBmpRegion::Id, false);
        const int32_t levels = doc.docUndoLevel;
        DragDoc(c.from, c.to);

        EBitmap* piece = NewPicture(source);
        ASSERT_NE(piece, nullptr);
        const plat::imaging::Bitmap& image = piece->m_imageData->bitmap;
        EXPECT_EQ(piece->m_placementRect, c.placement);
        EXPECT_EQ(image.width, c.size.cx);
        EXPECT_EQ(image.height, c.size.cy);
        EXPECT_EQ(image.GetPixelColor(0, 0), Position(c.firstPixel.x, c.firstPixel.y));
        // Checking the last pixel as well as the first rules out a cut-out that was scaled or
        // turned over.
        EXPECT_EQ(image.GetPixelColor(c.size.cx - 1, c.size.cy - 1),
                  Position(c.firstPixel.x + c.size.cx - 1, c.firstPixel.y + c.size.cy - 1));
        // A plain rectangle is fully described by its placement, so the piece carries no region.
        EXPECT_EQ(piece->m_regionFlag, 0);
        EXPECT_EQ(piece->m_imageData->sourceText, "Region");
        EXPECT_TRUE(piece->m_selected);
        EXPECT_FALSE(source->m_selected);
        EXPECT_EQ(doc.docUndoLevel, levels + 1);
        EXPECT_EQ(CurrentToolId, SelectionToolId);

        doc.Undo(&view, nullptr);
        EXPECT_EQ(Pictures().size(), 1u) << "undo takes the new picture away";
        // The next pass adds its own source; this one must be out of the way for the picture count
        // to be 1.
        source->m_deleted = 1;
    }
}

TEST_F(BitmapRegionTool, EllipsesAndCirclesFollowTheDragAndBecomeTheNewPicturesRegion)
{
    // A hundred units a pixel, and a picture under the whole client area.
    view.scaleX = view.scaleY = 100.0;
    // The picture's lower left corner is the bottom of the 1000-pixel client area. Its 100 pixels
    // of 1000 units make 100000 units, which at 100 units a client pixel span 1000 client pixels
    // each way.
    const IPoint lowLeft = view.ClientToDoc({0, 1000});
    EBitmap* source = AddPicture(100, 100, 24, Position, 1000, lowLeft.x, lowLeft.y);
    // Every drag runs from (100, 100) to (130, 110), 30 across and 10 down. A circle, and an
    // ellipse with Ctrl, take the longer side both ways and end at (130, 130). A plain ellipse
    // ends at the mouse, and Ctrl does not change a rectangle.
    const struct {
        const char* name;
        int32_t mode;
        uint32_t flags;
        IPoint end;
        int32_t regionPaths;
    } cases[] = {
        {"circle", SToolBmpRegion::Circle, 0, {130, 130}, 1},
        {"ellipse", SToolBmpRegion::Ellipse, 0, {130, 110}, 1},
        {"ellipse with Ctrl", SToolBmpRegion::Ellipse, MouseFlag::Control, {130, 130}, 1},
        {"rectangle with Ctrl", SToolBmpRegion::Rectangle, MouseFlag::Control, {130, 110}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Region().SetMode(c.mode);
        plat::gdi::RecordingDC dc(1000, 1000);
        // The tool is called directly, not through the view, so that it draws on the recording DC
        // and its figure can be read back.
        Region().OnLButtonDown(&view, &dc, MouseFlag::LButton | c.flags, 100, 100);
        Region().OnMouseMove(&view, &dc, MouseFlag::LButton | c.flags, 130, 110);
        const std::string figure = c.mode == SToolBmpRegion::Rectangle ? "Rectangle" : "Ellipse";
        const std::vector<plat::gdi::RecordingDC::Call> drawn = dc.CallsNamed(figure);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].arguments, "100,100," + std::to_string(c.end.x) + "," + std::to_string(c.end.y));
        Region().OnLButtonUp(&view, &dc, c.flags, 130, 110);

        EBitmap* piece = NewPicture(source);
        ASSERT_NE(piece, nullptr);
        const IPoint a = view.ClientToDoc({100, 100});
        const IPoint b = view.ClientToDoc(c.end);
        // The corners must be normalised: the drag goes down in client space, so its second point
        // has the smaller document y.
        EXPECT_EQ(piece->m_placementRect, NormalizedRect(a.x, a.y, b.x, b.y));
        // RegionCount gives -1 for the rectangle, which has no region; the maximum with 0 turns
        // that into the expected 0.
        EXPECT_EQ(std::max(RegionCount(*piece), 0), c.regionPaths);
        if (c.regionPaths) {
            const IRect outline = piece->m_regionGroup->GetBoundRect(false);
            // 20 units are a fifth of a client pixel at this scale, so the outline has to fill the
            // placement closely.
            EXPECT_NEAR(outline.left, piece->m_placementRect.left, 20);
            EXPECT_NEAR(outline.right, piece->m_placementRect.right, 20);
            EXPECT_NEAR(outline.top, piece->m_placementRect.top, 20);
            EXPECT_NEAR(outline.bottom, piece->m_placementRect.bottom, 20);
        }
        piece->m_deleted = 1;
    }
}

TEST_F(BitmapRegionTool, DragsThatMakeNothing)
{
    EBitmap* source = AddSource();
    const struct {
        const char* name;
        IPoint from, to;
        int32_t toolAfter;
    } cases[] = {
        // a press on the picture hands over to the selection tool even when nothing is made
        {"no size", {2000, 2000}, {2000, 2000}, SelectionToolId},
        {"beside the picture", {6000, 6000}, {7000, 5000}, SToolBmpRegion::Id},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends on the selection tool, so the region tool must be set again for the
        // second.
        SetCurrentTool(&view, nullptr, SToolBmpRegion::Id, false);
        const int32_t levels = doc.docUndoLevel;
        DragDoc(c.from, c.to);
        EXPECT_EQ(Pictures().size(), 1u);
        EXPECT_EQ(doc.docUndoLevel, levels);
        EXPECT_EQ(CurrentToolId, c.toolAfter);
        EXPECT_EQ(source->m_regionFlag, 0);
    }
}

TEST_F(BitmapRegionTool, AGroupOverThePictureIsRefused)
{
    EBitmap* source = AddSource();
    auto group = std::make_unique<EPicture>();
    EPath inner(2000, 2000, 3000, 3000, 1);
    group->AddChildCopy(inner, nullptr);
    group->Recalc(1);
    Add(std::move(group));
    plat::ui::ScriptedResponder messages;
    // The press is at x 2000, the left edge of the inner path, halfway up its side.
    DragDoc({2000, 2500}, {3500, 3500}); // on the group's outline
    ASSERT_EQ(messages.Texts().size(), 1u);
    // rfind with position 0 gives 0 only when the message starts with this text; the rest of the
    // wording is left open.
    EXPECT_EQ(messages.Texts()[0].rfind("Cette opération est invalide sur un groupe", 0), 0u);
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(source->m_regionFlag, 0);
    // Unlike a press on a picture, a refusal leaves the region tool current.
    EXPECT_EQ(CurrentToolId, SToolBmpRegion::Id);
}

TEST_F(BitmapRegionTool, SelectedShapesBecomeThePicturesRegionBehindOneFrame)
{
    EBitmap* source = AddSource();
    AddShape(1500, 1500, 2500, 2500);
    Region().SetMode(SToolBmpRegion::Custom);
    const int32_t levels = doc.docUndoLevel;
    {
        // Yes puts the shapes into the clicked picture; No would cut out a new one. The block ends
        // this responder before the next is made.
        plat::ui::ScriptedResponder answers({Answer::Yes});
        // A click without movement is enough in Custom mode, since the outline comes from the
        // selected shapes.
        DragDoc({3000, 3000}, {3000, 3000});
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{InsertQuestion});
    }
    // The first insertion makes two children: a frame with the bounds of the picture, then the
    // shape.
    ASSERT_EQ(RegionCount(*source), 2);
    EXPECT_EQ(source->m_regionGroup->GetChild(0)->GetBoundRect(false), (IRect{1000, 1000, 5000, 4000}));
    EXPECT_EQ(source->m_regionGroup->GetChild(1)->GetBoundRect(false), (IRect{1500, 1500, 2500, 2500}));
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_TRUE(source->m_selected);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);

    // A second shape joins the region after the first; the frame stays alone.
    doc.DeselectAllElements();
    AddShape(3500, 3000, 4500, 3800);
    SetCurrentTool(&view, nullptr, SToolBmpRegion::Id, false);
    Region().SetMode(SToolBmpRegion::Custom);
    {
        plat::ui::ScriptedResponder answers({Answer::Yes});
        DragDoc({3000, 2000}, {3000, 2000});
    }
    // Three children, not four: the frame is made with the first shape and not repeated.
    ASSERT_EQ(RegionCount(*source), 3);
    EXPECT_EQ(source->m_regionGroup->GetChild(2)->GetBoundRect(false), (IRect{3500, 3000, 4500, 3800}));

    doc.Undo(&view, nullptr);
    // Undo may put a saved copy in place of the picture, so it is looked up again instead of read
    // through source.
    EBitmap* back = Pictures().at(0);
    EXPECT_EQ(RegionCount(*back), 2) << "undo takes the second shape back out";
}

TEST_F(BitmapRegionTool, SelectedShapesCutOutANewPictureClippedToThem)
{
    EBitmap* source = AddSource();
    AddShape(4000, 3000, 6000, 4500); // reaches past the picture's upper right corner
    Region().SetMode(SToolBmpRegion::Custom);
    const int32_t levels = doc.docUndoLevel;
    plat::ui::ScriptedResponder answers({Answer::No});
    DragDoc({2000, 2000}, {2000, 2000});

    EBitmap* piece = NewPicture(source);
    ASSERT_NE(piece, nullptr);
    // The shape reaches 6000 and 4500 but the picture ends at 5000 and 4000. What remains is 1000
    // units square, or 10 x 10 pixels, starting at column (4000 - 1000) / 100 = 30 and row 0.
    EXPECT_EQ(piece->m_placementRect, (IRect{4000, 3000, 5000, 4000}));
    EXPECT_EQ(piece->m_imageData->bitmap.width, 10);
    EXPECT_EQ(piece->m_imageData->bitmap.height, 10);
    EXPECT_EQ(piece->m_imageData->bitmap.GetPixelColor(0, 0), Position(30, 0));
    ASSERT_EQ(RegionCount(*piece), 1);
    // The region keeps the full shape, even the part beyond the new picture's edges.
    EXPECT_EQ(piece->m_regionGroup->GetChild(0)->GetBoundRect(false), (IRect{4000, 3000, 6000, 4500}));
    EXPECT_EQ(source->m_regionFlag, 0);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
}

TEST_F(BitmapRegionTool, ShapesThatMissThePictureOrNoClosedShapeMakeNothing)
{
    // With closed shapes the question comes first and the refusal after it, whatever the answer.
    // An open path is not a usable shape, so nothing is asked and the scripted answer stays
    // unused.
    const struct {
        const char* name;
        bool closed;
        Answer answer;
        std::vector<std::string> messages;
    } cases[] = {
        {"insert, shapes beside the picture", true, Answer::Yes, {InsertQuestion, NoRegion}},
        {"cut out, shapes beside the picture", true, Answer::No, {InsertQuestion, NoRegion}},
        {"only an open path selected", false, Answer::Yes, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EBitmap* source = AddSource();
        EPath* shape = AddShape(6000, 6000, 7000, 7000);
        shape->m_closed = c.closed ? 1 : 0;
        SetCurrentTool(&view, nullptr, SToolBmpRegion::Id, false);
        Region().SetMode(SToolBmpRegion::Custom);
        const int32_t levels = doc.docUndoLevel;
        plat::ui::ScriptedResponder answers({c.answer});
        DragDoc({2000, 2000}, {3000, 3000});
        EXPECT_EQ(answers.Texts(), c.messages);
        EXPECT_EQ(Pictures().size(), 1u);
        EXPECT_EQ(source->m_regionFlag, 0);
        EXPECT_EQ(doc.docUndoLevel, levels);
        // Shape and source both go, or the next pass would still find this pass's selected shape.
        source->m_deleted = shape->m_deleted = 1;
    }
}

TEST_F(BitmapRegionTool, ReleasingARegionGivesItsPathsBackInOneUndoLevel)
{
    EBitmap* source = AddSource();
    auto region = std::make_unique<EPicture>();
    EPath first(1500, 1500, 2500, 2500, 1);
    first.m_whiteMask = 1;
    EPath second(3000, 1500, 4000, 2500, 1);
    region->AddChildCopy(first, nullptr);
    region->AddChildCopy(second, nullptr);
    // The selection is set on the group's own child, because AddChildCopy was given a path to copy
    // and the local one is not part of the region.
    region->GetChild(1)->Select(true);
    region->Recalc(1);
    // The picture takes over the group, so the unique_ptr gives it up. The flag has to be set with
    // it for the region to count.
    source->m_regionGroup = region.release();
    source->m_regionFlag = 1;
    Region().SetMode(SToolBmpRegion::Release);
    const int32_t levels = doc.docUndoLevel;
    // Emptied so that any request found after the drag comes from the release itself.
    view.requests.clear();
    DragDoc({2000, 2000}, {2000, 2000}); // a picture with a region is hit inside it

    EXPECT_EQ(source->m_regionFlag, 0);
    EXPECT_EQ(source->m_regionGroup, nullptr);
    const std::vector<EPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]->GetBoundRect(false), (IRect{1500, 1500, 2500, 2500}));
    // A released path loses its white mask but keeps its selection: the first stays unselected,
    // the second selected.
    EXPECT_EQ(paths[0]->m_whiteMask, 0);
    EXPECT_FALSE(paths[0]->m_selected);
    EXPECT_TRUE(paths[1]->m_selected);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_FALSE(view.requests.empty());

    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Paths().empty());
    // One undo removes both paths and restores the region with its two children.
    EXPECT_EQ(RegionCount(*Pictures().at(0)), 2);
}

TEST_F(BitmapRegionTool, ReleasingAPictureWithoutRegionStillOpensAnUndoLevelAndRepaints)
{
    AddSource();
    Region().SetMode(SToolBmpRegion::Release);
    const int32_t levels = doc.docUndoLevel;
    view.requests.clear();
    DragDoc({3000, 3000}, {3000, 3000});
    // The level is opened even though there is nothing to release, so an undo step exists that
    // changes no path.
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_FALSE(view.requests.empty());
    EXPECT_TRUE(Paths().empty());
}

TEST_F(BitmapRegionTool, ModesOutsideTheKnownOnesAreTheRectangle)
{
    // 3 and 4 are kept as given, while 5, just past the range, and -1, just before it, both become
    // 0.
    for (const auto& [given, kept] : {std::pair{3, 3}, std::pair{4, 4}, std::pair{5, 0}, std::pair{-1, 0}}) {
        Region().SetMode(given);
        EXPECT_EQ(Region().GetMode(), kept) << given;
    }
}

} // namespace
