// Stencil bridges: the bar merged with the paths a line crosses once, the outline with its
// hole opened by the bar, and the cases that leave the drawing alone.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "elements/ETextLine.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <cmath>

using pathopstest::Area;
using pathopstest::Bounds;
using pathopstest::Circle;
using pathopstest::ExpectBoundsNear;
using pathopstest::Polyline;
using pathopstest::Square;

namespace {

constexpr const char* NoCrossing = "The line must cross only two different paths  ";

class StencilBridge : public DocumentTest {
protected:
    std::vector<EPath*> LivePaths() { return pathopstest::LivePaths(doc); }

    plat::ui::ScriptedResponder responder;
};

} // namespace

TEST_F(StencilBridge, BarFromOutsideIntoTheCounterOfAnOOpensTheRing)
{
    EPath* outline = Add(Circle(5000, 5000, 5000, true, 90));
    EPath* counter = Add(Circle(5000, 5000, 3000, false, 90));
    const double ring = Area(*outline) - Area(*counter);
    doc.AddBridges(&view, nullptr, 5000, -1000, 5000, 3000, false);
    EXPECT_TRUE(responder.Texts().empty());
    EXPECT_TRUE(outline->m_deleted);
    EXPECT_TRUE(counter->m_deleted);
    const std::vector<EPath*> live = LivePaths();
    ASSERT_EQ(live.size(), 1u);
    // The ring less a strip of the bridge width (250) across it: one piece, held by the gap.
    EXPECT_NEAR(Area(*live[0]), ring - 250.0 * 2000.0, ring * 0.01);
    ExpectBoundsNear(Bounds(*live[0]), {0, 0, 10000, 10000}, 20);

    // One undo brings the letter back.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(outline->m_deleted);
    EXPECT_FALSE(counter->m_deleted);
    EXPECT_EQ(LivePaths().size(), 2u);
}

TEST_F(StencilBridge, LineRightAcrossTheOCrossesNothingOnce)
{
    EPath* outline = Add(Circle(5000, 5000, 5000, true, 90));
    EPath* counter = Add(Circle(5000, 5000, 3000, false, 90));
    const int32_t level = doc.docUndoLevel;
    doc.AddBridges(&view, nullptr, 5000, -1000, 5000, 11000, false);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{NoCrossing});
    EXPECT_FALSE(outline->m_deleted);
    EXPECT_FALSE(counter->m_deleted);
    EXPECT_EQ(doc.docUndoLevel, level);
}

TEST_F(StencilBridge, LineLeavingOnePathUnitesItWithTheBar)
{
    EPath* square = Add(Square(0, 0, 4000, 4000));
    // Exactly horizontal: the bar lies above the line, on the side of larger y.
    doc.AddBridges(&view, nullptr, 2000, 2000, 6000, 2000, false);
    EXPECT_TRUE(square->m_deleted);
    const std::vector<EPath*> live = LivePaths();
    ASSERT_EQ(live.size(), 1u);
    ExpectBoundsNear(Bounds(*live[0]), {0, 0, 6000, 4000}, 5);
    EXPECT_NEAR(Area(*live[0]), 16e6 + 2000.0 * 250.0, 2e4);
}

TEST_F(StencilBridge, TextTheLineDoesNotCrossKeepsItsText)
{
    auto text = std::make_unique<ETextLine>();
    text->SetText("I", 0.5, 1000, 1000, nullptr, nullptr, "Arial", 1, {}, 1);
    ETextLine* line = Add(std::move(text));
    const IRect r = line->GetBoundRect(false);
    // The line starts right at the corner of the text's box and runs away from it.
    doc.AddBridges(&view, nullptr, r.right + 1, r.bottom + 1, r.right + 3000, r.bottom + 3000, false);
    EXPECT_FALSE(line->m_deleted);
    EXPECT_TRUE(LivePaths().empty());
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{NoCrossing});
}
