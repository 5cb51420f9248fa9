// What the cutting panel and the cut command ask of the element list: pictures on the page,
// engraving depths, panel-inserted elements, the composite owning a text line, and the
// order counters.

#include "document/KindProbe.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "cutting/Gravure.h"
#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class CutServices : public ViewDocumentTest {
protected:
    EPath* AddPath(double depth, int32_t passes, bool selected = false)
    {
        EPath* path = Add(MakeRect(0, 0, 1000, 1000));
        path->SetEngraveDepth({depth, passes, 0});
        path->Select(selected);
        return path;
    }
};

} // namespace

TEST_F(CutServices, EmptyPageAnswersNothing)
{
    EXPECT_FALSE(doc.HasBitmapElement());
    int32_t passes = 7;
    EXPECT_EQ(doc.GetLargestEngraveDepth(passes), 0.0);
    EXPECT_EQ(passes, 7);
    std::vector<Gravure> depths;
    doc.CollectEngraveDepths(depths);
    EXPECT_TRUE(depths.empty());
}

TEST_F(CutServices, OnlyALiveBitmapCounts)
{
    Add(MakeBitmap())->m_deleted = 1;
    EXPECT_FALSE(doc.HasBitmapElement());
    Add(MakeBitmap());
    EXPECT_TRUE(doc.HasBitmapElement());
}

TEST_F(CutServices, LargestDepthOfThePageOrOfTheSelection)
{
    AddPath(500.0, 3, false);
    AddPath(200.0, 2, true);
    AddPath(900.0, 5, false)->m_deleted = 1;

    int32_t passes = 1;
    EXPECT_EQ(doc.GetLargestEngraveDepth(passes), 500.0);
    EXPECT_EQ(passes, 3);
    passes = 1;
    EXPECT_EQ(doc.MeasureSelectedElements(passes), 200.0);
    EXPECT_EQ(passes, 2);
    passes = 4; // never lowered
    doc.MeasureSelectedElements(passes);
    EXPECT_EQ(passes, 4);

    doc.SetSelectionEngraveDepth(300.0, 6);
    passes = 1;
    EXPECT_EQ(doc.MeasureSelectedElements(passes), 300.0);
    EXPECT_EQ(passes, 6);
    passes = 1;
    EXPECT_EQ(doc.GetLargestEngraveDepth(passes), 500.0) << "unselected elements keep their depth";
}

TEST_F(CutServices, DistinctDepthPairsInOrderOfFirstAppearance)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, int32_t>> elements;
        std::vector<Gravure> expected;
    } cases[] = {
        {"default", {{0.0, 1}}, {{0.0, 1}}},
        {"same pair once", {{250.0, 2}, {250.0, 2}}, {{250.0, 2}}},
        {"passes differ", {{250.0, 1}, {250.0, 2}}, {{250.0, 1}, {250.0, 2}}},
        {"eighth decimal", {{250.00000001, 1}, {250.00000002, 1}}, {{250.00000001, 1}, {250.00000002, 1}}},
        {"order kept", {{900.0, 1}, {100.0, 1}, {900.0, 1}}, {{900.0, 1}, {100.0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        for (auto [depth, passes] : c.elements)
            AddPath(depth, passes);
        AddPath(777.0, 9)->m_deleted = 1;
        std::vector<Gravure> depths;
        doc.CollectEngraveDepths(depths);
        EXPECT_EQ(depths, c.expected);
    }
}

TEST_F(CutServices, PanelInsertedElementsLeaveThePage)
{
    EPath* kept = AddPath(0.0, 1);
    EPath* inserted = AddPath(0.0, 1);
    inserted->m_insertedByPanel = 1;
    EPath* alreadyGone = AddPath(0.0, 1);
    alreadyGone->m_insertedByPanel = 1;
    alreadyGone->m_deleted = 1;
    doc.DeletePanelInsertedElements();
    EXPECT_FALSE(kept->m_deleted);
    EXPECT_TRUE(inserted->m_deleted);
    EXPECT_TRUE(alreadyGone->m_deleted);

    doc.HideAllElements();
    EXPECT_TRUE(kept->m_deleted);
}

TEST_F(CutServices, TheCompositeOwningATextLine)
{
    // Bare composites holding only their text, put straight into the list.
    auto addComposite = [this] {
        auto composite = std::make_unique<CSuperPath>();
        composite->m_shownText = std::make_unique<ETextLine>();
        CSuperPath* raw = composite.get();
        doc.elements.push_back(std::move(composite));
        return raw;
    };
    CSuperPath* gone = addComposite();
    gone->m_deleted = 1;
    CSuperPath* live = addComposite();
    ETextLine stray;
    EXPECT_EQ(doc.FindElementLinkedTo(live->GetTextLine()), live);
    EXPECT_EQ(doc.FindElementLinkedTo(gone->GetTextLine()), nullptr);
    EXPECT_EQ(doc.FindElementLinkedTo(&stray), nullptr);
}

TEST_F(CutServices, OrderCountersOfTheSelection)
{
    EPath* selected = AddPath(0.0, 1, true);
    EPath* other = AddPath(0.0, 1, false);
    EPath* deleted = AddPath(0.0, 1, true);
    deleted->m_deleted = 1;
    EXPECT_EQ(other->m_orderCounter, 1) << "a new element starts at 1";
    doc.SetOrderCounters(3);
    EXPECT_EQ(selected->m_orderCounter, 3);
    EXPECT_EQ(other->m_orderCounter, 0);
    EXPECT_EQ(deleted->m_orderCounter, 0);
    // Copies carry the counter.
    EXPECT_EQ(selected->Clone()->m_orderCounter, 3);
}

TEST_F(CutServices, WeedFramesOfTheCutListLeaveThePageAndTheDrawingStays)
{
    EPath* drawn = Add(MakeRect(0, 0, 1000, 1000));
    EPath* marked = Add(MakeRect(5000, 0, 6000, 1000));
    marked->m_tag = SDoc::WeedFrameMark;
    marked->m_deleted = 1; // already gone: stays as it is
    doc.BuildCutList(doc.elements, 500);
    ASSERT_EQ(doc.elements.size(), 3u);
    doc.RemoveWeedFrames();
    std::vector<const SElem*> live;
    for (const auto& element : doc.elements)
        if (!element->m_deleted)
            live.push_back(element.get());
    EXPECT_EQ(live, std::vector<const SElem*>{drawn});
    EXPECT_EQ(marked->m_deleted, 1);
}

TEST_F(CutServices, TaggedElementsAreCopiedLiveOnesOnly)
{
    EPath* tagged = Add(MakeRect(0, 0, 1000, 1000));
    tagged->m_tag2 = -9998;
    Add(MakeRect(0, 0, 2000, 2000))->m_tag2 = 7;
    EPath* gone = Add(MakeRect(0, 0, 3000, 3000));
    gone->m_tag2 = -9998;
    gone->m_deleted = 1;

    SDoc::ElementList copies;
    doc.CollectTaggedElements(doc.elements, copies, -9998);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies.front().get(), tagged);
    EXPECT_EQ(copies.front()->GetBoundRect(false), tagged->GetBoundRect(false));
    EXPECT_EQ(doc.elements.size(), 3u);
    SDoc::FreeList(copies);
}
