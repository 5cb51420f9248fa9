// Shadows made from the selection: the shadow window's apply and separation, and the
// interactive shadow tool's preview, moves, page values, commit and cancel.

#include "InchSquareFixture.h"
#include "support/PathBuilders.h"

#include "elements/CShadow.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "platform/imaging/Bitmap.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolShadow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tests run on a document holding one selected square, (0, 0) to (10000, 10000), where 10000 units
// make an inch. ApplyShadow and SeparateShadows act on the view's selection, while the interactive
// tool builds a preview first and changes the document on Enter. Removed elements may stay in
// doc.elements with m_deleted set, so the checks count live elements through the helpers rather
// than trusting the size of the list. Undo is part of most of these checks, as one command must
// make one undo step.
class ShadowCommands : public InchSquareTest {
protected:
    std::vector<CShadow*> LiveShadows()
    {
        // The pointers are borrowed from doc.elements; the cast relies on IsShadow() having been
        // asked first.
        std::vector<CShadow*> shadows;
        for (auto& element : doc.elements)
            if (element->m_deleted == 0 && element->IsShadow())
                shadows.push_back(static_cast<CShadow*>(element.get()));
        return shadows;
    }
    std::size_t LiveCount()
    {
        std::size_t n = 0;
        for (auto& element : doc.elements)
            n += element->m_deleted == 0;
        return n;
    }
};

TEST_F(ShadowCommands, ApplyWrapsOnceChangesAfterwardsAndUndoesInOneStep)
{
    // The angle is in degrees and the distance in inches: 90 degrees at 1.0 gives (0, 10000), so y
    // runs up.
    view.ApplyShadow(90.0, 1.0, 0x202020);
    ASSERT_EQ(LiveShadows().size(), 1u);
    // Kept so that the second call can be shown to change this same object, not put another in its
    // place.
    CShadow* shadow = LiveShadows().front();
    EXPECT_EQ((IPoint{shadow->m_dx, shadow->m_dy}), (IPoint{0, 10000}));
    EXPECT_EQ(square->m_deleted, 1);
    EXPECT_EQ(LiveCount(), 1u);

    // A selected shadow takes the new offset and colour; it is not wrapped again.
    view.ApplyShadow(0.0, 0.5, 0x404040);
    ASSERT_EQ(LiveShadows().size(), 1u);
    EXPECT_EQ(LiveShadows().front(), shadow);
    EXPECT_EQ((IPoint{shadow->m_dx, shadow->m_dy}), (IPoint{5000, 0}));
    EXPECT_EQ(shadow->m_shadowColour, 0x404040u);

    // One undo for each ApplyShadow call. If either call recorded more than one step, two undos
    // would not get back to the bare square.
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(LiveShadows().empty());
    EXPECT_EQ(square->m_deleted, 0);
}

TEST_F(ShadowCommands, SeparationPutsTheSourceBack)
{
    view.ApplyShadow(45.0, 0.5, 0x7D7D7D);
    ASSERT_EQ(LiveShadows().size(), 1u);
    view.SeparateShadows();
    EXPECT_TRUE(LiveShadows().empty());
    ASSERT_EQ(LiveCount(), 1u);
    // The source must come back at its own place, without the shadow's offset.
    EXPECT_EQ(Added(), (std::vector<IRect>{{0, 0, 10000, 10000}}));
    doc.Undo(&view, nullptr);
    EXPECT_EQ(LiveShadows().size(), 1u);
}

TEST_F(ShadowCommands, ScreenDrawingDarkensThePixelsUnderTheShadow)
{
    auto source = MakeRect(1000, 1000, 3000, 3000);
    source->m_brush = {plat::gdi::brush::Solid, 0x000000, 0};
    // The source spans 1000 to 3000 across, so an offset of 5000 puts its shadow at 6000 to 8000.
    // The point at x 7000 is therefore covered and the one at 9500 is not.
    CShadow shadow(source.get(), 5000, 0, 0x7D7D7D);
    plat::imaging::Bitmap screen;
    ASSERT_EQ(plat::imaging::CreateBitmap(screen, 1000, 1000, 24), plat::imaging::status::Success);
    // Colours are 0x00BBGGRR, so this is pure red. Under the grey 0x7D7D7D its red falls from FF
    // to 7D while green and blue stay 0; a shadow painted opaquely would leave 7D in all three.
    plat::imaging::FillBitmap(screen, 0x0000FF);
    {
        // The inner block ends the drawing context's life before the pixels are read from the
        // bitmap.
        auto dc = plat::imaging::BitmapDC::Open(screen);
        ASSERT_TRUE(dc);
        shadow.Draw(&view, dc.get(), IRect{0, 0, 1000, 1000}, 13);
    }
    const IPoint inside = view.DocToClient({7000, 2000});
    const IPoint outside = view.DocToClient({9500, 2000});
    EXPECT_EQ(screen.GetPixelColor(inside.x, inside.y), 0x00007Du);
    EXPECT_EQ(screen.GetPixelColor(outside.x, outside.y), 0x0000FFu);
}

// Starts each test with a preview already built from the selected square, not yet in the document.
class ShadowTool : public ShadowCommands {
protected:
    void SetUp() override
    {
        // Has to run first: BuildPreview needs the view and the selected square.
        ShadowCommands::SetUp();
        tool = std::make_unique<SToolShadow>(SToolShadow::Id);
        tool->BuildPreview(&view, nullptr, 0);
    }
    std::unique_ptr<SToolShadow> tool;
};

// The offset of 5000 units each way reads as 0.5, and the distance is the square root of 0.5² +
// 0.5², about 0.7071, at 45 degrees.
TEST_F(ShadowTool, PreviewStartsHalfAnInchUpRightAndShowsItsValues)
{
    ASSERT_EQ(tool->GetBoundView(), &view);
    ASSERT_EQ(tool->OuterShapes().size(), 1u);
    EXPECT_EQ(tool->OuterShapes().front()->GetBoundRect(false), (IRect{5000, 5000, 15000, 15000}));
    const ShadowPageValues values = tool->PageValues();
    EXPECT_DOUBLE_EQ(values.offsetX, 0.5);
    EXPECT_DOUBLE_EQ(values.offsetY, 0.5);
    EXPECT_NEAR(values.distance, 0.7071, 1e-4);
    EXPECT_EQ(values.angle, 45.0);
}

TEST_F(ShadowTool, ArrowsDistanceAndAngleMoveThePreview)
{
    struct Step {
        std::function<void()> act;
        IPoint offset;
    };
    // The steps build on one another, so their order matters. An arrow moves 1000 units, or 5000
    // with Shift. SetDepth takes an angle here and keeps the distance: from (2500, -5000), about
    // 5590 long, 180 degrees gives (-5590, 0).
    const Step steps[] = {
        {[&] { tool->OnKeyDown(&view, nullptr, ToolKey::Up, 1, 0); }, {5000, 6000}},
        {[&] {
             // A global flag, cleared right after the key so that later steps and tests see no
             // Shift.
             ShiftHeld = 1;
             tool->OnKeyDown(&view, nullptr, ToolKey::Left, 1, 0);
             ShiftHeld = 0;
         },
         {0, 6000}},
        {[&] { tool->SetDistance(0.0); }, {0, 0}},
        {[&] { tool->SetOffsets(0.25, -0.5); }, {2500, -5000}},
        {[&] { tool->SetDepth(180.0); }, {-5590, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ((IPoint{tool->GetOffsetX(), tool->GetOffsetY()}), step.offset);
        const IRect shape = tool->OuterShapes().front()->GetBoundRect(false);
        // The square's corner is at the origin, so the corner of the moved shape equals the offset
        // itself.
        EXPECT_EQ((IPoint{shape.left, shape.top}), step.offset);
    }
}

TEST_F(ShadowTool, EnterInsertsSelectedShapesInOneUndoAndEscapeChangesNothing)
{
    tool->SetKind(SToolShadow::TypeNone);
    tool->SetColor(0x123456);
    // Set beforehand so that the change to the selection tool on Enter can be seen.
    CurrentToolId = SToolShadow::Id;
    tool->OnKeyDown(&view, nullptr, ToolKey::Return, 1, 0);
    EXPECT_EQ(CurrentToolId, SelectionToolId);
    ASSERT_EQ(doc.elements.size(), 2u);
    SElem& inserted = *doc.elements.front();
    EXPECT_NE(&inserted, square) << "in front of the first selected element";
    EXPECT_TRUE(inserted.IsSelected());
    EXPECT_EQ(inserted.GetPenColor(), 0x123456u);
    EXPECT_EQ(inserted.GetBoundRect(false), (IRect{5000, 5000, 15000, 15000}));
    // Enter unbinds the tool, which is why the Escape half below has to build a new preview.
    EXPECT_EQ(tool->GetBoundView(), nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(LiveCount(), 1u);

    // Enter left the inserted shape selected, so the selection is set again before the next
    // preview.
    SelectOnlyTheSquare();
    tool->BuildPreview(&view, nullptr, 0);
    tool->OnKeyDown(&view, nullptr, ToolKey::Escape, 1, 0);
    EXPECT_EQ(doc.elements.size(), 1u);
    EXPECT_TRUE(tool->OuterShapes().empty());
}

TEST_F(ShadowTool, AnUndoDuringThePreviewHandsOverToTheSelectionTool)
{
    // The preview of a shadow made a moment ago goes in front of that shadow: an undo takes it
    // away, and the next change frees it, so the shadow tool must not stay on with it.
    tool->SetKind(SToolShadow::TypeNone);
    tool->OnKeyDown(&view, nullptr, ToolKey::Return, 1, 0);
    ASSERT_EQ(doc.elements.size(), 2u);
    SElem* made = doc.elements.front().get();
    // Leaves the shape just made as the source of the next preview. Select() is called directly on
    // the element, so the document's selection kinds are recomputed after it.
    square->Select(false);
    doc.RecomputeSelectionKinds(doc.elements);
    tool->BuildPreview(&view, nullptr, 0);
    ASSERT_EQ(tool->GetBoundView(), &view);

    DocumentHost& host = DocumentHost::Get();
    const int32_t before = host.CurrentTool();
    // Without this the final check could pass merely because the selection tool was current
    // already.
    host.SetCurrentTool(SToolShadow::Id);
    doc.Undo(&view, nullptr);
    const int32_t after = host.CurrentTool();
    // The host is shared beyond this test, so its tool is put back before the checks.
    host.SetCurrentTool(before);
    // Undo marks the shape deleted but leaves it in the list, so the pointer can still be read
    // here.
    EXPECT_NE(made->m_deleted, 0);
    EXPECT_EQ(after, tool::Selection);
}

TEST_F(ShadowTool, NothingEligibleLeavesTheToolIdle)
{
    square->Select(false);
    doc.RecomputeSelectionKinds(doc.elements);
    // SetUp had bound the tool, so this second build must also let go of the view.
    tool->BuildPreview(&view, nullptr, 0);
    EXPECT_EQ(tool->GetBoundView(), nullptr);
    tool->OnKeyDown(&view, nullptr, ToolKey::Right, 1, 0);
    // A handled Right arrow would have given 6000.
    EXPECT_EQ(tool->GetOffsetX(), 5000);
}

} // namespace
