// The path and transform commands that run a document operation: the transparent group made
// after every selected group is broken down, all open paths closed by joining near ends, the
// colour overlap and the real scale, each taken back by undo and changing nothing when cancelled.

#include "colours/window/CColorListDlg.h"
#include "dialogs/CEchelleReel.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/Units.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"
#include "tools/SDlgGetReal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

// Builds small drawings, runs menu commands by number and compares the live elements, the undo
// level and the modified flag before and after.
class PathMenuCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // In inches, 10000 document units show as 1.0, which the real scale test relies on for its
        // widths.
        EditGeometrySettings().MeasureUnit = 1; // inch
    }
    void TearDown() override
    {
        // The runners in these tests capture locals by reference, so one left installed would hold
        // dangling references once its test has ended.
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }

    // Adds to the selection without clearing it, so two calls in a row leave both paths selected
    // and ready for grouping. The document owns the path; the returned pointer is for checking.
    EPath* AddSelected(std::unique_ptr<EPath> path, uint32_t colour = 0)
    {
        path->SetPenColor(colour, 0);
        path->SetBrushColor(colour, 0);
        EPath* raw = Add(std::move(path));
        raw->Select(true);
        // The document keeps a summary of what kinds of elements are selected, so it is recomputed
        // after each direct change of an element's selected state.
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }

    // Makes the given elements the whole selection, dropping whatever the setup steps had left
    // selected.
    void Select(std::vector<SElem*> chosen)
    {
        doc.DeselectAllElements();
        for (SElem* element : chosen)
            element->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
    }

    // Commands mark replaced elements as deleted and leave them in the list so that undo can bring
    // them back. Counting doc.elements would therefore include shapes no longer on the page; this
    // returns the rest, in list order.
    std::vector<SElem*> Live()
    {
        std::vector<SElem*> live;
        for (auto& element : doc.elements)
            if (!element->m_deleted)
                live.push_back(element.get());
        return live;
    }

    // An open path of one straight segment.
    void AddOpenSegment(IPoint from, IPoint to)
    {
        auto path = std::make_unique<EPath>();
        // There is one kind per point, so both lists must keep the same length.
        path->m_kinds = {PathMoveTo, PathLineTo};
        path->m_points = {from, to};
        path->m_closed = 0;
        path->Recalc(1);
        Add(std::move(path));
    }

    // The new group is expected at the end of the element list. The cast gives null when something
    // else is there, so callers check the result before using it.
    EPicture* GroupOfSelection()
    {
        doc.GroupSelection(false, &view, 0);
        return dynamic_cast<EPicture*>(doc.elements.back().get());
    }

private:
    ScopedGeometrySettings geometry_;
};

// The selection is outer, which holds inner (a, b) and c, plus the loose rectangle d. Breaking
// down every level leaves a, b, c and d as direct children of one new group.
TEST_F(PathMenuCommands, TransparentGroupTakesTheLeavesOfTheSelectedGroups)
{
    // A group holding a group and a rectangle, selected with one more rectangle.
    EPath* a = AddSelected(MakeRect(0, 0, 10000, 10000));
    EPath* b = AddSelected(MakeRect(20000, 0, 30000, 10000));
    EPicture* inner = GroupOfSelection();
    ASSERT_NE(inner, nullptr);
    EPath* c = AddSelected(MakeRect(40000, 0, 50000, 10000));
    Select({inner, c});
    EPicture* outer = GroupOfSelection();
    ASSERT_NE(outer, nullptr);
    EPath* d = AddSelected(MakeRect(60000, 0, 70000, 10000));
    Select({outer, d});
    doc.SetModifiedFlag(false);
    // Read after the setup's own groupings, so that the comparison below counts what the command
    // adds.
    const int32_t level = doc.docUndoLevel;

    view.Handle(33223);
    const std::vector<SElem*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(live[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGroupKind(), 1);
    EXPECT_TRUE(group->IsSelected());
    ASSERT_EQ(group->GetChildCount(), 4);
    // Each child must be a path; a group left nested would show up here.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(group->GetChild(i)->IsPath()) << i;
    EXPECT_TRUE(doc.IsModified());
    // The broken group and the new group each take their own undo level.
    EXPECT_EQ(doc.docUndoLevel, level + 2);
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live(), (std::vector<SElem*>{outer, d}));
    // The count of three stands for a, b and c, so the inner group is not counted itself.
    EXPECT_EQ(outer->CountChildrenDeep(), 3);
    (void)a;
    (void)b;
}

TEST_F(PathMenuCommands, TransparentGroupRefusesAPictureAndGroupsNothing)
{
    auto picture = std::make_unique<EBitmap>();
    ASSERT_EQ(plat::imaging::CreateBitmap(picture->m_imageData->bitmap, 10, 10, 24),
              plat::imaging::status::Success);
    picture->SetPlacementRect({0, 0, 1000, 1000});
    EBitmap* image = Add(std::move(picture));
    EPath* rect = AddSelected(MakeRect(20000, 0, 30000, 10000));
    Select({image, rect});
    const int32_t level = doc.docUndoLevel;
    plat::ui::ScriptedResponder responder;
    view.Handle(33223);
    ASSERT_EQ(responder.Texts().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // that the text begins with these words.
    EXPECT_EQ(responder.Texts()[0].rfind("ATTENTION !", 0), 0u);
    EXPECT_EQ(Live(), (std::vector<SElem*>{image, rect}));
    // The refusal comes before any change: no undo level is taken and both elements stay as they
    // were.
    EXPECT_EQ(doc.docUndoLevel, level);
}

// The gap is the distance between the near ends. Gaps of 400 and 499 are joined and 600 is not, so
// the limit lies between the last two.
TEST_F(PathMenuCommands, CloseAllPathsJoinsOpenPathsWhoseEndsAreNear)
{
    struct Case {
        int32_t gap;
        std::size_t pathsAfter;
    };
    const Case cases[] = {{400, 1}, {499, 1}, {600, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        doc.elements.clear();
        AddOpenSegment({0, 0}, {10000, 0});
        // This segment runs from right to left, so the two near ends are both last points. Joining
        // them means turning one path round, which is why the joined path must run from 0 to
        // 20000.
        AddOpenSegment({20000, 0}, {10000 + c.gap, 0});
        doc.SetModifiedFlag(false);
        view.Handle(33148);
        EXPECT_EQ(Live().size(), c.pathsAfter);
        // When nothing is joined the document must not be marked as modified.
        EXPECT_EQ(doc.IsModified(), c.pathsAfter == 1);
        if (c.pathsAfter == 1) {
            auto* joined = dynamic_cast<EPath*>(Live()[0]);
            ASSERT_NE(joined, nullptr);
            EXPECT_EQ(joined->m_points.front(), (IPoint{0, 0}));
            EXPECT_EQ(joined->m_points.back(), (IPoint{20000, 0}));
        }
    }
}

// The tolerance is far smaller than when closing all paths: (10000, 0) and (10001, 1) differ by
// one on each axis and are joined.
TEST_F(PathMenuCommands, JoinAllPointsJoinsEndsWithinOneUnitAndClosesWhatMeets)
{
    // Three sides of a triangle whose ends meet within one unit, and a segment two units away.
    AddOpenSegment({0, 0}, {10000, 0});
    AddOpenSegment({10001, 1}, {5000, 8000});
    AddOpenSegment({5000, 8000}, {0, 0});
    // Two units from the first segment's end, this one is expected to stay a separate open path.
    AddOpenSegment({10002, 0}, {20000, 0});
    doc.SetModifiedFlag(false);
    view.Handle(33147);
    ASSERT_EQ(Live().size(), 2u);
    auto* triangle = dynamic_cast<EPath*>(Live()[0]);
    ASSERT_NE(triangle, nullptr);
    EXPECT_FALSE(triangle->IsOpenPath());
    // A closed path repeats its first point as its last.
    EXPECT_EQ(triangle->m_points.front(), triangle->m_points.back());
    EXPECT_TRUE(Live()[1]->IsOpenPath());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PathMenuCommands, ColourOverlapReplacesTheShapesInOneUndoLevelOrNothingOnCancel)
{
    constexpr uint32_t Red = 0x0000FF;
    constexpr uint32_t Blue = 0xFF0000;
    // Cancel is tried first. Each pass starts from an empty list with fresh shapes, so nothing
    // carries over from one to the other.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        doc.elements.clear();
        EPath* lower = AddSelected(MakeRect(0, 0, 10000, 10000), Red);
        EPath* upper = AddSelected(MakeRect(5000, 5000, 15000, 15000), Blue);
        std::vector<uint32_t> listed;
        // The command opens two dialogs in turn, the colour list and then a number, so one runner
        // tells them apart by type. Any other dialog is cancelled.
        Dialog::SetModalRunner([&](Dialog& dialog) {
            if (auto* colours = dynamic_cast<CColorListDlg*>(&dialog)) {
                // The offered colours are copied before the order is overwritten, so the check on
                // their number sees what the command supplied.
                listed = colours->colourOrder;
                colours->colourOrder = {Red, Blue};
                return accept ? Dialog::IDOK : Dialog::IDCANCEL;
            }
            if (auto* width = dynamic_cast<SDlgGetReal*>(&dialog)) {
                width->value = 0.2;
                return Dialog::IDOK;
            }
            return Dialog::IDCANCEL;
        });
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        view.Handle(33102);
        EXPECT_EQ(listed.size(), 2u);
        if (!accept) {
            EXPECT_EQ(Live(), (std::vector<SElem*>{lower, upper}));
            EXPECT_EQ(doc.docUndoLevel, level);
            EXPECT_FALSE(doc.IsModified());
            continue;
        }
        // The originals stay in the list, marked as deleted, so these pointers remain valid and
        // undo brings back the very same objects.
        EXPECT_TRUE(lower->m_deleted);
        EXPECT_TRUE(upper->m_deleted);
        EXPECT_EQ(Live().size(), 2u);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        doc.Undo(&view, nullptr);
        EXPECT_EQ(Live(), (std::vector<SElem*>{lower, upper}));
    }
}

// The selection is 10000 units wide, shown as 1.0 inch. Asking for 3.0 gives a factor of 3,
// applied to the unselected shape too: its width goes from 1000 to 3000.
TEST_F(PathMenuCommands, RealScaleRescalesTheDrawingToTheWidthGivenInOneUndoLevel)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        doc.elements.clear();
        EPath* selected = AddSelected(MakeRect(10000, 10000, 20000, 15000));
        EPath* other = Add(MakeRect(30000, 10000, 31000, 11000));
        double shown = 0.0;
        Dialog::SetModalRunner(Dialog::RunnerFor<CEchelleReel>([&](CEchelleReel& dialog) {
            shown = dialog.selectionWidth;
            dialog.finalWidth = 3.0;
            return accept ? CEchelleReel::IDOK : CEchelleReel::IDCANCEL;
        }));
        doc.SetModifiedFlag(false);
        const int32_t level = doc.docUndoLevel;
        view.Handle(33108);
        // Checked on both passes, since the width is worked out before the user answers.
        EXPECT_DOUBLE_EQ(shown, 1.0);
        EXPECT_EQ(doc.IsModified(), accept);
        EXPECT_EQ(doc.docUndoLevel, level + (accept ? 1 : 0));
        if (!accept) {
            EXPECT_EQ(selected->GetBoundRect(false), (IRect{10000, 10000, 20000, 15000}));
            continue;
        }
        // Three times the width, and the rest of the drawing with it.
        EXPECT_EQ(selected->GetBoundRect(false).right - selected->GetBoundRect(false).left, 30000);
        EXPECT_EQ(other->GetBoundRect(false).right - other->GetBoundRect(false).left, 3000);
        doc.Undo(&view, nullptr);
        EXPECT_EQ(selected->GetBoundRect(false), (IRect{10000, 10000, 20000, 15000}));
        EXPECT_EQ(other->GetBoundRect(false), (IRect{30000, 10000, 31000, 11000}));
    }
}

} // namespace
