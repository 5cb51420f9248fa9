// The contour page inside its sheet, on a view whose selection is a one-inch square: when its
// changes reach the view as previews or final contours, the choices that exclude each other,
// the corner choice, the spins and what the page keeps in the profile.

#include "dialogs/CMyPropertySheet.h"
#include "elements/EPath.h"
#include "elements/SElem.h"
#include "imaging/window/CMyPropertyContour.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Timer.h"
#include "support/LongRunClock.h"
#include "view/InchSquareFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Sends only the release, without a press before it. The held buttons are NoButton because Qt
// reports the state after the release. sendEvent returns when the event has been handled, so the
// caller can check the page at once.
void ReleaseLeftButton(plat::ui::Dialog& page, int x, int y)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(page.Window(), &event);
}

// Opens the sheet on the active view with known profile values. Tests act through the page's
// controls and read the outcome from the page's fields, view.contourList (the previews) and the
// document (the final contours).
class ContourPage : public InchSquareTest {
protected:
    void SetUp() override
    {
        InchSquareTest::SetUp();
        // Each value is written anew, because a page that closes stores its choices here and would
        // otherwise decide how the next test starts. 1000 document units are the 0.1 inch the page
        // shows as thickness.
        plat::Profile& profile = plat::Profile::Application();
        profile.WriteInt("Preference", "Outline", 1000);
        profile.WriteInt("Preference", "OngletLimite", 10500);
        profile.WriteInt("Preference", "TypeCoin", 0);
        profile.WriteInt("Preference", "CheckOutline", 1);
        profile.WriteInt("Preference", "CheckInline", 0);
        profile.WriteInt("Preference", "CheckContourOnly", 0);
        // The view must be active before the sheet is built, and TearDown goes the other way
        // round: the sheet goes first, while its view is still active.
        SetActiveView(&view);
        sheet = std::make_unique<CMyPropertySheet>(nullptr);
        ASSERT_TRUE(sheet->OnInitDialog());
        ASSERT_EQ(ActiveContourPage, &page());
    }
    void TearDown() override
    {
        sheet.reset();
        SetActiveView(nullptr);
        InchSquareTest::TearDown();
    }

    // Asks the sheet each time, so it stays valid in tests that replace the sheet.
    CMyPropertyContour& page() { return sheet->Contour(); }
    // setText raises textChanged, so the page hears of the new text much as it does when a user
    // types.
    void Type(int id, const char* text) { page().Item<QLineEdit>(id)->setText(text); }
    // click() toggles the button and sends its signals, but does nothing on a disabled button.
    void Click(int id) { page().Item<QAbstractButton>(id)->click(); }
    bool Checked(int id) { return page().IsDlgButtonChecked(id); }

    // Time for the page's timers moves on when a test calls Advance, so no test has to wait.
    plat::ui::TimerDriver clock;
    plat::ui::ScriptedResponder messages;
    std::unique_ptr<CMyPropertySheet> sheet;
};

TEST_F(ContourPage, TypedThicknessPreviewsTwoSecondsAfterTheLastChangeAndASpinStepAtOnce)
{
    EXPECT_DOUBLE_EQ(page().thickness, 0.1) << "read from the profile in the display unit";
    Type(CMyPropertyContour::IDC_THICKNESS, "0.3");
    clock.Advance(1500);
    Type(CMyPropertyContour::IDC_THICKNESS, "0.2");
    clock.Advance(1500);
    // 3000 ms have passed since the first change but only 1500 since the second. The next 600
    // bring the second to 2100, past the two seconds.
    EXPECT_TRUE(view.contourList.empty()) << "the second change started the wait over";
    clock.Advance(600);
    ASSERT_EQ(view.contourList.size(), 1u);
    // 0.2 inch is 2000 document units, and the outer contour reaches that far beyond the square's
    // left side. The 40 units allow for small differences in the outline.
    EXPECT_NEAR(view.contourList[0]->GetBoundRect(false).left, -2000, 40);
    EXPECT_FALSE(page().PreviewPending());

    // Emptied first, so that the contour found after the step can only come from the step.
    view.contourList.clear();
    page().GetSpin(CMyPropertyContour::IDC_THICKNESS_SPIN)->Step(true);
    EXPECT_EQ(view.contourList.size(), 1u) << "no wait after a spin step";
    // One step adds 0.1 to the typed 0.2, and the page writes the sum back with two decimals.
    EXPECT_NEAR(page().thickness, 0.3, 1e-9);
    EXPECT_EQ(page().GetDlgItemText(CMyPropertyContour::IDC_THICKNESS), "0.30");
    EXPECT_NEAR(view.contourList[0]->GetBoundRect(false).left, -3000, 40);
}

TEST_F(ContourPage, SidesAlwaysKeepOneChoiceAndContourOnlyExcludesTheOthers)
{
    using P = CMyPropertyContour;
    // Each case starts with outside alone chosen, as the profile says. In the third, the clicks
    // give both sides, then inside alone, then neither, at which point the page sets outside
    // again.
    struct Case {
        const char* name;
        std::vector<int> clicks;
        bool outside, inside, only;
    };
    const Case cases[] = {
        {"clearing the only side leaves outside", {P::IDC_OUTSIDE}, true, false, false},
        {"inside added", {P::IDC_INSIDE}, true, true, false},
        {"both cleared leaves outside", {P::IDC_INSIDE, P::IDC_OUTSIDE, P::IDC_INSIDE}, true, false, false},
        {"contour only clears both", {P::IDC_INSIDE, P::IDC_CONTOUR_ONLY}, false, false, true},
        {"clearing contour only sets outside",
         {P::IDC_CONTOUR_ONLY, P::IDC_CONTOUR_ONLY},
         true,
         false,
         false},
        {"a side clears contour only", {P::IDC_CONTOUR_ONLY, P::IDC_INSIDE}, false, true, false},
    };
    for (const Case& c : cases) {
        // The new sheet is built before the assignment deletes the old one, so both exist for a
        // moment; OnInitDialog runs when the old one is gone. The clicks of the previous case are
        // dropped, since OnFrameClose was not called to store them.
        sheet = std::make_unique<CMyPropertySheet>(nullptr);
        ASSERT_TRUE(sheet->OnInitDialog());
        for (int id : c.clicks)
            Click(id);
        EXPECT_EQ(page().outside != 0, c.outside) << c.name;
        EXPECT_EQ(page().inside != 0, c.inside) << c.name;
        EXPECT_EQ(page().contour != 0, c.only) << c.name;
        // The fields and the buttons are checked separately, because a choice the page changes by
        // itself has to reach both.
        EXPECT_EQ(Checked(P::IDC_OUTSIDE), c.outside) << c.name;
        EXPECT_EQ(Checked(P::IDC_INSIDE), c.inside) << c.name;
        EXPECT_EQ(Checked(P::IDC_CONTOUR_ONLY), c.only) << c.name;
        EXPECT_FALSE(view.contourList.empty()) << c.name << ": each choice previews";
        view.contourList.clear();
    }
}

TEST_F(ContourPage, OnlyTheSharpCornerTakesAMitreLimit)
{
    using P = CMyPropertyContour;
    // Sharp is clicked last, when the round corner has already disabled the limit, so the click
    // has to enable it again.
    const std::pair<int, int32_t> corners[] = {{P::IDC_BEVEL, 1}, {P::IDC_ROUND, 2}, {P::IDC_SHARP, 0}};
    for (const auto& [id, type] : corners) {
        Click(id);
        EXPECT_EQ(page().cornerType, type);
        EXPECT_EQ(page().IsItemEnabled(P::IDC_MITRE_LIMIT), type == 0) << type;
    }
}

TEST_F(ContourPage, NumberSpinNeverGoesBelowOneAndWrapsAboveAHundred)
{
    plat::ui::SpinButton* spin = page().GetSpin(CMyPropertyContour::IDC_NUMBER_SPIN);
    // A step down ends at 1, not 0, so there is always a contour to draw.
    spin->Step(false);
    EXPECT_EQ(page().count, 1);
    EXPECT_EQ(page().GetDlgItemText(CMyPropertyContour::IDC_NUMBER), "1");
    spin->Step(true);
    EXPECT_EQ(page().count, 2);
    // One preview contour for each counted one.
    EXPECT_EQ(view.contourList.size(), 2u);
    // With nothing selected, the typed 100 and the step after it have nothing to outline.
    square->Select(false); // a hundred previews would take long
    Type(CMyPropertyContour::IDC_NUMBER, "100");
    // 100 + 1 passes the upper limit and starts again at 1.
    spin->Step(true);
    EXPECT_EQ(page().count, 1);
}

TEST_F(ContourPage, ApplyMakesTheContoursFinalInOneUndoLevel)
{
    Click(CMyPropertyContour::IDC_APPLY);
    EXPECT_EQ(page().finalFlag, 1);
    // The preview list is emptied because the contour now belongs to the document, where Added
    // finds it.
    EXPECT_TRUE(view.contourList.empty());
    EXPECT_EQ(Added().size(), 1u);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Contour\tCtrl+Z");
}

TEST_F(ContourPage, ALongApplyShowsItsProgressAndAnnulerLeavesTheDrawingAsItWas)
{
    // Keeps the addresses in drawing order, so the later comparison notices an element that was
    // added, removed, replaced or moved.
    std::vector<SElem*> order;
    for (auto& element : doc.elements)
        order.push_back(element.get());
    const IRect drawn = doc.elements.front()->GetBoundRect(false);
    for (const int cancelAt : {1, 2}) {
        SCOPED_TRACE(cancelAt);
        longrun::LongRun run;
        run.cancelAt = cancelAt;
        {
            // Lives only for this block, so the checks below run without it. The name hides the
            // fixture's timer driver of the same name.
            const auto clock = run.Install();
            Click(CMyPropertyContour::IDC_APPLY);
        }
        EXPECT_TRUE(run.pressed);
        EXPECT_TRUE(Added().empty());
        std::vector<SElem*> after;
        for (auto& element : doc.elements)
            after.push_back(element.get());
        EXPECT_EQ(after, order);
        EXPECT_EQ(doc.elements.front()->GetBoundRect(false), drawn);
        // The selection must survive a cancel: the next round and the full run at the end outline
        // the same square again.
        EXPECT_TRUE(doc.elements.front()->IsSelected());
        EXPECT_EQ(doc.docUndoLevel, 0);
        EXPECT_TRUE(view.contourList.empty()) << "nothing of the cancelled contours shows";
        EXPECT_FALSE(longrun::ShownProgressWindow());
    }
    // Run to its end, the apply makes the contours final as before.
    longrun::LongRun run;
    {
        const auto clock = run.Install();
        Click(CMyPropertyContour::IDC_APPLY);
    }
    EXPECT_TRUE(run.windowSeen);
    EXPECT_EQ(Added().size(), 1u);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Contour\tCtrl+Z");
}

// A preview that runs long shows the progress window; "Annuler" drops the preview and leaves the
// drawing as it was.
TEST_F(ContourPage, ALongPreviewShowsItsProgressAndAnnulerDropsIt)
{
    std::vector<SElem*> order;
    for (auto& element : doc.elements)
        order.push_back(element.get());
    const IRect drawn = doc.elements.front()->GetBoundRect(false);
    // Compared with its earlier state, because a preview may not alter the modified flag whatever
    // it was.
    const bool modified = doc.IsModified();
    for (const int cancelAt : {1, 2}) {
        SCOPED_TRACE(cancelAt);
        view.contourList.clear();
        longrun::LongRun run;
        run.cancelAt = cancelAt;
        {
            const auto clock = run.Install();
            // A spin step previews at once, so the whole long run falls inside this block; typed
            // text would wait for the timer.
            page().GetSpin(CMyPropertyContour::IDC_THICKNESS_SPIN)->Step(true);
        }
        EXPECT_TRUE(run.pressed);
        EXPECT_TRUE(view.contourList.empty()) << "the cancelled preview is gone";
        std::vector<SElem*> after;
        for (auto& element : doc.elements)
            after.push_back(element.get());
        EXPECT_EQ(after, order);
        EXPECT_EQ(doc.elements.front()->GetBoundRect(false), drawn);
        EXPECT_TRUE(doc.elements.front()->IsSelected());
        EXPECT_EQ(doc.docUndoLevel, 0);
        EXPECT_EQ(doc.IsModified(), modified);
        EXPECT_FALSE(longrun::ShownProgressWindow());
    }
    // Run to its end, the preview shows.
    longrun::LongRun run;
    {
        const auto clock = run.Install();
        page().GetSpin(CMyPropertyContour::IDC_THICKNESS_SPIN)->Step(true);
    }
    EXPECT_TRUE(run.windowSeen);
    EXPECT_EQ(view.contourList.size(), 1u);
    // Even a completed preview opens no undo level; that is left to Apply.
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(ContourPage, ClosingKeepsEachSideChoiceUnderItsOwnKey)
{
    Click(CMyPropertyContour::IDC_CONTOUR_ONLY);
    sheet->OnFrameClose();
    const plat::Profile& profile = plat::Profile::Application();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(profile.GetInt("Preference", "CheckOutline", -1), 0);
    EXPECT_EQ(profile.GetInt("Preference", "CheckInline", -1), 0);
    EXPECT_EQ(profile.GetInt("Preference", "CheckContourOnly", -1), 1);

    sheet = std::make_unique<CMyPropertySheet>(nullptr);
    ASSERT_TRUE(sheet->OnInitDialog());
    // Both sides are stored as 0, and the page must accept that when contour only is 1 instead of
    // falling back to outside.
    EXPECT_EQ(page().contour, 1);
    EXPECT_EQ(page().outside, 0);
    EXPECT_TRUE(Checked(CMyPropertyContour::IDC_CONTOUR_ONLY));
}

TEST_F(ContourPage, SwatchClickTakesTheChosenColour)
{
    struct Answer : plat::ui::ChooserResponder {
        std::optional<plat::gdi::Color> RespondColor(const plat::ui::ColorRequest& request) override
        {
            asked = request.initial;
            return 0x00FF00;
        }
        // Starts at a value that differs from the page's colour, so a chooser that was never asked
        // shows.
        plat::gdi::Color asked = 1;
    } answer;
    plat::ui::ChooserResponder* previous = plat::ui::SetChooserResponder(&answer);
    const plat::Rect swatch = page().SwatchRect();
    ASSERT_GT(swatch.right, swatch.left);
    // Gives the page a known colour, which the chooser must then receive as its initial one.
    page().TakeColour(0x0000FF);
    ReleaseLeftButton(page(), swatch.left + 2, swatch.top + 2);
    plat::ui::SetChooserResponder(previous);
    EXPECT_EQ(answer.asked, 0x0000FFu);
    EXPECT_EQ(page().colour, 0x00FF00u);
    EXPECT_EQ(page().ColourAt(swatch.left + 3, swatch.top + 3), 0x00FF00u) << "the swatch shows it";
}

TEST(ContourThicknessExchange, TakesOneDecimalPointAtMostAndRewritesOnlyAChangedNumber)
{
    // A minimal dialog with one edit bound to value. UpdateData(true) reads the text into value
    // and UpdateData(false) writes value to the text.
    struct Page : plat::ui::Dialog {
        Page() : Dialog(1, "t", 50, 20) {}
        void BuildControls() override { MakeEdit(10); }
        void DoDataExchange(plat::ui::DataExchange& dx) override { DDX_RealText(*this, dx, 10, value); }
        double value = 1.5;
    } page;
    plat::ui::ScriptedResponder messages;
    ASSERT_TRUE(page.OnInitDialog());
    EXPECT_EQ(page.GetDlgItemText(10), "1.50");
    struct Case {
        const char* typed;
        double value;
        const char* shown;
        int beeps;
    };
    // Reading skips leading blanks and stops at the first character that does not fit, so \"
    // 3.5mm\" gives 3.5 and \"abc\" gives 0 without a beep. A second decimal point is refused:
    // value keeps its 1.5, the text becomes that number and one beep sounds.
    const Case cases[] = {{"2.25", 2.25, "2.25", 0},
                          {"abc", 0.0, "abc", 0},
                          {" 3.5mm", 3.5, " 3.5mm", 0},
                          {"1.2.3", 1.5, "1.5", 1},
                          {"4.", 4.0, "4.", 0}};
    for (const Case& c : cases) {
        // Set anew for each case, as it is the number a refused text falls back to.
        page.value = 1.5;
        page.SetDlgItemText(10, c.typed);
        messages.Clear();
        // True even for the refused text, so a caller cannot tell from the result that the text
        // was replaced.
        EXPECT_TRUE(page.UpdateData(true)) << c.typed;
        EXPECT_DOUBLE_EQ(page.value, c.value) << c.typed;
        EXPECT_EQ(page.GetDlgItemText(10), c.shown) << c.typed;
        EXPECT_EQ(messages.BeepCount(), c.beeps) << c.typed;
        // Writing back compares numbers, not texts: \"4.\" already means 4.0 and is not turned
        // into \"4.00\", so the user's typing stays.
        page.UpdateData(false);
        EXPECT_EQ(page.GetDlgItemText(10), c.beeps ? "1.5" : c.shown)
            << c.typed << ": same number, same text";
    }
    // 7.0 differs from the 4 in the edit, so now the text is rewritten, with two decimals.
    page.value = 7.0;
    page.UpdateData(false);
    EXPECT_EQ(page.GetDlgItemText(10), "7.00");
}

} // namespace
