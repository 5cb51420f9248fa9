// A selected text line under the selection tracker shows its letters, not its box, while the
// tracker's time budget lasts.

#include "support/FixedViewMapping.h"

#include "geometry/Matrice.h"
#include "pathops/SelectionFixtures.h"
#include "platform/gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class TextTrackerDrawing : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        active_.emplace(&view);
    }
    void TearDown() override
    {
        active_.reset();
        SelectionTest::TearDown();
    }
    std::optional<ActiveViewMappingScope> active_;
};

TEST_F(TextTrackerDrawing, SelectedTextIsPreviewedByItsGlyphOutlines)
{
    ETextLine* text = AddText("So");
    int32_t budget = 0;
    doc.DrawSelectionOutlines(&view, nullptr, &budget);
    ASSERT_EQ(budget, 0);
    EXPECT_FALSE(text->m_trackerCodes.empty());
    Matrice identity;
    identity.SetIdentity();
    plat::gdi::RecordingDC dc;
    doc.DrawSelectionPreview(&dc, identity, 0, 0, &budget, 0);
    EXPECT_FALSE(dc.CallsNamed("PolyBezierTo").empty());
    EXPECT_TRUE(dc.CallsNamed("Rectangle").empty());

    // Once the budget is spent the same text shows its box.
    budget = 1;
    dc.Clear();
    doc.DrawSelectionOutlines(&view, nullptr, &budget);
    EXPECT_TRUE(text->m_trackerCodes.empty());
    doc.DrawSelectionPreview(&dc, identity, 0, 0, &budget, 0);
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 1u);
}

} // namespace
