// The shadow page inside its sheet: the offset as X and Y or as angle and distance, the typed
// changes that wait for the page's timer, the angle dial, and what the page shows when opened.

#include "dialogs/CMyPropertySheet.h"
#include "imaging/window/CMyPropertyOmbrage.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Timer.h"
#include "settings/ModelSettings.h"

#include "app/CMainFrame.h"
#include "platform/ui/CommandRouter.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolShadow.h"
#include "tools/ToolList.h"
#include "view/InchSquareFixture.h"

#include "support/FreshToolScope.h"

#include <QLineEdit>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using ShadowProperties = CMyPropertyOmbrage;

// Page under test reached through its sheet, with a clock the tests move by hand. `clock` and
// `messages` are declared before `sheet`, so they exist before the page is built and outlive it.
class ShadowPage : public ::testing::Test {
protected:
    // Three decimals explain expected values such as 1.414 for the square root of 2, or 1.235 for
    // 1.23456. The settings are changed before a test opens the sheet.
    void SetUp() override { EditSettings().displayPrecision = 3; }
    // `settings_` is the last member and would be destroyed first; dropping the sheet here ends
    // the page while the changed settings, the responder and the clock are all still there.
    void TearDown() override { sheet.reset(); }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // a sheet that did not open.
    void Open()
    {
        ASSERT_TRUE(sheet->OnInitDialog());
        ASSERT_TRUE(sheet->SetActivePage(CMyPropertySheet::ShadowTab));
    }
    ShadowProperties& page() { return sheet->Shadow(); }
    void Type(int id, const char* text) { page().Item<QLineEdit>(id)->setText(text); }
    std::string Shown(int id) { return page().GetDlgItemText(id); }

    plat::ui::TimerDriver clock;
    plat::ui::ScriptedResponder messages;
    std::unique_ptr<CMyPropertySheet> sheet = std::make_unique<CMyPropertySheet>(nullptr);
    ScopedSettings settings_;
};

TEST_F(ShadowPage, TypedOffsetsGiveDistanceAndAngle)
{
    Open();
    struct Case {
        const char *x, *y;
        double distance, angle;
    };
    // Each case changes what the edits show, so that typing it is a change.
    const Case cases[] = {{"3", "4", 5.0, 53.0},
                          {"-1", "0", 1.0, 180.0},
                          {"0", "-2", 2.0, 270.0},
                          {"1", "1", 1.414, 45.0},
                          {"0", "0", 0.0, 0.0}};
    // The cases run on one open page, each starting from what the one before left in the fields.
    for (const Case& c : cases) {
        Type(ShadowProperties::IDC_X, c.x);
        Type(ShadowProperties::IDC_Y, c.y);
        // 1999 ms leaves the change waiting and one more millisecond applies it, which pins the
        // delay at exactly 2000 ms after the last typed text.
        clock.Advance(1999);
        EXPECT_TRUE(page().TimerRunning()) << c.x << "," << c.y;
        clock.Advance(1);
        EXPECT_FALSE(page().TimerRunning());
        // The distance is rounded to the display precision, the angle to whole degrees in 0 to
        // 360: (3, 4) gives 5 and 53.13, held as 53; (0, -2) points straight down and gives 270
        // rather than -90.
        EXPECT_DOUBLE_EQ(page().distance, c.distance) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(page().angle, c.angle) << c.x << "," << c.y;
        EXPECT_EQ(Shown(ShadowProperties::IDC_DISTANCE), plat::ui::DataExchange::ShowNumber(c.distance));
    }
}

TEST_F(ShadowPage, TypedDistanceKeepsItsFractionAndLosesItsSign)
{
    Open();
    struct Case {
        const char* typed;
        double distance, x, y;
    };
    // The angle stays 0: the offset lies along x.
    const Case cases[] = {{"-2", 2.0, 2.0, 0.0}, {"2.7", 2.7, 2.7, 0.0}, {"0.5", 0.5, 0.5, 0.0}};
    for (const Case& c : cases) {
        Type(ShadowProperties::IDC_DISTANCE, c.typed);
        clock.Advance(ShadowProperties::DelayMs);
        // "-2" becomes 2 with x at +2, so a minus sign is dropped and does not turn the offset to
        // the opposite side. "2.7" must not be cut to 2, nor "0.5" to 0.
        EXPECT_DOUBLE_EQ(page().distance, c.distance) << c.typed;
        EXPECT_DOUBLE_EQ(page().x, c.x) << c.typed;
        EXPECT_DOUBLE_EQ(page().y, c.y) << c.typed;
        EXPECT_EQ(Shown(ShadowProperties::IDC_DISTANCE), plat::ui::DataExchange::ShowNumber(c.distance))
            << c.typed;
    }
}

TEST_F(ShadowPage, AngleThenDistanceWithinTheDelayApplyTogetherAfterTheLastChange)
{
    Open();
    Type(ShadowProperties::IDC_ANGLE, "90");
    clock.Advance(1000);
    // This second change restarts the wait: the angle typed 1000 ms earlier stays pending and is
    // applied together with the distance.
    Type(ShadowProperties::IDC_DISTANCE, "2");
    // Now 2500 ms have passed since the angle was typed but 1500 ms since the distance, so a timer
    // counting from the first change would already have fired.
    clock.Advance(1500);
    EXPECT_DOUBLE_EQ(page().x, 0.0) << "nothing yet";
    EXPECT_DOUBLE_EQ(page().y, 0.0);
    clock.Advance(500);
    // Comparing with 0.0 this way leaves no room for a residue: 2 * cos(90 degrees) computed in
    // doubles is about 1e-16 and would fail, so x has to be exactly zero after rounding.
    EXPECT_DOUBLE_EQ(page().x, 0.0);
    EXPECT_DOUBLE_EQ(page().y, 2.0);
    EXPECT_EQ(Shown(ShadowProperties::IDC_Y), "2");
}

TEST_F(ShadowPage, ATextThatIsNoNumberIsReportedAndDropped)
{
    Open();
    Type(ShadowProperties::IDC_X, "abc");
    clock.Advance(ShadowProperties::DelayMs);
    // A single message for the bad text, and the timer is stopped afterwards, so the same text is
    // not reported again at a later tick.
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_FALSE(page().TimerRunning());
    EXPECT_DOUBLE_EQ(page().distance, 0.0);
}

TEST_F(ShadowPage, DialAnglesCountCounterClockwiseFromTheRight)
{
    // The numbers are left, top, right, bottom: (10 + 50) / 2 = 30 and (20 + 50) / 2 = 35.
    const plat::Rect dial{10, 20, 50, 50}; // centre (30, 35)
    struct Case {
        int x, y;
        double angle;
    };
    // Window y grows downwards, so (30, 25), ten above the centre, is 90 degrees. A point straight
    // to the right gives 360, not 0.
    const Case cases[] = {{45, 35, 360.0}, {30, 25, 90.0}, {15, 35, 180.0}, {30, 45, 270.0}, {40, 25, 45.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ShadowProperties::AngleOfPoint(dial, c.x, c.y), c.angle) << c.x << "," << c.y;
}

TEST_F(ShadowPage, DraggingInTheDialTurnsTheOffsetAtRelease)
{
    Open();
    // The offset needs a length first: with distance 0, turning it would leave x and y at zero and
    // the checks after the release would prove nothing.
    Type(ShadowProperties::IDC_DISTANCE, "2");
    clock.Advance(ShadowProperties::DelayMs);
    const plat::Rect dial = page().DialRect();
    // The points used below lie 5 from the centre, so the dial has to be wider than 10 for them to
    // fall inside it.
    ASSERT_GT(dial.right - dial.left, 10);
    const int cx = (dial.left + dial.right) / 2, cy = (dial.top + dial.bottom) / 2;
    page().OnLeftButtonDown(cx + 5, cy);
    EXPECT_DOUBLE_EQ(page().angle, 360.0);
    // Pressing sets the angle at once but leaves x and y to the timer, just as a typed change
    // does.
    EXPECT_TRUE(page().TimerRunning());
    page().OnMouseMove(cx, cy - 5);
    EXPECT_DOUBLE_EQ(page().angle, 90.0);
    // The release applies the angle without waiting for the delay: the timer stops and x and y
    // follow, (2, 0) becoming (0, 2).
    page().OnLeftButtonUp(cx, cy - 5);
    EXPECT_FALSE(page().TimerRunning());
    EXPECT_NEAR(page().x, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(page().y, 2.0);
    // This point would give 180 degrees if the drag were still going on.
    page().OnMouseMove(cx - 5, cy);
    EXPECT_DOUBLE_EQ(page().angle, 90.0) << "no drag after the release";
}

TEST_F(ShadowPage, OpensShowingTheStoredTypeAndRoundsWhatTheToolGives)
{
    struct Case {
        int32_t stored;
        int shown;
    };
    // Stored types 1 and 2 select their own entries; values outside the list, here -1 and 7, fall
    // back to entry 0.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{-1, 0}, Case{7, 0}}) {
        sheet = std::make_unique<CMyPropertySheet>(nullptr);
        // The type is set before the sheet opens, because opening is what carries it into the
        // combo box.
        page().SetShadowType(c.stored);
        Open();
        EXPECT_EQ(page().Item<plat::ui::ComboBox>(ShadowProperties::IDC_TYPE)->GetCurSel(), c.shown)
            << c.stored;
        EXPECT_FALSE(page().TimerRunning()) << "showing the fields is no typed change";
    }
    page().SetOffsetX(1.23456);
    page().SetOffsetY(-0.0004);
    page().SetDistance(2.0006);
    // The setters round to three decimals: 1.23456 becomes 1.235, 2.0006 becomes 2.001, and
    // -0.0004 becomes zero, whose sign does not matter to this comparison.
    EXPECT_DOUBLE_EQ(page().x, 1.235);
    EXPECT_DOUBLE_EQ(page().y, 0.0);
    EXPECT_DOUBLE_EQ(page().distance, 2.001);
}

} // namespace

namespace {

// Here the page belongs to a real shadow tool working on a view, so a typed distance can be
// followed into the tool's offset in document units.
class ShadowPageWithTool : public InchSquareTest {
protected:
    void SetUp() override
    {
        InchSquareTest::SetUp();
        SetActiveView(&view);
    }
    void TearDown() override
    {
        // The selection tool takes over while the view is still the active one; the base class
        // takes its fixture down last.
        SetCurrentTool(&view, nullptr, SelectionToolId, false);
        SetActiveView(nullptr);
        InchSquareTest::TearDown();
    }
    // The tool as the program makes it: the offsets typed here stay with the tool.
    ScopedFreshTool<SToolShadow> shadow{SToolShadow::Id};
    plat::ui::TimerDriver clock;
    plat::ui::CommandRouter router;
    CMainFrame frame{router};
};

TEST_F(ShadowPageWithTool, ADistanceBelowOneDisplayUnitStillMovesTheShadow)
{
    view.OnToolsShadow();
    auto* tool = ToolList::FindAs<SToolShadow>(SToolShadow::Id);
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetPage(), nullptr);
    ShadowProperties& page = *tool->GetPage();
    // hypot(5000, 5000) is 7071 document units; at 10000 units to 1 shown, that is 0.7071, rounded
    // to 0.707.
    EXPECT_DOUBLE_EQ(page.distance, 0.707) << "the tool's starting offset of (5000, 5000)";
    struct Case {
        const char* typed;
        double length; // document units
    };
    for (const Case c : {Case{"0.5", 5000}, Case{"1.25", 12500}, Case{"-0.3", 3000}}) {
        page.Item<QLineEdit>(ShadowProperties::IDC_DISTANCE)->setText(c.typed);
        clock.Advance(ShadowProperties::DelayMs);
        // The length alone is compared, not the direction, and within 2 units so that rounding of
        // the two components cannot fail it. "0.5" must give 5000: cut to a whole number it would
        // give no offset at all.
        EXPECT_NEAR(std::hypot(tool->GetOffsetX(), tool->GetOffsetY()), c.length, 2) << c.typed;
    }
    page.ClickButton(plat::ui::Dialog::IDOK);
    EXPECT_TRUE(tool->OuterShapes().empty());
    EXPECT_FALSE(Added().empty()) << "\"Appliquer\" makes the shadow part of the drawing";
}

} // namespace
