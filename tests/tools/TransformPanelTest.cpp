// The transform panel on a selection: width, rotation, position and engraving depth.

#include "ToolTestSupport.h"

#include "elements/EPath.h"
#include "elements/SElem.h"
#include "settings/ModelSettings.h"
#include "tools/STransformDlg.h"

namespace {

// Holds the one panel a test works with. Tests type into its controls by id, press IDC_APPLY and
// compare the path in document units, where an inch is 10000 units: a rectangle from 10000 to
// 110000 is 10 inches wide.
class TransformPanel_ : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // Set before a panel is opened, so that lengths and angles are shown with a known
        // precision.
        EditSettings().displayPrecision = 3;
    }
    void TearDown() override
    {
        // The panel was opened on the fixture's view, so it goes before the base class takes its
        // own state down.
        panel.reset();
        ToolFixture::TearDown();
    }
    // Replaces any panel opened before, so a reference from an earlier call is dead once this one
    // returns. The kind decides what the shared controls mean: IDC_X is a width for KindWidth and
    // a coordinate for KindPosition.
    STransformDlg& Open(int32_t kind)
    {
        panel = std::make_unique<STransformDlg>();
        panel->OpenPanel(&view, kind);
        return *panel;
    }
    std::unique_ptr<STransformDlg> panel;
};

TEST_F(TransformPanel_, WidthTenToTwentyDoublesAboutTheLowerLeftCorner)
{
    EPath* path = AddRectangle(10000, 10000, 110000, 60000, true); // 10 x 5 inches
    STransformDlg& dialog = Open(KindWidth);
    // Just the leading digits are compared, which leaves the decimals and any unit text open.
    EXPECT_EQ(dialog.GetDlgItemText(STransformDlg::IDC_X).substr(0, 2), "10");
    dialog.SetDlgItemText(STransformDlg::IDC_X, "20");
    dialog.ClickButton(STransformDlg::IDC_APPLY);
    const IRect bounds = path->GetBoundRect(false);
    EXPECT_EQ(bounds.left, 10000);
    EXPECT_EQ(bounds.top, 10000);
    // Twice the width is 200000 units from the fixed left edge at 10000. The height follows in
    // proportion, 50000 to 100000, and the rect's bottom member holds the larger y, hence 110000.
    EXPECT_EQ(bounds.right, 210000);
    EXPECT_EQ(bounds.bottom, 110000);
    EXPECT_EQ(doc.docUndoLevel, 1);
}

TEST_F(TransformPanel_, CondenseGivesTheSelectionTheTypedWidthAndHeightAboutItsLowerLeftCorner)
{
    EPath* path = AddRectangle(10000, 10000, 110000, 60000, true); // 10 x 5 inches
    STransformDlg& dialog = Open(KindCondense);
    dialog.SetDlgItemText(STransformDlg::IDC_X, "4");
    dialog.SetDlgItemText(STransformDlg::IDC_Y, "3");
    dialog.ClickButton(STransformDlg::IDC_APPLY);
    // Width and height are scaled separately here: 4 inches end at 10000 + 40000 and 3 inches at
    // 10000 + 30000.
    EXPECT_EQ(path->GetBoundRect(false), (IRect{10000, 10000, 50000, 40000}));
    EXPECT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    // Read through Live() and not through path, so the check does not depend on undo keeping the
    // same object.
    EXPECT_EQ(Live().front()->GetBoundRect(false), (IRect{10000, 10000, 110000, 60000}));
}

TEST_F(TransformPanel_, RotationOf360ResetsTheFieldAndTurnsNothing)
{
    EPath* path = AddRectangle(10000, 10000, 110000, 60000, true);
    const PointList before = path->m_points;
    STransformDlg& dialog = Open(KindRotation);
    dialog.SetDlgItemText(STransformDlg::IDC_ANGLE, "360");
    dialog.ClickButton(STransformDlg::IDC_APPLY);
    EXPECT_EQ(dialog.angle, 0.0);
    // Parsed as a number, because the text may carry decimals such as 0.000.
    EXPECT_EQ(std::stod(dialog.GetDlgItemText(STransformDlg::IDC_ANGLE)), 0.0);
    EXPECT_EQ(path->m_points, before);
    // A full turn must not leave an empty step in the undo history.
    EXPECT_EQ(doc.docUndoLevel, 0);

    // The same panel is used again: the reset to 0 must not stop a later, real turn.
    dialog.SetDlgItemText(STransformDlg::IDC_ANGLE, "90");
    dialog.ClickButton(STransformDlg::IDC_APPLY);
    EXPECT_NE(path->m_points, before);
    EXPECT_EQ(dialog.rotationAngle, 90.0);
}

TEST_F(TransformPanel_, PositionMovesTheReferenceCornerToXY)
{
    const struct {
        const char* name;
        int32_t bottom, top;
    } cases[] = {{"area", 10000, 60000}, {"horizontal line", 10000, 10000}};
    for (const auto& c : cases) {
        // Both cases share one document, so the path of the previous case and its selection kinds
        // are dropped first.
        doc.elements.clear();
        doc.selectionKinds = 0;
        auto line = std::make_unique<EPath>(10000, c.bottom, 40000, c.top);
        line->Recalc(0);
        line->Select(true);
        // The raw pointer is taken before ownership moves into the document.
        EPath* path = line.get();
        doc.AddElementNoUndo(std::move(line));
        doc.AddSelectionKind(path);
        STransformDlg& dialog = Open(KindPosition);
        dialog.SetDlgItemText(STransformDlg::IDC_X, "2");
        dialog.SetDlgItemText(STransformDlg::IDC_Y, "3");
        dialog.ClickButton(STransformDlg::IDC_APPLY);
        const IRect bounds = path->GetBoundRect(false);
        EXPECT_EQ(bounds.left, 20000) << c.name;
        EXPECT_EQ(bounds.top, 30000) << c.name;
    }
}

TEST_F(TransformPanel_, DepthChangeCanBeUndoneAndMarksTheDocument)
{
    EPath* path = AddRectangle(10000, 10000, 110000, 60000, true);
    STransformDlg& dialog = Open(KindDepth);
    dialog.SetDlgItemText(STransformDlg::IDC_Y, "0.2");
    // For this kind the step control carries the number of passes, 3, next to the depth in IDC_Y.
    dialog.SetDlgItemText(STransformDlg::IDC_Y_STEP, "3");
    dialog.ClickButton(STransformDlg::IDC_APPLY);
    EXPECT_DOUBLE_EQ(path->GetEngraveDepth().depth, 0.2);
    EXPECT_EQ(path->GetEngraveDepth().passes, 3);
    EXPECT_TRUE(doc.IsModified());
    // Fatal on failure, since the undo below needs exactly this level to take back.
    ASSERT_EQ(doc.docUndoLevel, 1);
    doc.Undo(&view, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<EPath*>(Live().front())->GetEngraveDepth().depth, 0.0);
}

TEST_F(TransformPanel_, AngleSpinWrapsPast360)
{
    AddRectangle(10000, 10000, 110000, 60000, true);
    STransformDlg& dialog = Open(KindRotation);
    dialog.SetDlgItemText(STransformDlg::IDC_ANGLE, "359.75");
    dialog.SetDlgItemText(STransformDlg::IDC_ANGLE_STEP, "0.5");
    // A negative delta turns the angle up by one step: 359.75 + 0.5 = 360.25, which wraps to 0.25.
    // Apply is not pressed, so the spin alone must read both fields and update angle.
    dialog.OnAngleSpin(-1);
    EXPECT_DOUBLE_EQ(dialog.angle, 0.25);
}

TEST_F(TransformPanel_, SlantIsClampedTo45)
{
    AddRectangle(10000, 10000, 110000, 60000, true);
    STransformDlg& dialog = Open(KindSlant);
    dialog.SetDlgItemText(STransformDlg::IDC_ANGLE, "60");
    dialog.ClickButton(STransformDlg::IDC_APPLY);
    // The limit shows both in the value behind the field and in the slant that was applied.
    EXPECT_DOUBLE_EQ(dialog.angle, 45.0);
    EXPECT_DOUBLE_EQ(dialog.slantAngle, 45.0);
}

} // namespace
