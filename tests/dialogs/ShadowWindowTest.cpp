// The transparent shadow window: its settings, the direction pad, the colour bar, the
// one-second apply and the values a dragged shadow sends back.

#include "dialogs/CDlgShadowTrans.h"

#include "platform/settings/Profile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/PumpEvents.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::Point;
using plat::gdi::Color;
using plat::gdi::MakeColor;

// One call of the window's apply operation, with its arguments in the order received.
struct Applied {
    double direction;
    double distance;
    Color color;
};

// Runs the window against a recorded drawing: Open replaces its operations with functions that
// store each apply and count each separation. Time passes only as a test advances the clock, so
// the delay of one second can be checked to the millisecond without waiting.
class ShadowWindow : public ::testing::Test {
protected:
    // The profile belongs to the whole application and the window writes its settings there on
    // closing, so without this a test would open on values left by an earlier one.
    void SetUp() override { plat::Profile::Application().DeleteSection("Preference"); }

    // A window whose edits go to a recorded drawing.
    std::unique_ptr<CDlgShadowTrans> Open(bool withView = true)
    {
        CDlgShadowTrans::Target target;
        // withView is captured by value, because the function is called long after Open has
        // returned. The functions also hold the fixture, so a window must not outlive its test.
        target.activeView = [this, withView] { return withView ? view_ : nullptr; };
        target.apply = [this](SView&, double direction, double distance, Color color) {
            applied.push_back({direction, distance, color});
        };
        target.separate = [this](SView&) { ++separated; };
        auto window = std::make_unique<CDlgShadowTrans>(target);
        EXPECT_TRUE(window->OnInitDialog());
        return window;
    }

    // Offsets count from the middle of the pad in screen pixels, with y growing downwards: a dy of
    // -15 is above the centre.
    static Point PadPoint(const CDlgShadowTrans& w, int dx, int dy)
    {
        const plat::Rect pad = w.PadRect();
        return {(pad.left + pad.right) / 2 + dx, (pad.top + pad.bottom) / 2 + dy};
    }

    plat::ui::ScriptedResponder messages;
    plat::ui::TimerDriver clock;
    std::vector<Applied> applied;
    int separated = 0;
    // Never dereferenced by the window: it only hands the view to the operations.
    SView* view_ = reinterpret_cast<SView*>(this);
};

TEST_F(ShadowWindow, OpensOnDefaultsWithAnEmptyProfile)
{
    auto w = Open();
    EXPECT_EQ(w->GetDlgItemText(CDlgShadowTrans::IDC_ANGLE), "45");
    EXPECT_DOUBLE_EQ(w->distance, 0.5);
    EXPECT_EQ(w->shadowColor, MakeColor(125, 125, 125));
    const plat::Rect bar = w->BarRect();
    EXPECT_GT(bar.Width(), 0);
    // The middle of the bar stands for the shadow colour itself, with the darker shades to its
    // left and the lighter ones to its right.
    EXPECT_EQ(w->Marker().x, (bar.left + bar.right) / 2);
    EXPECT_EQ(w->Marker().y, (bar.top + bar.bottom) / 2);
    EXPECT_TRUE(applied.empty());
}

TEST_F(ShadowWindow, ClosingKeepsTheSettingsAndReopeningRestoresThem)
{
    struct Case {
        const char* angle;
        const char* distance;
        double read;
    };
    // A shadow cast backwards keeps its negative distance instead of coming back enormous.
    const Case cases[] = {{"120", "0.75", 0.75}, {"0", "-0.25", -0.25}, {"360", "1.23456", 1.2345}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        {
            // The first window is destroyed at the end of this block, so the second can get its
            // values from the profile only.
            auto w = Open();
            w->shadowColor = MakeColor(10, 200, 30);
            w->SetDlgItemText(CDlgShadowTrans::IDC_ANGLE, c.angle);
            w->SetDlgItemText(CDlgShadowTrans::IDC_DISTANCE, c.distance);
            // Lets the typed values take effect through the timer before the window closes.
            clock.Advance(1000);
            w->OnCancel();
            EXPECT_FALSE(w->IsWindowCreated());
        }
        auto w = Open();
        EXPECT_EQ(w->GetDlgItemText(CDlgShadowTrans::IDC_ANGLE), c.angle);
        EXPECT_NEAR(w->distance, c.read, 1e-9);
        EXPECT_EQ(w->shadowColor, MakeColor(10, 200, 30));
    }
}

TEST_F(ShadowWindow, PadPointsGiveTheDirectionAsSeenOnScreen)
{
    struct Case {
        int dx, dy;
        double direction;
    };
    // Angles run counter-clockwise as seen, although y grows downwards, so the point above the
    // centre gives 90. Straight right comes out as 360 here; the window turns that into 0 on
    // release.
    const Case cases[] = {{10, 0, 360}, {0, -10, 90}, {-10, 0, 180}, {0, 10, 270}, {10, -10, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(CDlgShadowTrans::PadDirection({50, 50}, {50 + c.dx, 50 + c.dy}), c.direction, 1e-9)
            << c.dx << "," << c.dy;
    // The centre has no direction, which a negative value reports, as no real one is below zero.
    EXPECT_LT(CDlgShadowTrans::PadDirection({50, 50}, {50, 50}), 0);
}

TEST_F(ShadowWindow, DraggingOnThePadAppliesOnlyOnRelease)
{
    auto w = Open();
    w->OnLButtonDown(PadPoint(*w, 0, -15));
    w->OnMouseMove(PadPoint(*w, -15, 0), true);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(w->GetDlgItemText(CDlgShadowTrans::IDC_ANGLE), "45");
    // Only the release point counts: the press was at 90 and the move at 180, but 270 is applied.
    w->OnLButtonUp(PadPoint(*w, 0, 15));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_NEAR(applied[0].direction, 270, 1e-9);
    EXPECT_EQ(w->GetDlgItemText(CDlgShadowTrans::IDC_ANGLE), "270");
    // The release rewrites the angle text, and this must not leave a delayed second apply behind.
    EXPECT_FALSE(w->TimerPending());
    // Straight to the right of the centre is 0, not 360.
    w->OnLButtonUp(PadPoint(*w, 15, 0));
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1].direction, 0);
    EXPECT_EQ(w->GetDlgItemText(CDlgShadowTrans::IDC_ANGLE), "0");
    // A release on the centre keeps the direction.
    w->OnLButtonUp(PadPoint(*w, 0, 0));
    EXPECT_EQ(applied.back().direction, 0);
}

TEST_F(ShadowWindow, TypingAppliesOneSecondAfterTheLastChange)
{
    auto w = Open();
    w->SetDlgItemText(CDlgShadowTrans::IDC_DISTANCE, "0.3");
    // Each change starts the second again. The next one comes at 700 ms, so the apply is due at
    // 1700 ms and not at 1000, and it carries both values at once.
    clock.Advance(700);
    w->SetDlgItemText(CDlgShadowTrans::IDC_ANGLE, "90");
    clock.Advance(999);
    EXPECT_TRUE(applied.empty());
    clock.Advance(1);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].direction, 90);
    EXPECT_DOUBLE_EQ(applied[0].distance, 0.3);
    // The timer fires once per change and does not repeat.
    clock.Advance(5000);
    EXPECT_EQ(applied.size(), 1u);
    // Leaving the distance field applies a pending change at once.
    w->SetDlgItemText(CDlgShadowTrans::IDC_DISTANCE, "0.4");
    w->OnDistanceKillFocus();
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_DOUBLE_EQ(applied[1].distance, 0.4);
    EXPECT_FALSE(w->TimerPending());
}

TEST_F(ShadowWindow, AnAngleOutOfRangeIsRefusedAndKeepsTheWindowOpen)
{
    auto w = Open();
    w->SetDlgItemText(CDlgShadowTrans::IDC_ANGLE, "400");
    // The range is checked when the delay ends, so the message comes then and nothing is applied.
    clock.Advance(1000);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(messages.Texts().size(), 1u);
    w->OnCancel();
    EXPECT_TRUE(w->IsWindowCreated());
    // A refused close must not write the profile either, or the next window would open on the bad
    // angle.
    EXPECT_FALSE(plat::Profile::Application().Find("Preference", "Dir_Shadow"));
}

TEST_F(ShadowWindow, ColourBarRunsFromBlackThroughTheColourToWhite)
{
    plat::imaging::Bitmap bar;
    // The colour sits in column 125, black in column 0 and white in column 254. The rows are all
    // alike, so the checks pick different ones.
    plat::imaging::CreateBitmap(bar, 255, 255, 24);
    const Color c = MakeColor(200, 100, 50);
    CDlgShadowTrans::FillBar(bar, c);
    EXPECT_EQ(bar.GetPixelColor(0, 0), MakeColor(0, 0, 0));
    EXPECT_EQ(bar.GetPixelColor(125, 200), c);
    EXPECT_EQ(bar.GetPixelColor(254, 10), MakeColor(255, 255, 255));
    // Column 60 lies between black and a red of 200, so its red must be strictly between the two.
    EXPECT_LT(plat::gdi::RedOf(bar.GetPixelColor(60, 0)), 200);
    EXPECT_GT(plat::gdi::RedOf(bar.GetPixelColor(60, 0)), 0);
}

TEST_F(ShadowWindow, PickingOnTheBarTakesItsColourAndAppliesOnRelease)
{
    auto w = Open();
    const plat::Rect bar = w->BarRect();
    // Pressing takes the colour at once but only starts the delay; the release then applies and
    // ends it.
    w->OnLButtonDown({bar.left, (bar.top + bar.bottom) / 2});
    EXPECT_EQ(w->shadowColor, MakeColor(0, 0, 0));
    EXPECT_TRUE(w->TimerPending());
    EXPECT_TRUE(applied.empty());
    // The right side of the rectangle lies just outside it, so the last column is right - 1.
    const Point release{bar.right - 1, bar.top + 1};
    w->OnLButtonUp(release);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_GT(plat::gdi::RedOf(applied[0].color), 240);
    EXPECT_EQ(w->Marker().x, release.x);
    EXPECT_FALSE(w->TimerPending());
}

TEST_F(ShadowWindow, ADraggedShadowShowsItsValuesInInches)
{
    auto w = Open();
    // The distance arrives in units of 1/10000 inch and is rounded to three decimals: 12345 is
    // 1.2345 inches and shows as 1.235. The angle text loses its fraction without rounding, so
    // 123.75 reads "123".
    w->SetFromShadow(123.75, 12345);
    EXPECT_EQ(w->GetDlgItemText(CDlgShadowTrans::IDC_ANGLE), "123");
    EXPECT_DOUBLE_EQ(w->distance, 1.235);
    // Writing these fields must not start the delay, or a shadow just dragged would be applied
    // again by itself.
    EXPECT_FALSE(w->TimerPending());
    EXPECT_TRUE(applied.empty());
    // "Appliquer" uses the needle's own direction, fraction included.
    w->OnApply();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_DOUBLE_EQ(applied[0].direction, 123.75);
}

TEST_F(ShadowWindow, WithoutADrawingNothingIsAppliedOrSeparated)
{
    // Here activeView returns null, and both operations have to stop before reaching the drawing.
    auto w = Open(false);
    w->OnApply();
    w->OnRemoveShadow();
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(separated, 0);
    auto v = Open();
    v->OnRemoveShadow();
    EXPECT_EQ(separated, 1);
}

TEST_F(ShadowWindow, DoubleClickChoosesAColourAndCentresTheMarker)
{
    // Answers the colour chooser with blue and remembers the colour it was asked to start from.
    struct Answer : plat::ui::ChooserResponder {
        std::optional<Color> RespondColor(const plat::ui::ColorRequest& request) override
        {
            initial = request.initial;
            return MakeColor(0, 0, 255);
        }
        Color initial = 0;
    } answer;
    plat::ui::SetChooserResponder(&answer);
    auto w = Open();
    // The press at the left edge makes black the current colour, so the chooser must open on black
    // and the marker has to travel back to the middle afterwards.
    w->OnLButtonDown({w->BarRect().left, w->BarRect().top + 1});
    w->OnLButtonDblClk();
    // The responder is a local object installed globally, so it is taken out before it goes out of
    // scope.
    plat::ui::SetChooserResponder(nullptr);
    EXPECT_EQ(answer.initial, MakeColor(0, 0, 0));
    // Just one apply, although the press had also started the delay.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].color, MakeColor(0, 0, 255));
    // The bar is filled anew around the chosen colour.
    EXPECT_EQ(w->BarPicture().GetPixelColor(125, 0), MakeColor(0, 0, 255));
    const plat::Rect bar = w->BarRect();
    EXPECT_EQ(w->Marker().x, bar.left + (bar.right - bar.left) / 2);
}

TEST_F(ShadowWindow, TheCommandTogglesOneWindowAndKeepsSettingsOnlyWhenTheWindowClosesItself)
{
    ToggleShadowTransWindow(nullptr);
    ASSERT_NE(ShadowTransWindow, nullptr);
    EXPECT_TRUE(ShadowTransWindow->IsWindowCreated());
    ShadowTransWindow->SetDlgItemText(CDlgShadowTrans::IDC_DISTANCE, "-0.3");
    ToggleShadowTransWindow(nullptr);
    EXPECT_EQ(ShadowTransWindow, nullptr);
    plat::ui::PumpEvents();
    // Closing through the command drops the typed distance: no setting is written.
    EXPECT_FALSE(plat::Profile::Application().Find("Preference", "Dis_Shadow"));

    ToggleShadowTransWindow(nullptr);
    ASSERT_NE(ShadowTransWindow, nullptr);
    ShadowTransWindow->SetDlgItemText(CDlgShadowTrans::IDC_DISTANCE, "-0.3");
    // Closing by the window's own button saves at once, without waiting for the delay: -0.3 is
    // stored as -0.3 * 10000 = -3000.
    ShadowTransWindow->ClickButton(plat::ui::Dialog::IDCANCEL);
    plat::ui::PumpEvents();
    EXPECT_EQ(ShadowTransWindow, nullptr);
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "Dis_Shadow", 0), -3000);
}

} // namespace
