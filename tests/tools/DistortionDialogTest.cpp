// The distortion window: presets chosen from its list and its working choices, as they reach
// the program's distortion tool.

#include "ToolTestSupport.h"

#include "tools/CDistortionDlg.h"
#include "tools/SToolDistortion.h"
#include "tools/ToolList.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>

namespace {

// Drives the real window and reads the result in the shared distortion tool, whose touched members
// are saved before and put back after each test.
class DistortionDialog : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        tool = ToolList::FindAs<SToolDistortion>(SToolDistortion::Id);
        ASSERT_NE(tool, nullptr);
        saved = *tool;
        // The envelope of a distortion over a square; the tool stays idle, so nothing is mapped.
        tool->m_boxes.assign(4, SToolDistortion::DBox{});
        // Only the first box gets a rectangle: a square of side 3000, against which the mapped
        // points can be worked out by hand.
        tool->m_boxes[0].rect = {0, 0, 3000, 3000};
        tool->m_splitMode = false;
        tool->m_curveBoxes = true;
        tool->m_convertLines = true;
        tool->m_useShapes = false;
        // The default pairs leave the envelope undistorted, so each test starts from the regular
        // grid.
        tool->ApplyPreset(nullptr, SToolDistortion::PresetPairs{});
        ASSERT_TRUE(dialog.ShowDialog());
        list = dialog.Item<QListWidget>(CDistortionDlg::IDC_PRESETS);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // Only the members copied into Saved come back. A test that changes another member of the
        // tool has to add it there.
        tool->m_boxes = saved.m_boxes;
        tool->m_splitMode = saved.m_splitMode;
        tool->m_curveBoxes = saved.m_curveBoxes;
        tool->m_convertLines = saved.m_convertLines;
        tool->m_useShapes = saved.m_useShapes;
        ToolFixture::TearDown();
    }
    // click() emits the clicked signal even when the button is already checked, so the dialog's
    // handler runs each time.
    void Click(int id) { dialog.Item<QRadioButton>(id)->click(); }
    bool Checked(int id) { return dialog.IsDlgButtonChecked(id); }
    IPoint Mapped(IPoint p) { return tool->MapPoint(tool->FindPatch(p.x, p.y), p.x, p.y); }

    struct Saved {
        std::vector<SToolDistortion::DBox> m_boxes;
        bool m_splitMode, m_curveBoxes, m_convertLines, m_useShapes;
        Saved& operator=(const SToolDistortion& t)
        {
            m_boxes = t.m_boxes;
            m_splitMode = t.m_splitMode;
            m_curveBoxes = t.m_curveBoxes;
            m_convertLines = t.m_convertLines;
            m_useShapes = t.m_useShapes;
            return *this;
        }
    } saved{};
    SToolDistortion* tool = nullptr;
    // The view belongs to the base class, so it is built before this dialog and destroyed after
    // it.
    CDistortionDlg dialog{&view};
    QListWidget* list = nullptr;
};

TEST_F(DistortionDialog, OpensWithFourteenPresetsAndFreshChoices)
{
    EXPECT_EQ(dialog.Caption(), "Distorsion");
    EXPECT_EQ(list->count(), 14);
    // Row -1 means that no preset is selected, so choosing row 0 later counts as a change.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_FALSE(list->item(5)->icon().isNull());
    for (int id : {CDistortionDlg::IDC_BOX_CURVES, CDistortionDlg::IDC_FREEHAND,
                   CDistortionDlg::IDC_CONVERT_LINES, CDistortionDlg::IDC_POINTS_4})
        EXPECT_TRUE(Checked(id)) << id;
    // With m_ready at 1 the first click already reaches the tool; after a reset it does not.
    EXPECT_EQ(dialog.m_ready, 1);
}

TEST_F(DistortionDialog, PresetsSetTheLayoutAndTheBoxKind)
{
    for (int index = 0; index < 14; ++index) {
        SCOPED_TRACE(index);
        list->setCurrentRow(index);
        // Presets 7, 8 and 10 use the split layout, shown by the POINTS_8 button; 9 does not.
        const bool four = index == 7 || index == 8 || index == 10;
        // Presets 3 and 11 to 13 use curved boxes. None of them is in the split group, so the two
        // settings are checked independently.
        const bool curved = index == 3 || index >= 11;
        EXPECT_EQ(dialog.m_selectedPreset, index);
        EXPECT_EQ(tool->m_splitMode, four);
        EXPECT_EQ(Checked(CDistortionDlg::IDC_POINTS_8), four);
        EXPECT_EQ(Checked(CDistortionDlg::IDC_POINTS_4), !four);
        EXPECT_EQ(tool->m_curveBoxes, curved);
        EXPECT_EQ(Checked(CDistortionDlg::IDC_BOX_CURVES), curved);
        // SetUp turned the shapes off, so the first preset chosen must turn them on.
        EXPECT_TRUE(tool->m_useShapes);
        EXPECT_EQ(dialog.m_modeChoice, 1);
    }
}

TEST_F(DistortionDialog, PresetZeroRaisesTheHighCornerOnly)
{
    list->setCurrentRow(0);
    // The corner moves by one full side of the square, from 3000 to 6000, while its two neighbours
    // stay in place.
    EXPECT_EQ(Mapped({3000, 3000}), (IPoint{3000, 6000}));
    EXPECT_EQ(Mapped({0, 3000}), (IPoint{0, 3000}));
    EXPECT_EQ(Mapped({3000, 0}), (IPoint{3000, 0}));
}

TEST_F(DistortionDialog, SamePresetAgainKeepsTheHandMadeEnvelope)
{
    list->setCurrentRow(0);
    tool->m_boxes[0].points[0][0] = {-400, -400};
    // Called directly, because setting the list to its current row again emits no signal.
    dialog.OnPresetChanging(0);
    EXPECT_EQ(tool->m_boxes[0].points[0][0], (IPoint{-400, -400}));
    // Another preset, then the first again: back from the regular grid.
    list->setCurrentRow(1);
    list->setCurrentRow(0);
    // Each change of preset begins from the regular grid, so the hand-made point is gone. Shifts
    // do not add up either: the corner is at 6000 again.
    EXPECT_EQ(tool->m_boxes[0].points[0][0], (IPoint{0, 0}));
    EXPECT_EQ(Mapped({3000, 3000}), (IPoint{3000, 6000}));

    // Valid presets are 0 to 13; an index past the end gives a pair of zeros.
    EXPECT_EQ(dialog.GetPreset(14), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(dialog.m_presetPairs[11], (IPoint{0, 1}));
}

TEST_F(DistortionDialog, ChoicesReachTheTool)
{
    Click(CDistortionDlg::IDC_POINTS_8);
    EXPECT_TRUE(tool->m_splitMode);
    Click(CDistortionDlg::IDC_POINTS_4);
    EXPECT_FALSE(tool->m_splitMode);

    Click(CDistortionDlg::IDC_KEEP_LINES);
    EXPECT_FALSE(tool->m_convertLines);
    EXPECT_EQ(dialog.m_workChoice, 0);
    Click(CDistortionDlg::IDC_CONVERT_LINES);
    EXPECT_TRUE(tool->m_convertLines);

    // Curved boxes again change no point; straight boxes clear the flag.
    const IPoint inner = tool->m_boxes[0].points[1][1];
    Click(CDistortionDlg::IDC_BOX_CURVES);
    EXPECT_TRUE(tool->m_curveBoxes);
    EXPECT_EQ(tool->m_boxes[0].points[1][1], inner);
    Click(CDistortionDlg::IDC_BOX_LINES);
    EXPECT_FALSE(tool->m_curveBoxes);
    EXPECT_EQ(dialog.m_boxChoice, 0);
    Click(CDistortionDlg::IDC_BOX_CURVES);
    EXPECT_TRUE(tool->m_curveBoxes);

    // SetUp left this off, so the flag can come only from the click.
    Click(CDistortionDlg::IDC_USE_SHAPES);
    EXPECT_TRUE(tool->m_useShapes);
}

TEST_F(DistortionDialog, AfterAResetTheFirstClickOnlyArms)
{
    list->setCurrentRow(3);
    dialog.ResetControls();
    EXPECT_EQ(dialog.m_selectedPreset, -1);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(Checked(CDistortionDlg::IDC_POINTS_4));
    EXPECT_TRUE(Checked(CDistortionDlg::IDC_FREEHAND));
    // The reset disarms the window: this click sets m_ready back to 1 but leaves the tool's layout
    // as it was.
    Click(CDistortionDlg::IDC_POINTS_8);
    EXPECT_FALSE(tool->m_splitMode);
    EXPECT_EQ(dialog.m_ready, 1);
    // The button is checked already, yet its click still signals, and now the choice gets through.
    Click(CDistortionDlg::IDC_POINTS_8);
    EXPECT_TRUE(tool->m_splitMode);
}

} // namespace
