// The Contour Cut window with the take-colour tool: the live trace that each click or slider
// move replaces, "Add path", the inside and outside contours of the Inline/Outline slider, and
// the window's opening and its view.

#include "../tools/TracingFixtures.h"
#include "support/PathBuilders.h"

#include "dialogs/MagicContour.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"

#include <QSlider>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tracing_test::TracingTest;

class ContourCut : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        CurrentToolId = SToolTakeColBmp::Id;
        SetActiveView(&view);
        picture = AddPicture(40, 30, 24, [](int32_t x, int32_t y) {
            if (y >= 8 && y <= 20 && x >= 4 && x <= 16)
                return Red;
            if (y >= 8 && y <= 20 && x >= 24 && x <= 36)
                return Blue;
            return White;
        });
        OpenContourCutWindow(nullptr);
        ASSERT_NE(ContourCutWindow, nullptr);
    }
    void TearDown() override
    {
        DestroyContourCutWindow();
        SetActiveView(nullptr);
        TracingTest::TearDown();
    }
    MagicContour& window() { return *ContourCutWindow; }
    void ClickRed() { Click(ClientOfPixel(*picture, 8, 12)); }
    void ClickBlue() { Click(ClientOfPixel(*picture, 28, 12)); }
    int OffsetSlider() { return window().Item<QSlider>(MagicContour::IDC_OFFSET)->value(); }

    EBitmap* picture = nullptr;
};

TEST_F(ContourCut, OpeningSelectsTheToolInItsToleranceModeAndKeepsTheSlidersOfTheFirstTime)
{
    EXPECT_TRUE(window().IsShown());
    EXPECT_EQ(tool().mode, SToolTakeColBmp::Average);
    EXPECT_EQ(tool().tolerance, 35.0);
    EXPECT_EQ(window().view, &view);

    window().OnSliderMoved(MagicContour::IDC_TOLERANCE, 50);
    window().Item<QSlider>(MagicContour::IDC_OFFSET)->setValue(260);
    window().OnCancel();
    EXPECT_FALSE(window().IsShown());
    OpenContourCutWindow(nullptr);
    EXPECT_TRUE(window().IsShown());
    EXPECT_EQ(window().tolerance, 50);
    EXPECT_EQ(OffsetSlider(), MagicContour::OffsetZero);
    EXPECT_EQ(window().lastSliderPosition, 0);
}

TEST_F(ContourCut, EachTraceReplacesTheSelectedResultUntilAddPathKeepsIt)
{
    ClickRed();
    std::vector<EPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EPath& red = *paths[0];
    EXPECT_TRUE(red.IsSelected());
    EXPECT_EQ(red.GetBrushStyle(), plat::gdi::brush::Null);
    EXPECT_EQ(red.GetPenStyle(), plat::gdi::pen::Solid);
    EXPECT_EQ(red.GetPenWidth(), 5);
    EXPECT_EQ(red.GetPenColor(), CurrentSettings().currentPenColour);
    EXPECT_EQ(window().lastPath, &red);
    // Traced over the picture while the window is up.
    EXPECT_NEAR(red.GetBoundRect(false).left, 1400, 150);

    ClickBlue();
    paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->GetBrushColor(), Blue);

    window().OnAddPath();
    ClickRed();
    EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(ContourCut, ASliderRerunsTheClickAndTheSamePositionTwiceIsIgnored)
{
    ClickRed();
    EPath* first = window().lastPath;
    window().OnSliderMoved(MagicContour::IDC_SMOOTHING, 3);
    EPath* second = window().lastPath;
    EXPECT_NE(second, first);
    EXPECT_EQ(window().smoothing, 3);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0], second);
    // The rerun click set the handled position back to 0; the same value once more is new.
    window().OnSliderMoved(MagicContour::IDC_TOLERANCE, 40);
    window().lastSliderPosition = 40;
    EPath* third = window().lastPath;
    window().OnSliderMoved(MagicContour::IDC_TOLERANCE, 40);
    EXPECT_EQ(window().lastPath, third);
}

TEST_F(ContourCut, TheOffsetSliderReplacesOnlyTheWindowsOwnContour)
{
    ClickRed();
    EPath* trace = window().lastPath;
    const IRect traced = trace->GetBoundRect(false);
    // Something the user drew after the trace is not the window's to take away.
    EPath* other = Add(MakeRect(6000, 6000, 7000, 7000), true);

    const struct {
        int position;
        int32_t grow; // how far the contour lies outside the trace
    } moves[] = {{150, -50}, {260, 60}};
    for (const auto& move : moves) {
        window().OnSliderMoved(MagicContour::IDC_OFFSET, move.position);
        EXPECT_EQ(window().lastSliderPosition, move.position);
        EXPECT_TRUE(trace->m_deleted);
        EXPECT_FALSE(other->m_deleted);
        std::vector<EPath*> live = Paths();
        live.erase(std::remove(live.begin(), live.end(), other), live.end());
        ASSERT_EQ(live.size(), 1u) << move.position;
        const IRect r = live[0]->GetBoundRect(false);
        EXPECT_NEAR(r.left, traced.left - move.grow, 15) << move.position;
        EXPECT_NEAR(r.right, traced.right + move.grow, 15) << move.position;
    }
    // Back at zero the trace is the result again.
    window().OnSliderMoved(MagicContour::IDC_OFFSET, MagicContour::OffsetZero);
    EXPECT_FALSE(trace->m_deleted);
    EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(ContourCut, WithoutATraceTheOffsetSliderOnlyRemembersItsPosition)
{
    const std::size_t elements = doc.elements.size();
    window().OnSliderMoved(MagicContour::IDC_OFFSET, 250);
    EXPECT_EQ(window().lastSliderPosition, 250);
    EXPECT_EQ(doc.elements.size(), elements);
    EXPECT_FALSE(picture->m_deleted);
}

TEST_F(ContourCut, TheWindowForgetsAViewThatCloses)
{
    auto other = std::make_unique<RecordingDrawingView>(&doc);
    window().SetView(other.get());
    other.reset();
    EXPECT_EQ(window().view, nullptr);
    window().OnSliderMoved(MagicContour::IDC_TOLERANCE, 44);
    window().OnAddPath();
}

TEST_F(ContourCut, AnotherToolHidesTheWindow)
{
    SetCurrentTool(&view, nullptr, SelectionToolId, true);
    EXPECT_FALSE(window().IsShown());
    EXPECT_NE(ContourCutWindow, nullptr);
}

} // namespace
