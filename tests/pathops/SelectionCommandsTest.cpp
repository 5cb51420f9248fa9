// Commands on the selection and the drawing: rounded corners, oriented start points, the fill
// order, the typed segment and the removal of blank text lines.

#include "elements/RecordCodes.h"

#include "document/DocumentStrings.h"
#include "elements/ETextLine.h"
#include "geometry/Units.h"
#include "pathops/SelectionFixtures.h"
#include "pathops/SelectionStrings.h"
#include "platform/settings/Profile.h"
#include "support/DegenerateOutlines.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

namespace {

class SelectionCommands : public SelectionTest {};

TEST_F(SelectionCommands, RoundCornersRecordsOneLevelAndNoneWithoutTargets)
{
    Add(MakeRect(0, 0, 10000, 10000));
    doc.SetModified(false);
    doc.RoundCorners(&view);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_FALSE(doc.IsModified());

    plat::Profile& profile = plat::Profile::Application();
    ASSERT_TRUE(profile.WriteInt("Preference", "RAYON", 1000)); // 0.1 inch
    ASSERT_TRUE(profile.WriteInt("Preference", "ANGLE", 30));
    const ScopedGeometrySettings unit;
    EditGeometrySettings().MeasureUnit = 1;
    EPath* a = AddSelectedRect(0, 0, 5000, 5000);
    EPath* b = AddSelectedRect(6000, 0, 9000, 5000);
    const std::size_t before = a->m_kinds.size();
    doc.RoundCorners(&view);
    profile.DeleteKey("Preference", "RAYON");
    profile.DeleteKey("Preference", "ANGLE");

    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_ROUND_CORNERS);
    EXPECT_GT(a->m_kinds.size(), before);
    EXPECT_GT(b->m_kinds.size(), before);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(a->m_kinds.size(), before);
    EXPECT_EQ(b->m_kinds.size(), before);
}

TEST_F(SelectionCommands, OrientingTwoPathsIsOneLevelAndModifiesTheDrawing)
{
    EPath* a = AddSelectedRect(0, 0, 1000, 1000);
    EPath* b = AddSelectedRect(2000, 0, 3000, 1000);
    Add(MakeRect(4000, 0, 5000, 1000));
    doc.OrientPaths();
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_ORIENT_PATHS);
    EXPECT_EQ(a->m_undoLevel, 1);
    EXPECT_EQ(b->m_undoLevel, 1);
    EXPECT_TRUE(doc.IsModified());
}

// Each path's kinds, points, closing and direction, bottom first.
using PathShapes = std::vector<std::tuple<std::vector<int32_t>, PointList, int32_t, int32_t>>;

PathShapes ShapesOf(SDoc& doc)
{
    PathShapes shapes;
    for (auto& element : doc.elements)
        if (auto* path = dynamic_cast<EPath*>(element.get()))
            shapes.emplace_back(path->m_kinds, path->m_points, path->m_closed, path->m_clockwise);
    return shapes;
}

// A page of more paths than the command turns at once, of many kinds (open ones too), some left
// out of the selection: each selected path ends as it would turned alone, the others as they
// were. Undo brings back every path and redo the turned ones, twice over.
TEST_F(SelectionCommands, OrientingAFullPageTurnsEachPathAsItWouldAlone)
{
    std::mt19937 random(5);
    std::size_t index = 0;
    for (auto& path : degenerate::MixedOutlines(random, 2600))
        Add(std::move(path))->Select(index++ % 5 != 2);
    PathShapes expected;
    for (auto& element : doc.elements) {
        auto alone = std::unique_ptr<EPath>(static_cast<EPath*>(element->Clone().release()));
        if (element->IsSelected())
            alone->OrientStartPoint(180.0, true);
        expected.emplace_back(alone->m_kinds, alone->m_points, alone->m_closed, alone->m_clockwise);
    }
    const PathShapes before = ShapesOf(doc);
    ASSERT_FALSE(expected == before);
    doc.OrientPaths();
    EXPECT_EQ(doc.docUndoLevel, 1);
    const PathShapes turned = ShapesOf(doc);
    ASSERT_EQ(turned.size(), expected.size());
    for (std::size_t k = 0; k < turned.size(); ++k)
        ASSERT_TRUE(turned[k] == expected[k]) << "path " << k;
    ExpectUndoAndRedoTwice(ShapesOf, before, turned, 0);
}

TEST_F(SelectionCommands, OrientingNothingRecordsNothing)
{
    Add(MakeRect(0, 0, 1000, 1000));
    doc.SetModified(false);
    doc.OrientPaths();
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SelectionCommands, FillOrderPutsContainersFirstAndDeletedLast)
{
    EPath* gone = Add(MakeRect(0, 0, 100, 100));
    gone->m_deleted = 1;
    EPath* inner = Add(MakeRect(2000, 2000, 3000, 3000));
    EPath* apart = Add(MakeRect(20000, 0, 21000, 1000));
    EPath* outer = Add(MakeRect(0, 0, 10000, 10000));
    doc.SetModified(false);
    doc.SortElements(&view);
    EXPECT_EQ(Order(), (std::vector<SElem*>{outer, inner, apart, gone}));
    EXPECT_TRUE(doc.IsModified());

    doc.SetModified(false);
    doc.SortElements(&view);
    EXPECT_FALSE(doc.IsModified()) << "already in order";
}

TEST_F(SelectionCommands, AddedSegmentIsTheNewSelectionInItsOwnLevel)
{
    EPath* before = AddSelectedRect(0, 0, 1000, 1000);
    doc.AddSegment(&view, 100, 200, 3000, 4000);
    auto* segment = dynamic_cast<EPath*>(doc.elements.back().get());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
    EXPECT_TRUE(segment->IsSelected());
    EXPECT_FALSE(before->IsSelected());
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_INSERT);

    doc.AddSegment(&view, 500, 500, 500, 500);
    auto* point = dynamic_cast<EPath*>(doc.elements.back().get());
    EXPECT_EQ(point->m_kinds, (std::vector<int32_t>{PathMoveTo}));
}

TEST_F(SelectionCommands, BlankTextLinesGoUnlessTheyHoldRedoStates)
{
    auto blank = [] {
        auto line = std::make_unique<ETextLine>();
        line->m_chars.clear();
        for (int32_t code : {32, 9, 13, 1}) {
            CCaractere c;
            c.m_code = code;
            line->m_chars.push_back(c);
        }
        return line;
    };
    ETextLine* empty = Add(blank());
    ETextLine* deletedEmpty = Add(blank());
    deletedEmpty->m_deleted = 1;
    ETextLine* withRedo = Add(blank());
    ETextLine* written = Add(blank());
    written->m_chars[0].m_code = 65;
    // After the arrivals, which drop every redo state.
    withRedo->m_redoList.push_back(withRedo->Clone());

    doc.DeleteEmptyTextLines();
    EXPECT_EQ(Order(), (std::vector<SElem*>{withRedo, written}));
    (void)empty;
}

TEST_F(SelectionCommands, ScalePenFlagWithoutSelectionIsTheDefault)
{
    Add(MakeRect(0, 0, 1000, 1000))->SetScalePenWidth(false);
    int32_t count = -1;
    EXPECT_EQ(doc.GetScalePenWidth(count), 1);
    EXPECT_EQ(count, 0);
    EPath* path = AddSelectedRect(0, 0, 1000, 1000);
    path->SetScalePenWidth(false);
    EXPECT_EQ(doc.GetScalePenWidth(count), 0);
    EXPECT_EQ(count, 1);
    doc.SetScalePenWidth(true);
    EXPECT_EQ(doc.GetScalePenWidth(count), 1);
}

} // namespace
