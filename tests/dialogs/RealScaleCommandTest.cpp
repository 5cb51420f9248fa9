// The real-width rescale through the "Échelle réelle" dialog: the whole drawing rescaled by the
// ratio of the width typed to the selection's width, and nothing changed after Cancel or
// without a width.

#include "elements/RecordCodes.h"

#include "dialogs/CEchelleReel.h"
#include "document/DocumentStrings.h"
#include "geometry/Units.h"
#include "pathops/SelectionFixtures.h"

#include <gtest/gtest.h>

namespace {

// A modal runner is installed through a static function, so it would outlast the test that set it.
// TearDown takes it out again, because the runners below hold references to locals of their test.
class SelectionCommands : public SelectionTest {
protected:
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner({});
        DocumentTest::TearDown();
    }
};

TEST_F(SelectionCommands, RealScaleRescalesTheWholeDrawingByTheWidthRatio)
{
    const ScopedGeometrySettings unit;
    // With this unit a rectangle 10000 units wide shows as a width of 1.0.
    EditGeometrySettings().MeasureUnit = 1;
    EPath* selected = AddSelectedRect(10000, 10000, 20000, 15000);
    EPath* other = Add(MakeRect(30000, 10000, 31000, 11000));
    double shownWidth = 0.0;
    plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CEchelleReel>([&](CEchelleReel& dialog) {
        shownWidth = dialog.selectionWidth;
        // Typing 2.0 over a shown width of 1.0 gives a factor of 2 for the height as well: 5000
        // becomes 10000.
        dialog.finalWidth = 2.0;
        return CEchelleReel::IDOK;
    }));
    doc.ApplyRealScale(&view);
    EXPECT_DOUBLE_EQ(shownWidth, 1.0);
    EXPECT_EQ(selected->GetBoundRect(false), (IRect{10000, 10000, 30000, 20000}));
    // The unselected rectangle moves too, as the scaling starts at the selection's left top
    // corner: 10000 + (30000 - 10000) * 2 = 50000, and its side of 1000 becomes 2000.
    EXPECT_EQ(other->GetBoundRect(false), (IRect{50000, 10000, 52000, 12000}));
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_RESCALE);
}

TEST_F(SelectionCommands, RealScaleCancelledOrWithoutWidthChangesNothing)
{
    // Each row lacks one condition: the OK, the selection or a width other than zero.
    struct Case {
        bool select;
        int answer;
        double finalWidth;
    } cases[] = {{true, CEchelleReel::IDCANCEL, 2.0},
                 {false, CEchelleReel::IDOK, 2.0},
                 {true, CEchelleReel::IDOK, 0.0}};
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        EPath* path = Add(MakeRect(10000, 10000, 20000, 15000));
        path->Select(c.select);
        plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CEchelleReel>([&](CEchelleReel& dialog) {
            dialog.finalWidth = c.finalWidth;
            return c.answer;
        }));
        // Read after the rectangle is added, so the comparison covers the command alone.
        const int32_t level = doc.docUndoLevel;
        doc.ApplyRealScale(&view);
        EXPECT_EQ(path->GetBoundRect(false), (IRect{10000, 10000, 20000, 15000}));
        EXPECT_EQ(doc.docUndoLevel, level);
    }
}

} // namespace
